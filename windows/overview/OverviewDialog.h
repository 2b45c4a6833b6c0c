#pragma once
// The overview: every screen of the show as a thumbnail. It is shown
// modally, so the show cannot change under it but through it: dragging
// thumbnails, or Ctrl+Up and Ctrl+Down, reorders the screens as the screen
// list does, Ctrl+T gives the selected screens a delay, Delete removes them
// after a question, and Enter or a double-click goes to a screen. The
// selected screens' commands are also in the grid's context menu.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/show/ShowDocument.h"
#include "windows/overview/ScreenThumbnails.h"

class QAction;
class QPushButton;
class ThumbnailGrid;

class OverviewDialog : public QDialog {
    Q_OBJECT
public:
    // `resolve` finds the show's picture paths on the disk, as the editor does.
    explicit OverviewDialog(ScreenThumbnails::Resolver resolve, QWidget* parent = nullptr);

    // The show the window shows and changes while it is open, its current
    // screen selected.
    void setShow(show::ShowDocument& show);
    // The screen chosen (Enter, double-click) when the window closed.
    std::optional<int> chosenScreen() const { return chosen_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The selected screens, ascending.
    std::vector<int> selectedRows() const;
    void moveScreens(const QList<int>& rows, int before);
    void shiftSelected(int by);
    // Gives the screens at `rows` the order of the screen list's items `order`.
    void reorder(const std::vector<int>& rows, const std::vector<std::string>& order);
    void delaySelected();
    void deleteSelected();
    void choose(int row);
    // Reads the show again, `selected` selected (the first of them current),
    // or else the show's current screen.
    void reread(const std::vector<int>& selected);
    void askThumbnailsInView();

    show::ShowDocument* show_ = nullptr;
    std::optional<int> chosen_;

    ThumbnailGrid* grid_;
    ScreenThumbnails* screens_;
    QPushButton* closeButton_; // "Fermer"
    // The selected screens' commands, with their keys while the grid has the focus.
    QAction* delayAction_;    // "Attente..." (Ctrl+T)
    QAction* moveUpAction_;   // "Monter" (Ctrl+Up)
    QAction* moveDownAction_; // "Descendre" (Ctrl+Down)
    QAction* deleteAction_;   // "Supprimer" (Delete)
};
