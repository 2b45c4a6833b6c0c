#pragma once
// The desk calendar: one month as a grid of days under the month's name and
// year. The "Mois" buttons and PgUp and PgDn move to the previous or next
// month; "Fermer" and Esc close it. The grid keeps its date for the whole run,
// so the month browsed last is shown again at the next opening.
#include "platform/ActivatingDialog.h"

class QCalendarWidget;
class QFrame;
class QLabel;
class QPushButton;

namespace utilities {
struct YearMonthDay;
}

class TCalendrier : public plat::ActivatingDialog {
    Q_OBJECT
public:
    explicit TCalendrier(QWidget* parent = nullptr);

    QFrame* Panel1;              // the teal top panel
    QPushButton* BitBtn1;        // "Mois", previous month
    QPushButton* BitBtn2;        // "Mois", next month
    QPushButton* BitBtn3;        // "Fermer"
    QLabel* Label1;              // month and year
    QCalendarWidget* Calendar1;  // the month grid, "Calendrier"

    void FormActivate();
    void Calendar1Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void activated() override { FormActivate(); }
    void resizeEvent(QResizeEvent* event) override;

private:
    void moveMonth(utilities::YearMonthDay (*move)(const utilities::YearMonthDay&));
};
