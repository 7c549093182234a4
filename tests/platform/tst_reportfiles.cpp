// The twelve delivered report files, each run on a fresh data.mdb with a small fixture in its
// work table and written to PDF through the test presenter; the PDF is read back.
#include "support/TestProgramFolder.h"
#include "common/Session.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/db/Database.h"
#include "platform/report/Layout.h"
#include "platform/report/Painter.h"
#include "platform/report/Report.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace report;

namespace {

// Company name stored in the copn column of every fixture row; the test expects it whole among the
// laid-out texts and, after folding, in the extracted PDF text.
const QString Company = QStringLiteral("شركت نمونه");
// Party name stored in the companyn column of every fixture row.
const QString Party = QStringLiteral("علي رضايي");
// A 200-character description of Persian, digits and Latin.
QString longDescription()
{
    // Repeats the phrase until the string reaches at least 200 characters, then cuts it to exactly
    // 200, so the cut may fall inside a word.
    QString s;
    while (s.size() < 200)
        s += QStringLiteral("پرداخت مرحله 3 بابت Invoice-A12 ");
    return s.left(200);
}

// Builds the shared voucher row for tables t4 to t8; only the column named by amountColumn differs
// between them. The fixed values feed the texts expected later: agriamo 1500000000 as
// "1,500,000,000", statd as "1403/04/20".
db::Fields contract(const QString &amountColumn, qint64 amount)
{
    return {{"agrin", QStringLiteral("1234")}, {"companyn", Party}, {"agried", QStringLiteral("1404/12/29")},
            {"agriamo", qint64(1500000000)}, {amountColumn, amount}, {"statdis", QStringLiteral("پرداخت نقدي")},
            {"statd", QStringLiteral("1403/04/20")}, {"cdate", QStringLiteral("1403/05/12")}, {"copn", Company}};
}

// Fills the work table of a report with its fixture.
void fill(db::Connection &conn, const QString &table, bool currency)
{
    // Single row for r1. The negative apayb of -2500000 is expected back as "(2,500,000)", and
    // agriamocur 25000 as "25,000".
    if (table == "t3") {
        conn.add("t3", {{"agrin", QStringLiteral("1234")}, {"apayb", qint64(-2500000)}, {"companyn", Party},
                        {"agried", QStringLiteral("1404/12/29")}, {"agriamo", qint64(1500000000)},
                        {"agriamocur", qint64(25000)}, {"statn", qint64(3)}, {"statm", qint64(120000000)},
                        {"other", qint64(5000000)}, {"tax", qint64(3600000)}, {"insur", qint64(6000000)},
                        {"trust", qint64(12000000)}, {"ppay", qint64(10000000)}, {"apay", qint64(0)},
                        {"statdis", longDescription()}, {"mapay", qint64(93400000)}, {"vat", qint64(10800000)},
                        {"statd", QStringLiteral("1403/04/20")}, {"datec", QStringLiteral("1403/05/12")},
                        {"copn", Company}, {"tegamo", qint64(365000000)}});
    } else if (table == "t4") {
        // t4 and t5 carry a positive 2,500,000, in ppay and apay respectively.
        conn.add("t4", contract("ppay", 2500000));
    } else if (table == "t5") {
        conn.add("t5", contract("apay", 2500000));
    } else if (table == "t6") {
        // t6, t7 and t8 carry a negative amount plus a column already given as the text "(3,000)";
        // the r4 to r6 rows expect that text verbatim.
        db::Fields f = contract("trust", -2500000);
        f.push_back({"mtrust", QStringLiteral("(3,000)")});
        conn.add("t6", f);
    } else if (table == "t7") {
        db::Fields f = contract("apayb", -2500000);
        f.push_back({"mapayb", QStringLiteral("(3,000)")});
        conn.add("t7", f);
    } else if (table == "t8") {
        db::Fields f = contract("insur", -2500000);
        f.push_back({"minsur", QStringLiteral("(3,000)")});
        conn.add("t8", f);
    } else if (table == "t9") {
        // Table order kept while statn falls; a settlement row with negative amounts.
        const qint64 statns[] = {3, 2, 0};
        // Three rows in table order with statn 3, 2, 0. The last is the settlement row: insur
        // -2,500,000 and every other amount zero. The two earlier rows each carry ppay
        // -10,000,000, and the ledger rows expect both "(10,000,000)" and "(20,000,000)". statd
        // becomes 1403/01/15, 1403/02/15 and 1403/03/15.
        for (int i = 0; i < 3; ++i) {
            const bool settlement = statns[i] == 0;
            // statt without currency is 120,000,000 × (i+1), so the third row gives the
            // "360,000,000" expected by r7. With currency it is 1250.5 × (i+1), so the third row
            // gives "3751.5", expected as "3,751.50".
            db::Fields f = {{"agrin", QStringLiteral("1234")}, {"companyn", Party}, {"agried", QStringLiteral("1404/12/29")},
                            {"agriamo", qint64(1500000000)}, {"id", qint64(i + 1)}, {"apayb", qint64(0)},
                            {"statn", statns[i]},
                            {"statm", currency ? QStringLiteral("1250.5") : QStringLiteral("120000000")},
                            {"other", qint64(settlement ? 0 : 5000000)}, {"tax", qint64(settlement ? 0 : 3600000)},
                            {"insur", qint64(settlement ? -2500000 : 6000000)}, {"trust", qint64(0)},
                            {"ppay", qint64(settlement ? 0 : -10000000)}, {"apay", qint64(0)},
                            {"statdis", i == 0 ? longDescription() : QStringLiteral("رديف %1").arg(i + 1)},
                            {"mapay", qint64(settlement ? 0 : 93400000)}, {"vat", qint64(settlement ? 0 : 10800000)},
                            {"statd", QStringLiteral("1403/0%1/15").arg(i + 1)},
                            {"statt", currency ? QStringLiteral("%1").arg(1250.5 * (i + 1)) : QString::number(120000000LL * (i + 1))},
                            {"datec", QStringLiteral("1403/05/12")}, {"startr", QStringLiteral("1403/01/01")},
                            {"endr", QStringLiteral("1403/06/31")}, {"copn", Company}};
            conn.add("t9", f);
        }
    } else if (table == "t12") {
        // Three contracts. "1234" is also a prefix of "12345". The third amount,
        // 999,999,999,999,999, plus two of 1,500,000,000 gives the total 1,000,002,999,999,999
        // expected by r8.
        const char *numbers[] = {"1234", "1240", "12345"};
        for (int i = 0; i < 3; ++i)
            conn.add("t12", {{"agrin", QString::fromLatin1(numbers[i])}, {"companyn", Party},
                             {"agrisd", QStringLiteral("1403/01/01")}, {"agried", QStringLiteral("1404/12/29")},
                             {"agriamo", qint64(i == 2 ? 999999999999999 : 1500000000)},
                             {"agridis", QStringLiteral("احداث ساختمان اداري شماره %1").arg(i + 1)},
                             {"datec", QStringLiteral("1403/05/12")}, {"copn", Company}});
    }
}

// Runs an external tool and returns its standard output. It returns an empty string when the tool
// fails to start, runs past 60 seconds or exits non-zero, and callers treat empty as failure.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Letters as an extractor may give them (presentation forms) folded back, blanks dropped.
QString folded(const QString &s)
{
    // NFKC maps Arabic presentation forms back to base letters. The expected text is folded the
    // same way, so spacing differences from pdftotext do not matter.
    QString out = s.normalized(QString::NormalizationForm_KC);
    out.remove(QRegularExpression(QStringLiteral("[\\s:]"))); // a colon may land on either side
    return out;
}

} // namespace

