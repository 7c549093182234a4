/*
 * Looks up contracts in t1 and statements in t2, finds the next statement number, and writes
 * statement rows. save and rewrite each run all their tests and their write inside one
 * data.transaction. The tests read what is stored at that moment, and the first test that fails
 * sets the result and returns before anything is written. Settlements are stored negated, as in
 * the column lists below, so the limit tests treat a row's ppay and apay as negative amounts.
 * out.after is filled only once a write has gone through.
 */
#include "statements/Ledger.h"

#include <limits>

namespace ledger {

namespace {
// Table names: t1 holds the contracts, t2 the statements and t3 the single row the statement print
// reads.
const QString T1 = QStringLiteral("t1");
const QString T2 = QStringLiteral("t2");
const QString T3 = QStringLiteral("t3");
} // namespace

std::optional<db::Row> contract(db::Connection &data, const QString &agrin)
{
    return data.first(T1, {{QStringLiteral("agrin"), agrin}});
}

std::optional<db::Row> statement(db::Connection &data, const QString &agrin, const QString &statn)
{
    return data.first(T2, {{QStringLiteral("agrin"), agrin}, {QStringLiteral("statn"), statn}});
}

std::optional<db::Row> lastStatement(db::Connection &data, const QString &agrin, const QString &statn)
{
    auto rows = data.rows(T2, {{QStringLiteral("agrin"), agrin}, {QStringLiteral("statn"), statn}});
    if (rows.empty())
        return std::nullopt;
    return rows.back();
}

bool numberTaken(db::Connection &data, const QString &agrin, qint64 statn, qint64 exceptId)
{
    // The query stops at one row, so any result means the number is taken. statn and exceptId are
    // bound as numbers, so no text form of the number decides the match.
    return !data.query(QStringLiteral("SELECT 1 FROM t2 WHERE agrin = ?1 AND statn = ?2 AND id <> ?3 LIMIT 1"),
                       {agrin, statn, exceptId})
                .empty();
}

std::optional<qint64> nextNumber(db::Connection &data, const QString &agrin)
{
    const auto rows = data.query(QStringLiteral("SELECT MAX(statn) AS n FROM t2 WHERE agrin = ?1"), {agrin});
    // MAX over no rows still yields one row with a NULL n, which value_or turns into 0. For
    // example, a highest of 7 gives 8, and no statements or only numbers below 1 give 1.
    const qint64 highest = rows.empty() ? 0 : rows.front().integer(QStringLiteral("n")).value_or(0);
    if (highest < 1)
        return 1;
    // Adding one to the largest qint64 would overflow, so no next number is offered.
    if (highest == std::numeric_limits<qint64>::max())
        return std::nullopt;
    return highest + 1;
}

db::Fields statementFields(const Statement &s)
{
    return {{QStringLiteral("agrin"), s.agrin},     {QStringLiteral("apayb"), s.apayb},
            {QStringLiteral("statn"), s.statn},     {QStringLiteral("statm"), s.statm},
            {QStringLiteral("statmcur"), s.statmcur}, {QStringLiteral("other"), s.other},
            {QStringLiteral("tax"), s.tax},         {QStringLiteral("insur"), s.insur},
            {QStringLiteral("trust"), s.trust},     {QStringLiteral("ppay"), -s.advance},
            {QStringLiteral("apay"), -s.onAccount}, {QStringLiteral("statdis"), s.statdis},
            {QStringLiteral("mapay"), s.mapay},     {QStringLiteral("vat"), s.vat},
            {QStringLiteral("statd"), s.statd}};
}

db::Fields adjustmentFields(const Statement &s, qint64 reversedPayable)
{
    // Apart from agrin and statn, only the text columns statdis and statd are copied unchanged;
    // every amount is negated.
    return {{QStringLiteral("agrin"), s.agrin},     {QStringLiteral("statn"), s.statn},
            {QStringLiteral("statm"), -s.statm},    {QStringLiteral("statmcur"), -s.statmcur},
            {QStringLiteral("other"), -s.other},    {QStringLiteral("tax"), -s.tax},
            {QStringLiteral("insur"), -s.insur},    {QStringLiteral("trust"), -s.trust},
            {QStringLiteral("apay"), -reversedPayable}, {QStringLiteral("statdis"), s.statdis},
            {QStringLiteral("vat"), -s.vat},        {QStringLiteral("statd"), s.statd}};
}

SaveOutcome save(db::Connection &data, const QString &agrin, qint64 statn, qint64 advance, qint64 onAccount,
                 const db::Fields &row)
{
    SaveOutcome out;
    data.transaction([&] {
        // The order of the tests decides the reported result: a taken number is reported even when
        // the settlements would also exceed their balances.
        if (numberTaken(data, agrin, statn)) {
            out.result = WriteResult::Duplicate;
            return;
        }
        const Balances now = balances(data, agrin);
        // For example, with an advance balance of 1000, an advance of 1200 is refused and no row
        // is added.
        if (advance > now.ppay) {
            out.result = WriteResult::AdvanceOver;
            return;
        }
        if (onAccount > now.apay) {
            out.result = WriteResult::OnAccountOver;
            return;
        }
        data.add(T2, row);
        // The sums are taken after the append, so they include the new row.
        out.after = balances(data, agrin);
    });
    return out;
}

EditOutcome rewrite(db::Connection &data, qint64 id, const QString &agrin, const QString &statn, qint64 newStatn,
                    qint64 advance, qint64 onAccount, const db::Fields &fields)
{
    EditOutcome out;
    data.transaction([&] {
        const auto row = data.first(T2, {{QStringLiteral("id"), id}});
        // statn is compared as stored text, so a row that was renumbered or moved to another
        // contract since it was loaded is refused as NotFound.
        if (!row || row->text(QStringLiteral("agrin")) != agrin || row->text(QStringLiteral("statn")) != statn) {
            out.result = WriteResult::NotFound;
            return;
        }
        // The duplicate test runs only on a renumber. A row stored as 7 and saved again as 7 skips
        // it, while 9 is checked against every other row of the contract.
        if (row->integer(QStringLiteral("statn")) != newStatn && numberTaken(data, agrin, newStatn, id)) {
            out.result = WriteResult::Duplicate;
            return;
        }
        // The row's own settlements, stored negative, are given back to the balances (in 128 bits:
        // the other rows alone may sum past 64).
        const Balances now = balances(data, agrin);
        // For example, with now.ppay at 1000 and the row's ppay at −300, the limit is 1000 −
        // (−300) = 1300.
        if (advance > __int128(now.ppay) - row->integer(QStringLiteral("ppay")).value_or(0)) {
            out.result = WriteResult::AdvanceOver;
            return;
        }
        if (onAccount > __int128(now.apay) - row->integer(QStringLiteral("apay")).value_or(0)) {
            out.result = WriteResult::OnAccountOver;
            return;
        }
        // A row that can no longer be rewritten counts as not found.
        if (!data.rewrite(T2, row->rowid(), fields)) {
            out.result = WriteResult::NotFound;
            return;
        }
        out.after = balances(data, agrin);
    });
    return out;
}

void refillPrintTable(db::Connection &data, const db::Fields &row)
{
    // Because the delete and the add share one transaction, t3 ends up holding exactly this one
    // row.
    data.transaction([&] {
        data.removeAll(T3);
        data.add(T3, row);
    });
}

} // namespace ledger
