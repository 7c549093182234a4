// The default deduction rates of the coefficient table t10 (VAT, good performance, insurance,
// tax, in percent): read into the statement screens and the rates screen, written by the
// rates screen only.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <array>
#include <optional>

namespace rates {

// Column order of the table and of every screen's boxes.
inline const std::array<QString, 4> Columns{QStringLiteral("vat"), QStringLiteral("trust"), QStringLiteral("insur"),
                                            QStringLiteral("tax")};
constexpr int Insurance = 2;

// The first row's rates as number text ("9", "16.67"); nullopt without a row.
std::optional<std::array<QString, 4>> read(db::Connection &data);

// Which of the four texts cannot be stored (0 to 3), or nullopt when all can: VAT, good
// performance and tax are whole numbers from 0 to 99, insurance a number not below 0 of at
// most four decimals and five characters.
std::optional<int> firstInvalid(const std::array<QString, 4> &texts);

// An insurance rate a box may keep on leaving: a number not below 0.
bool insuranceAcceptable(const QString &text);

// Rewrites the first row with the four texts (valid ones); false when the table has no row.
bool write(db::Connection &data, const std::array<QString, 4> &texts);

} // namespace rates
