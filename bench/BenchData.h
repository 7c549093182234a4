// The benchmarks' data.mdb: 20,000 contracts and 1,000,000 ledger rows of every kind, each
// contract's statements numbered 1, 2, 3 … Generated once into the temp folder
// (velmora-bench/data.mdb) and kept; a kept file without numbered statements is made anew.
#pragma once

#include "platform/db/Database.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <vector>

namespace benchdata {

constexpr int Contracts = 20000;
constexpr int LedgerRows = 1000000;

QString contractNumber(int i);
// The balance columns the payment rows fill.
const QStringList &balanceColumns();
// Points the program at the benchmark's folder, generating its data.mdb on first use.
void useProgramFolder();
// Contract numbers to look up, in a fixed random order.
const std::vector<QString> &wanted();

// The i-th of wanted(), round and round.
inline const QString &number(size_t i) { return wanted()[i % wanted().size()]; }

// The timed loop of a lookup: data.mdb opened once, `body(connection, i)` run each iteration
// with i counting up from 0.
template <class Body>
void eachIteration(benchmark::State &state, Body body)
{
    useProgramFolder();
    db::Connection c(db::conn::dataSlash());
    size_t i = 0;
    for (auto _ : state)
        body(c, i++);
}

} // namespace benchdata
