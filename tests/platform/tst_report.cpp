// The report engine: cell formats, files that cannot run, the layout of pages, presenting.
#include "support/FifoWatchdog.h"
#include "support/FileBytes.h"
#include "support/TestProgramFolder.h"
#include "common/Session.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "platform/db/Database.h"
#include "platform/report/Layout.h"
#include "platform/report/Painter.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QGraphicsView>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace report;

// Registering db::Value as a metatype lets it serve as a QTest data column in formats_data and
// inside the QList of exactTotals_data.
Q_DECLARE_METATYPE(db::Value)

namespace {

// Every error message in these tests is expected under this one title.
const QString ErrorTitle = QStringLiteral("پيام خطا");

// A list file over t9 with the given columns (column, format, total), one header field.
QJsonObject listFile(const QJsonArray &columns)
{
    // The title keeps its blanks. Laid-out pages show it trimmed (rowOrderAndHeader), while the
    // preview window title keeps them (previewSavesPdf).
    return QJsonObject{
        {"format", "velmora-report"}, {"version", 1}, {"title", "  گزارش آزمايشي "}, {"table", "t9"},
        {"layout", "list"},
        {"page", QJsonObject{{"size", "A4"}, {"orientation", "portrait"}}},
        {"font", QJsonObject{{"family", "Noto Naskh Arabic"}, {"size", 9}}},
        {"header", QJsonArray{QJsonObject{{"column", "agrin"}, {"caption", "شماره قرارداد"}}}},
        {"columns", columns},
        {"empty", "رديفي نيست"},
    };
}

// The caption is the column's own name, so tests can find a heading by that name. Width defaults
// to 1, and no total is added unless asked for.
QJsonObject column(const char *name, const char *format, double width = 1, bool total = false)
{
    return QJsonObject{{"column", name}, {"caption", QString::fromLatin1(name)}, {"format", format},
                       {"width", width}, {"total", total}};
}

// The object is serialised and sent through the real parser. A refused fixture stops the whole run
// with qFatal, because nothing after it would mean anything.
ReportFile parse(const QJsonObject &o)
{
    QString reason;
    const auto f = parseReportFile(QJsonDocument(o).toJson(), &reason);
    if (!f)
        qFatal("fixture file refused: %s", qPrintable(reason));
    return *f;
}

// This gives layout a print date and company name that are known in advance. The company shows
// only when there are no rows to take one from (emptyTable).
const Context TestContext{QStringLiteral("1403/05/12"), QStringLiteral("شركت آزمايش")};

db::Row row(qint64 rowid, std::vector<std::pair<QString, db::Value>> values)
{
    return db::Row(rowid, std::move(values));
}

// The texts in the cells of the table column above which `heading` stands, top to bottom.
QStringList textsInColumn(const Page &page, const QRectF &heading)
{
    // A text belongs to the column when it lies between the heading's left and right, with 0.01
    // point allowed for rounding. Its centre must also fall inside some box drawn on the page.
    const auto inCell = [&](const PlacedText &t) {
        if (t.rect.left() < heading.left() - 0.01 || t.rect.right() > heading.right() + 0.01)
            return false;
        return std::any_of(page.boxes.begin(), page.boxes.end(),
                           [&](const PlacedBox &b) { return b.rect.contains(t.rect.center()); });
    };
    std::vector<const PlacedText *> cells;
    for (const PlacedText &t : page.texts)
        if (inCell(t))
            cells.push_back(&t);
    // stable_sort orders cells top to bottom, and texts that share a top keep the order in which
    // the page placed them.
    std::stable_sort(cells.begin(), cells.end(), [](auto *a, auto *b) { return a->rect.top() < b->rect.top(); });
    QStringList out;
    for (const PlacedText *t : cells)
        out.append(t->text);
    return out;
}

// The heading box of the column whose caption is `caption`, found by its text.
QRectF headingCell(const Page &page, const QString &caption)
{
    // The heading is the bold text with that caption whose centre lies in a shaded box. The box,
    // not the text, gives the column's full width, and an empty rect comes back when nothing
    // matches.
    for (const PlacedText &t : page.texts)
        if (t.text == caption && t.bold)
            for (const PlacedBox &b : page.boxes)
                if (b.shaded && b.rect.contains(t.rect.center()))
                    return b.rect;
    return QRectF();
}

// The part of `image` that holds dark pixels, in grey, scaled to `size` (or as it is). Rows
// and columns dark for most of their length are the page's edges, not ink.
QImage ink(const QImage &image, QSize size = QSize())
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // A pixel is dark when its grey value is below 128 of 255.
    const auto dark = [&](int x, int y) { return grey.constScanLine(y)[x] < 128; };
    // Dark pixels are counted for each row and each column first, so that the second pass can
    // recognise the edges.
    std::vector<int> inRow(grey.height()), inColumn(grey.width());
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (dark(x, y))
                ++inRow[y], ++inColumn[x];
    QRect box;
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x)
            if (dark(x, y) && inRow[y] < grey.width() / 2 && inColumn[x] < grey.height() / 2)
                box |= QRect(x, y, 1, 1);
    // When no pixel counts as ink, box stays null, and QImage::copy then returns the whole grey
    // image.
    const QImage cropped = grey.copy(box);
    // The scale ignores aspect ratio, so both images share one pixel grid for difference().
    return size.isValid() ? cropped.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : cropped;
}

