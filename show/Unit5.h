#pragma once
// The directory dialog of the absolute-paths tool.
#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

// Set by "OK", cleared by "Annuler" and Esc; lives for the whole run.
extern bool PathAccepted;

class TFixchemin : public QDialog {
    Q_OBJECT
public:
    explicit TFixchemin(QWidget* parent = nullptr);

    // Empties path, then, if the dialog was accepted, sets it to the full
    // path of the directory open in the list.
    void Result(QString& path) const;
    // The directory open in the list.
    QString openDirectory() const;
    void openDirectoryAt(const QString& path);

    QLabel* Label1;
    QLabel* DirLabel;
    QListWidget* DirectoryListBox1;
    QPushButton* CancelBtn;
    QPushButton* OKBtn;

private:
    QString open_;
};
