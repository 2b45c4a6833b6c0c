#pragma once
// The directory dialog of the absolute-paths tool.
#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

class DirectoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit DirectoryDialog(QWidget* parent = nullptr);

    // The full path of the directory open in the list when the dialog was
    // last accepted; empty when it was cancelled.
    QString chosenDirectory() const;
    // "Annuler" and Esc: closes the dialog with no directory chosen.
    void cancel();
    // The directory open in the list.
    QString openDirectory() const;
    void openDirectoryAt(const QString& path);

    QLabel* captionLabel;
    QLabel* directoryLabel;
    QListWidget* directoryList;
    QPushButton* cancelButton;
    QPushButton* okButton;

private:
    QString open_;
    // Set by "OK", cleared by "Annuler" and Esc; the close box leaves it.
    bool accepted_ = false;
};
