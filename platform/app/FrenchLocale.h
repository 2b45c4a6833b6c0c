#pragma once
// Dates and times written as a French system writes them.
#include <QDate>
#include <QString>
#include <QTime>

namespace plat {

QString longTime(const QTime& t);     // 14:05:09
QString shortDate(const QDate& d);    // 20/10/1998
QString longMonthName(int month);     // 1..12: janvier .. décembre
QString shortDayName(int dayOfWeek);  // Qt numbering, 1 = Monday .. 7 = Sunday: lun. .. dim.
QString monthAndYear(const QDate& d); // "octobre  1998" (two blanks)

} // namespace plat
