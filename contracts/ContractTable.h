// The contract table t1 of data.mdb as the contract screens use it: look-up by number, adding
// with the duplicate test, rewriting, deletion guarded by the ledger, and the pickers' search.
// Every function opens data.mdb, works and lets go; a failed step throws db::Error.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace contracts {

// Numbers shorter than this name no contract; no screen looks them up.
constexpr int MinNumberLength = 4;

// The first row of t1 whose agrin equals `number` as text (letter case and blanks count);
// std::nullopt for a number shorter than four characters, without reading the table.
std::optional<db::Row> findContract(const QString &number);

enum class AddResult { Added, Duplicate };
// Adds the contract unless a row with the same agrin exists; test and add are one transaction.
// `fields` must include agrin.
AddResult addContract(const db::Fields &fields);

// Rewrites every row of t1 carrying `number` with `fields`; returns how many rows.
int rewriteContract(const QString &number, const db::Fields &fields);
// Rewrites only the first row of t1 (in table order) carrying `number`; false when there is none.
bool rewriteFirstContract(const QString &number, const db::Fields &fields);

enum class DeleteCheck { NotFound, HasLedger, Deletable };
// Whether the contract exists and no ledger row (t2) carries its number. A ledger that cannot
// be read throws, so a deletion never goes ahead on an unread ledger.
DeleteCheck checkDeletion(const QString &number);
// Deletes the first t1 row carrying `number` when, at that moment, no ledger row carries it;
// test and deletion are one transaction. Returns what it found.
DeleteCheck deleteContract(const QString &number);

// The pickers' search: rows of t1 whose `column` contains `key` ignoring letter case, where
// "*" in the key stands for any run of characters and every other character stands for
// itself; ordered by contract number as numbers (999 before 1000), numbers before other text.
struct ListedContract {
    QString agrin;
    QString companyn;
    QString agrisu;
};
std::vector<ListedContract> searchColumn(const QString &column, const QString &key);

// The contract picker's search text: whether it reads as a number, which makes the search go
// to agrin instead of companyn. Accepts blanks around, a sign, grouping commas, a decimal point
// and an exponent; refuses the empty text.
bool readsAsNumber(const QString &text);
// The contract picker: agrin when the text reads as a number (Persian digits count as
// digits), else companyn; key = the text trimmed.
std::vector<ListedContract> searchContracts(const QString &searchText);
// The subject picker: always agrisu.
std::vector<ListedContract> searchSubjects(const QString &searchText);

// List order of the pickers: both numbers -> by value; a number before other text; two
// other texts -> as text.
bool listsBefore(const QString &a, const QString &b);

// The end date proposed from the start date: its first four characters read as a number plus
// one, then its last six characters (1390/05/12 -> 1391/05/12); std::nullopt when those four
// characters are no number.
std::optional<QString> yearLater(const QString &startDate);

// The amount echo under an amount box: grouped, no decimals (a fraction rounds half to even),
// negatives in parentheses; read by the amount grammar, so "1,500" echoes 1,500;
// std::nullopt when the text is no number (the echo then keeps its caption).
std::optional<QString> amountEcho(const QString &text);

} // namespace contracts
