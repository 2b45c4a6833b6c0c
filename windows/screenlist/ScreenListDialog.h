#pragma once
// The screen list: the show's pictures in screen order, to reorder the
// screens and to jump to one.
#include <QDialog>
#include <optional>
#include <string>

#include "core/show/ShowDocument.h"

class QKeyEvent;
class QShowEvent;
class QListView;
class QStringListModel;
class QPushButton;
class QToolButton;
class QWidget;

class ScreenListDialog : public QDialog {
    Q_OBJECT
public:
    explicit ScreenListDialog(QWidget* parent = nullptr);

    // Lists the picture of each screen of the show, in number order, the
    // current screen's line selected and the list focused.
    void fill(const show::ShowDocument& show);
    // Applies the order of the list to the show (marked modified when a tag changed).
    void applyOrder(show::ShowDocument& show) const;
    // The text of the selected item, if one is selected.
    std::optional<std::string> selectedItem() const;
    int count() const;
    QString itemText(int row) const;
    // Selects line `row` as a click on it would; -1 selects none.
    void selectRow(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int selected() const;
    void exchange(int from, int to);
    void moveUp();
    void moveDown();
    void closeClicked();
    void lineDoubleClicked();
    bool handleKey(const QKeyEvent& key);

    QStringListModel* items_;

    QWidget* buttonPanel_;
    QToolButton* upButton_;    // up
    QToolButton* downButton_;  // down
    QPushButton* closeButton_; // "Fermer"
    QListView* pictureList_;
};
