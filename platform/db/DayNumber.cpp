/*
 * Gives the calendar's day number for a date text in two ways: to C++ callers through dayNumber,
 * and inside SQL through velmora_daynumber, which registerDayNumber installs on a connection. Both
 * first trim the spaces around the text and then run the calendar's validity test, so a text the
 * test refuses yields nullopt, or NULL in SQL.
 */
#include "platform/db/DayNumber.h"

#include "calendar/ShamsiRules.h"
#include "platform/db/Database.h"

#include <sqlite3.h>

#include <string_view>

namespace db {

namespace {

// The calendar trims blanks (spaces only) before it tests a text.
template <class Char>
std::basic_string_view<Char> trimmed(std::basic_string_view<Char> t)
{
    while (!t.empty() && t.front() == Char(' '))
        t.remove_prefix(1);
    while (!t.empty() && t.back() == Char(' '))
        t.remove_suffix(1);
    return t;
}

template <class Char>
std::optional<int32_t> dayOf(std::basic_string_view<Char> text)
{
    const auto t = trimmed(text);
    if (!shamsirules::isShamsiText(t))
        return std::nullopt;
    return shamsirules::dayNumberOfText(t);
}

// The text is tested as UTF-8 bytes: every character the test accepts is ASCII.
void dayNumberFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // A NULL argument stays NULL rather than being read as an empty text.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    // The byte count bounds the view. A null text pointer reads as an empty text, which the test
    // refuses.
    const auto day = dayOf(std::string_view(text ? text : "", size_t(sqlite3_value_bytes(argv[0]))));
    if (day)
        sqlite3_result_int(ctx, *day);
    else
        sqlite3_result_null(ctx);
}

} // namespace

std::optional<int32_t> dayNumber(QStringView text)
{
    return dayOf(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size())));
}

void registerDayNumber(Connection &connection)
{
    const int rc = sqlite3_create_function_v2(connection.handle(), "velmora_daynumber", 1,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                              dayNumberFunction, nullptr, nullptr, nullptr);
    // A failed registration is thrown as a request refusal carrying the engine's text for the
    // code.
    if (rc != SQLITE_OK)
        throw Error(connection.file(), QString::fromUtf8(sqlite3_errstr(rc)));
}

} // namespace db
