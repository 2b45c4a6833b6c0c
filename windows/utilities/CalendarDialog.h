#pragma once
// The desk calendar: one month as a grid of days under the month's name and
// year. The "Mois" buttons and PgUp and PgDn move to the previous or next
// month; "Fermer" and Esc close it. The grid keeps its date for the whole run,
// so the month browsed last is shown again at the next opening.
#include "platform/widgets/ActivatingDialog.h"

class QCalendarWidget;
class QFrame;
class QLabel;
class QPushButton;

namespace dates {
struct YearMonthDay;
}

class CalendarDialog : public plat::ActivatingDialog {
    Q_OBJECT
public:
    explicit CalendarDialog(QWidget* parent = nullptr);

    void startOnToday();
    void dateChanged();
    void showPreviousMonth();
    void showNextMonth();
    void closeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void activated() override { startOnToday(); }
    void resizeEvent(QResizeEvent* event) override;

private:
    void moveMonth(dates::YearMonthDay (*move)(const dates::YearMonthDay&));

    QFrame* topPanel_;                 // the teal top panel
    QPushButton* previousMonthButton_; // "Mois", previous month
    QPushButton* nextMonthButton_;     // "Mois", next month
    QPushButton* closeButton_;         // "Fermer"
    QLabel* monthLabel_;               // month and year
    QCalendarWidget* monthGrid_;       // the month grid, "Calendrier"
};
