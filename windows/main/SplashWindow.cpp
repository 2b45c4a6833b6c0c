/*
 * Lays out a frameless window of fixed size: a raised teal panel filling it, with the picture on
 * the left and the program's name and version on the right, all placed once in the constructor.
 */
#include "windows/main/SplashWindow.h"

#include <QFrame>
#include <QLabel>
#include <QScreen>

#include "core/cli/ProgramName.h"
#include "platform/app/Fonts.h"
#include "platform/widgets/DrawingIcons.h"

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(318, 221);
    // On a 1920 × 1080 screen at the origin the centres are (959, 539) and (158, 110), so the
    // window goes to (801, 429).
    if (const QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());

    auto* panel = new QFrame(this);
    panel->setGeometry(rect());
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(3);
    panel->setMidLineWidth(3);
    // Without this the panel would not paint the Window colour set below.
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, QColor(0x00, 0x80, 0x80));
    panel->setPalette(p);

    auto* picture = new QLabel(panel);
    picture->setGeometry(32, 16, 89, 113);
    picture->setPixmap(plat::drawingPixmap(QStringLiteral(":/splash.svg"), QSize(89, 113)));
    picture->setScaledContents(true);
    picture->setAccessibleName(QLatin1String(program::kName));

    auto* name = new QLabel(QLatin1String(program::kName), panel);
    name->move(144, 48);
    name->setFont(plat::font(QStringLiteral("Arial"), 23, true));
    name->adjustSize();
    auto* version = new QLabel(QStringLiteral("Version 1.0"), panel);
    version->move(144, 96);
    version->setFont(plat::font(QStringLiteral("System"), 17, true));
    version->adjustSize();
}