// How far two grey images of one size differ: the share of pixels on opposite sides of mid-grey.
double difference(const QImage &a, const QImage &b)
{
    // Both images must have the same size. A pixel differs only if one side is below 128 and the
    // other is not, so smoothing near mid-grey costs little; 80 differing pixels out of 1000 give
    // 0.08.
    qint64 differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += (a.constScanLine(y)[x] < 128) != (b.constScanLine(y)[x] < 128);
    return double(differ) / (a.width() * a.height());
}

// Puts a FIFO (watched, perhaps held open by another program) or a folder at `path`.
std::unique_ptr<testsupport::FifoWatchdog> standIn(const QString &path, const QString &what)
{
    if (what == QLatin1String("folder")) {
        QDir().mkdir(path);
        return nullptr;
    }
    auto fifo = std::make_unique<testsupport::FifoWatchdog>(path, what == QLatin1String("held FIFO"));
    // A FIFO that could not be made gives nullptr, and callers catch that with QVERIFY(fifo ||
    // folder).
    return fifo->made() ? std::move(fifo) : nullptr;
}

// One table serves both tests of a non-regular file; the _data slots of those tests forward here.
void noRegularFile_data()
{
    QTest::addColumn<QString>("what");
    for (const char *what : {"FIFO", "held FIFO", "folder"})
        QTest::newRow(what) << QString::fromLatin1(what);
}

} // namespace

// The tests lay reports out directly from parsed fixtures, or drive run() against a test program
// folder, with the presenter and test hook replaced by lambdas.
class TestReport : public QObject {
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void badFiles_data();
    void badFiles();
    void reportFileNoRegularFile_data() { noRegularFile_data(); }
    void reportFileNoRegularFile();
    void unreadableDatabase();
    void rowOrderAndHeader();
    void emptyTable();
    void pagesRepeatHeadings_data();
    void pagesRepeatHeadings();
    void wrapsLongTexts();
    void exactTotals_data();
    void exactTotals();
    void figuresStayOnOneLine_data();
    void figuresStayOnOneLine();
    void firstColumnAtTheRight();
    void voucherPages();
    void readsTableOrderFromTheDatabase();
    void runPresentsThroughTheSeams();
    void previewSavesPdf();
    void pdfTargetNoRegularFile_data() { noRegularFile_data(); }
    void pdfTargetNoRegularFile();
    void previewDrawsAsThePdf_data();
    void previewDrawsAsThePdf();
    void printsTheChosenPages_data();
    void printsTheChosenPages();
};

void TestReport::formats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<db::Value>("value");
    QTest::addColumn<QString>("text");
    // rial shows whole amounts grouped by thousands, with negatives in brackets and null left
    // blank.
    QTest::newRow("rial grouped") << "rial" << db::Value(qint64(1234567)) << "1,234,567";
    QTest::newRow("rial negative") << "rial" << db::Value(qint64(-2500000)) << "(2,500,000)";
    QTest::newRow("rial zero") << "rial" << db::Value(qint64(0)) << "0";
    QTest::newRow("rial 15 digits") << "rial" << db::Value(qint64(999999999999999)) << "999,999,999,999,999";
    QTest::newRow("rial of a decimal column") << "rial" << db::Value(db::Decimal::fromInt(-1500)) << "(1,500)";
    QTest::newRow("rial null is blank") << "rial" << db::Value() << "";
    QTest::newRow("currency") << "currency" << db::Value(db::Decimal::fromUnits(125000)) << "12.50";
    // -12345678 units is -1234.5678. At two places it rounds to 1,234.57, and the minus becomes
    // brackets.
    QTest::newRow("currency negative") << "currency" << db::Value(db::Decimal::fromUnits(-12345678)) << "(1,234.57)";
    // A whole-number value under currency still gets two places.
    QTest::newRow("currency of whole") << "currency" << db::Value(qint64(3)) << "3.00";
    // rial-abs drops the sign, so a payout of -2,500,000 shows as the sum paid.
    QTest::newRow("rial-abs payout") << "rial-abs" << db::Value(qint64(-2500000)) << "2,500,000";
    QTest::newRow("rial-abs positive") << "rial-abs" << db::Value(qint64(2500000)) << "2,500,000";
    QTest::newRow("as-is balance text") << "as-is" << db::Value(QStringLiteral("(3,000)")) << "(3,000)";
    QTest::newRow("date") << "date" << db::Value(QStringLiteral("1403/05/12")) << "1403/05/12";
    QTest::newRow("number") << "number" << db::Value(qint64(12)) << "12";
    QTest::newRow("text null") << "text" << db::Value() << "";
    // A text that does not read as a number passes through unchanged instead of being refused.
    QTest::newRow("rial of a text that is no number") << "rial" << db::Value(QStringLiteral("abc")) << "abc";
}

void TestReport::formats()
{
    QFETCH(QString, format);
    QFETCH(db::Value, value);
    QFETCH(QString, text);
    // formatByName gives an empty optional for a name it does not know, and every name in these
    // rows must be known.
    const auto f = formatByName(format);
    QVERIFY(f);
    QCOMPARE(formatValue(*f, value), text);
}

