/*
 * Shows one month in a QCalendarWidget under a coloured band with the month's name. The grid's
 * selected date is the only state: the month buttons and the paging keys compute a new date in
 * moveMonth(), and the grid's change signal then rewrites the title. Today's date is put into the
 * grid once, in the constructor; later activations only write the title again from the date
 * already selected. An event filter on the grid and the buttons catches the paging keys and Esc
 * wherever the focus is among them.
 */
#include "windows/utilities/CalendarDialog.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>

#include "core/dates/MonthMoves.h"
#include "platform/app/Fonts.h"
#include "platform/app/FrenchLocale.h"
#include "platform/app/TimeSource.h"
#include "platform/widgets/ShapeIcons.h"

namespace {

const QColor kTeal(0x00, 0x80, 0x80);
const QColor kLime(0x00, 0xFF, 0x00);

// The picture of a "Mois" button: an arrow pointing left or right.
QIcon arrowIcon(bool pointsLeft)
{
    // Drawn in a 16 x 16 box. The transform maps x to 16 - x, so the tip at (14, 8) moves to (2,
    // 8) and the arrow points left without a second list of points.
    const QPolygonF rightArrow{{2, 6}, {8, 6}, {8, 2}, {14, 8}, {8, 14}, {8, 10}, {2, 10}};
    return plat::shapeIcon(pointsLeft ? QTransform(-1, 0, 0, 1, 16, 0).map(rightArrow) : rightArrow,
                           QColor(0x00, 0x00, 0x80));
}

// The accessible name is the caption, so both "Mois" buttons get the same one; the constructor
// adds descriptions that tell them apart.
QPushButton* makeButton(QWidget* parent, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(geometry);
    button->setAccessibleName(caption);
    return button;
}

} // namespace

