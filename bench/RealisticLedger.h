// A data.mdb that looks like years of use, for the benchmarks: 20,000 contracts and 1,000,000
// ledger rows of every kind, dated over five years in the order they were booked, with
// statement numbers, VAT and the deductions, foreign amounts, and one contract that holds
// 10,000 of the rows.
#pragma once

#include <QString>

namespace realistic {

inline constexpr int Contracts = 20000;
inline constexpr int LedgerRows = 1000000;
inline constexpr int BigContractRows = 10000;

QString contractNumber(int i); // "10000" … "29999"
QString bigContract();         // the contract of BigContractRows rows
// A contract of about the average size (50 rows).
QString typicalContract();

// Makes `path` (a new data.mdb from the schema) with the rows above; the same rows every
// time. An existing file is replaced.
void generate(const QString &path);

// The temp folder velmora-bench/`name`, made if missing, with its data.mdb generated on first
// use (through data.part.mdb, so a stopped run leaves no half-made file) and kept.
QString keptFolder(const QString &name);

} // namespace realistic
