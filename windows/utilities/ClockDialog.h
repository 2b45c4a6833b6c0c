#pragma once
// The desk clock: the system's time and date, refreshed every second while
// the window is active. "Set" freezes the display so that the spin button can
// step the field chosen in the radio group; "Set" again runs it from the
// system time. The stepped values are only shown: the system's clock is never
// touched.
#include "platform/widgets/ActivatingDialog.h"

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

class ClockDialog : public plat::ActivatingDialog {
    Q_OBJECT
public:
    explicit ClockDialog(QWidget* parent = nullptr);

    void startRunning();
    void stopRunning();
    void tick();
    void toggleFrozen();
    void stepUp();
    void stepDown();
    void closeClicked();

    // True while the display is frozen for adjusting; every activation of the
    // window clears it.
    bool frozen() const { return frozen_; }

protected:
    void activated() override { startRunning(); }
    void deactivated() override { stopRunning(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    void stepChosenField(bool up);

    bool frozen_ = false;

    QFrame* backPanel_;     // the black panel under everything
    QFrame* timePanel_;     // holds the time
    QLabel* timeLabel_;     // the time, "Heure"
    QFrame* whiteBar_;      // the white bar
    QFrame* datePanel_;     // holds the date
    QLabel* dateLabel_;     // the date, "Date"
    QLabel* makerLabel_;    // "ORV"
    QGroupBox* fieldGroup_; // "Hr", "Mn", "Jo", "Mo", "An"
    QButtonGroup* fieldButtons_;
    utilities::SpinButton* stepButtons_;
    QPushButton* setButton_;   // "Set"
    QPushButton* closeButton_; // "Fermer"
    QTimer* tickTimer_;
};
