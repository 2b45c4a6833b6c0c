/*
 * Declares a dialog that keeps plain pointers to its labels and button, which Qt owns as children.
 */
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The about box.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

private:
    void okClicked();

    QLabel* productName_;
    QLabel* version_;
    QLabel* copyright_;
    QLabel* comments_;
    QPushButton* okButton_;
};
