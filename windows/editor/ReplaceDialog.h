#pragma once
// The replace dialog.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget* parent = nullptr);
    // Empties sought; then, if the dialog was accepted, sets sought and
    // replacement to the two edits' texts. Otherwise replacement keeps its value.
    void chosenTexts(std::string& sought, std::string& replacement) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Set by "OK" and Enter, cleared by "Annuler" and Esc; the close box leaves it.
    bool accepted_ = false;

    QLabel* soughtLabel;
    QLineEdit* soughtEdit;
    QLabel* replacementLabel;
    QLineEdit* replacementEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;
};
