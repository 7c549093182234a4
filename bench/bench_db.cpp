// Contract lookup and balance sums through the data layer, against the first-to-last scan
// the screens would otherwise make, on a data.mdb of 20,000 contracts and 1,000,000 ledger
// rows (BenchData.h).
#include "BenchData.h"
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using benchdata::eachIteration;
using benchdata::number;
const QStringList &Balances = benchdata::balanceColumns();

// (a) Finding a contract by its number.
void findContractLayer(benchmark::State &state)
{
    eachIteration(state, [](db::Connection &c, size_t i) {
        auto row = c.first(QStringLiteral("t1"), {{QStringLiteral("agrin"), number(i)}});
        benchmark::DoNotOptimize(row);
    });
}

void findContractScan(benchmark::State &state)
{
    eachIteration(state, [](db::Connection &c, size_t i) {
        const QString wanted = number(i);
        const auto rows = c.rows(QStringLiteral("t1")); // the whole table, as a refresh loads it
        auto found = std::find_if(rows.begin(), rows.end(), [&](const db::Row &r) { return r.text(QStringLiteral("agrin")) == wanted; });
        benchmark::DoNotOptimize(found);
    });
}

// (b) The balances of one contract: advance, on-account, good performance, insurance,
// payables and the amount paid.
void balancesLayer(benchmark::State &state)
{
    eachIteration(state, [](db::Connection &c, size_t i) {
        auto sums = c.sums(QStringLiteral("t2"), Balances, {{QStringLiteral("agrin"), number(i)}});
        benchmark::DoNotOptimize(sums);
    });
}

void balancesScan(benchmark::State &state)
{
    eachIteration(state, [](db::Connection &c, size_t i) {
        const QString wanted = number(i);
        qint64 totals[6] = {};
        c.forEach(QStringLiteral("t2"), {}, [&](const db::Row &r) {
            if (r.text(QStringLiteral("agrin")) != wanted)
                return;
            for (int k = 0; k < 6; ++k)
                totals[k] += r.integer(Balances[k]).value_or(0);
        });
        benchmark::DoNotOptimize(totals);
    });
}

// (a) + (b) as a screen's handler runs them: open data.mdb, find the contract, sum its
// balances, let go.
void handlerLayer(benchmark::State &state)
{
    benchdata::useProgramFolder();
    size_t i = 0;
    for (auto _ : state) {
        const QString wanted = number(i++);
        db::Connection c(db::conn::dataSlash());
        auto row = c.first(QStringLiteral("t1"), {{QStringLiteral("agrin"), wanted}});
        auto sums = c.sums(QStringLiteral("t2"), Balances, {{QStringLiteral("agrin"), wanted}});
        benchmark::DoNotOptimize(row);
        benchmark::DoNotOptimize(sums);
    }
}

} // namespace

BENCHMARK(findContractLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(findContractScan)->Unit(benchmark::kMillisecond);
BENCHMARK(balancesLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(balancesScan)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(handlerLayer)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