void TestReport::badFiles_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // A present file that cannot be used gives this one first line, whatever is wrong with it. A
    // missing file gives its own text.
    const QString unusable = QStringLiteral("فايل گزارش r7.rpt قابل استفاده نيست");
    QJsonObject good = listFile({column("statd", "date"), column("statm", "rial", 1, true)});
    // Each use copies the good file with one key replaced, so each row breaks exactly one thing.
    auto with = [&](const QString &key, const QJsonValue &v) {
        QJsonObject o = good;
        o[key] = v;
        return QJsonDocument(o).toJson();
    };
    QTest::newRow("missing") << false << QByteArray() << QStringLiteral("فايل گزارش r7.rpt پيدا نشد");
    QTest::newRow("empty") << true << QByteArray() << unusable;
    QTest::newRow("not json") << true << QByteArray("{\"format\": \"velmora-report\", ") << unusable;
    QTest::newRow("unknown version") << true << with("version", 2) << unusable;
    QTest::newRow("another format") << true << with("format", "other") << unusable;
    // An unknown column name, in the columns or in the header, is refused like any other fault.
    QTest::newRow("misspelt column") << true << with("columns", QJsonArray{column("statmm", "rial")}) << unusable;
    QTest::newRow("misspelt header column")
        << true << with("header", QJsonArray{QJsonObject{{"column", "agrn"}, {"caption", "x"}}}) << unusable;
    QTest::newRow("unknown table") << true << with("table", "t99") << unusable;
    QTest::newRow("unknown format") << true << with("columns", QJsonArray{column("statm", "money")}) << unusable;
    // A text column may not be totalled.
    QTest::newRow("text totalled") << true << with("columns", QJsonArray{column("statdis", "text", 1, true)}) << unusable;
    QTest::newRow("unknown layout") << true << with("layout", "grid") << unusable;
    QTest::newRow("no columns") << true << with("columns", QJsonArray{}) << unusable;
}

// A file that cannot run shows one message, presents nothing and leaves the work table as it was.
void TestReport::badFiles()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    testsupport::TestProgramFolder folder;
    // Whatever r7.rpt the folder holds is removed, so the row's content alone stands there, or
    // nothing stands there for "missing".
    QFile::remove(folder.file("r7.rpt"));
    if (present) {
        QFile f(folder.file("r7.rpt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    {
        // The block closes this connection before run() opens the database itself.
        db::Connection conn(db::conn::dataSlash());
        // One known row goes in before the run, and the end of the test checks it is still the
        // only one.
        conn.add("t9", {{"agrin", QStringLiteral("1234")}, {"statm", QStringLiteral("5")}});
    }
    int presented = 0;
    // The presenter and the test hook feed one counter, so reaching either one counts as
    // presenting. Both are emptied after the run, because the lambdas capture locals.
    setPresenter([&](QWidget *, const Document &) { ++presented; });
    setTestHook([&](const QString &) { ++presented; });
    QVERIFY(!run(nullptr, "r7.rpt"));
    setPresenter({});
    setTestHook({});

    QCOMPARE(presented, 0);
    // This is the list of messages the message service recorded, and a bad file must give exactly
    // one.
    const QList<msg::Shown> shown = msg::script::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, ErrorTitle);
    const QStringList lines = shown[0].text.split(u'\n');
    QCOMPARE(lines[0], message);
    if (present) // the reason on a second line
        QVERIFY(lines.size() == 2 && !lines[1].trimmed().isEmpty());
    db::Connection conn(db::conn::dataSlash());
    const auto rows = conn.rows("t9");
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].text("agrin"), QStringLiteral("1234"));
}

// A FIFO or a folder in a report file's place: nothing waits on it, nothing is presented, and
// one message names the file and says why.
void TestReport::reportFileNoRegularFile()
{
    QFETCH(QString, what);
    testsupport::TestProgramFolder folder;
    QVERIFY(QFile::remove(folder.file("r7.rpt")));
    const auto fifo = standIn(folder.file("r7.rpt"), what);
    QVERIFY(fifo || what == QLatin1String("folder"));
    bool presented = false;
    setPresenter([&](QWidget *, const Document &) { presented = true; });
    QVERIFY(!run(nullptr, "r7.rpt"));
    setPresenter({});
    if (fifo)
        QVERIFY(fifo->neverNeeded());
    QVERIFY(!presented);
    QCOMPARE(msg::script::shown().size(), 1);
    // The first line is the unusable-file text. The second line is the reader's reason, which ends
    // in the same text that openForReading gives for a non-regular file.
    QCOMPARE(msg::script::last().text,
             QStringLiteral("فايل گزارش r7.rpt قابل استفاده نيست\nفايل خوانده نشد: فايل معمولي نيست"));
    QCOMPARE(msg::script::last().title, ErrorTitle);
}

void TestReport::unreadableDatabase()
{
    testsupport::TestProgramFolder folder;
    // With the database file gone, run() fails before any layout and shows a single database
    // error, of which only the fixed start is compared.
    QVERIFY(QFile::remove(folder.file("data.mdb")));
    bool presented = false;
    setPresenter([&](QWidget *, const Document &) { presented = true; });
    QVERIFY(!run(nullptr, "r7.rpt"));
    setPresenter({});
    QVERIFY(!presented);
    QCOMPARE(msg::script::shown().size(), 1);
    QVERIFY(msg::script::last().text.startsWith(QStringLiteral("خطا در دسترسي به بانك اطلاعات")));
    QCOMPARE(msg::script::last().title, ErrorTitle);
}

