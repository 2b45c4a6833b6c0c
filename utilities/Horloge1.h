#pragma once
// The desk clock: the system's time and date, refreshed every second while
// the window is active. "Set" freezes the display so that the spin button can
// step the field chosen in the radio group; "Set" again runs it from the
// system time. The stepped values are only shown: the system's clock is never
// touched.
#include "platform/ActivatingDialog.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace utilities {

// An up and a down arrow in one control. Holding an arrow repeats its click;
// with the focus, the Up and Down keys press them.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }
    // Lets go of both arrows, which ends a repeat in progress.
    void release();

signals:
    void upClick();
    void downClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace utilities

class THorloge : public plat::ActivatingDialog {
    Q_OBJECT
public:
    explicit THorloge(QWidget* parent = nullptr);

    QFrame* Panel1;          // the black panel under everything
    QFrame* Panel2;          // holds the time
    QLabel* Label1;          // the time, "Heure"
    QFrame* Panel4;          // the white bar
    QFrame* Panel3;          // holds the date
    QLabel* Label2;          // the date, "Date"
    QLabel* Label3;          // "ORV"
    QGroupBox* RadioGroup1;  // "Hr", "Mn", "Jo", "Mo", "An"
    QButtonGroup* RadioItems;
    utilities::SpinButton* SpinButton1;
    QPushButton* Button1;    // "Set"
    QPushButton* Button2;    // "Fermer"
    QTimer* Timer1;

    void FormActivate();
    void FormDeactivate();
    void Timer1Timer();
    void Button1Click();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    void Button2Click();

    // True while the display is frozen for adjusting; every activation of the
    // window clears it.
    bool frozen() const { return frozen_; }

protected:
    void activated() override { FormActivate(); }
    void deactivated() override { FormDeactivate(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void stepChosenField(bool up);

    bool frozen_ = false;
};
