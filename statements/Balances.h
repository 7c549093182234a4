// A contract's balances: sums over its ledger rows in t2, never stored, read by one indexed
// aggregate whenever a screen shows or tests them.
#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace ledger {

struct Balances {
    qint64 cumulative = 0;   // Σ(statm + other): the rial amount of every statement so far
    db::Decimal statmcur;    // Σ statmcur: the foreign amount so far
    qint64 statm = 0;
    qint64 other = 0;
    qint64 vat = 0;
    qint64 tax = 0;
    qint64 ppay = 0;         // advance
    qint64 apay = 0;         // on-account
    qint64 trust = 0;        // good-performance deposit
    qint64 insur = 0;        // insurance deposit
    qint64 apayb = 0;        // payables
    qint64 mapay = 0;        // amount paid out
    qint64 rows = 0;         // how many ledger rows the contract has
};

// One aggregate over the contract's rows (agrin compared exactly), served by the covering
// index t2_balances. The sums are exact whatever order the rows come in; a final sum beyond
// 64 bits (cumulative included) throws db::Error::sumTooLarge. Every write to the ledger sums
// again inside its transaction, so no contract the program wrote ever reads that way.
Balances balances(db::Connection &data, const QString &agrin);
// The same, opening data.mdb for the call.
Balances balances(const QString &agrin);

} // namespace ledger
