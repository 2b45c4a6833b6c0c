/*
 * Sets two sunken labels side by side, hints on the left and the clock on the right. The hint
 * changes when showHint is called, the clock when the timer ticks, and neither touches the other.
 * Both setters also fill the accessible description, so that it follows the text. The widths are
 * worked out again at each resize.
 */
#include "windows/main/StatusBar.h"

#include <QLabel>
#include <QTimer>

#include "platform/app/Fonts.h"
#include "platform/app/FrenchLocale.h"
#include "platform/app/TimeSource.h"

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(25);
    setFont(plat::font(QStringLiteral("MS Sans Serif"), 11));
    hintPanel_ = new QLabel(this);
    clockPanel_ = new QLabel(this);
    for (auto* p : {hintPanel_, clockPanel_}) {
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        QPalette pal = p->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        p->setPalette(pal);
    }
    hintPanel_->setObjectName(QStringLiteral("hintPanel"));
    clockPanel_->setObjectName(QStringLiteral("clockPanel"));
    hintPanel_->setAccessibleName(QStringLiteral("Aide"));
    clockPanel_->setAccessibleName(QStringLiteral("Heure"));
    // Provisional places: resizeEvent sets the real widths as soon as the bar gets its size.
    hintPanel_->setGeometry(0, 2, 50, 23);
    clockPanel_->setGeometry(50, 2, 30, 23);

    clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, [this] { showTime(); });
    clockTimer->start();
}

void StatusBar::showHint(const QString& hint)
{
    hintPanel_->setText(hint);
    hintPanel_->setAccessibleDescription(hint); // what a screen reader can read of a label
}

QString StatusBar::hint() const { return hintPanel_->text(); }

void StatusBar::showTime()
{
    clockPanel_->setText(QStringLiteral("    ") + plat::longTime(plat::now().time()));
    // The leading blanks are only a margin for the eye, so they are left out of what is read
    // aloud.
    clockPanel_->setAccessibleDescription(clockPanel_->text().trimmed());
}

QString StatusBar::time() const { return clockPanel_->text(); }

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The hint panel leaves the clock the right-most 100 pixels, and the
    // clock reaches the right edge.
    hintPanel_->resize(std::max(width() - 100, 0), hintPanel_->height());
    // At 640 wide the hint gets 540 and the clock the 100 after it; at 80 the hint shrinks to 0
    // and the clock takes all 80.
    const int x = hintPanel_->width();
    clockPanel_->setGeometry(x, 2, std::max(width() - x, 0), 23);
}
