// Backup and restore of a data.mdb holding 2,000 contracts and 200,000 ledger rows: the copy
// through the database with its check and rename, the schema comparison a restore makes
// first, and the index check the delivering tool runs on an existing file.
#include "platform/db/Database.h"
#include "schema/Schema.h"
#include "shell/DataFile.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int Contracts = 2000;
constexpr int LedgerRows = 200000;

const QString &dataFile()
{
    // Built once per process. An existing data.mdb in velmora-bench-backup is reused without
    // checking its contents.
    static const QString path = [] {
        const QString dir = QDir::temp().filePath(QStringLiteral("velmora-bench-backup"));
        QDir().mkpath(dir);
        const QString file = dir + QStringLiteral("/data.mdb");
        if (!QFile::exists(file)) {
            std::fprintf(stderr, "generating %s...\n", qPrintable(file));
            schema::createData(file);
            db::Connection c(db::conn::outside(file));
            c.transaction([&] {
                for (int i = 0; i < Contracts; ++i)
                    c.add(QStringLiteral("t1"), {{QStringLiteral("agrin"), QString::number(10000 + i)},
                                                 {QStringLiteral("companyn"), QStringLiteral("شركت %1").arg(i)}});
                // Rows cycle through the contracts by i % 2000, so each contract gets 100 rows and
                // ppay runs from 1000 to 200,999.
                for (int i = 0; i < LedgerRows; ++i)
                    c.add(QStringLiteral("t2"), {{QStringLiteral("agrin"), QString::number(10000 + i % Contracts)},
                                                 {QStringLiteral("statd"), QStringLiteral("1401/06/15")},
                                                 {QStringLiteral("ppay"), qint64(1000 + i)},
                                                 {QStringLiteral("statdis"), QStringLiteral("رديف %1").arg(i)}});
            });
        }
        return file;
    }();
    return path;
}

void BM_BackupThroughDatabase(benchmark::State &state)
{
    // The folder and backup are removed when the function returns. Every iteration writes over the
    // same backup path.
    QTemporaryDir target;
    const QString backup = target.filePath(QStringLiteral("1402.01.01.mdb"));
    for (auto _ : state) {
        const shell::datafile::Outcome done = shell::datafile::copyOver(dataFile(), backup);
        // A failed copy stops the timing report with the copy's reason instead of a time.
        if (!done.ok)
            state.SkipWithError(qPrintable(done.reason));
    }
    // Bytes divided by 1 << 20 (1,048,576) gives MiB.
    state.counters["MB"] = double(QFile(dataFile()).size()) / (1 << 20);
}
BENCHMARK(BM_BackupThroughDatabase)->Unit(benchmark::kMillisecond);

void BM_RestoreSchemaCheck(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(shell::datafile::checkDataFile(dataFile()));
}
BENCHMARK(BM_RestoreSchemaCheck)->Unit(benchmark::kMillisecond);

void BM_MissingIndexCheck(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(schema::addMissingDataIndexes(dataFile()));
}
BENCHMARK(BM_MissingIndexCheck)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, which reads the benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
