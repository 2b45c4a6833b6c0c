/*
 * Builds a month calendar in a dialog and moves it from month to month. The selected date of
 * Calendar1 is the only state: Label1 is always rewritten from it, never the other way round. The
 * two "Mois" buttons and the page keys meet in moveMonth, which computes a date, checks it and
 * sets the selection; the grid's selectionChanged signal then renews the label. The keys are
 * caught by an event filter placed on the grid and on the three buttons, since whichever of them
 * has the focus gets the key first.
 */
#include "utilities/Calend.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>

#include "platform/Fonts.h"
#include "platform/FrenchLocale.h"
#include "platform/TimeSource.h"
#include "utilities/MonthMoves.h"

namespace {

const QColor kTeal(0x00, 0x80, 0x80);
const QColor kLime(0x00, 0xFF, 0x00);

// The picture of a "Mois" button: an arrow pointing left or right.
QIcon arrowIcon(bool pointsLeft)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x00, 0x00, 0x80));
    const QPolygonF rightArrow{{2, 6}, {8, 6}, {8, 2}, {14, 8}, {8, 14}, {8, 10}, {2, 10}};
    // The transform maps x to 16 - x and leaves y alone: the tip at (14, 8) lands on (2, 8), so
    // one polygon serves both directions.
    painter.drawPolygon(pointsLeft ? QTransform(-1, 0, 0, 1, 16, 0).map(rightArrow) : rightArrow);
    return QIcon(pixmap);
}

QPushButton* makeButton(QWidget* parent, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setAccessibleName(caption);
    return button;
}

} // namespace

TCalendrier::TCalendrier(QWidget* parent) : plat::ActivatingDialog(parent)
{
    setWindowTitle(QStringLiteral("Calendrier"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(plat::font(QStringLiteral("MS Sans Serif"), 11));
    // The client area of a 377 x 274 window with a sizeable border and a caption.
    resize(369, 247);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(4);
    QPalette teal = Panel1->palette();
    teal.setColor(QPalette::Window, kTeal);
    Panel1->setPalette(teal);
    // Without this flag a child widget does not paint its Window colour, and the teal would not
    // show.
    Panel1->setAutoFillBackground(true);

    BitBtn1 = makeButton(Panel1, QStringLiteral("Mois"), QRect(16, 10, 89, 33));
    BitBtn1->setIcon(arrowIcon(true));
    BitBtn1->setAccessibleDescription(QStringLiteral("Mois précédent"));
    BitBtn2 = makeButton(Panel1, QStringLiteral("Mois"), QRect(126, 10, 89, 33));
    BitBtn2->setIcon(arrowIcon(false));
    BitBtn2->setLayoutDirection(Qt::RightToLeft); // the arrow on the right of the caption
    BitBtn2->setAccessibleDescription(QStringLiteral("Mois suivant"));
    BitBtn3 = makeButton(Panel1, QStringLiteral("Fermer"), QRect(262, 10, 89, 33));

    // Wider than the panel's left part on purpose: the centred text stands
    // across the panel.
    Label1 = new QLabel(Panel1);
    Label1->setGeometry(-16, 55, 372, 27);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(plat::font(QStringLiteral("Arial"), 23, true));
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);

    Calendar1 = new QCalendarWidget(this);
    // The grid starts 3 pixels outside the window and ends at -3 + 372 = 369, the client width.
    // Its top at 98 leaves 2 pixels under the 96-pixel panel.
    Calendar1->setGeometry(-3, 98, 372, 143);
    Calendar1->setNavigationBarVisible(false);
    // Otherwise typing a digit in the grid would open Qt's own date editor.
    Calendar1->setDateEditEnabled(false);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar1->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // The locale brings its own first day of the week: Sunday is set after it.
    Calendar1->setLocale(QLocale(QLocale::French, QLocale::France));
    Calendar1->setFirstDayOfWeek(Qt::Sunday);
    Calendar1->setGridVisible(true);
    // moveMonth tests its result against these same limits.
    Calendar1->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    QPalette lime = Calendar1->palette();
    lime.setColor(QPalette::Base, kLime);
    lime.setColor(QPalette::AlternateBase, kLime);
    Calendar1->setPalette(lime);
    // Every day in the same ink, the week-end included.
    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    Calendar1->setWeekdayTextFormat(Qt::Saturday, plain);
    Calendar1->setWeekdayTextFormat(Qt::Sunday, plain);
    Calendar1->setAccessibleName(QStringLiteral("Calendrier"));
    // The view inside QCalendarWidget, not Calendar1 itself, receives the keys, so the filter and
    // a second accessible name go on it.
    QWidget* grid = Calendar1->findChild<QAbstractItemView*>();
    grid->setAccessibleName(QStringLiteral("Calendrier"));
    Calendar1->setSelectedDate(plat::now().date());

    for (QObject* control : {static_cast<QObject*>(grid), static_cast<QObject*>(BitBtn1),
                             static_cast<QObject*>(BitBtn2), static_cast<QObject*>(BitBtn3)})
        control->installEventFilter(this);

    // Each call links one pair, so the chain must be kept in order: grid, "Fermer", previous
    // month, next month.
    setTabOrder(Calendar1, BitBtn3);
    setTabOrder(BitBtn3, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    Calendar1->setFocus();

    connect(Calendar1, &QCalendarWidget::selectionChanged, this, &TCalendrier::Calendar1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TCalendrier::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TCalendrier::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TCalendrier::BitBtn3Click);

    // The date was selected before the signal was connected, so the label has to be filled by hand
    // this once.
    FormActivate();
}

void TCalendrier::FormActivate() { Calendar1Change(); }

void TCalendrier::Calendar1Change() { Label1->setText(plat::monthAndYear(Calendar1->selectedDate())); }

void TCalendrier::BitBtn1Click() { moveMonth(utilities::previousMonth); }

void TCalendrier::BitBtn2Click() { moveMonth(utilities::nextMonth); }

void TCalendrier::BitBtn3Click() { close(); }

// The step function works on plain numbers; this method converts the date both ways and is the one
// place that refuses a move.
void TCalendrier::moveMonth(utilities::YearMonthDay (*move)(const utilities::YearMonthDay&))
{
    const QDate from = Calendar1->selectedDate();
    const utilities::YearMonthDay to = move({from.year(), from.month(), from.day()});
    // Numbers that form no date, such as year 0 or 30 February, give an invalid QDate, and the
    // selection then stays as it was.
    const QDate date(to.year, to.month, to.day);
    // Before the year 1 or after 9999 there is no month to show: stay.
    if (!date.isValid() || date < Calendar1->minimumDate() || date > Calendar1->maximumDate())
        return;
    Calendar1->setSelectedDate(date); // the grid's change event updates the label
}

// Returning true consumes the key. Auto-repeated presses are not told apart, so holding PgDn goes
// on stepping through the months.
bool TCalendrier::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The key is taken here, so the grid does not also move its own selection.
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_PageDown: BitBtn2Click(); return true;
    case Qt::Key_PageUp: BitBtn1Click(); return true;
    case Qt::Key_Escape: close(); return true;
    default: return QDialog::eventFilter(watched, event);
    }
}

// Panel1 gets its geometry only here; Qt delivers a resize event before the window is first shown.
// Afterwards just the panel's width follows the window, while the grid and buttons keep their
// places.
void TCalendrier::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Panel1->setGeometry(0, 0, width(), 96);
}
