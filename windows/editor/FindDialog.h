#pragma once
// The find dialog.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);
    // The edit's text as typed when the dialog was last accepted; empty when
    // it was cancelled.
    std::string chosenText() const;
    bool accepted() const { return accepted_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Set by "OK" and Enter, cleared by "Annuler" and Esc; the close box leaves it.
    bool accepted_ = false;

    QLabel* soughtLabel;
    QLineEdit* soughtEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;
};
