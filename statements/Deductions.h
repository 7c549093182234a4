// The deductions of a progress statement (VAT, good-performance deposit, insurance deposit,
// tax) and its payable, computed exactly: amounts and rates are read as four-place decimals
// and multiplied in 128 bits, so no amount a box can hold loses a rial.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace deductions {

// An exact number in ten-thousandths, wide enough for a whole int64 rial amount times a rate.
using Units = __int128;
inline constexpr Units Scale = 10000;

// The four deductions in the order they are computed.
enum Kind { Vat = 0, Trust = 1, Insur = 2, Tax = 3 };

struct Input {
    Units statement = 0;   // A: the statement amount
    Units other = 0;       // B: purchases, sums charged to companies and other
    Units advance = 0;     // S1: advance settlement
    Units onAccount = 0;   // S2: on-account settlement
    Units payables = 0;    // AP: accounts payable
    // Ticks and rates (percent) on the statement amount, then on the other amount, each in
    // Kind order: [Vat, Trust, Insur, Tax].
    std::array<bool, 4> onStatement{};
    std::array<bool, 4> onOther{};
    std::array<Units, 4> statementRates{};
    std::array<Units, 4> otherRates{};
};

struct Result {
    std::array<qint64, 4> deduction{}; // in Kind order, whole rials
    qint64 payable = 0;                // whole rials
};

// A deduction is its two partials (amount × rate / 100, each only when its tick is on) summed,
// then rounded half to even to whole rials; the payable is
// A + B + VAT − tax − insurance − good performance − S1 − S2 − AP, rounded half to even.
// nullopt when a result does not fit 64 bits: the computation refuses, it never wraps.
std::optional<Result> compute(const Input &in);

// A box's value as the live computation reads it: its leading number under the amount
// grammar (an empty or non-numeric text is 0), more than four decimals rounded half to even.
// nullopt when the number is beyond 128 bits.
std::optional<Units> leadingUnits(const QString &text);

// Rounded half to even to a whole number (of `units` ten-thousandths).
Units roundedWhole(Units units);

} // namespace deductions
