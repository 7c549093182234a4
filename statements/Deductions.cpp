#include "statements/Deductions.h"

#include "common/Amount.h"

#include <limits>

namespace deductions {

namespace {

// n / d rounded half to even, d > 0.
Units divideHalfEven(Units n, Units d)
{
    Units q = n / d;
    Units r = n % d;
    if (r < 0) {
        q -= 1;
        r += d;
    }
    if (2 * r > d || (2 * r == d && (q % 2 != 0)))
        q += 1;
    return q;
}

bool fits64(Units v)
{
    return v >= std::numeric_limits<qint64>::min() && v <= std::numeric_limits<qint64>::max();
}

// Each rate is in ten-thousandths of a percent, each amount in ten-thousandths of a rial:
// a partial amount × rate is in 10^-10 rials, so two of them add exactly.
constexpr Units PartialScale = Scale * Scale * 100;

} // namespace

Units roundedWhole(Units units)
{
    return divideHalfEven(units, Scale);
}

std::optional<Units> leadingUnits(const QString &text)
{
    const QString number = amount::leadingText(text);
    bool negative = number.startsWith(u'-');
    const QString body = negative ? number.mid(1) : number;
    const qsizetype dot = body.indexOf(u'.');
    const QString whole = dot < 0 ? body : body.left(dot);
    const QString fraction = dot < 0 ? QString() : body.mid(dot + 1);
    Units value = 0;
    for (const QChar c : whole) {
        if (__builtin_mul_overflow(value, Units(10), &value) || __builtin_add_overflow(value, Units(c.unicode() - u'0'), &value))
            return std::nullopt;
    }
    // The first five decimals, then the rest only to break a tie.
    Units tenths = 0; // the fraction in 10^-5
    for (int i = 0; i < 5; ++i)
        tenths = tenths * 10 + (i < fraction.size() ? fraction[i].unicode() - u'0' : 0);
    bool beyond = false;
    for (qsizetype i = 5; i < fraction.size(); ++i)
        beyond = beyond || fraction[i] != u'0';
    Units scaled = 0;
    if (__builtin_mul_overflow(value, Scale * 10, &scaled) || __builtin_add_overflow(scaled, tenths, &scaled))
        return std::nullopt;
    Units units = scaled / 10;
    const Units last = scaled % 10;
    if (last > 5 || (last == 5 && (beyond || units % 2 != 0)))
        units += 1;
    return negative ? -units : units;
}

std::optional<Result> compute(const Input &in)
{
    Result out;
    std::array<Units, 4> deduction{};
    for (int k = 0; k < 4; ++k) {
        Units sum = 0;
        Units partial = 0;
        if (in.onStatement[k]) {
            if (__builtin_mul_overflow(in.statement, in.statementRates[k], &partial))
                return std::nullopt;
            sum = partial;
        }
        if (in.onOther[k]) {
            if (__builtin_mul_overflow(in.other, in.otherRates[k], &partial)
                || __builtin_add_overflow(sum, partial, &sum))
                return std::nullopt;
        }
        deduction[k] = divideHalfEven(sum, PartialScale);
        if (!fits64(deduction[k]))
            return std::nullopt;
        out.deduction[k] = qint64(deduction[k]);
    }
    // Left to right, in ten-thousandths; every term is far below the 128-bit range.
    Units p = in.statement;
    const Units terms[] = {in.other, deduction[Vat] * Scale, -deduction[Tax] * Scale, -deduction[Insur] * Scale,
                           -deduction[Trust] * Scale, -in.advance, -in.onAccount, -in.payables};
    for (const Units t : terms)
        if (__builtin_add_overflow(p, t, &p))
            return std::nullopt;
    const Units payable = roundedWhole(p);
    if (!fits64(payable))
        return std::nullopt;
    out.payable = qint64(payable);
    return out;
}

} // namespace deductions
