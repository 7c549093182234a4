/*
 * Converts between the layer's Value variant, SQLite's bound parameters and result columns, and
 * text. Writes go through Bound and bind; reads go through readValue, which uses the column's kind
 * to turn stored integers into decimals; parseWhole and parseReal set the text rules the column
 * conversions rely on.
 */
#include "platform/db/Internal.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace db {

using namespace detail;

namespace {

// A stored double (the tax authority's sums, files made elsewhere): the decimal it equals
// when it has at most four places, else its shortest exact text, so nothing read is rounded.
Value decimalFromReal(double v)
{
    const double scaled = v * double(Decimal::Scale);
    // The bound keeps the product below qint64's limit, about 9.22e18, so the cast is defined.
    if (std::isfinite(scaled) && std::fabs(scaled) < 9.2e18) {
        const qint64 units = static_cast<qint64>(std::nearbyint(scaled));
        // Only an exact round trip counts: 1e-10 scales to a fraction of a unit, rounds to 0,
        // fails this test, and is returned as the text "1e-10".
        if (double(units) / double(Decimal::Scale) == v)
            return Decimal::fromUnits(units);
    }
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

Bound boundOf(const Value &v)
{
    if (const auto *i = std::get_if<qint64>(&v))
        return Bound::of(*i);
    // A decimal parameter binds as its integer units, the form decimal columns store.
    if (const auto *d = std::get_if<Decimal>(&v))
        return Bound::of(d->units);
    if (const auto *s = std::get_if<QString>(&v))
        return Bound::of(*s);
    // NULL and any other alternative bind as NULL.
    return Bound::null();
}

} // namespace

namespace detail {

void bind(sqlite3_stmt *st, int index, const Bound &b)
{
    switch (b.type) {
    case Bound::Type::Null:
        sqlite3_bind_null(st, index);
        break;
    case Bound::Type::Integer:
        sqlite3_bind_int64(st, index, b.integer);
        break;
    case Bound::Type::Real:
        sqlite3_bind_double(st, index, b.real);
        break;
    case Bound::Type::Text: {
        const QByteArray utf8 = b.text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is freed when this case ends.
        sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// Whole-number text: blanks, sign, digits, and a "." only when nothing but zeros follows.
WholeParse parseWhole(QStringView text, qint64 &out)
{
    qsizetype i = 0, n = text.size();
    // Leading and trailing blanks are dropped by narrowing the range [i, n).
    while (i < n && text[i].isSpace())
        ++i;
    while (n > i && text[n - 1].isSpace())
        --n;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    unsigned long long magnitude = 0;
    bool overflow = false;
    int digits = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        const unsigned d = text[i].unicode() - u'0';
        // On overflow the remaining digits are still consumed, so "99999999999999999999x" is
        // NotNumber, not Overflow.
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - d) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + d;
    }
    bool fraction = false;
    if (i < n && text[i] == u'.') {
        // Fraction digits count toward digits, so ".0" is a number giving 0 and "1." gives 1.
        for (++i; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits)
            fraction = fraction || text[i] != u'0';
    }
    // The checks run in order of shape, then fraction, then size, so "99999999999999999999.5" is
    // Fraction.
    if (digits == 0 || i != n)
        return WholeParse::NotNumber;
    if (fraction)
        return WholeParse::Fraction;
    constexpr unsigned long long maxPositive = std::numeric_limits<qint64>::max();
    // A negative value may reach one past qint64's maximum, so "-9223372036854775808" is accepted.
    if (overflow || magnitude > maxPositive + (negative ? 1 : 0))
        return WholeParse::Overflow;
    // Negation is done on the unsigned magnitude, which wraps to the right two's-complement bits.
    out = negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude);
    return WholeParse::Ok;
}

// Real-number text: blanks, sign, digits, ".", digits, an exponent; the C locale.
std::optional<double> parseReal(const QString &text)
{
    bool ok = false;
    // The C locale takes only '.' as the decimal point; infinities and NaN are refused below.
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

Value readValue(sqlite3_stmt *st, int index, Kind kind)
{
    switch (sqlite3_column_type(st, index)) {
    case SQLITE_NULL:
        return std::monostate{};
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(st, index);
        // Integers in Decimal columns are stored units; every other kind reads them as plain
        // integers.
        if (kind == Kind::Decimal)
            return Decimal::fromUnits(v);
        return v;
    }
    case SQLITE_FLOAT:
        // Floating values go through decimalFromReal whatever the column kind.
        return decimalFromReal(sqlite3_column_double(st, index));
    default: {
        // Text and blobs both read as UTF-8 text; the text pointer is fetched before the byte
        // count, so the count measures that UTF-8 form.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, index));
        return QString::fromUtf8(text, sqlite3_column_bytes(st, index));
    }
    }
}

// Binds `params` to ?1, ?2 … of a query.
void bindAll(sqlite3_stmt *st, const std::vector<Value> &params)
{
    for (size_t i = 0; i < params.size(); ++i)
        bind(st, int(i) + 1, boundOf(params[i]));
}

} // namespace detail

bool isNull(const Value &v)
{
    return std::holds_alternative<std::monostate>(v);
}

QString toText(const Value &v)
{
    if (const auto *i = std::get_if<qint64>(&v))
        return QString::number(*i);
    if (const auto *d = std::get_if<Decimal>(&v))
        return d->toText();
    if (const auto *s = std::get_if<QString>(&v))
        return *s;
    // NULL gives an empty string.
    return QString();
}

} // namespace db
