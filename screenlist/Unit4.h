#pragma once
// The screen list: the show's pictures in screen order, to reorder the
// screens and to jump to one.
#include <QDialog>
#include <optional>
#include <string>

#include "show/ShowDocument.h"

class QKeyEvent;
class QListView;
class QStringListModel;
class QPushButton;
class QToolButton;
class QWidget;

class TPageListe : public QDialog {
    Q_OBJECT
public:
    explicit TPageListe(QWidget* parent = nullptr);

    // Lists the picture of each screen of the show, in number order.
    void Init(const show::ShowDocument& show);
    // Applies the order of the list to the show (marked modified when a tag changed).
    void Result(show::ShowDocument& show) const;
    // The text of the selected item, if one is selected.
    std::optional<std::string> selectedItem() const;
    int count() const;
    QString itemText(int row) const;
    // Selects line `row` as a click on it would; -1 selects none.
    void selectRow(int row);

    QWidget* Panel1;
    QToolButton* SpeedButton1; // up
    QToolButton* SpeedButton2; // down
    QPushButton* Button1;      // "Fermer"
    QListView* ListBox1;

private:
    int selected() const;
    void exchange(int from, int to);
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Button1Click();
    void ListBox1DblClick();
    bool FormKeyPress(const QKeyEvent& key);

    QStringListModel* items_;
};
