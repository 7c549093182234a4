/*
 * Converts between number text and Decimal's four-place units, and rounds those units. parse
 * gathers the digits into a 128-bit magnitude held under 2^100, pads or rounds it to four places
 * through roundDrop, and signedFrom then fits it and its sign into qint64. toText, toFixed and
 * roundedWhole go the other way from the magnitude of units, so the most negative value needs no
 * special case.
 */
#include "platform/db/Decimal.h"

#include <limits>

namespace db {

namespace {

constexpr int Places = 4;

// Divides a non-negative magnitude by 10^drop, rounding half to even; `sticky` says that
// non-zero digits beyond `value` were dropped (so a tie is really above half).
unsigned __int128 roundDrop(unsigned __int128 value, int drop, bool sticky = false)
{
    if (drop <= 0)
        return value;
    unsigned __int128 divisor = 1;
    for (int i = 0; i < drop; ++i)
        divisor *= 10;
    const unsigned __int128 quotient = value / divisor;
    const unsigned __int128 rest = value % divisor;
    const unsigned __int128 twice = rest * 2;
    // Examples with drop 1: 125 gives 12 (a tie, and 12 is even), 135 gives 14, and 125 with
    // sticky gives 13.
    if (twice > divisor || (twice == divisor && (sticky || (quotient % 2) == 1)))
        return quotient + 1;
    return quotient;
}

std::optional<qint64> signedFrom(unsigned __int128 magnitude, bool negative)
{
    constexpr unsigned __int128 maxPositive = static_cast<unsigned __int128>(std::numeric_limits<qint64>::max());
    if (negative) {
        // The negative side holds one more than the positive, so exactly 2^63 becomes the qint64
        // minimum.
        if (magnitude > maxPositive + 1)
            return std::nullopt;
        if (magnitude == maxPositive + 1)
            return std::numeric_limits<qint64>::min();
        return -static_cast<qint64>(magnitude);
    }
    if (magnitude > maxPositive)
        return std::nullopt;
    return static_cast<qint64>(magnitude);
}

unsigned __int128 magnitudeOf(qint64 v)
{
    // The negation is done in 128 bits, so the qint64 minimum does not overflow.
    return v < 0 ? static_cast<unsigned __int128>(-(static_cast<__int128>(v)))
                 : static_cast<unsigned __int128>(v);
}

QString digitsOf(unsigned __int128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString out;
    while (v > 0) {
        out.prepend(QChar(u'0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return out;
}

} // namespace

std::optional<Decimal> Decimal::parse(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Whole digits, then fraction digits; the fraction is kept to 4 places plus the rest
    // folded into a rounding decision.
    unsigned __int128 value = 0;
    // Checking after every digit keeps value*10+9 far inside 128 bits.
    constexpr unsigned __int128 limit = static_cast<unsigned __int128>(1) << 100;
    int digits = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > limit)
            return std::nullopt;
        ++digits;
        ++i;
    }
    int fractionDigits = 0;
    bool sticky = false;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            if (value <= limit) {
                value = value * 10 + (text[i].unicode() - u'0');
                ++fractionDigits;
            } else if (text[i] != u'0') {
                // Far beyond the fourth place only whether anything follows still counts.
                sticky = true;
            }
            ++digits;
            ++i;
        }
    }
    while (i < n && text[i] == u' ')
        ++i;
    // This refuses a text with no digits ("-" or ".") and any other character left over.
    if (digits == 0 || i != n)
        return std::nullopt;
    unsigned __int128 units;
    // For "1.5", value is 15 with one fraction digit, and three more multiplications give 15000
    // units.
    if (fractionDigits <= Places) {
        units = value;
        for (int k = fractionDigits; k < Places; ++k) {
            units *= 10;
            if (units > limit)
                return std::nullopt;
        }
    } else {
        // For "0.00005", value is 5 with five fraction digits. Dropping one digit is a tie with an
        // even quotient of 0, so the result is 0 units.
        units = roundDrop(value, fractionDigits - Places, sticky);
    }
    const auto result = signedFrom(units, negative);
    if (!result)
        return std::nullopt;
    return Decimal{*result};
}

QString Decimal::toText() const
{
    const unsigned __int128 magnitude = magnitudeOf(units);
    QString out = digitsOf(magnitude / Scale);
    unsigned __int128 fraction = magnitude % Scale;
    if (fraction != 0) {
        QString f = digitsOf(fraction).rightJustified(Places, u'0');
        // For -5000 units, the whole part is "0" and "5000" trims to "5", giving "-0.5".
        while (f.endsWith(u'0'))
            f.chop(1);
        out += u'.' + f;
    }
    if (units < 0)
        out.prepend(u'-');
    return out;
}

QString Decimal::toFixed(int places) const
{
    if (places < 0)
        places = 0;
    if (places > Places)
        places = Places;
    const unsigned __int128 rounded = roundDrop(magnitudeOf(units), Places - places);
    unsigned __int128 divisor = 1;
    for (int i = 0; i < places; ++i)
        divisor *= 10;
    QString out = digitsOf(rounded / divisor);
    if (places > 0)
        out += u'.' + digitsOf(rounded % divisor).rightJustified(places, u'0');
    // The sign is kept only when something survives the rounding. For example, -40 units at 2
    // places rounds to 0 and gives "0.00", not "-0.00".
    if (units < 0 && rounded != 0)
        out.prepend(u'-');
    return out;
}

qint64 Decimal::roundedWhole() const
{
    const unsigned __int128 rounded = roundDrop(magnitudeOf(units), Places);
    // A magnitude of at most 2^63 divided by 10^4 always fits, so the result is never empty.
    return *signedFrom(rounded, units < 0);
}

} // namespace db
