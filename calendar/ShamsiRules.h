// The calendar's arithmetic, free of the clock: the leap rule, day numbers, the validity test
// of date text and today's Shamsi date from a Gregorian date. Header-only, so the data layer's
// day-number function of SQL queries answers exactly as the library does.
#pragma once

#include <cstdint>
#include <string_view>

namespace shamsirules {

// A Shamsi year is a leap year when the year minus 1331 is a multiple of 4 (also before 1331).
constexpr bool isLeapYear(int year) { return (year - 1331) % 4 == 0; }

// Day number, 1331/01/01 being day 1. Months 1-6 count 31 days and 7-11 30; a day beyond
// its month's end simply counts on into the next month. Years before `year` from 1331 on:
// every fourth of them, starting with 1331, has 366 days.
constexpr int32_t dayNumber(int32_t year, int32_t month, int32_t day)
{
    const int32_t years = year - 1331;
    const int32_t leapYears = years >= 0 ? (years + 3) / 4 : -((-years) / 4);
    const int32_t before = month - 1;
    const int32_t monthDays = before <= 6 ? 31 * before : 186 + 30 * (before - 6);
    return 365 * years + leapYears + monthDays + day;
}

// The validity test of date text (IsShamsi), on text already trimmed of its blanks; works on
// UTF-16 units or on UTF-8 bytes alike, since every accepted character is ASCII. Ten
// characters; a "/" as the fifth, or else the first "/" from the sixth on as the eighth (one
// slash in its place is enough); year (1-4), month (6-7) and day (9-10) runs of digits within
// 1331-9999, 1-12 and 1-31; nothing but digits and "/" in the whole.
template <class Char>
constexpr bool isShamsiText(std::basic_string_view<Char> t)
{
    if (t.size() != 10)
        return false;
    const auto digit = [](Char c) { return c >= Char('0') && c <= Char('9'); };
    const auto firstSlash = t.find(Char('/'));
    const auto slashFromSix = t.find(Char('/'), 5);
    if (firstSlash != 4 && slashFromSix != 7)
        return false;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (!digit(t[i]) && !(t[i] == Char('/') && (i == 4 || i == 7)))
            return false;
    const auto number = [&](std::size_t from, std::size_t count) {
        int v = 0;
        for (std::size_t i = from; i < from + count; ++i)
            v = v * 10 + int(t[i] - Char('0'));
        return v;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    return year >= 1331 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// The day number of a text that passed isShamsiText.
template <class Char>
constexpr int32_t dayNumberOfText(std::basic_string_view<Char> t)
{
    const auto number = [&](std::size_t from, std::size_t count) {
        int32_t v = 0;
        for (std::size_t i = from; i < from + count; ++i)
            v = v * 10 + int32_t(t[i] - Char('0'));
        return v;
    };
    return dayNumber(number(0, 4), number(5, 2), number(8, 2));
}

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    friend constexpr bool operator==(const Date &, const Date &) = default;
};

constexpr bool isGregorianLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Today's Shamsi date from a Gregorian date (month 1-12, day 1-31), by the fixed table of
// day thresholds per Gregorian month and the two leap-year corrections.
//
// The table alone leaves two kinds of March days without a proper answer; we give each the
// day that continues the sequence of its neighbours (the true date under our leap rule):
//  - March 1-19 of a Gregorian year with 29 February: the row counts as if February had 28
//    days, so 29 February and 1 March would both be 12/10. These days are 12/11 to 12/29
//    of the year before (the month-12 day one higher than the row gives).
//  - March 20 when the carry is 0: the row would give 12/29 of the new year. When the new
//    year is a leap year (March 21 is its 01/02) the day is 01/01 of the new year (e.g.
//    2012-03-20 is 1391/01/01); otherwise it is 12/29 of the year that ends that day (e.g.
//    2014-03-20 is 1392/12/29).
// Between 1901 and 2099 this makes every day follow its predecessor. In years where the
// Gregorian leap rule departs from the four-year rule (1900, 2100, …) and outside the carry's
// range (before 1597, after 2397) the table itself skips or repeats a day; we leave that be.
constexpr Date fromGregorian(int y, int m, int d)
{
    // The carry marks January to early March that close a leap year of ours.
    const int closing = y - 622;
    const int s = (closing >= 975 && closing <= 1775 && (closing - 975) % 4 == 0) ? 1 : 0;

    Date r;
    r.year = (m >= 4 || (m == 3 && d >= 20 + s)) ? y - 621 : y - 622;
    if (m < 1 || m > 12)
        return r; // no row for it: month and day stay 0 rather than reading past the table

    struct Row {
        int threshold, earlyMonth, earlyAdd, lateMonth, lateAdd;
    };
    const Row rows[12] = {
        {21 - s, 10, s + 10, 11, s - 20},
        {20 - s, 11, s + 11, 12, s - 19},
        {21, 12, s + 9, 1, -20},
        {21, 1, 11, 2, -20},
        {22, 2, 10, 3, -21},
        {22, 3, 10, 4, -21},
        {23, 4, 9, 5, -22},
        {23, 5, 9, 6, -22},
        {23, 6, 9, 7, -22},
        {23, 7, 8, 8, -22},
        {22, 8, 9, 9, -21},
        {22, 9, 9, 10, -21},
    };
    const Row &row = rows[m - 1];
    if (d < row.threshold) {
        r.month = row.earlyMonth;
        r.day = d + row.earlyAdd;
    } else {
        r.month = row.lateMonth;
        r.day = d + row.lateAdd;
    }

    if (m == 3 && d < 20 && isGregorianLeapYear(y)) {
        r.day += 1;
    } else if (m == 3 && d == 20 && s == 0) {
        if (isLeapYear(r.year))
            return {r.year, 1, 1};
        return {r.year - 1, 12, 29};
    }

    // Leap-year shift: in a leap year everything up to 10/11 moves one day on.
    if (isLeapYear(r.year) && (r.month < 10 || (r.month == 10 && r.day <= 11))) {
        r.day += 1;
        const int length = r.month <= 6 ? 31 : 30;
        if (r.day > length) {
            r.day = 1;
            r.month += 1;
        }
    }
    return r;
}

} // namespace shamsirules
