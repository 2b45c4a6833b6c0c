/*
 * A dialog of four text labels and one push button, all open to code that holds it.
 */
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The about box.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Comments;
    QPushButton* OKButton;

private:
    void OKButtonClick();
};
