/*
 * Turns Qt's show, hide and activation-change events into activated() and deactivated() calls,
 * with one flag so that a show and the activation event after it count once.
 */
#include "platform/widgets/ActivatingDialog.h"

#include <QEvent>

namespace plat {

void ActivatingDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activated();
    activatedByShow_ = true;
}

void ActivatingDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    activatedByShow_ = false;
    deactivated();
}

void ActivatingDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        activatedByShow_ = false;
        deactivated();
    } else if (activatedByShow_) {
        // Spent here, so that the next return to the window runs activated().
        activatedByShow_ = false;
    } else {
        activated();
    }
}

} // namespace plat