// Data-driven test: delivered_data gives one row per report file, and delivered runs that file and
// checks its output.
class TestReportFiles : public QObject {
    Q_OBJECT

private slots:
    void delivered_data();
    void delivered();
};

// Columns: the report file, its work table, whether that table gets currency amounts, and texts
// checked both in the extracted PDF (digits only) and as whole laid-out strings. The last column
// holds Persian captions, checked at layout level and folded against the PDF.
void TestReportFiles::delivered_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("currency");
    QTest::addColumn<QStringList>("pdfTexts");  // digits, dates and amounts read from the PDF
    QTest::addColumn<QStringList>("captions");  // Persian texts of the pages
    // Shared by r2 to r6, whose tables all come from contract().
    const QStringList contractTexts{"1234", "1,500,000,000", "1404/12/29", "1403/04/20", "2,500,000"};
    const QStringList voucherCaptions{QStringLiteral("شماره قرارداد"), QStringLiteral("تنظيم كننده"),
                                      QStringLiteral("تاييد كننده"), QStringLiteral("دريافت كننده")};
    QTest::newRow("r1") << "r1.rpt" << "t3" << false
                        << QStringList{"1234", "1,500,000,000", "(2,500,000)", "120,000,000", "93,400,000", "25,000", "1403/04/20", "1404/12/29"}
                        << (QStringList{QStringLiteral("صورت وضعيت"), QStringLiteral("مبلغ قابل پرداخت")} + voucherCaptions);
    QTest::newRow("r2") << "r2.rpt" << "t4" << false << contractTexts << (QStringList{QStringLiteral("پيــش  پرداخــــت")} + voucherCaptions);
    QTest::newRow("r3") << "r3.rpt" << "t5" << false << contractTexts << (QStringList{QStringLiteral("علـــي الحســــاب")} + voucherCaptions);
    QTest::newRow("r4") << "r4.rpt" << "t6" << false << (contractTexts + QStringList{"(3,000)"}) << voucherCaptions;
    QTest::newRow("r5") << "r5.rpt" << "t7" << false << (contractTexts + QStringList{"(3,000)"}) << voucherCaptions;
    QTest::newRow("r6") << "r6.rpt" << "t8" << false << (contractTexts + QStringList{"(3,000)"}) << voucherCaptions;
    // Shared by every report reading t9: a single ppay, the settlement insur, and the sum of the
    // two ppay values.
    const QStringList ledgerTexts{"1234", "1,500,000,000", "1404/12/29", "1403/01/15", "1403/03/15", "(10,000,000)", "(2,500,000)", "(20,000,000)"};
    const QStringList ledgerCaptions{QStringLiteral("شماره قرارداد"), QStringLiteral("شرح سند"), QStringLiteral("جمع")};
    QTest::newRow("r7") << "r7.rpt" << "t9" << false << (ledgerTexts + QStringList{"360,000,000"})
                        << (QStringList{QStringLiteral("گزارش گردش مالي قرارداد")} + ledgerCaptions);
    // Currency rows expect statm "1250.5" formatted as "1,250.50".
    QTest::newRow("r11") << "r11.rpt" << "t9" << true << (ledgerTexts + QStringList{"1,250.50", "3,751.50"})
                         << (QStringList{QStringLiteral("مبلغ ارزي")} + ledgerCaptions);
    QTest::newRow("r9") << "r9.rpt" << "t9" << false << (ledgerTexts + QStringList{"1403/01/01", "1403/06/31"})
                        << (QStringList{QStringLiteral("گزارش بر اساس تاريخ"), QStringLiteral("از تاريخ")} + ledgerCaptions);
    QTest::newRow("r12") << "r12.rpt" << "t9" << true << (ledgerTexts + QStringList{"1403/06/31", "3,751.50"})
                         << (QStringList{QStringLiteral("گزارش بر اساس تاريخ")} + ledgerCaptions);
    QTest::newRow("r10") << "r10.rpt" << "t9" << false << ledgerTexts
                         << (QStringList{QStringLiteral("گزارش صورت وضعيت هاي  ثبت شده")} + ledgerCaptions);
    QTest::newRow("r8") << "r8.rpt" << "t12" << false
                        << QStringList{"1234", "12345", "1403/01/01", "999,999,999,999,999", "1,000,002,999,999,999"}
                        << QStringList{QStringLiteral("گزارش از قراردادهاي ثبت شده"), QStringLiteral("تعداد قراردادها")};
}

