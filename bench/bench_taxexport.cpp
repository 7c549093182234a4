// The seasonal tax export on a data.mdb of 20,000 contracts and 1,000,000 ledger rows spread
// over five years (1398-1402): one season and one year, as plain functions and from the click
// on the screen to its closing message with the rows committed, and the query that finds the
// statements whose dates the calendar refuses. The file is generated once and kept in the temp
// folder (velmora-bench-tax/data.mdb); every run writes into a fresh empty tax file.
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/db/Database.h"
#include "platform/registry/Registry.h"
#include "schema/Schema.h"
#include "taxexport/Export.h"
#include "taxexport/Form29.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <random>

namespace {

constexpr int Contracts = 20000;
constexpr int LedgerRows = 1000000;

QString contractNumber(int i) { return QString::number(100000 + i); }

const QString &folder()
{
    static const QString dir = QDir::temp().filePath(QStringLiteral("velmora-bench-tax"));
    return dir;
}

// Statements (amount, other, VAT 9%, tax 3%, numbered per contract), one adjustment in fifty,
// and payments, deposits and transfers; dates spread evenly over five years; a few dates the
// calendar refuses. Legal persons have 12-digit economic numbers, natural ones 10-digit
// national codes.
void generate()
{
    QDir().mkpath(folder());
    const QString path = folder() + QStringLiteral("/data.mdb");
    if (QFile::exists(path)) {
        schema::addMissingDataIndexes(path); // as the delivering tool brings a kept file up to date
        return;
    }
    std::fprintf(stderr, "generating %s (%d contracts, %d ledger rows)...\n", qPrintable(path), Contracts, LedgerRows);
    const QString part = folder() + QStringLiteral("/data.part.mdb");
    QFile::remove(part);
    schema::createData(part);
    db::Connection c(db::conn::outside(part));
    std::mt19937 random(1399);
    std::uniform_int_distribution<int> anyContract(0, Contracts - 1), year(1398, 1402), month(1, 12),
        percent(0, 99), amount(1000, 50000000);
    std::vector<qint64> statn(Contracts, 0);
    c.transaction([&] {
        for (int i = 0; i < Contracts; ++i)
            c.execute(QStringLiteral("INSERT INTO t1 (agrin, companyn, name, ckind, econ, tel, addr, agrid, agrisu, agriamo) "
                                     "VALUES (?1, ?2, ?3, ?4, ?5, '02155512345', 'تهران', '1397/06/01', ?6, ?7)"),
                      {contractNumber(i), QStringLiteral("شركت %1").arg(i), i % 3 ? QString() : QStringLiteral("علي"),
                       qint64(i % 3 ? 0 : 1), QString::number(i % 3 ? 411100000000LL + i : 4000000000LL + i), QStringLiteral("پروژه %1").arg(i),
                       qint64(amount(random)) * 1000});
        for (int i = 0; i < LedgerRows; ++i) {
            const int k = anyContract(random);
            const int m = month(random);
            const int days = m <= 6 ? 31 : m <= 11 ? 30 : 29;
            QString date = QString::asprintf("%04d/%02d/%02d", year(random), m, std::uniform_int_distribution<int>(1, days)(random));
            if (i % 50000 == 7)
                date = QStringLiteral("1400/13/01");
            const qint64 a = amount(random);
            const int kind = percent(random);
            if (kind < 58) // statement
                c.execute(QStringLiteral("INSERT INTO t2 (agrin, statn, statd, statm, other, vat, tax, insur, trust, apayb, mapay, statdis) "
                                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, 'صورت وضعيت')"),
                          {contractNumber(k), ++statn[size_t(k)], date, a, a / 10, a * 9 / 100, a * 3 / 100, a / 20,
                           a / 10, a * 8 / 10, a * 8 / 10});
            else if (kind < 60) // adjustment statement
                c.execute(QStringLiteral("INSERT INTO t2 (agrin, statn, statd, statm, other, vat, tax, statdis) "
                                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'تعديل')"),
                          {contractNumber(k), ++statn[size_t(k)], date, -a, -a / 10, -a * 9 / 100, -a * 3 / 100});
            else // advance, on-account, deposit return, settlement
                c.execute(QStringLiteral("INSERT INTO t2 (agrin, statd, ppay, apay, insur, apayb, mapay, statdis) "
                                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'پرداخت')"),
                          {contractNumber(k), date, kind < 75 ? a : 0, kind >= 75 && kind < 90 ? a : 0,
                           kind >= 90 && kind < 95 ? -a : 0, kind >= 95 ? -a : 0, a});
        }
    });
    QFile::rename(part, path);
}

// A fresh empty tax file for each run.
QString freshTaxFile()
{
    static QTemporaryDir dir;
    static int n = 0;
    const QString path = dir.filePath(QStringLiteral("ttms%1.mdb").arg(++n));
    schema::createTaxAuthority(path);
    return path;
}

void exportPeriod(benchmark::State &state, const QString &from, const QString &to)
{
    std::size_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshTaxFile();
        state.ResumeTiming();
        db::Connection tax(db::conn::outside(path));
        taxexport::checkTarget(tax);
        db::Connection data(db::conn::dataEmptyPassword());
        const auto result = taxexport::compute(data, from, to);
        if (!taxexport::alreadyExported(tax, result.rows, from, to))
            taxexport::write(tax, result.rows);
        written = result.rows.size();
    }
    state.counters["rows"] = double(written);
}

