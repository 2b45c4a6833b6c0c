#pragma once
// A dialog told each time it becomes the active window and when it stops
// being it. Showing counts as an activation too, for window systems that
// report none (the offscreen platform), without running it twice where they do.
#include <QDialog>

namespace plat {

class ActivatingDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    virtual void activated() = 0;
    virtual void deactivated() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Set when showing has already run the activation, so that the activation
    // event that follows in a real session does not run it again.
    bool activatedByShow_ = false;
};

} // namespace plat
