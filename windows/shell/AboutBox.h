/*
 * Declares a dialog whose public label and button pointers stay owned by their Qt parents.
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
    QLabel* productName;
    QLabel* version;
    QLabel* copyright;
    QLabel* comments;
    QPushButton* okButton;

private:
    void okClicked();
};