// The computation alone: the grouped aggregate, the refused dates and the pass over t1.
void seasonCompute(benchmark::State &state)
{
    for (auto _ : state) {
        db::Connection data(db::conn::dataEmptyPassword());
        auto result = taxexport::compute(data, QStringLiteral("1400/04/01"), QStringLiteral("1400/06/31"));
        benchmark::DoNotOptimize(result);
    }
}

// The writing alone: one season's rows appended in one transaction.
void seasonWrite(benchmark::State &state)
{
    db::Connection data(db::conn::dataEmptyPassword());
    const auto result = taxexport::compute(data, QStringLiteral("1400/04/01"), QStringLiteral("1400/06/31"));
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshTaxFile();
        state.ResumeTiming();
        db::Connection tax(db::conn::outside(path));
        taxexport::write(tax, result.rows);
    }
}
void seasonExport(benchmark::State &state) { exportPeriod(state, QStringLiteral("1400/04/01"), QStringLiteral("1400/06/31")); }
void yearExport(benchmark::State &state) { exportPeriod(state, QStringLiteral("1400/01/01"), QStringLiteral("1400/12/29")); }

// From the click on the run button to its last message, the rows committed.
void screenExport(benchmark::State &state, int year, int season)
{
    Form29 screen;
    screen.Combo1->setCurrentIndex(screen.Combo1->findText(QString::number(year)));
    screen.Combo2->setCurrentIndex(season);
    for (auto _ : state) {
        state.PauseTiming();
        screen.Label6->setText(freshTaxFile());
        msg::script::clearShown();
        state.ResumeTiming();
        screen.Command1->click();
    }
    state.SetLabel(msg::script::last().text.toStdString());
}

void screenSeason(benchmark::State &state) { screenExport(state, 1400, 1); }

// The warnings' query alone: statements whose dates the calendar refuses, over the whole ledger.
void refusedDates(benchmark::State &state)
{
    db::Connection data(db::conn::dataEmptyPassword());
    for (auto _ : state) {
        auto found = taxexport::refusedDates(data);
        benchmark::DoNotOptimize(found);
    }
    state.counters["contracts"] = double(taxexport::refusedDates(data).size());
}

// The re-run question on a tax file that already holds twenty seasons' rows (about 300,000),
// none of them in the period asked about: the worst case, a pass over every row.
void rerunQuestion(benchmark::State &state)
{
    db::Connection data(db::conn::dataEmptyPassword());
    const auto result = taxexport::compute(data, QStringLiteral("1400/04/01"), QStringLiteral("1400/06/31"));
    const QString path = freshTaxFile();
    {
        db::Connection tax(db::conn::outside(path));
        for (int i = 0; i < 20; ++i)
            taxexport::write(tax, result.rows);
    }
    db::Connection tax(db::conn::outside(path));
    bool found = false;
    for (auto _ : state)
        found = taxexport::alreadyExported(tax, result.rows, QStringLiteral("1401/04/01"), QStringLiteral("1401/06/31"));
    state.SetLabel(found ? "found" : "none");
}

} // namespace

BENCHMARK(rerunQuestion)->Unit(benchmark::kMillisecond);
BENCHMARK(seasonCompute)->Unit(benchmark::kMillisecond);
BENCHMARK(seasonWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(seasonExport)->Unit(benchmark::kMillisecond);
BENCHMARK(yearExport)->Unit(benchmark::kMillisecond);
BENCHMARK(screenSeason)->Unit(benchmark::kMillisecond);
BENCHMARK(refusedDates)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    static QTemporaryDir classes;
    registry::setLocation(classes.filePath(QStringLiteral("classes.ini")));
    registry::registerLibrary(QStringLiteral(VELMORA_SHAMSI_LIBRARY));
    msg::script::begin();
    generate();
    platform::setProgramFolder(folder());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
