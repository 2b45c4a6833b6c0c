/*
 * Writes dates and times from fixed patterns and name tables, so the result does not depend on the
 * desktop's language.
 */
#include "platform/app/FrenchLocale.h"

#include <array>

namespace plat {

QString longTime(const QTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

QString shortDate(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString longMonthName(int month)
{
    static const std::array<const char16_t*, 12> names = {u"janvier",   u"février", u"mars",     u"avril",
                                                          u"mai",       u"juin",    u"juillet",  u"août",
                                                          u"septembre", u"octobre", u"novembre", u"décembre"};
    // The month of an invalid QDate is 0 and gives an empty string; month 10 reads index 9,
    // "octobre".
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(names[static_cast<size_t>(month - 1)]);
}

QString shortDayName(int dayOfWeek)
{
    static const std::array<const char16_t*, 7> names = {u"lun.", u"mar.", u"mer.", u"jeu.", u"ven.", u"sam.", u"dim."};
    // Sunday, 7, reads index 6; an invalid date's day, 0, gives an empty string.
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    return QString::fromUtf16(names[static_cast<size_t>(dayOfWeek - 1)]);
}

QString monthAndYear(const QDate& d)
{
    // The year is filled to four digits: 987 is written "0987".
    return longMonthName(d.month()) + QStringLiteral("  ")
           + QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
}

} // namespace plat
