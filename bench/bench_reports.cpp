// The ledger reports' database work on a realistic data.mdb (20,000 contracts, 1,000,000
// ledger rows over five years, one contract of 10,000 rows): filling and committing t9 for
// the financial flow and a season of the report by date, t12 for every contract, and laying
// out and opening the preview of a 10,000-row report. The file is generated once and kept in
// the temp folder (velmora-bench/realistic.mdb).
#include "RealisticLedger.h"

#include "platform/ProgramFolder.h"
#include "platform/db/Database.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "reports/LedgerReport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>


namespace {

const ledgerreport::Stamp Stamp{QStringLiteral("1403/05/20"), QStringLiteral("شركت")};

// The benchmark's program folder: realistic.mdb as data.mdb, and the report files.
QString programFolder()
{
    static const QString folder = [] {
        const QString dir = realistic::keptFolder(QStringLiteral("reports"));
        const QDir files(QStringLiteral(VELMORA_REPORT_FILES));
        for (const QString &name : files.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
            QFile::remove(dir + u'/' + name);
            QFile::copy(files.filePath(name), dir + u'/' + name);
        }
        return dir;
    }();
    return folder;
}

ledgerreport::Contract contract(db::Connection &c, const QString &number)
{
    return *ledgerreport::lookup(c, number);
}

struct Fixture {
    Fixture() { platform::setProgramFolder(programFolder()); }
};

void flow(benchmark::State &state, const QString &number)
{
    Fixture f;
    db::Connection c(db::conn::dataSlash());
    const auto shown = contract(c, number);
    for (auto _ : state)
        ledgerreport::fillFlow(c, shown, ledgerreport::Mode::Rial, Stamp);
    state.counters["rows"] = double(c.count(QStringLiteral("t9")));
}

// The financial flow (Form17) of a contract of about 50 rows; goal: under 2 ms.
void flowTypical(benchmark::State &state) { flow(state, realistic::typicalContract()); }
// ... and of the contract of 10,000 rows; goal: under 50 ms.
void flowBig(benchmark::State &state) { flow(state, realistic::bigContract()); }

// The registered statements (Form32) of the contract of 10,000 rows.
void statementsBig(benchmark::State &state)
{
    Fixture f;
    db::Connection c(db::conn::dataSlash());
    const auto shown = contract(c, realistic::bigContract());
    for (auto _ : state)
        ledgerreport::fillStatements(c, shown, Stamp);
    state.counters["rows"] = double(c.count(QStringLiteral("t9")));
}

// The report by date (Form26) for one season of the contract of 10,000 rows; goal: under 5 ms.
void periodSeasonBig(benchmark::State &state)
{
    Fixture f;
    db::Connection c(db::conn::dataSlash());
    const auto shown = contract(c, realistic::bigContract());
    for (auto _ : state)
        ledgerreport::fillPeriod(c, shown, ledgerreport::Mode::Rial,
                                 {QStringLiteral("1401/04/01"), QStringLiteral("1401/06/31"), QString(), QString()}, Stamp);
    state.counters["rows"] = double(c.count(QStringLiteral("t9")));
}

// The registered contracts (Form22) over all 20,000 contracts; goal: under 300 ms.
void contractsAll(benchmark::State &state)
{
    Fixture f;
    db::Connection c(db::conn::dataSlash());
    for (auto _ : state)
        ledgerreport::fillContracts(c, QString(), QStringLiteral("999999"), Stamp);
    state.counters["rows"] = double(c.count(QStringLiteral("t12")));
}

// Reading and laying out the 10,000-row financial flow, then opening its preview window;
// goal: under 2 s.
void previewBig(benchmark::State &state)
{
    Fixture f;
    {
        db::Connection c(db::conn::dataSlash());
        ledgerreport::fillFlow(c, contract(c, realistic::bigContract()), ledgerreport::Mode::Rial, Stamp);
    }
    for (auto _ : state) {
        auto doc = report::prepare(nullptr, QStringLiteral("r7.rpt"));
        if (!doc) {
            state.SkipWithError("r7.rpt did not run");
            return;
        }
        report::PreviewDialog dialog(*doc);
        dialog.show();
        QApplication::processEvents();
        dialog.close();
    }
}

} // namespace

BENCHMARK(flowTypical)->Unit(benchmark::kMillisecond);
BENCHMARK(flowBig)->Unit(benchmark::kMillisecond);
BENCHMARK(statementsBig)->Unit(benchmark::kMillisecond);
BENCHMARK(periodSeasonBig)->Unit(benchmark::kMillisecond);
BENCHMARK(contractsAll)->Unit(benchmark::kMillisecond);
BENCHMARK(previewBig)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
