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

} // namespace db
