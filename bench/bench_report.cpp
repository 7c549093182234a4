// The report engine on a generated t9 of 5,000 rows with r7.rpt: reading and laying out,
// writing the PDF, and opening the preview of 100 pages. Goals: layout under 300 ms, PDF under
// 3 s, preview under 2 s.
#include "platform/ProgramFolder.h"
#include "platform/db/Database.h"
#include "platform/report/Layout.h"
#include "platform/report/Painter.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFile.h"
#include "schema/Schema.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

namespace {

constexpr int Rows = 5000;

QTemporaryDir &folder()
{
    // Static, so it lives until the process ends. Every benchmark shares its data.mdb and r7.rpt.
    static QTemporaryDir dir;
    return dir;
}

void makeProgramFolder()
{
    // The program folder is set before the dataSlash connection opens and before any benchmark
    // runs.
    const QString dir = folder().path();
    schema::createData(dir + QStringLiteral("/data.mdb"));
    QFile::copy(QStringLiteral(VELMORA_REPORT_FILES "/r7.rpt"), dir + QStringLiteral("/r7.rpt"));
    platform::setProgramFolder(dir);
    db::Connection conn(db::conn::dataSlash());
    conn.transaction([&] {
        for (int i = 0; i < Rows; ++i) {
            // Rows 0, 10, … 4990 get a long description, 500 in all, so the layout meets both long
            // and short text.
            const bool longText = i % 10 == 0;
            // statn runs down from 5000 to 1 while id runs up from 1 to 5000. statt is 120,000,000
            // × (i + 1), reaching 600,000,000,000 on the last row.
            conn.add(QStringLiteral("t9"),
                     {{"agrin", QStringLiteral("1234")}, {"companyn", QStringLiteral("شركت ساختماني نمونه")},
                      {"agried", QStringLiteral("1404/12/29")}, {"agriamo", qint64(999999999999999)},
                      {"id", qint64(i + 1)}, {"apayb", qint64(-2500000)}, {"statn", qint64(Rows - i)},
                      {"statm", QString::number(120000000 + i)}, {"other", qint64(5000000)},
                      {"tax", qint64(3600000)}, {"insur", qint64(-6000000)}, {"trust", qint64(12000000)},
                      {"ppay", qint64(-10000000)}, {"apay", qint64(0)},
                      {"statdis", longText ? QStringLiteral("پرداخت صورت وضعيت مرحله %1 بابت Invoice-A%1 و هزينه هاي جانبي كار، طبق صورتجلسه شماره 45/12 مورخ 1403/02/11").arg(i)
                                           : QStringLiteral("صورت وضعيت %1").arg(i)},
                      {"mapay", qint64(93400000)}, {"vat", qint64(10800000)}, {"statd", QStringLiteral("1403/05/12")},
                      {"statt", QString::number(120000000LL * (i + 1))}, {"datec", QStringLiteral("1403/05/12")},
                      {"copn", QStringLiteral("شركت نمونه")}});
        }
    });
}

const report::Document &document()
{
    // Prepared on first use and copied out of the returned pointer. BM_Pdf5000 and
    // BM_Preview100Pages share it, so whichever runs first also pays for preparing it.
    static const report::Document doc = *report::prepare(nullptr, QStringLiteral("r7.rpt"));
    return doc;
}

// Reading t9, checking the file and laying out the 5,000 rows.
void BM_ReadAndLayout5000(benchmark::State &state)
{
    for (auto _ : state) {
        // Each iteration repeats the whole prepare. The counter keeps the last iteration's page
        // count.
        const auto doc = report::prepare(nullptr, QStringLiteral("r7.rpt"));
        state.counters["pages"] = double(doc->pages.size());
    }
}
BENCHMARK(BM_ReadAndLayout5000)->Unit(benchmark::kMillisecond);

// The layout step alone, on rows already read.
void BM_Layout5000(benchmark::State &state)
{
    // The file and the t9 rows are read before the loop, so only report::layout is timed.
    QFile f(folder().path() + QStringLiteral("/r7.rpt"));
    f.open(QIODevice::ReadOnly);
    QString reason;
    const auto file = report::parseReportFile(f.readAll(), &reason);
    db::Connection conn(db::conn::dataSlash());
    const auto rows = conn.rows(QStringLiteral("t9"));
    for (auto _ : state) {
        const auto doc = report::layout(QStringLiteral("r7.rpt"), *file, rows, {QStringLiteral("1403/05/12"), QString()});
        benchmark::DoNotOptimize(doc.pages.size());
    }
}
BENCHMARK(BM_Layout5000)->Unit(benchmark::kMillisecond);

void BM_Pdf5000(benchmark::State &state)
{
    const QString path = folder().path() + QStringLiteral("/r7.pdf");
    // Each of the three iterations writes over the same r7.pdf.
    for (auto _ : state)
        report::writePdf(document(), path);
    state.counters["pages"] = double(document().pages.size());
}
BENCHMARK(BM_Pdf5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Opening the preview window until its 100 pages are drawn.
void BM_Preview100Pages(benchmark::State &state)
{
    report::Document doc = document();
    // Keeps the first 100 pages of the copy. If there were fewer, resize adds default pages to
    // reach 100.
    doc.pages.resize(100);
    for (auto _ : state) {
        // The dialog is built and destroyed inside each iteration. Its construction, updatePreview
        // and the event processing that draws it are all timed.
        report::PreviewDialog dialog(doc);
        dialog.show();
        dialog.preview()->updatePreview();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dialog.preview()->pageCount());
    }
}
BENCHMARK(BM_Preview100Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless QT_QPA_PLATFORM is already set. It must be set before
    // QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The data is generated before benchmark::Initialize, so it is outside every timing.
    makeProgramFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
