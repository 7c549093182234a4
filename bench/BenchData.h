// The benchmarks' data.mdb: 20,000 contracts and 1,000,000 ledger rows of every kind, each
// contract's statements numbered 1, 2, 3 … Generated once into the temp folder
// (velmora-bench/data.mdb) and kept; a kept file without numbered statements is made anew.
#pragma once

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

} // namespace benchdata
