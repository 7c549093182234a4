// The calendar's day numbers inside queries: a period test on date text that answers as the
// calendar's day differences do (1399/07/31 is the day of 1399/08/01), which a text BETWEEN
// cannot.
#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

namespace db {

class Connection;

// The day number of a date text, its blanks around ignored; nullopt where the calendar's
// validity test refuses the text.
std::optional<int32_t> dayNumber(QStringView text);

// Registers velmora_daynumber(text) on the connection: the day number, NULL where refused.
void registerDayNumber(Connection &connection);

// The condition, on t2.statd, of the ledger rows whose date is not in the form yyyy/mm/dd
// with a year, month and day the calendar takes, or none: word for word the condition of the
// partial index t2_oddDates in schema/data.sql, so that a query that states it reads them
// from that index.
inline constexpr char OddDateCondition[] =
    "statd IS NULL OR NOT (statd GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]'"
    " AND substr(statd, 1, 4) >= '1331' AND substr(statd, 6, 2) BETWEEN '01' AND '12'"
    " AND substr(statd, 9, 2) BETWEEN '01' AND '31')";

} // namespace db
