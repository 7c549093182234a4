// The one amount grammar of every amount and rate box: blanks around, an optional "-",
// digits (Persian and Arabic-Indic ones read as ASCII), commas (',' or '٬') between digits
// ignored, at most one decimal point ("." or the Persian "٫"). The leave checks, the saves'
// tests, the computations and the stored values all read a box through it, so "1,500" is 1500
// everywhere.
#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <optional>

namespace amount {

// A decimal point: "." or the Persian decimal separator "٫" (U+066B), which reads as ".".
inline bool isPoint(QChar c) { return c == u'.' || c == QChar(0x066B); }

// The number text of `text` ("-1500.25": ASCII digits, no commas, no blanks), or nullopt
// when the whole text is no number under the grammar.
std::optional<QString> normalized(const QString &text);
inline bool isNumber(const QString &text) { return normalized(text).has_value(); }

// Whole rials: a number without a fraction (".00" passes) within int64; else nullopt.
std::optional<qint64> rials(const QString &text);
// An exact decimal of at most four places within the decimal's range; else nullopt.
std::optional<db::Decimal> decimal(const QString &text);

// A pasted or dropped text as an amount box takes it: blanks around dropped, digits in ASCII,
// "٫" as ".", the commas the grammar skips removed; what it reads as is unchanged ("۱٬۲۳۴" is
// "1234", "۱۲٫۵" is "12.5", "1,234abc" is "1234abc", "1,,2" stays).
QString cleaned(const QString &text);

// A live preview's reading: the longest leading part of `text` that is a number under the
// grammar ("12abc" is 12, "abc" and "" are 0); decimals beyond four places round half to
// even; a leading number out of range reads as 0.
db::Decimal leading(const QString &text);
// The number text of that leading part, unbounded ("12abc" is "12", "-1,500.5x" is
// "-1500.5", "abc" is "0"), for readers wider than the decimal.
QString leadingText(const QString &text);

// Display: thousands separators, `places` decimals (0 to 4), a leading "-" for negatives.
QString grouped(qint64 rials);
QString grouped(db::Decimal value, int places);
// The same with negatives in parentheses: "(2,500,000)".
QString bracketed(qint64 rials);
// A running total, which may pass 64 bits between rows although the final sum fits: whole.
QString bracketedWide(__int128 rials);
QString bracketed(db::Decimal value, int places);

} // namespace amount
