#pragma once
// The find dialog.
#include <string>

#include "windows/editor/SearchDialog.h"

class FindDialog : public SearchDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);
    // The edit's text as typed when the dialog was last accepted; empty when
    // it was cancelled.
    std::string chosenText() const;
};
