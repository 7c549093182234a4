/*
 * Builds the export period's two date texts, the season a month falls in, and the years the year
 * box lists. All three work on plain numbers and yyyy/mm/dd texts; the leap year is passed in by
 * the caller, so nothing here asks a calendar.
 */
#include "taxexport/Period.h"

#include <algorithm>

namespace taxexport {

Period seasonPeriod(const QString &year, int season, bool leapYear)
{
    struct Bounds {
        const char *fromMonth;
        const char *toMonthDay;
    };
    static const Bounds table[4] = {{"01", "03/31"}, {"04", "06/31"}, {"07", "09/30"}, {"10", "12/30"}};
    // A season outside 0-3, such as -1 when nothing is chosen, reads the spring row rather than
    // indexing past the table.
    const Bounds &b = table[season >= Spring && season <= Winter ? season : Spring];
    QString toMonthDay = QString::fromLatin1(b.toMonthDay);
    if (season == Winter && !leapYear)
        toMonthDay = QStringLiteral("12/29");
    // Example: year "1391", Autumn gives "1391/07/01" to "1391/09/30".
    return {year + u'/' + QString::fromLatin1(b.fromMonth) + QStringLiteral("/01"), year + u'/' + toMonthDay};
}

int seasonOfMonth(std::optional<int> month)
{
    if (!month)
        return Winter;
    if (*month <= 3)
        return Spring;
    if (*month <= 6)
        return Summer;
    if (*month <= 9)
        return Autumn;
    return Winter;
}

QStringList years(std::optional<int> currentYear)
{
    QStringList out;
    // Example: a current year of 1395 lists 1390 to 1395; no year, or 1398, lists up to 1400.
    const int last = std::max(1400, currentYear.value_or(1400));
    for (int y = 1390; y <= last; ++y)
        out << QString::number(y);
    return out;
}

} // namespace taxexport