// Rows keep table order even where statn falls; the header and company come from the first row.
void TestReport::rowOrderAndHeader()
{
    // statn counts down 3, 2, 1 in table order, so output sorted on it would read the other way.
    const ReportFile file = parse(listFile({column("statn", "number"), column("statd", "date")}));
    std::vector<db::Row> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(row(i + 1, {{"agrin", QString::number(5000 + i)}, {"statn", qint64(3 - i)},
                                   {"statd", QStringLiteral("1403/01/0%1").arg(i + 1)},
                                   {"copn", QStringLiteral("شركت %1").arg(i)}}));
    // layout needs no database: it takes the file name, the parsed file, the rows and the context,
    // and returns the pages.
    const Document doc = layout("r7.rpt", file, rows, TestContext);
    QCOMPARE(doc.pages.size(), size_t(1));
    const QStringList texts = pageTexts(doc.pages[0]);
    // The first page text is the first row's company. The second is the title with its blanks
    // trimmed.
    QCOMPARE(texts.value(0), QStringLiteral("شركت 0"));
    QCOMPARE(texts.value(1), QStringLiteral("گزارش آزمايشي"));
    // The header field agrin shows the first row's value, 5000, and never a later row's.
    QVERIFY(texts.contains("5000"));
    QVERIFY(!texts.contains("5001"));
    const QRectF statn = headingCell(doc.pages[0], "statn");
    // The heading comes first, then the values in the order the rows were given.
    QCOMPARE(textsInColumn(doc.pages[0], statn), (QStringList{"statn", "3", "2", "1"}));
}

void TestReport::emptyTable()
{
    const ReportFile file = parse(listFile({column("statd", "date"), column("statm", "rial", 1, true)}));
    // With no rows, layout still gives one page.
    const Document doc = layout("r7.rpt", file, {}, TestContext);
    QCOMPARE(doc.pages.size(), size_t(1));
    const QStringList texts = pageTexts(doc.pages[0]);
    QCOMPARE(texts.value(0), TestContext.companyName);
    QVERIFY(texts.contains("رديفي نيست"));
    QVERIFY(texts.contains("statm")); // headings stand
    QVERIFY(texts.contains("صفحه 1 از 1"));
    QVERIFY(!texts.contains("0")); // no totals over nothing
    // The header field shows its caption and no value.
    QVERIFY(texts.contains("شماره قرارداد"));
}

void TestReport::pagesRepeatHeadings_data()
{
    // A page count of 0 means the count is not fixed, and only the rows are checked.
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("pages");
    QTest::newRow("one row") << 1 << 1;
    QTest::newRow("60 rows") << 60 << 2;
    QTest::newRow("5000 rows") << 5000 << 0; // 0: whatever it takes, checked by the rows
}

// Every page repeats company, title, header and headings and numbers itself; each row stands
// whole on one page and none is lost.
void TestReport::pagesRepeatHeadings()
{
    QFETCH(int, rowCount);
    QFETCH(int, pages);
    const ReportFile file = parse(listFile({column("statn", "number"), column("statm", "rial", 1, true)}));
    std::vector<db::Row> rows;
    for (int i = 0; i < rowCount; ++i)
        rows.push_back(row(i + 1, {{"agrin", QStringLiteral("1234")}, {"statn", qint64(i + 1)},
                                   {"statm", qint64(1000)}, {"copn", QStringLiteral("شركت")}}));
    const Document doc = layout("r7.rpt", file, rows, TestContext);
    // Each page must repeat company, title, header value, page number and date.
    if (pages)
        QCOMPARE(int(doc.pages.size()), pages);
    const int m = int(doc.pages.size());
    int seen = 0;
    for (int n = 0; n < m; ++n) {
        const Page &page = doc.pages[n];
        const QStringList texts = pageTexts(page);
        QCOMPARE(texts.value(0), QStringLiteral("شركت"));
        QCOMPARE(texts.value(1), QStringLiteral("گزارش آزمايشي"));
        QVERIFY(texts.contains("1234"));
        // The page number reads n+1 of m, where m is known only once layout is done.
        QVERIFY(texts.contains(QStringLiteral("صفحه %1 از %2").arg(n + 1).arg(m)));
        QVERIFY(texts.contains("1403/05/12"));
        const QRectF statn = headingCell(page, "statn");
        QVERIFY(!statn.isEmpty());
        // Across all pages, statn must read 1, 2, 3 and so on without a break. The heading and the
        // total caption are skipped.
        for (const QString &t : textsInColumn(page, statn))
            if (t != "statn" && t != QStringLiteral("جمع"))
                QCOMPARE(t.toInt(), ++seen); // in order, none twice, none lost
        // No text may reach below the bottom of the paper.
        for (const PlacedText &t : page.texts)
            QVERIFY(t.rect.bottom() <= doc.paper.height());
    }
    QCOMPARE(seen, rowCount);
    // The total comes at the end of the last page: 1000 times the row count as rial, so 60 rows
    // give 60,000.
    QVERIFY(pageTexts(doc.pages.back()).contains(formatValue(Format::Rial, qint64(1000) * rowCount)));
}

// A 200-character description of Persian, digits and Latin wraps inside its cell, loses no
// word, and makes its row taller; rows stay whole across pages.
void TestReport::wrapsLongTexts()
{
    const ReportFile file = parse(listFile({column("statn", "number"), column("statdis", "text", 2)}));
    QString statdis;
    while (statdis.size() < 190)
        statdis += QStringLiteral("پرداخت 12345 بابت ABC-x ");
    statdis = statdis.left(200).trimmed();
    std::vector<db::Row> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back(row(i + 1, {{"statn", qint64(i + 1)}, {"statdis", statdis}}));
    const Document doc = layout("r7.rpt", file, rows, TestContext);
    QVERIFY(doc.pages.size() >= 2);
    const QRectF cellArea = headingCell(doc.pages[0], "statdis");
    QStringList lines = textsInColumn(doc.pages[0], cellArea);
    lines.removeFirst(); // the heading
    QVERIFY(lines.size() > 1);
    // Blanks are dropped before comparing, because a wrapped line may lose the blank where it was
    // broken.
    const auto letters = [](const QString &s) { return QString(s).remove(u' '); };
    // The first row's lines give back the description, letter for letter.
    QString firstRow;
    // Lines are joined from the top until they hold as many letters as one description, and the
    // result must match it exactly.
    for (int taken = 0; firstRow.size() < letters(statdis).size() && taken < lines.size(); ++taken)
        firstRow += letters(lines[taken]);
    QCOMPARE(firstRow, letters(statdis));
    // No row's lines on two pages: every page's lines make whole descriptions, every line fits.
    int total = 0;
    for (const Page &page : doc.pages) {
        // The column rect from page 0 is reused on every page, since each page places its columns
        // alike.
        QStringList pageLines = textsInColumn(page, cellArea);
        pageLines.removeFirst();
        // Each page's letters must be a whole multiple of one description's letters, so no row is
        // split. Summed over the pages, the multiples give back all 40 rows.
        QCOMPARE(letters(pageLines.join(QString())).size() % letters(statdis).size(), 0);
        total += letters(pageLines.join(QString())).size() / letters(statdis).size();
    }
    QCOMPARE(total, 40);
}

