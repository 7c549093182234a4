// Contract lookup and balance sums through the data layer, against the first-to-last scan
// the screens would otherwise make, on a data.mdb of 20,000 contracts and 1,000,000 ledger
// rows (BenchData.h).
#include "BenchData.h"
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using benchdata::wanted;
const QStringList &Balances = benchdata::balanceColumns();

struct Fixture {
    Fixture() { benchdata::useProgramFolder(); }
};

// (a) Finding a contract by its number.
void findContractLayer(benchmark::State &state)
{
    Fixture f;
    db::Connection c(db::conn::dataSlash());
    size_t i = 0;
    for (auto _ : state) {
        auto row = c.first(QStringLiteral("t1"), {{QStringLiteral("agrin"), wanted()[i++ % wanted().size()]}});
        benchmark::DoNotOptimize(row);
    }
}

void findContractScan(benchmark::State &state)
{
    Fixture f;
    db::Connection c(db::conn::dataSlash());
    size_t i = 0;
    for (auto _ : state) {
        const QString number = wanted()[i++ % wanted().size()];
        const auto rows = c.rows(QStringLiteral("t1")); // the whole table, as a refresh loads it
        auto found = std::find_if(rows.begin(), rows.end(), [&](const db::Row &r) { return r.text(QStringLiteral("agrin")) == number; });
        benchmark::DoNotOptimize(found);
    }
}

// (b) The balances of one contract: advance, on-account, good performance, insurance,
// payables and the amount paid.
void balancesLayer(benchmark::State &state)
{
    Fixture f;
    db::Connection c(db::conn::dataSlash());
    size_t i = 0;
    for (auto _ : state) {
        auto sums = c.sums(QStringLiteral("t2"), Balances, {{QStringLiteral("agrin"), wanted()[i++ % wanted().size()]}});
        benchmark::DoNotOptimize(sums);
    }
}

void balancesScan(benchmark::State &state)
{
    Fixture f;
    db::Connection c(db::conn::dataSlash());
    size_t i = 0;
    for (auto _ : state) {
        const QString number = wanted()[i++ % wanted().size()];
        qint64 totals[6] = {};
        c.forEach(QStringLiteral("t2"), {}, [&](const db::Row &r) {
            if (r.text(QStringLiteral("agrin")) != number)
                return;
            for (int k = 0; k < 6; ++k)
                totals[k] += r.integer(Balances[k]).value_or(0);
        });
        benchmark::DoNotOptimize(totals);
    }
}

// (a) + (b) as a screen's handler runs them: open data.mdb, find the contract, sum its
// balances, let go.
void handlerLayer(benchmark::State &state)
{
    Fixture f;
    size_t i = 0;
    for (auto _ : state) {
        const QString number = wanted()[i++ % wanted().size()];
        db::Connection c(db::conn::dataSlash());
        auto row = c.first(QStringLiteral("t1"), {{QStringLiteral("agrin"), number}});
        auto sums = c.sums(QStringLiteral("t2"), Balances, {{QStringLiteral("agrin"), number}});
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
