#pragma once
// The replace dialog.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit TReplaceDialog(QWidget* parent = nullptr);
    // Empties sought; then, if the dialog was accepted, sets sought and
    // replacement to the two edits' texts. Otherwise replacement keeps its value.
    void Result(std::string& sought, std::string& replacement) const;

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Set by "OK" and Enter, cleared by "Annuler" and Esc; the close box leaves it.
    bool accepted_ = false;
};