void TestReportFiles::delivered()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(bool, currency);
    QFETCH(QStringList, pdfTexts);
    QFETCH(QStringList, captions);

    // Fresh program folder with its own data.mdb for each row. The clock is pinned so
    // time-dependent output stays the same across runs.
    testsupport::TestProgramFolder folder;
    platform::clock::setNow(QDateTime(QDate(2024, 8, 2), QTime(10, 0)));
    {
        // The connection lives in an inner scope so it is destroyed before the report opens the
        // database.
        db::Connection conn(db::conn::dataSlash());
        fill(conn, table, currency);
    }
    // Kept where the developer asks, to look at them; else in the test's folder.
    const QString keep = qEnvironmentVariable("VELMORA_REPORT_PDF_DIR");
    // The PDF takes the report's base name, e.g. "r1.rpt" gives "r1.pdf", and goes to the
    // directory named by the environment variable when it is set.
    const QString pdf = (keep.isEmpty() ? folder.path() : keep) + u'/' + QFileInfo(file).completeBaseName() + ".pdf";
    QStringList ran;
    int pages = 0;
    QStringList laidOut;
    // The presenter captures locals by reference and records the file shown, its page count and
    // every page's texts, then writes the PDF.
    setPresenter([&](QWidget *, const Document &doc) {
        ran << doc.fileName;
        pages = int(doc.pages.size());
        for (const Page &p : doc.pages)
            laidOut += pageTexts(p);
        QVERIFY(writePdf(doc, pdf));
    });
    const bool presented = report::run(nullptr, file);
    // The presenter and clock are reset before any check, because a failing QVERIFY returns at
    // once and would otherwise leave a lambda holding references to this row's dead locals.
    setPresenter({});
    platform::clock::useSystem();
    QVERIFY2(presented, qPrintable(msg::script::last().text));
    // Exactly one document must be presented, and it must be the file under test.
    QCOMPARE(ran, QStringList{file});
    QCOMPARE(pages, 1);

    // Persian at layout level: extractors give shaped letters in visual order.
    for (const QString &c : captions)
        QVERIFY2(laidOut.contains(c), qPrintable(c));
    // The company name and the page-number line must each appear as a whole laid-out text.
    QVERIFY(laidOut.contains(Company));
    QVERIFY(laidOut.contains(QStringLiteral("صفحه 1 از 1")));

    const QString info = run("pdfinfo", {pdf});
    QVERIFY2(!info.isEmpty(), "pdfinfo (poppler-utils) did not read the PDF");
    // \b keeps a count of 1 from matching "10".
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages))));
    // -layout keeps table rows on their lines, and "-" sends the text to standard output.
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    // Extractors wrap left-to-right runs in direction marks and move a bracket that ends one:
    // amounts are compared by their digits here and whole at layout level.
    const QString plain = QString(text).remove(QRegularExpression(QStringLiteral("[\u200e\u200f\u202a-\u202e]")));
    for (const QString &t : pdfTexts) {
        // Brackets are stripped from the expected text because extractors may move them; the
        // laid-out check that follows still requires the bracketed form.
        QVERIFY2(plain.contains(QString(t).remove(u'(').remove(u')')), qPrintable(t + " not in\n" + text));
        QVERIFY2(laidOut.contains(t), qPrintable(t));
    }
    // The fixtures set datec or cdate to 1403/05/12, so the print date should appear in the
    // extracted text.
    QVERIFY(text.contains("1403/05/12")); // the print date
    // Persian comes back as presentation forms; folded, the company name and the captions read
    // letter for letter.
    for (const QString &c : captions + QStringList{Company})
        QVERIFY2(folded(plain).contains(folded(c)), qPrintable(c));
}

// Supplies main(), which runs every row of delivered.
QTEST_MAIN(TestReportFiles)
#include "tst_reportfiles.moc"
