#include "windows/utilities/CalendarDialog.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextCharFormat>

#include "core/calendar/MonthMoves.h"
#include "platform/Fonts.h"
#include "platform/FrenchLocale.h"
#include "platform/ShapeIcons.h"
#include "platform/TimeSource.h"

namespace {

const QColor kTeal(0x00, 0x80, 0x80);
const QColor kLime(0x00, 0xFF, 0x00);

// The picture of a "Mois" button: an arrow pointing left or right.
QIcon arrowIcon(bool pointsLeft)
{
    const QPolygonF rightArrow{{2, 6}, {8, 6}, {8, 2}, {14, 8}, {8, 14}, {8, 10}, {2, 10}};
    return plat::shapeIcon(pointsLeft ? QTransform(-1, 0, 0, 1, 16, 0).map(rightArrow) : rightArrow,
                           QColor(0x00, 0x00, 0x80));
}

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

    topPanel = new QFrame(this);
    topPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    topPanel->setLineWidth(4);
    QPalette teal = topPanel->palette();
    teal.setColor(QPalette::Window, kTeal);
    topPanel->setPalette(teal);
    topPanel->setAutoFillBackground(true);

    previousMonthButton = makeButton(topPanel, QStringLiteral("Mois"), QRect(16, 10, 89, 33));
    previousMonthButton->setIcon(arrowIcon(true));
    previousMonthButton->setAccessibleDescription(QStringLiteral("Mois précédent"));
    nextMonthButton = makeButton(topPanel, QStringLiteral("Mois"), QRect(126, 10, 89, 33));
    nextMonthButton->setIcon(arrowIcon(false));
    nextMonthButton->setLayoutDirection(Qt::RightToLeft); // the arrow on the right of the caption
    nextMonthButton->setAccessibleDescription(QStringLiteral("Mois suivant"));
    closeButton = makeButton(topPanel, QStringLiteral("Fermer"), QRect(262, 10, 89, 33));

    // Wider than the panel's left part on purpose: the centred text stands
    // across the panel.
    monthLabel = new QLabel(topPanel);
    monthLabel->setGeometry(-16, 55, 372, 27);
    monthLabel->setAlignment(Qt::AlignCenter);
    monthLabel->setFont(plat::font(QStringLiteral("Arial"), 23, true));
    QPalette red = monthLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    monthLabel->setPalette(red);

    monthGrid = new QCalendarWidget(this);
    monthGrid->setGeometry(-3, 98, 372, 143);
    monthGrid->setNavigationBarVisible(false);
    monthGrid->setDateEditEnabled(false);
    monthGrid->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    monthGrid->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // The locale brings its own first day of the week: Sunday is set after it.
    monthGrid->setLocale(QLocale(QLocale::French, QLocale::France));
    monthGrid->setFirstDayOfWeek(Qt::Sunday);
    monthGrid->setGridVisible(true);
    monthGrid->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    QPalette lime = monthGrid->palette();
    lime.setColor(QPalette::Base, kLime);
    lime.setColor(QPalette::AlternateBase, kLime);
    monthGrid->setPalette(lime);
    // Every day in the same ink, the week-end included.
    QTextCharFormat plain;
    plain.setForeground(Qt::black);
    monthGrid->setWeekdayTextFormat(Qt::Saturday, plain);
    monthGrid->setWeekdayTextFormat(Qt::Sunday, plain);
    monthGrid->setAccessibleName(QStringLiteral("Calendrier"));
    QWidget* grid = monthGrid->findChild<QAbstractItemView*>();
    grid->setAccessibleName(QStringLiteral("Calendrier"));
    monthGrid->setSelectedDate(plat::now().date());

    for (QObject* control : {static_cast<QObject*>(grid), static_cast<QObject*>(previousMonthButton),
                             static_cast<QObject*>(nextMonthButton), static_cast<QObject*>(closeButton)})
        control->installEventFilter(this);

    setTabOrder(monthGrid, closeButton);
    setTabOrder(closeButton, previousMonthButton);
    setTabOrder(previousMonthButton, nextMonthButton);
    monthGrid->setFocus();

    connect(monthGrid, &QCalendarWidget::selectionChanged, this, &CalendarDialog::dateChanged);
    connect(previousMonthButton, &QPushButton::clicked, this, &CalendarDialog::showPreviousMonth);
    connect(nextMonthButton, &QPushButton::clicked, this, &CalendarDialog::showNextMonth);
    connect(closeButton, &QPushButton::clicked, this, &CalendarDialog::closeClicked);

    startOnToday();
}

void CalendarDialog::startOnToday() { dateChanged(); }

void CalendarDialog::dateChanged() { monthLabel->setText(plat::monthAndYear(monthGrid->selectedDate())); }

void CalendarDialog::showPreviousMonth() { moveMonth(dates::previousMonth); }

void CalendarDialog::showNextMonth() { moveMonth(dates::nextMonth); }

void CalendarDialog::closeClicked() { close(); }

void CalendarDialog::moveMonth(dates::YearMonthDay (*move)(const dates::YearMonthDay&))
{
    const QDate from = monthGrid->selectedDate();
    const dates::YearMonthDay to = move({from.year(), from.month(), from.day()});
    const QDate date(to.year, to.month, to.day);
    // Before the year 1 or after 9999 there is no month to show: stay.
    if (!date.isValid() || date < monthGrid->minimumDate() || date > monthGrid->maximumDate())
        return;
    monthGrid->setSelectedDate(date); // the grid's change event updates the label
}

bool CalendarDialog::eventFilter(QObject* watched, QEvent* event)
{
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

void CalendarDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    topPanel->setGeometry(0, 0, width(), 96);
}
