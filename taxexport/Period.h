// The export period: a season of a year as two date texts, the season of a month, the years
// the year box offers.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace taxexport {

struct Period {
    QString from;
    QString to;
};

enum Season { Spring = 0, Summer = 1, Autumn = 2, Winter = 3 };

// The first and last day of `season` (-1, nothing chosen, counts as spring) in `year`.
// Winter ends on 12/30 in a leap year and on 12/29 otherwise: a 12/30 of a common year is the
// day of the next 01/01 and would be counted in two seasons.
Period seasonPeriod(const QString &year, int season, bool leapYear);

// The season of a month 1-12. A month the calendar could not give selects winter, as the four
// month tests do when each of them fails.
int seasonOfMonth(std::optional<int> month);

// 1390 to the current year, and at least to 1400.
QStringList years(std::optional<int> currentYear);

} // namespace taxexport
