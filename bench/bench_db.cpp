// Contract lookup and balance sums through the data layer, against the first-to-last scan
// the screens would otherwise make, on a data.mdb of 20,000 contracts and 1,000,000 ledger
// rows. The file is generated once and kept in the temp folder (velmora-bench/data.mdb).
#include "platform/ProgramFolder.h"
#include "platform/db/Database.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr int Contracts = 20000;
constexpr int LedgerRows = 1000000;
const QStringList Balances{QStringLiteral("ppay"), QStringLiteral("apay"), QStringLiteral("trust"),
                           QStringLiteral("insur"), QStringLiteral("apayb"), QStringLiteral("mapay")};

QString contractNumber(int i)
{
    return QString::number(10000 + i);
}

// The benchmark's program folder, with its data.mdb made on first use.
QString programFolder()
{
    static const QString folder = [] {
        const QString dir = QDir::temp().filePath(QStringLiteral("velmora-bench"));
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/data.mdb");
        if (!QFile::exists(path)) {
            std::fprintf(stderr, "generating %s (%d contracts, %d ledger rows)...\n", qPrintable(path), Contracts, LedgerRows);
            const QString part = dir + QStringLiteral("/data.part.mdb");
            QFile::remove(part);
            schema::createData(part);
            db::Connection c(db::conn::outside(part));
            std::mt19937 random(1402);
            std::uniform_int_distribution<int> anyContract(0, Contracts - 1);
            std::uniform_int_distribution<int> amount(1, 50000000);
            c.transaction([&] {
                for (int i = 0; i < Contracts; ++i)
                    c.add(QStringLiteral("t1"), {{QStringLiteral("agrin"), contractNumber(i)},
                                                 {QStringLiteral("companyn"), QStringLiteral("شركت %1").arg(i)},
                                                 {QStringLiteral("agriamo"), qint64(amount(random)) * 100},
                                                 {QStringLiteral("agrid"), QStringLiteral("1400/01/01")}});
                // Rows of all contracts interleaved, as operations come in.
                for (int i = 0; i < LedgerRows; ++i) {
                    const QString column = Balances[i % Balances.size()];
                    c.add(QStringLiteral("t2"), {{QStringLiteral("agrin"), contractNumber(anyContract(random))},
                                                 {QStringLiteral("statd"), QStringLiteral("1401/06/15")},
                                                 {column, qint64(amount(random))},
                                                 {QStringLiteral("statdis"), QStringLiteral("رديف %1").arg(i)}});
                }
            });
            QFile::rename(part, path);
        }
        return dir;
    }();
    return folder;
}

// The contract numbers looked up, in a fixed random order.
const std::vector<QString> &wanted()
{
    static const std::vector<QString> numbers = [] {
        std::vector<QString> out;
        for (int i = 0; i < Contracts; i += 7)
            out.push_back(contractNumber(i));
        std::shuffle(out.begin(), out.end(), std::mt19937(7));
        return out;
    }();
    return numbers;
}

struct Fixture {
    Fixture() { platform::setProgramFolder(programFolder()); }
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