CalendarDialog::CalendarDialog(QWidget* parent) : plat::ActivatingDialog(parent)
{
    setWindowTitle(QStringLiteral("Calendrier"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(plat::font(QStringLiteral("MS Sans Serif"), 11));
    // The client area of a 377 x 274 window with a sizeable border and a caption.
    resize(369, 247);

    topPanel_ = new QFrame(this);
    topPanel_->setObjectName(QStringLiteral("topPanel"));
    topPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    topPanel_->setLineWidth(4);
    QPalette teal = topPanel_->palette();
    teal.setColor(QPalette::Window, kTeal);
    topPanel_->setPalette(teal);
    // A child widget does not paint its Window colour by itself; without this the teal would not
    // appear.
    topPanel_->setAutoFillBackground(true);

    previousMonthButton_ = makeButton(topPanel_, QStringLiteral("Mois"), QRect(16, 10, 89, 33));
    previousMonthButton_->setObjectName(QStringLiteral("previousMonthButton"));
    previousMonthButton_->setIcon(arrowIcon(true));
    previousMonthButton_->setAccessibleDescription(QStringLiteral("Mois précédent"));
    nextMonthButton_ = makeButton(topPanel_, QStringLiteral("Mois"), QRect(126, 10, 89, 33));
    nextMonthButton_->setObjectName(QStringLiteral("nextMonthButton"));
    nextMonthButton_->setIcon(arrowIcon(false));
    nextMonthButton_->setLayoutDirection(Qt::RightToLeft); // the arrow on the right of the caption
    nextMonthButton_->setAccessibleDescription(QStringLiteral("Mois suivant"));
    closeButton_ = makeButton(topPanel_, QStringLiteral("Fermer"), QRect(262, 10, 89, 33));
    closeButton_->setObjectName(QStringLiteral("closeButton"));

    // Wider than the panel's left part on purpose: the centred text stands
    // across the panel.
    monthLabel_ = new QLabel(topPanel_);
    monthLabel_->setObjectName(QStringLiteral("monthLabel"));
    monthLabel_->setGeometry(-16, 55, 372, 27);
    monthLabel_->setAlignment(Qt::AlignCenter);
    monthLabel_->setFont(plat::font(QStringLiteral("Arial"), 23, true));
    QPalette red = monthLabel_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    monthLabel_->setPalette(red);

    monthGrid_ = new QCalendarWidget(this);
    monthGrid_->setObjectName(QStringLiteral("monthGrid"));
    // Begins 3 pixels outside the left edge and ends at 369, the initial client width. The top at
    // 98 lies just under the panel, which is 96 high.
    monthGrid_->setGeometry(-3, 98, 372, 143);
    monthGrid_->setNavigationBarVisible(false);
    monthGrid_->setDateEditEnabled(false);
    monthGrid_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    monthGrid_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // The locale brings its own first day of the week: Sunday is set after it.
    monthGrid_->setLocale(QLocale(QLocale::French, QLocale::France));
    monthGrid_->setFirstDayOfWeek(Qt::Sunday);
    monthGrid_->setGridVisible(true);
    // moveMonth() reads these limits back to decide whether a move is possible.
    monthGrid_->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    QPalette lime = monthGrid_->palette();
    lime.setColor(QPalette::Base, kLime);
    lime.setColor(QPalette::AlternateBase, kLime);
    monthGrid_->setPalette(lime);
    // Every day in the same ink, the week-end included.
    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    monthGrid_->setWeekdayTextFormat(Qt::Saturday, plain);
    monthGrid_->setWeekdayTextFormat(Qt::Sunday, plain);
    monthGrid_->setAccessibleName(QStringLiteral("Calendrier"));
    // The view inside QCalendarWidget is what receives the keys, so the accessible name and the
    // event filter go on it, not just on the outer widget.
    QWidget* grid = monthGrid_->findChild<QAbstractItemView*>();
    grid->setAccessibleName(QStringLiteral("Calendrier"));
    // Done before the signals are connected, so it does not reach dateChanged(); the
    // startOnToday() call at the end writes the first title.
    monthGrid_->setSelectedDate(plat::now().date());

    for (QObject* control : {static_cast<QObject*>(grid), static_cast<QObject*>(previousMonthButton_),
                             static_cast<QObject*>(nextMonthButton_), static_cast<QObject*>(closeButton_)})
        control->installEventFilter(this);

    // Each call continues from the widget that ended the one before, giving the order grid,
    // "Fermer", previous, next.
    setTabOrder(monthGrid_, closeButton_);
    setTabOrder(closeButton_, previousMonthButton_);
    setTabOrder(previousMonthButton_, nextMonthButton_);
    monthGrid_->setFocus();

    connect(monthGrid_, &QCalendarWidget::selectionChanged, this, &CalendarDialog::dateChanged);
    connect(previousMonthButton_, &QPushButton::clicked, this, &CalendarDialog::showPreviousMonth);
    connect(nextMonthButton_, &QPushButton::clicked, this, &CalendarDialog::showNextMonth);
    connect(closeButton_, &QPushButton::clicked, this, &CalendarDialog::closeClicked);

    startOnToday();
}

// Leaves the selected date alone and only writes the title. It runs at construction and at each
// activation.
void CalendarDialog::startOnToday() { dateChanged(); }

// The one place that writes the title. It runs for a day clicked in the grid as well as for a move
// by month.
void CalendarDialog::dateChanged() { monthLabel_->setText(plat::monthAndYear(monthGrid_->selectedDate())); }

void CalendarDialog::showPreviousMonth() { moveMonth(dates::previousMonth); }

void CalendarDialog::showNextMonth() { moveMonth(dates::nextMonth); }

void CalendarDialog::closeClicked() { close(); }

// The two directions differ only in the function passed in, so the limits are checked in one place
// for both.
void CalendarDialog::moveMonth(dates::YearMonthDay (*move)(const dates::YearMonthDay&))
{
    const QDate from = monthGrid_->selectedDate();
    const dates::YearMonthDay to = move({from.year(), from.month(), from.day()});
    // Both kinds of test are needed: QDate has no year 0, so such a date is invalid, whereas the
    // year 10000 is valid but above the maximum. A day the month lacks, such as 31 February, is
    // also invalid and leaves the grid as it is.
    const QDate date(to.year, to.month, to.day);
    // Before the year 1 or after 9999 there is no month to show: stay.
    if (!date.isValid() || date < monthGrid_->minimumDate() || date > monthGrid_->maximumDate())
        return;
    monthGrid_->setSelectedDate(date); // the grid's change event updates the label
}

bool CalendarDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Comes before the cast, which is valid only for key events. Modifiers are not looked at, so
    // Shift+PgUp moves a month too.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // The key is taken here, so the grid does not also move its own selection.
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_PageDown: showNextMonth(); return true;
    case Qt::Key_PageUp: showPreviousMonth(); return true;
    case Qt::Key_Escape: close(); return true;
    default: return QDialog::eventFilter(watched, event);
    }
}

// The panel gets its geometry only here. The constructor calls resize() before the panel exists,
// which works because Qt holds back the resize event of a hidden widget until it is shown. Only
// the panel follows the width; the buttons and the grid stay in place.
void CalendarDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    topPanel_->setGeometry(0, 0, width(), 96);
}
