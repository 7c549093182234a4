// Statements in the ledger t2: finding one by contract and number, the next number, the
// save of a statement or an adjustment statement, and the statement print table t3.
// Every read goes through the agrin index, so its cost follows the contract's rows.
#pragma once

#include "platform/db/Database.h"
#include "statements/Balances.h"

#include <QString>

#include <optional>

namespace ledger {

// The first t1 row whose agrin equals `agrin` exactly.
std::optional<db::Row> contract(db::Connection &data, const QString &agrin);

// The first t2 row of the contract whose statn, as text, equals `statn` (a typed "05" does
// not find 5): what the screens show and print.
std::optional<db::Row> statement(db::Connection &data, const QString &agrin, const QString &statn);

// The last t2 row of the contract whose statn, as text, equals `statn`: the one the edit
// screen loads when a number was stored twice.
std::optional<db::Row> lastStatement(db::Connection &data, const QString &agrin, const QString &statn);

// Whether the contract has a row numbered `statn` (compared as numbers, so "05" is 5), the
// row `exceptId` left out.
bool numberTaken(db::Connection &data, const QString &agrin, qint64 statn, qint64 exceptId = 0);

// One more than the contract's highest statement number, 1 when it has none; nullopt when
// the highest is already the largest 64-bit number.
std::optional<qint64> nextNumber(db::Connection &data, const QString &agrin);

// A statement as the entry screen saves it. Settlements are the positive amounts typed; the
// row stores them negated.
struct Statement {
    QString agrin;
    qint64 statn = 0;
    QString statd;
    qint64 statm = 0;
    db::Decimal statmcur;
    qint64 other = 0;
    qint64 vat = 0;
    qint64 tax = 0;
    qint64 insur = 0;
    qint64 trust = 0;
    qint64 advance = 0;     // stored as ppay = −advance
    qint64 onAccount = 0;   // stored as apay = −onAccount
    qint64 apayb = 0;
    qint64 mapay = 0;
    QString statdis;
};

// The columns of a statement row, in the order the row is written.
db::Fields statementFields(const Statement &s);
// The adjustment statement that reverses `entered` (its amounts and deductions as entered;
// `reversedPayable` the payable computed on the negated amounts): statm, statmcur, other and
// the deductions negated, apay = −reversedPayable; ppay, apayb and mapay left at 0.
db::Fields adjustmentFields(const Statement &entered, qint64 reversedPayable);

// What a statement write found: written, or refused by one of its tests.
enum class WriteResult { Saved, NotFound, Duplicate, AdvanceOver, OnAccountOver };
struct SaveOutcome {
    WriteResult result = WriteResult::Saved;
    Balances after; // the contract's balances with the new row (Saved only)
};

// Appends `row` (statementFields or adjustmentFields plus the audit stamp) for statement
// `statn` of contract `agrin` in one transaction that first tests again, on what is stored
// at that moment: the number is new for the contract, and the settlements do not exceed the
// advance and on-account balances. Then the balances are summed again. Throws db::Error
// (nothing written).
SaveOutcome save(db::Connection &data, const QString &agrin, qint64 statn, qint64 advance, qint64 onAccount,
                 const db::Fields &row);

struct EditOutcome {
    WriteResult result = WriteResult::Saved;
    Balances after; // the contract's balances with the row rewritten (Saved only)
};

// Rewrites the statement row `id` whole with `fields`, in one transaction that first tests,
// on what is stored at that moment: the row still belongs to contract `agrin` under the
// number text `statn`; `newStatn`, when the row is renumbered, is not another row's of the
// contract; and the settlements do not exceed the advance and on-account balances without
// the row's own. Then the balances are summed again. Throws db::Error (nothing written).
EditOutcome rewrite(db::Connection &data, qint64 id, const QString &agrin, const QString &statn, qint64 newStatn,
                    qint64 advance, qint64 onAccount, const db::Fields &fields);

// Empties the statement print table t3 and writes `row` into it, in one transaction.
void refillPrintTable(db::Connection &data, const db::Fields &row);

} // namespace ledger
