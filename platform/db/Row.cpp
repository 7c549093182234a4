/*
 * Reads a row's values by column name, compared case-insensitively, and converts them to whole
 * numbers or decimals on request, answering nullopt whenever the stored value does not convert
 * exactly.
 */
#include "platform/db/Internal.h"

namespace db {

using namespace detail;

namespace {
int indexOf(const std::vector<std::pair<QString, Value>> &values, const QString &column)
{
    // Linear scan; if two names differ only in case the first wins, and -1 means absent.
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i].first.compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}
} // namespace

bool Row::has(const QString &column) const
{
    return indexOf(m_values, column) >= 0;
}

Value Row::value(const QString &column) const
{
    const int i = indexOf(m_values, column);
    // An absent column reads as a default-constructed Value.
    return i < 0 ? Value{} : m_values[size_t(i)].second;
}

std::optional<qint64> Row::integer(const QString &column) const
{
    const Value v = value(column);
    if (const auto *i = std::get_if<qint64>(&v))
        return *i;
    if (const auto *d = std::get_if<Decimal>(&v)) {
        // A decimal with any fractional units is not whole, so it yields nullopt instead of being
        // truncated.
        if (d->units % Decimal::Scale != 0)
            return std::nullopt;
        return d->units / Decimal::Scale;
    }
    // Text converts only when parseWhole accepts all of it as a whole number in range.
    if (const auto *s = std::get_if<QString>(&v)) {
        qint64 out = 0;
        if (parseWhole(*s, out) == WholeParse::Ok)
            return out;
    }
    return std::nullopt;
}

std::optional<Decimal> Row::decimal(const QString &column) const
{
    const Value v = value(column);
    if (const auto *i = std::get_if<qint64>(&v)) {
        qint64 units = 0;
        // Scaling an integer to units can overflow qint64; that case yields nullopt.
        if (__builtin_mul_overflow(*i, Decimal::Scale, &units))
            return std::nullopt;
        return Decimal::fromUnits(units);
    }
    if (const auto *d = std::get_if<Decimal>(&v))
        return *d;
    if (const auto *s = std::get_if<QString>(&v))
        return Decimal::parse(*s);
    return std::nullopt;
}

} // namespace db
