#include "platform/widgets/WindowSize.h"

#include <QScreen>
#include <QWidget>

namespace plat {

namespace {

// The frame a window manager puts around a window, which is not known before
// the window is shown: a title bar and thin borders.
constexpr QSize kFrame{16, 40};

} // namespace

void fitOnScreen(QWidget* window, QSize wanted)
{
    const QWidget* anchor = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen* screen = anchor->screen();
    if (!screen) {
        window->resize(wanted);
        return;
    }
    const QSize room = (screen->availableGeometry().size() - kFrame).expandedTo(QSize(200, 150));
    window->resize(wanted.boundedTo(room).expandedTo(window->minimumSizeHint().boundedTo(room)));
}

} // namespace plat
