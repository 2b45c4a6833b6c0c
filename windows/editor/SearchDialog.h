#pragma once
// What the find and replace dialogs share: a small window of fixed size with
// the sought text's edit, "OK" and "Annuler", and whether it was accepted.
#include <QDialog>
#include <initializer_list>

class QLabel;
class QLineEdit;
class QPushButton;

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    // Set by "OK" and Enter, cleared by "Annuler" and Esc; the close box leaves it.
    bool accepted() const { return accepted_; }

protected:
    // The window, with the sought text's caption and edit at its top.
    SearchDialog(const QString& caption, int height, QWidget* parent);
    // An edit for a text of the search, `top` pixels down.
    QLineEdit* addEdit(int top, const QString& name);
    // "OK" and "Annuler", `top` pixels down, after `edits` in the tab order;
    // Enter in any of the edits is "OK".
    void addButtons(int top, std::initializer_list<QLineEdit*> edits);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Tests find the controls by these names.
    QLabel* soughtLabel;
    QLineEdit* soughtEdit;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    bool accepted_ = false;
};
