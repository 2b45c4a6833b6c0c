#pragma once
// The find dialog.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// Set by "OK" and Enter, cleared by "Annuler" and Esc; lives for the whole run.
extern bool FindAccepted;

class TFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget* parent = nullptr);
    // Empties text, then, if the dialog was accepted, sets it to the edit's text as typed.
    void Result(std::string& text) const;

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
};
