#pragma once
// What "Nouveau diaporama depuis un dossier..." asks once the folder is
// chosen: how long each screen stays, and whether the pictures of the
// sub-folders are taken too. Both are remembered for the next time.
#include <QDialog>
#include <optional>

class QCheckBox;
class QPushButton;
class QSpinBox;

class FolderShowDialog : public QDialog {
    Q_OBJECT
public:
    explicit FolderShowDialog(QWidget* parent = nullptr);

    struct Choice {
        int delay = 5; // seconds
        bool subfolders = false;
    };
    // What was chosen with "OK" (and remembered); nothing when cancelled.
    std::optional<Choice> chosen() const;

private:
    bool accepted_ = false;

    QSpinBox* delaySpin_;
    QCheckBox* subfoldersBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};