void TestReport::exactTotals_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QList<db::Value>>("values");
    QTest::addColumn<QString>("total");
    QTest::newRow("15-digit and negative rials")
        << "rial" << QList<db::Value>{qint64(999999999999999), qint64(-2500000), qint64(1)} << "999,999,997,500,000";
    QTest::newRow("negative total")
        << "rial" << QList<db::Value>{qint64(-999999999999999), qint64(-1)} << "(1,000,000,000,000,000)";
    QTest::newRow("decimals exact, no binary fractions")
        << "currency" << QList<db::Value>{db::Decimal::fromUnits(1000), db::Decimal::fromUnits(2000), db::Value()} << "0.30";
    QTest::newRow("payouts as sums paid")
        << "rial-abs" << QList<db::Value>{qint64(-2500000), qint64(-500000)} << "3,000,000";
    QTest::newRow("rials of a decimal column")
        << "rial" << QList<db::Value>{db::Decimal::fromInt(99999999999999), db::Decimal::fromInt(99999999999999)} << "199,999,999,999,998";
}

void TestReport::exactTotals()
{
    QFETCH(QString, format);
    QFETCH(QList<db::Value>, values);
    QFETCH(QString, total);
    // The format comes from the row, and the totalled column is twice the default width.
    const ReportFile file = parse(listFile({column("statn", "number"), column("statm", qPrintable(format), 2, true)}));
    std::vector<db::Row> rows;
    for (int i = 0; i < values.size(); ++i)
        rows.push_back(row(i + 1, {{"statn", qint64(i + 1)}, {"statm", values[i]}}));
    const Document doc = layout("r7.rpt", file, rows, TestContext);
    const QStringList texts = pageTexts(doc.pages.back());
    // The total's value is the text that comes right after the total caption in the last page's
    // text order.
    const qsizetype at = texts.indexOf(QStringLiteral("جمع"));
    QVERIFY(at >= 0);
    QCOMPARE(texts.value(at + 1), total);
}

void TestReport::figuresStayOnOneLine_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("fits"); // in the file's own size
    QTest::newRow("7 digits") << qint64(1500000) << "1,500,000" << true;
    QTest::newRow("15 digits") << qint64(999999999999999) << "999,999,999,999,999" << false;
    // 5e18 still fits in qint64, whose largest value is about 9.22e18.
    QTest::newRow("19 digits") << qint64(5000000000000000000) << "5,000,000,000,000,000,000" << false;
    QTest::newRow("19 digits negative") << qint64(-5000000000000000000) << "(5,000,000,000,000,000,000)" << false;
}

