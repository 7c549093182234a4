// The database work of a payment screen's contract load (the contract by its number, the
// column's balance and the amount paid, the grid's rows and the activity-log row with l.mdb's
// password check) and of a transfer screen's, on a data.mdb of 20,000 contracts and 1,000,000
// ledger rows of every kind (bench/RealisticLedger). The files are made once and kept in the temp
// folder (velmora-bench/payments/).
#include "common/ActivityLog.h"
#include "common/ContractNumberBox.h"
#include "payments/Form12.h"
#include "BenchData.h"
#include "RealisticLedger.h"
#include "payments/PaymentLedger.h"
#include "platform/ProgramFolder.h"
#include "platform/db/Database.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>

namespace {

QString programFolder()
{
    static const QString folder = [] {
        const QString dir = realistic::keptFolder(QStringLiteral("payments"));
        QFile::remove(dir + QStringLiteral("/l.mdb"));
        schema::createUsers(dir + QStringLiteral("/l.mdb"));
        return dir;
    }();
    return folder;
}

// Both generated files number their contracts alike, so the same lookups serve here.
static_assert(benchdata::Contracts == realistic::Contracts);
using benchdata::wanted;

// What one load of a contract into the insurance return screen asks of the databases.
void paymentScreenLoad(benchmark::State &state)
{
    platform::setProgramFolder(programFolder());
    size_t i = 0;
    size_t listed = 0;
    for (auto _ : state) {
        const QString agrin = wanted()[i++ % wanted().size()];
        auto contract = payments::findContract(agrin);
        auto sums = payments::columnBalance(agrin, QStringLiteral("insur"));
        auto rows = payments::movements(agrin, QStringLiteral("insur"));
        activitylog::append(agrin, QStringLiteral("Form12 "));
        listed += rows.size();
        benchmark::DoNotOptimize(contract);
        benchmark::DoNotOptimize(sums);
    }
    state.counters["grid rows"] = benchmark::Counter(double(listed) / double(state.iterations()));
}

// The log row alone: opening l.mdb with its password check and one committed insert.
void logAppend(benchmark::State &state)
{
    platform::setProgramFolder(programFolder());
    size_t i = 0;
    for (auto _ : state)
        activitylog::append(wanted()[i++ % wanted().size()], QStringLiteral("Form12 "));
}

// What one load of a contract into the account transfer screen asks of data.mdb.
void transferScreenLoad(benchmark::State &state)
{
    platform::setProgramFolder(programFolder());
    const QStringList accounts{QStringLiteral("trust"), QStringLiteral("insur"), QStringLiteral("ppay"),
                               QStringLiteral("apay")};
    size_t i = 0;
    size_t listed = 0;
    for (auto _ : state) {
        const QString agrin = wanted()[i++ % wanted().size()];
        auto contract = payments::findContract(agrin);
        auto sums = payments::balancesOf(agrin, accounts);
        auto rows = payments::markedRows(agrin, QStringLiteral("yes"), accounts);
        listed += rows.size();
        benchmark::DoNotOptimize(contract);
        benchmark::DoNotOptimize(sums);
    }
    state.counters["grid rows"] = benchmark::Counter(double(listed) / double(state.iterations()));
}

// The whole load of a contract with 5,000 insurance rows into Form12, grid filled.
void gridOf5000(benchmark::State &state)
{
    const QString dir = QDir::temp().filePath(QStringLiteral("velmora-bench-grid"));
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    schema::createData(dir + QStringLiteral("/data.mdb"));
    schema::createUsers(dir + QStringLiteral("/l.mdb"));
    platform::setProgramFolder(dir);
    {
        db::Connection c(db::conn::dataSlash());
        c.transaction([&] {
            c.add(QStringLiteral("t1"), {{QStringLiteral("agrin"), QStringLiteral("5000")}});
            for (int i = 0; i < 5000; ++i)
                c.add(QStringLiteral("t2"), {{QStringLiteral("agrin"), QStringLiteral("5000")},
                                             {QStringLiteral("statd"), QStringLiteral("1402/06/15")},
                                             {QStringLiteral("insur"), qint64(i % 2 ? -1000 : 3000)},
                                             {QStringLiteral("statdis"), QStringLiteral("رديف %1").arg(i)}});
        });
    }
    payments::Form12 screen;
    screen.show();
    for (auto _ : state) {
        screen.Text1->setText(QStringLiteral("500"));
        screen.Text1->setText(QStringLiteral("5000"));
        QApplication::processEvents(); // painted
        benchmark::DoNotOptimize(screen.df->rowCount());
    }
    platform::setProgramFolder(programFolder());
}

} // namespace

BENCHMARK(paymentScreenLoad)->Name("payment screen load")->Unit(benchmark::kMillisecond);
BENCHMARK(logAppend)->Name("activity log row")->Unit(benchmark::kMillisecond);
BENCHMARK(transferScreenLoad)->Name("transfer screen load")->Unit(benchmark::kMillisecond);
BENCHMARK(gridOf5000)->Name("payment screen load, 5,000-row grid shown")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
