// The statement entry screen's reads on a data.mdb of 20,000 contracts and 1,000,000 ledger
// rows (BenchData.h): a statement by contract and number, the next number, the save's reads
// (duplicate test and balances), a whole save rolled back so the table stays as made, and the
// edit screen's load and save reads.
#include "BenchData.h"
#include "platform/db/Database.h"
#include "statements/Balances.h"
#include "statements/Ledger.h"

#include <benchmark/benchmark.h>

namespace {

using benchdata::eachIteration;
using benchdata::number;

void statementLookup(benchmark::State &state)
{
    eachIteration(state, [](db::Connection &c, size_t i) {
        auto row = ledger::statement(c, number(i), QString::number(1 + i % 5));
        benchmark::DoNotOptimize(row);
    });
}

void nextNumber(benchmark::State &state)
{
    eachIteration(state, [](db::Connection &c, size_t i) {
        auto n = ledger::nextNumber(c, number(i));
        benchmark::DoNotOptimize(n);
    });
}

void saveReads(benchmark::State &state)
{
    eachIteration(state, [](db::Connection &c, size_t i) {
        const QString &agrin = number(i);
        bool taken = ledger::numberTaken(c, agrin, 3);
        auto b = ledger::balances(c, agrin);
        benchmark::DoNotOptimize(taken);
        benchmark::DoNotOptimize(b);
    });
}

// The edit screen's load: the last row of the contract under a number.
void editLoad(benchmark::State &state)
{
    eachIteration(state, [](db::Connection &c, size_t i) {
        auto row = ledger::lastStatement(c, number(i), QString::number(1 + i % 5));
        benchmark::DoNotOptimize(row);
    });
}

// The edit save's reads: the renumber test (its own row aside) and the balances for the limits.
void editSaveReads(benchmark::State &state)
{
    eachIteration(state, [](db::Connection &c, size_t i) {
        const QString &agrin = number(i);
        bool taken = ledger::numberTaken(c, agrin, 3, 12345);
        auto b = ledger::balances(c, agrin);
        benchmark::DoNotOptimize(taken);
        benchmark::DoNotOptimize(b);
    });
}

struct RolledBack {};

// Open, test, append, sum again, as the save's handler does; the transaction is undone.
void wholeSave(benchmark::State &state)
{
    benchdata::useProgramFolder();
    size_t i = 0;
    for (auto _ : state) {
        const QString &agrin = number(i++);
        db::Connection c(db::conn::dataSlash());
        ledger::Statement s;
        s.agrin = agrin;
        s.statn = 100000;
        s.statd = QStringLiteral("1402/05/01");
        s.statm = 1000;
        s.mapay = 1000;
        s.statdis = QStringLiteral("bench");
        try {
            c.transaction([&] {
                auto out = ledger::save(c, agrin, s.statn, 0, 0, ledger::statementFields(s));
                benchmark::DoNotOptimize(out);
                throw RolledBack{};
            });
        } catch (const RolledBack &) {
        }
    }
}

} // namespace

BENCHMARK(statementLookup)->Unit(benchmark::kMicrosecond);
BENCHMARK(nextNumber)->Unit(benchmark::kMicrosecond);
BENCHMARK(saveReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(wholeSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(editLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(editSaveReads)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
