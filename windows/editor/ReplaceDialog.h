#pragma once
// The replace dialog.
#include <string>

#include "windows/editor/SearchDialog.h"

class ReplaceDialog : public SearchDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget* parent = nullptr);
    // Empties sought; then, if the dialog was accepted, sets sought and
    // replacement to the two edits' texts. Otherwise replacement keeps its value.
    void chosenTexts(std::string& sought, std::string& replacement) const;

private:
    QLabel* replacementLabel;
    QLineEdit* replacementEdit;
};
