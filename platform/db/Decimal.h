// Exact decimal with four places, for foreign-currency amounts and rates (no binary floating point).
#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace db {

struct Decimal {
    static constexpr qint64 Scale = 10000;
    qint64 units = 0; // ten-thousandths

    static constexpr Decimal fromUnits(qint64 u) { return Decimal{u}; }
    static constexpr Decimal fromInt(qint64 whole) { return Decimal{whole * Scale}; }
    // Number text: optional blanks, optional sign, digits, optional "." and digits.
    // More than four decimals round half to even. Anything else, or overflow: nullopt.
    static std::optional<Decimal> parse(QStringView text);

    // Number text: "." separator, no grouping, no trailing zeros ("12", "-0.5", "10.25").
    QString toText() const;
    // Text with exactly `places` decimals (0 to 4), rounded half to even.
    QString toFixed(int places) const;
    // Rounded half to even to a whole number.
    qint64 roundedWhole() const;

    friend constexpr auto operator<=>(Decimal, Decimal) = default;
    friend constexpr Decimal operator+(Decimal a, Decimal b) { return Decimal{a.units + b.units}; }
    friend constexpr Decimal operator-(Decimal a, Decimal b) { return Decimal{a.units - b.units}; }
    friend constexpr Decimal operator-(Decimal a) { return Decimal{-a.units}; }
};

} // namespace db
