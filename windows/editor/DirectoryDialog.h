#pragma once
// The directory dialog of the absolute-paths tool and of the search for
// missing files: a path field that can be typed in, above the list of folders.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class DirectoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit DirectoryDialog(QWidget* parent = nullptr);

    // What the dialog asks for this time: its title and the name of its path field.
    void setPurpose(const QString& caption, const QString& fieldName);

    // The full path of the directory open in the list when the dialog was
    // last accepted; empty when it was cancelled.
    QString chosenDirectory() const;
    // "Annuler" and Esc: closes the dialog with no directory chosen.
    void cancel();
    // The directory open in the list.
    QString openDirectory() const;
    void openDirectoryAt(const QString& path);
    // Opens the folder typed in the path field; says so and gives false when
    // there is no such folder.
    bool openTypedDirectory();

private:
    QString open_;
    // Set by "OK", cleared by "Annuler" and Esc; the close box leaves it.
    bool accepted_ = false;

    QLabel* captionLabel_;
    QLineEdit* directoryEdit_;
    QListWidget* directoryList_;
    QPushButton* cancelButton_;
    QPushButton* okButton_;
};