// A figure in a narrow column, in its total and in a header field beside a long caption is laid
// out whole on one line, in the file's size where it fits and smaller where it does not, never
// wider than its place.
void TestReport::figuresStayOnOneLine()
{
    QFETCH(qint64, value);
    QFETCH(QString, shown);
    QFETCH(bool, fits);
    QJsonObject o = listFile({column("statdis", "text", 6), column("statn", "number"), column("statm", "rial", 1, true)});
    o["header"] = QJsonArray{QJsonObject{{"column", "statm"}, {"format", "rial"},
                                         {"caption", "مبلغ قرارداد و الحاقيه ها"}}};
    const ReportFile file = parse(o);
    const Document doc = layout("r7.rpt", file, {row(1, {{"statdis", QStringLiteral("شرح")}, {"statn", qint64(1)}, {"statm", value}})},
                                TestContext);
    QCOMPARE(doc.pages.size(), size_t(1));
    // Measured as the engine measures for the printer and the PDF: ten dots a point, no hinting.
    QImage device(1, 1, QImage::Format_Mono);
    // 720 dots an inch is ten dots a point, at 72 points an inch. With hinting off, widths do not
    // snap to whole pixels.
    device.setDotsPerMeterX(qRound(720 / 0.0254));
    device.setDotsPerMeterY(qRound(720 / 0.0254));
    int seen = 0;
    for (const PlacedText &t : doc.pages[0].texts) {
        // Only texts holding a comma, or equal to shown, are checked; the date, the page number
        // and statn 1 hold none.
        if (!t.text.contains(u',') && t.text != shown)
            continue;
        QCOMPARE(t.text, shown);
        ++seen;
        QVERIFY(t.leftToRight);
        // A figure keeps the file's 9 points only where it fits, and is set smaller where it does
        // not.
        QCOMPARE(t.size == file.fontSize, fits);
        QFont font(doc.fontFamily);
        font.setPointSizeF(t.size);
        font.setBold(t.bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        // Dividing the advance in device dots by ten gives points, the unit of t.rect.
        const double width = QFontMetricsF(font, &device).horizontalAdvance(t.text) / 10;
        QVERIFY2(width <= t.rect.width(), qPrintable(QStringLiteral("%1 wide in %2").arg(width).arg(t.rect.width())));
    }
    QCOMPARE(seen, 3); // the header field, the row and the total
}

// Right to left: the first column at the right edge, numbers and dates left to right.
void TestReport::firstColumnAtTheRight()
{
    const ReportFile file = parse(listFile({column("statd", "date"), column("statdis", "text"), column("statm", "rial")}));
    const Document doc = layout("r7.rpt", file, {row(1, {{"statd", QStringLiteral("1403/01/01")}, {"statdis", QStringLiteral("شرح")}, {"statm", qint64(-5)}})}, TestContext);
    const Page &page = doc.pages[0];
    const QRectF d = headingCell(page, "statd"), s = headingCell(page, "statdis"), m = headingCell(page, "statm");
    QVERIFY(d.left() > s.left() && s.left() > m.left());
    // The first column's right edge is 15 mm inside the paper: 15 × 72 / 25.4 ≈ 42.52 points.
    QCOMPARE(d.right(), doc.paper.width() - 15 * 72 / 25.4);
    for (const PlacedText &t : page.texts) {
        // "(5)" is -5 under rial. Figures and dates run left to right, while Persian text does
        // not.
        if (t.text == "1403/01/01" || t.text == "(5)")
            QVERIFY(t.leftToRight);
        if (t.text == QStringLiteral("شرح"))
            QVERIFY(!t.leftToRight);
    }
}

// A voucher: captions beside their values, signatures; no row gives blank fields and the
// empty-table text; several rows give a page each.
void TestReport::voucherPages()
{
    QJsonObject o = listFile({column("statd", "date"), column("trust", "rial-abs"), column("statdis", "text")});
    // The same columns are laid out as a voucher with no header fields and two signature captions.
    o["layout"] = "voucher";
    o["header"] = QJsonArray();
    o["signatures"] = QJsonArray{"تنظيم كننده", "تاييد كننده"};
    const ReportFile file = parse(o);

    const Document empty = layout("r4.rpt", file, {}, TestContext);
    QCOMPARE(empty.pages.size(), size_t(1));
    QStringList texts = pageTexts(empty.pages[0]);
    QVERIFY(texts.contains("trust") && texts.contains("رديفي نيست") && texts.contains("تاييد كننده"));
    // With no rows there is no value, so no "0" appears either.
    QVERIFY(!texts.contains("0"));

    const Document two = layout("r4.rpt", file,
                                {row(1, {{"statd", QStringLiteral("1403/02/01")}, {"trust", qint64(-2500000)}}),
                                 row(2, {{"statd", QStringLiteral("1403/02/02")}, {"trust", qint64(-700)}})},
                                TestContext);
    QCOMPARE(two.pages.size(), size_t(2));
    texts = pageTexts(two.pages[0]);
    // Each row gets a page of its own: the second row's 700 is not on the first page, and
    // -2,500,000 shows as 2,500,000.
    QVERIFY(texts.contains("2,500,000") && texts.contains("1403/02/01") && !texts.contains("700"));
    QVERIFY(!texts.contains("رديفي نيست"));
    QVERIFY(pageTexts(two.pages[1]).contains("صفحه 2 از 2"));
    // The caption stands right of its value on the same line.
    QRectF caption, value;
    for (const PlacedText &t : two.pages[0].texts) {
        if (t.text == "trust")
            caption = t.rect;
        if (t.text == "2,500,000")
            value = t.rect;
    }
    // Right to left, the caption's left edge lies right of the value's right edge, and their
    // centres are less than a point apart.
    QVERIFY(caption.left() > value.right());
    QVERIFY(std::abs(caption.center().y() - value.center().y()) < 1);
}

// The engine reads its table in table order, never sorted: a row rewritten in place keeps it.
void TestReport::readsTableOrderFromTheDatabase()
{
    testsupport::TestProgramFolder folder;
    {
        db::Connection conn(db::conn::dataSlash());
        // Rows are added with statn 5, 9, 1, and then the first one is rewritten in place to 7.
        // The output must read 7, 9, 1, not sorted.
        for (const qint64 n : {5, 9, 1})
            conn.add("t9", {{"agrin", QStringLiteral("1234")}, {"statn", n}, {"statm", QStringLiteral("1")}});
        const auto first = conn.rows("t9").front();
        conn.rewrite("t9", first.rowid(), {{"statn", qint64(7)}});
    }
    std::optional<Document> got;
    setPresenter([&](QWidget *, const Document &doc) { got = doc; });
    QVERIFY(run(nullptr, "r7.rpt"));
    setPresenter({});
    QVERIFY(got);
    const Page &page = got->pages[0];
    // run() reads the folder's own r7.rpt, so the column is found by that file's caption rather
    // than by a fixture's.
    QStringList statn = textsInColumn(page, headingCell(page, QStringLiteral("شماره")));
    QCOMPARE(statn, (QStringList{QStringLiteral("شماره"), "7", "9", "1"}));
}

// run() hands the laid-out report to the test hook and the presenter; the PDF it writes holds
// the report's pages.
void TestReport::runPresentsThroughTheSeams()
{
    testsupport::TestProgramFolder folder;
    // The clock is fixed so the printed Shamsi date is known. useSystem restores it after the run.
    platform::clock::setNow(QDateTime(QDate(2024, 8, 2), QTime(10, 0)));
    // The company line comes from the session title.
    session::values().setTitle(QStringLiteral("شركت نمونه"));
    QStringList hooked;
    std::optional<Document> got;
    setTestHook([&](const QString &name) { hooked << name; });
    setPresenter([&](QWidget *, const Document &doc) { got = doc; });
    QVERIFY(run(nullptr, "r8.rpt"));
    setPresenter({});
    setTestHook({});
    platform::clock::useSystem();
    QCOMPARE(hooked, QStringList{"r8.rpt"});
    QVERIFY(got);
    QVERIFY(msg::script::shown().isEmpty());
    // t12 is empty: one page, the company from the session title, today's Shamsi date.
    QCOMPARE(got->pages.size(), size_t(1));
    const QStringList texts = pageTexts(got->pages[0]);
    QCOMPARE(texts.value(0), QStringLiteral("شركت نمونه"));
    QVERIFY(texts.contains("1403/05/12"));
    const QString pdf = folder.file("out.pdf");
    // The file is filled with a mebibyte of 'x' first, so a PDF written over only its start would
    // leave x's behind and fail the %%EOF check.
    QVERIFY(testsupport::writeBytes(pdf, QByteArray(1 << 20, 'x'))); // a longer file is replaced whole
    QVERIFY(writePdf(*got, pdf));
    const QByteArray written = testsupport::readBytes(pdf);
    QVERIFY(written.startsWith("%PDF"));
    QVERIFY(written.trimmed().endsWith("%%EOF"));
    // A missing folder makes writePdf return false.
    QVERIFY(!writePdf(*got, folder.file("no/such/folder/out.pdf")));
}

void TestReport::previewSavesPdf()
{
    testsupport::TestProgramFolder folder;
    const ReportFile file = parse(listFile({column("statd", "date"), column("statm", "rial", 1, true)}));
    const Document doc = layout("r7.rpt", file, {}, TestContext);
    PreviewDialog dialog(doc);
    // The window title is the file's title untrimmed, blanks and all.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("  گزارش آزمايشي "));
    QCOMPARE(dialog.layoutDirection(), Qt::RightToLeft);
    QVERIFY(dialog.isModal());
    // A portrait page on a small screen: the window still fits, its title bar included.
    const QSize room = dialog.screen()->availableGeometry().size();
    QVERIFY2(dialog.height() < room.height() && dialog.width() <= room.width(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4").arg(dialog.width()).arg(dialog.height())
                            .arg(room.width()).arg(room.height())));
    // updatePreview renders the pages so that pageCount is known.
    dialog.preview()->updatePreview();
    QCOMPARE(dialog.preview()->pageCount(), 1);

    // The dialog script answers the file chooser in order: first a name with no extension, then an
    // empty name, which acts as Cancel.
    platform::dialogs::script::begin();
    platform::dialogs::script::nextFile(folder.file("saved")); // ".pdf" is added
    dialog.pdfButton()->click();
    platform::dialogs::script::nextFile(QString()); // Cancel writes nothing
    dialog.pdfButton()->click();
    platform::dialogs::script::end();
    QVERIFY(QFile::exists(folder.file("saved.pdf")));
    // Exactly one PDF exists, because the cancelled second click wrote nothing.
    QCOMPARE(QDir(folder.path()).entryList({"*.pdf"}).size(), 1);
    QVERIFY(msg::script::shown().isEmpty());
    dialog.show();
    dialog.closeButton()->click();
    // Closing through the dialog's close button rejects it.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// A FIFO or a folder where the PDF is to be saved: nothing waits for a reader, what stands
// there is left as it was, and the message names the file.
void TestReport::pdfTargetNoRegularFile()
{
    QFETCH(QString, what);
    testsupport::TestProgramFolder folder;
    const Document doc = layout("r7.rpt", parse(listFile({column("statm", "rial", 1, true)})), {}, TestContext);
    PreviewDialog dialog(doc);
    const QString path = folder.file("saved.pdf");
    const auto fifo = standIn(path, what);
    QVERIFY(fifo || what == QLatin1String("folder"));
    platform::dialogs::script::begin();
    // The chooser hands back the very path where the FIFO or folder stands.
    platform::dialogs::script::nextFile(path);
    dialog.pdfButton()->click();
    platform::dialogs::script::end();
    if (fifo)
        QVERIFY(fifo->neverNeeded());
    QCOMPARE(msg::script::shown().size(), 1);
    // The message is the fixed first line, followed by the path on the second.
    QCOMPARE(msg::script::last().text, QStringLiteral("فايل PDF ساخته نشد\n") + path);
    QCOMPARE(msg::script::last().title, ErrorTitle);
    QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
}

void TestReport::previewDrawsAsThePdf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("leftToRight");
    // Mixed-direction texts where bidi ordering can turn brackets or move numbers, each with the
    // direction its cell would have.
    QTest::newRow("description with a bracketed Latin word") << QStringLiteral("شرح (ABC) پرداخت") << false;
    QTest::newRow("description with a bracketed amount") << QStringLiteral("كسر (2,500,000) ريال") << false;
    QTest::newRow("page number") << QStringLiteral("صفحه 1 از 2") << false;
    QTest::newRow("bracketed amount") << QStringLiteral("(2,500,000)") << true;
    QTest::newRow("date") << QStringLiteral("1403/05/12") << true;
    QTest::newRow("Persian words") << QStringLiteral("صورت وضعيت‌هاي ثبت شده") << false;
    QTest::newRow("Persian words and a colon") << QStringLiteral("تاريخ چاپ:") << false;
    QTest::newRow("Persian words and a blank at the end") << QStringLiteral("شرح سند ") << false;
    QTest::newRow("Arabic comma and a glued number") << QStringLiteral("هزينه كار، مرحله2 (45/12)") << false;
    QTest::newRow("Latin with Persian in a left-to-right cell") << QStringLiteral("A-12 (ريال)") << true;
}

// The preview shows a page as the PDF and the printer draw it: the same letters in the same
// order and places, whatever the text's direction.
void TestReport::previewDrawsAsThePdf()
{
    QFETCH(QString, text);
    QFETCH(bool, leftToRight);
    Document doc;
    doc.fileName = QStringLiteral("r1.rpt");
    doc.fontFamily = QStringLiteral("Noto Naskh Arabic");
    doc.paper = QSizeF(595.276, 841.89);
    doc.pages.emplace_back();
    // One 24-point text, not bold, in a 515 by 40 point rect on an A4 page in points, aligned
    // right and centred vertically.
    doc.pages[0].texts.push_back({QRectF(40, 300, 515, 40), text, 24, false, leftToRight, Qt::AlignRight | Qt::AlignVCenter});

    // Painted straight onto an image, as onto the PDF.
    const double dpi = 144;
    // 144 dpi is twice 72, so 595.276 × 841.89 points round to a 1191 × 1684 image.
    QImage direct((doc.paper * dpi / 72).toSize(), QImage::Format_RGB32);
    direct.fill(Qt::white);
    direct.setDotsPerMeterX(qRound(dpi / 0.0254));
    direct.setDotsPerMeterY(qRound(dpi / 0.0254));
    {
        QPainter painter(&direct);
        paintPage(painter, doc, 0, dpi);
    }

    // The program runs right to left.
    qApp->setLayoutDirection(Qt::RightToLeft);
    // The guard puts the direction back even when a check returns early, so later tests run left
    // to right.
    const auto leftToRightAgain = qScopeGuard([] { qApp->setLayoutDirection(Qt::LeftToRight); });
    PreviewDialog dialog(doc);
    dialog.resize(1600, 1200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.preview()->updatePreview();
    // fitToWidth scales the page to the view, and processEvents lets the view paint before grab.
    dialog.preview()->fitToWidth();
    QCoreApplication::processEvents();
    auto *view = dialog.preview()->findChild<QGraphicsView *>();
    QVERIFY(view);
    // Both images are cropped to their ink and the direct one is scaled to the shown size, so only
    // differences in the letters' shapes and places remain.
    const QImage shown = ink(view->viewport()->grab().toImage());
    QVERIFY(shown.width() > 100);
    // Scaling and smoothing leave a few pixels apart; a turned bracket or a lost space, many.
    const double d = difference(shown, ink(direct, shown.size()));
    QVERIFY2(d < 0.08, qPrintable(QStringLiteral("%1 of the pixels differ").arg(d)));
}

void TestReport::printsTheChosenPages_data()
{
    QTest::addColumn<bool>("range");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("printed");
    const QStringList all{"page 1", "page 2", "page 3", "page 4", "page 5"};
    // AllPages prints everything, and a PageRange of 0 to 0 chooses nothing, so it also prints
    // everything.
    QTest::newRow("every page") << false << 0 << 0 << all;
    QTest::newRow("range left empty") << true << 0 << 0 << all;
    QTest::newRow("two pages inside") << true << 2 << 3 << QStringList{"page 2", "page 3"};
    // A range running past the end stops at page 5, and a range starting after the end still
    // prints the last page.
    QTest::newRow("range past the end") << true << 4 << 9 << QStringList{"page 4", "page 5"};
    QTest::newRow("range after the end") << true << 7 << 9 << QStringList{"page 5"};
}

// What the print dialog's page range chose is what reaches the printer, no more.
void TestReport::printsTheChosenPages()
{
    QFETCH(bool, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, printed);
    testsupport::TestProgramFolder folder;
    Document doc;
    doc.fontFamily = QStringLiteral("Noto Naskh Arabic");
    doc.paper = QSizeF(595.276, 841.89);
    for (int i = 1; i <= 5; ++i) {
        doc.pages.emplace_back();
        doc.pages.back().texts.push_back({QRectF(40, 40, 200, 20), QStringLiteral("page %1").arg(i), 12, false, true, Qt::AlignLeft | Qt::AlignVCenter});
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.file("printed.pdf"));
    // preparePrinter sets the printer up for the document before the test sets the range.
    // chosenPages then turns the range into first and last pages for paintAll.
    preparePrinter(printer, doc);
    printer.setPrintRange(range ? QPrinter::PageRange : QPrinter::AllPages);
    printer.setFromTo(from, to);
    const auto [first, last] = chosenPages(printer, int(doc.pages.size()));
    QPainter painter;
    QVERIFY(painter.begin(&printer));
    paintAll(painter, printer, doc, printer.resolution(), first, last);
    QVERIFY(painter.end());

    QProcess text;
    // pdftotext from poppler-utils reads the PDF back, and "-" sends its text to standard output
    // with pages separated by form feeds.
    text.start("pdftotext", {folder.file("printed.pdf"), "-"});
    QVERIFY2(text.waitForFinished(60000) && text.exitCode() == 0, "pdftotext (poppler-utils) did not read the PDF");
    QStringList found;
    // Blank pages are dropped, and each page's trimmed text must equal the expected "page N".
    for (const QString &page : QString::fromUtf8(text.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts))
        if (!page.trimmed().isEmpty())
            found << page.trimmed();
    QCOMPARE(found, printed);
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
