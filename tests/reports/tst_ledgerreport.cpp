// The ledger reports' table work without a window: what a run copies into t9 in each mode,
// the running total, which rows each report takes, the period rule, the contract list's
// bounds, and the amounts t9 cannot hold.
#include "common/Shamsi.h"
#include "reports/LedgerReport.h"
#include "reports/ReportRows.h"
#include "support/ContractRows.h"
#include "support/DbError.h"
#include "support/TestProgramFolder.h"

#include <QtTest>

using namespace ledgerreport;
using reportrows::column;
using reportrows::ledger;

namespace {

// The contract every run is given. Its companyn keeps a leading blank, and each t9 row must carry
// all four fields exactly as written here, with the amount as the text "250000000".
const Contract Shown{"1234", " Alpha Co", "1403/02/01", qint64(250000000)};
// The stamp a run writes into the datec and copn columns of every t9 row.
const Stamp Stamped{"1403/05/20", "شركت"};

// All rows of one table, read in table order through a fresh connection to the data database, so a
// test can check several columns of each row.
std::vector<db::Row> table(const QString &name)
{
    db::Connection c(db::conn::dataSlash());
    return c.rows(name);
}

// A fresh connection to the same data database, handed to the fill functions under test.
db::Connection data() { return db::Connection(db::conn::dataSlash()); }

} // namespace

// Each test slot first creates a testsupport::TestProgramFolder and keeps it alive while it writes
// ledger rows and reads t9 or t12 back.
class TestLedgerReport : public QObject {
    Q_OBJECT
private slots:
    void copy_data();
    void copy();
    void runningTotal_data();
    void runningTotal();
    void contractRowsOnly_data();
    void contractRowsOnly();
    void lookup();
    void period_data();
    void period();
    void numberBoxes_data();
    void numberBoxes();
    void contractList_data();
    void contractList();
    void contractListColumns();
    void tooLarge_data();
    void tooLarge();
    void aLaterRunReplacesTheRows();
};

// Three ledger rows are written per mode, in order a statement, a payment and an adjustment;
// statm, other and statt list what each t9 row must hold.
void TestLedgerReport::copy_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("statm"); // t9.statm per row: statement, payment, adjustment
    QTest::addColumn<QStringList>("other");
    QTest::addColumn<QStringList>("statt");
    // In rial mode statm and other are the ledger's own and the payment reads 0, so statt runs
    // 1000, then 1000 + 0 = 1000, then 1000 - 400 = 600.
    QTest::newRow("rial") << int(Mode::Rial) << QStringList{"1000", "0", "-400"} << QStringList{"50", "0", "-20"}
                          << QStringList{"1000", "1000", "600"};
    // In currency mode statm takes statmcur ("12.50" reads back as "12.5") and other takes the
    // rial statm, so statt runs 12.5, then 12.5, then 12.5 - 4.25 = 8.25.
    QTest::newRow("currency") << int(Mode::Currency) << QStringList{"12.5", "0", "-4.25"}
                              << QStringList{"1000", "0", "-400"} << QStringList{"12.5", "12.5", "8.25"};
}

void TestLedgerReport::copy()
{
    QFETCH(int, mode);
    QFETCH(QStringList, statm);
    QFETCH(QStringList, other);
    QFETCH(QStringList, statt);
    testsupport::TestProgramFolder folder;
    // Both kinds of quote plus Persian text in statdis check that the description is copied into
    // t9 character for character.
    const qint64 statement = ledger("1234", "1402/03/01", "صورت وضعيت \"1\" 'الف' abc", {
        {"statn", "1"}, {"statm", "1000"}, {"statmcur", "12.50"}, {"other", "50"}, {"vat", "90"}, {"tax", "30"},
        {"insur", "50"}, {"trust", "100"}, {"ppay", "-200"}, {"apay", "-100"}, {"apayb", "500"}, {"mapay", "400"}});
    // A payment with no statn or statm. Its t9 row still shows statm 0 and leaves the running
    // total unchanged.
    const qint64 payment = ledger("1234", "1402/03/05", "پيش پرداخت", {{"ppay", "300"}, {"mapay", "300"}});
    const qint64 adjustment = ledger("1234", "1402/04/01", "تعديل", {
        {"statn", "2"}, {"statm", "-400"}, {"statmcur", "-4.25"}, {"other", "-20"}, {"vat", "-36"}, {"apay", "300"}});
    auto c = data();
    // The flow report takes every row of the contract, payments included.
    fillFlow(c, Shown, Mode(mode), Stamped);

    const auto rows = table("t9");
    // One t9 row per ledger row, in ledger order, since the ids are compared by position.
    QCOMPARE(rows.size(), size_t(3));
    const QList<qint64> ids{statement, payment, adjustment};
    for (size_t i = 0; i < rows.size(); ++i) {
        const db::Row &r = rows[i];
        QCOMPARE(r.text("agrin"), Shown.agrin);
        QCOMPARE(r.text("companyn"), Shown.companyn);
        QCOMPARE(r.text("agried"), Shown.agried);
        QCOMPARE(r.text("agriamo"), QString("250000000"));
        // Each t9 row carries the id of the ledger row it came from, as returned by ledger().
        QCOMPARE(*r.integer("id"), ids[int(i)]);
        QCOMPARE(r.text("statm"), statm[int(i)]);
        QCOMPARE(r.text("other"), other[int(i)]);
        QCOMPARE(r.text("statt"), statt[int(i)]);
        QCOMPARE(r.text("datec"), Stamped.datec);
        QCOMPARE(r.text("copn"), Stamped.copn);
        // Only the report by date fills the period columns; the flow report leaves them null.
        QVERIFY(r.isNull("startr") && r.isNull("endr"));
    }
    // The rial amounts are the ledger's in both modes.
    QCOMPARE(rows[0].text("statdis"), QString("صورت وضعيت \"1\" 'الف' abc"));
    // Besides the rial amounts, statn and statd are also copied unchanged.
    const QList<std::pair<const char *, const char *>> statement0{
        {"vat", "90"}, {"tax", "30"}, {"insur", "50"}, {"trust", "100"}, {"ppay", "-200"},
        {"apay", "-100"}, {"apayb", "500"}, {"mapay", "400"}, {"statn", "1"}, {"statd", "1402/03/01"}};
    for (const auto &[name, value] : statement0)
        QCOMPARE(rows[0].text(name), QString(value));
    // The payment's own columns come through as well, and so does the adjustment's apay below.
    QCOMPARE(rows[1].text("ppay"), QString("300"));
    QCOMPARE(rows[1].text("statd"), QString("1402/03/05"));
    QCOMPARE(rows[2].text("apay"), QString("300"));
}

// statt is the running total t9 must hold, with one entry per row taken.
void TestLedgerReport::runningTotal_data()
{
    QTest::addColumn<bool>("statementsOnly");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("statt");
    // Ledger: 300, 200, a payment, -100, a statement of 0.
    QTest::newRow("statements") << true << int(Mode::Rial) << QStringList{"300", "500", "400"};
    // The flow report keeps all five rows, and a row without statm adds 0, giving 300, 500, 500,
    // 400, 400.
    QTest::newRow("flow, rial") << false << int(Mode::Rial) << QStringList{"300", "500", "500", "400", "400"};
    // In currency mode the total runs on statmcur and keeps four decimals: 3.75 - 0.0001 = 3.7499.
    QTest::newRow("flow, currency") << false << int(Mode::Currency)
                                    << QStringList{"1.25", "3.75", "3.75", "3.7499", "3.7499"};
}

void TestLedgerReport::runningTotal()
{
    QFETCH(bool, statementsOnly);
    QFETCH(int, mode);
    QFETCH(QStringList, statt);
    testsupport::TestProgramFolder folder;
    ledger("1234", "1402/01/01", "a", {{"statn", "1"}, {"statm", "300"}, {"statmcur", "1.25"}});
    ledger("1234", "1402/01/02", "b", {{"statn", "2"}, {"statm", "200"}, {"statmcur", "2.5"}});
    ledger("1234", "1402/01/03", "c", {{"apay", "700"}});
    // A currency amount at the fourth decimal, showing that the total is not rounded to fewer
    // places.
    ledger("1234", "1402/01/04", "d", {{"statn", "3"}, {"statm", "-100"}, {"statmcur", "-0.0001"}});
    // A statement numbered 4 that has no amount.
    ledger("1234", "1402/01/05", "e", {{"statn", "4"}});
    auto c = data();
    if (statementsOnly)
        fillStatements(c, Shown, Stamped);
    else
        fillFlow(c, Shown, Mode(mode), Stamped);
    QCOMPARE(column("t9", "statt"), statt);
}

void TestLedgerReport::contractRowsOnly_data()
{
    QTest::addColumn<int>("report"); // 0 flow, 1 statements, 2 period
    QTest::newRow("financial flow") << 0;
    QTest::newRow("registered statements") << 1;
    QTest::newRow("by date") << 2;
}

// Near-miss contract numbers must not be taken, because rows match the contract number exactly as
// text: a longer number, a leading zero, a trailing blank and a shorter number.
void TestLedgerReport::contractRowsOnly()
{
    QFETCH(int, report);
    testsupport::TestProgramFolder folder;
    for (const QString &other : {QString("12345"), QString("01234"), QString("1234 "), QString("123")})
        ledger(other, "1402/01/10", other, {{"statn", "1"}, {"statm", "10"}});
    ledger("1234", "1402/01/10", "mine", {{"statn", "1"}, {"statm", "10"}});
    auto c = data();
    if (report == 0)
        fillFlow(c, Shown, Mode::Rial, Stamped);
    else if (report == 1)
        fillStatements(c, Shown, Stamped);
    else
        QCOMPARE(fillPeriod(c, Shown, Mode::Rial, {"1402/01/01", "1402/12/29", "", ""}, Stamped), 0);
    // Whatever the report, only the row of the exact contract reaches t9.
    QCOMPARE(column("t9", "statdis"), QStringList{"mine"});
}

// lookup finds a contract by its number, matched as exact text, and fills a Contract from it.
void TestLedgerReport::lookup()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234", "First Co");
    testrows::addContract("1234", "Second Co");
    reportrows::addNaturalContract("2000");
    auto c = data();
    // With two contracts under 1234 the first one added wins, and its company name comes back as "
    // First Co" with a leading blank.
    const auto first = ledgerreport::lookup(c, "1234");
    QVERIFY(first);
    QCOMPARE(first->companyn, QString(" First Co"));
    QCOMPARE(first->agried, QString("1403/02/01"));
    QCOMPARE(db::toText(first->agriamo), QString("250000000"));
    // An inactive contract is still found, and for a natural person companyn is the given name, a
    // blank, then the family name.
    const auto inactive = ledgerreport::lookup(c, "2000");
    QVERIFY(inactive);
    QCOMPARE(inactive->companyn, QString("Sara Karimi"));
    // A leading zero or a trailing blank makes a different number, so nothing is found.
    QVERIFY(!ledgerreport::lookup(c, "01234"));
    QVERIFY(!ledgerreport::lookup(c, "1234 "));
}

// first and last are the texts of the statement-number boxes; taken is t9's statdis column in
// table order, and refused is the count fillPeriod returns.
void TestLedgerReport::period_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("first"); // Text2
    QTest::addColumn<QString>("last");  // Text3
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<int>("refused");
    // The contract's rows (statdis: statn@statd): see period().
    const QStringList all{"5@1399/01/10", "0@1399/03/01", "7@1399/07/31", "3@1399/08/01", "5@1398/12/30",
                          "4@1399/12/30", "2@1399/01/05 odd"};
    QTest::newRow("ends included") << "1399/03/01" << "1399/08/01" << "" << ""
                                   << QStringList{"0@1399/03/01", "7@1399/07/31", "3@1399/08/01"} << 3;
    // 1399/07/31 is read as the day after the month's last day, so it falls on 1399/08/01.
    QTest::newRow("a day past the month's end is the next month's first")
        << "1399/08/01" << "1399/08/01" << "" << "" << QStringList{"7@1399/07/31", "3@1399/08/01"} << 3;
    QTest::newRow("... and not in the month it is written in")
        << "1399/07/01" << "1399/07/30" << "" << "" << QStringList{} << 3;
    // 1398/12/30 counts as 1399/01/01, so it falls in a period of that one day.
    QTest::newRow("day 30 of a short year's last month is the next year's first")
        << "1399/01/01" << "1399/01/01" << "" << "" << QStringList{"5@1398/12/30"} << 3;
    QTest::newRow("the whole ledger") << "1331/01/01" << "9999/12/31" << "" << "" << all << 3;
    // The stored date is "1399001/05"; with a digit in place of the first slash it still reads as
    // 1399/01/05.
    QTest::newRow("a date with a digit for its first slash")
        << "1399/01/05" << "1399/01/05" << "" << "" << QStringList{"2@1399/01/05 odd"} << 3;
    // With the start after the end no row is looked at, so even the bad dates go uncounted.
    QTest::newRow("inverted period: nothing, no count") << "1399/12/01" << "1399/01/01" << "" << "" << QStringList{}
                                                        << 0;
    // The number range also limits the count: only the null-date row has statn 5, so 1 row is
    // refused.
    QTest::newRow("numbers 5 to 5") << "1331/01/01" << "9999/12/31" << "5" << "5"
                                    << QStringList{"5@1399/01/10", "5@1398/12/30"} << 1;
    // An inverted number range takes nothing and counts nothing.
    QTest::newRow("numbers 7 to 3") << "1331/01/01" << "9999/12/31" << "7" << "3" << QStringList{} << 0;
    // With one number box empty there is no number range at all.
    QTest::newRow("one number box empty") << "1331/01/01" << "9999/12/31" << "" << "3" << all << 3;
    // "abc" reads as 0, so the range 0 to 4 takes statements 0, 3, 4 and 2, and refuses the
    // month-13 row (statn 1) and the empty date (statn 4), giving 2.
    QTest::newRow("letters count as 0") << "1331/01/01" << "9999/12/31" << "abc" << "4"
                                        << QStringList{"0@1399/03/01", "3@1399/08/01", "4@1399/12/30",
                                                       "2@1399/01/05 odd"}
                                        << 2;
    // "۳x" reads its leading Persian digit as 3, and "4.5" lets 4 in; of the refused rows only the
    // empty date (statn 4) is in range.
    QTest::newRow("leading numbers, Persian digits") << "1331/01/01" << "9999/12/31" << "۳x" << "4.5"
                                                     << QStringList{"3@1399/08/01", "4@1399/12/30"} << 1;
}

// Each row's statdis holds statn@statd, so the t9 column shows which rows were taken.
void TestLedgerReport::period()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, taken);
    QFETCH(int, refused);
    testsupport::TestProgramFolder folder;
    const auto add = [](int statn, const QString &statd, const QString &note = QString()) {
        ledger("1234", statd, QString::number(statn) + '@' + statd + note, {{"statn", QString::number(statn)}});
    };
    add(5, "1399/01/10");
    add(0, "1399/03/01");
    add(1, "1399/13/01");  // no such month
    add(7, "1399/07/31");
    add(3, "1399/08/01");
    add(5, "1398/12/30");
    add(4, "1399/12/30");
    // Stored with a digit for its first slash; the data table writes it as 1399/01/05.
    add(2, "1399001/05", " odd");
    add(4, "");            // no date
    // A null date, as distinct from the empty string above.
    ledger("1234", QString(), "null date", {{"statn", "5"}});
    // Rows of another contract, one with a bad date, must be neither taken nor counted.
    ledger("4321", "1399/08/01", "another contract");
    ledger("4321", "1399/99/99", "another contract's bad date");
    QStringList expected;
    // The description of the " odd" row holds the date as stored, so its expected text is
    // rewritten to match.
    for (const QString &t : taken)
        expected << (t.endsWith(" odd") ? QString("2@1399001/05 odd") : t);
    auto c = data();
    QCOMPARE(fillPeriod(c, Shown, Mode::Rial, {from, to, first, last}, Stamped), refused);
    QCOMPARE(column("t9", "statdis"), expected);
    // Every period row carries the typed bounds in startr and endr, and the report by date keeps
    // no running total.
    for (const db::Row &r : table("t9")) {
        QCOMPARE(r.text("startr"), from);
        QCOMPARE(r.text("endr"), to);
        QVERIFY(r.isNull("statt"));
    }
}

// The statement numbers held are 0 (the payment), 1, 2, 3, 5, 10 and the largest qint64; each row
// gives the two box texts and the numbers taken.
void TestLedgerReport::numberBoxes_data()
{
    QTest::addColumn<QString>("first"); // Text2
    QTest::addColumn<QString>("last");  // Text3
    QTest::addColumn<QStringList>("taken");
    // The contract's statement numbers, one row each: see numberBoxes().
    const QString top = "9223372036854775807";
    const QStringList statements{"1", "2", "3", "5", "10", top};
    // A 1 followed by ten thousand nines, far above the largest qint64.
    const QString nines = "1" + QString(10000, '9');
    QTest::newRow("a plus sign") << "+1" << "3" << QStringList{"1", "2", "3"};
    QTest::newRow("an exponent") << "1e1" << "99" << QStringList{"10"};
    QTest::newRow("a fraction with an exponent") << "0.5e1" << "1E+1" << QStringList{"5", "10"};
    // An exponent sign with no digits after it is not part of the number.
    QTest::newRow("an exponent without digits stops before it") << "1e" << "2e+" << QStringList{"1", "2"};
    // "1,0" reads as 1.
    QTest::newRow("a comma ends the number") << "0" << "1,0" << QStringList{"0", "1"};
    // Fifteen nines are still below the largest statement number, which is left out.
    QTest::newRow("past 922,337,203,685,477") << "1" << "999999999999999" << statements.mid(0, 5);
    QTest::newRow("a leading blank") << " 5" << "5 " << QStringList{"5"};
    QTest::newRow("Persian and Arabic-Indic digits") << "۵" << "١٠" << QStringList{"5", "10"};
    // A negative lower bound lets in statement 0, the payment.
    QTest::newRow("a negative lower bound") << "-3" << "2" << QStringList{"0", "1", "2"};
    QTest::newRow("a negative upper bound") << "-5" << "-1" << QStringList{};
    // The range 2.5 to 5 takes 3 and 5 but not 2.
    QTest::newRow("a fractional lower bound") << "2.5" << "5" << QStringList{"3", "5"};
    QTest::newRow("a fractional upper bound") << "1" << "2.5" << QStringList{"1", "2"};
    QTest::newRow("fractions around 0") << "-.5" << "0.5" << QStringList{"0"};
    // ٫ is read as a decimal point, so 5.5 to 5.5 holds no whole number.
    QTest::newRow("the Persian point: 5.5 to 5.5") << "۵٫۵" << "۵٫۵" << QStringList{};
    QTest::newRow("the Persian point in a lower bound") << "2٫5" << "5" << QStringList{"3", "5"};
    // "۱٫۰e1" reads as 1.0e1 = 10.
    QTest::newRow("the Persian point before an exponent") << "1" << "۱٫۰e1" << statements.mid(0, 5);
    // 1e-400 is still above 0, so 0 is left out and 1 onward is taken.
    QTest::newRow("a tiny lower bound admits 1 on") << "1e-400" << "3" << QStringList{"1", "2", "3"};
    // 1e400 is past every number, so the largest qint64 is taken too.
    QTest::newRow("beyond every number") << "1" << "1e400" << statements;
    QTest::newRow("a lower bound beyond every number") << "1e400" << "1e400" << QStringList{};
    QTest::newRow("below every number") << "-1e400" << "0" << QStringList{"0"};
    QTest::newRow("ten thousand digits") << "1" << nines << statements;
    QTest::newRow("ten thousand digits below") << nines << nines << QStringList{};
    // The largest qint64 compares equal to itself and is not lost to rounding.
    QTest::newRow("the largest number exactly") << top << top << QStringList{top};
    // One past the largest qint64, as a lower bound, takes nothing.
    QTest::newRow("one past the largest") << "9223372036854775808" << "1e400" << QStringList{};
    // "+-1" has no digit after its first sign and reads as 0, like "abc", so only statement 0 is
    // taken.
    QTest::newRow("letters read 0") << "abc" << "+-1" << QStringList{"0"};
    // An empty box drops the number range, so the payment's 0 and every statement are taken.
    QTest::newRow("an empty lower box: no range") << "" << "3" << QStringList{"0"} + statements;
    QTest::newRow("an empty upper box: no range") << "3" << "" << QStringList{"0"} + statements;
}

// Rows of the contract listed for the two number boxes' texts, read by their leading numbers.
void TestLedgerReport::numberBoxes()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QStringList, taken);
    testsupport::TestProgramFolder folder;
    ledger("1234", "1399/01/10", "0", {{"ppay", "100"}}); // a payment: statn 0
    for (const QString &statn : {"1", "2", "3", "5", "10", "9223372036854775807"})
        ledger("1234", "1399/01/10", statn, {{"statn", statn}});
    // A refused date with statn 1; it is counted only when 1 is in range.
    ledger("1234", "1399/13/01", "1 on a refused date", {{"statn", "1"}});
    // Another contract's statement 3, which is never taken.
    ledger("4321", "1399/01/10", "another contract", {{"statn", "3"}});
    auto c = data();
    // The period covers all of 1399, so only the number boxes decide among the contract's rows.
    const int refused = fillPeriod(c, Shown, Mode::Rial, {"1399/01/01", "1399/12/29", first, last}, Stamped);
    QCOMPARE(column("t9", "statdis"), taken);
    // The refused date is counted only where its statement number is in the range.
    QCOMPARE(refused, taken.contains("1") ? 1 : 0);
}

void TestLedgerReport::contractList_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QStringList>("taken");
    // Contracts in table order: see contractList().
    QTest::newRow("1000-1999 by value") << "1000" << "1999" << QStringList{"1999", "1000", "1234", "1500", "01234", "12/34"};
    // Equal bounds take both spellings of 1234.
    QTest::newRow("equal bounds") << "1234" << "1234" << QStringList{"1234", "01234"};
    QTest::newRow("empty lower: no limit") << "" << "1500"
                                           << QStringList{"1000", "1234", "1500", "01234", "0999", "12/34"};
    // An empty upper bound takes nothing, unlike an empty lower one.
    QTest::newRow("empty upper: nothing") << "1000" << "" << QStringList{};
    QTest::newRow("inverted") << "4000" << "3000" << QStringList{};
    // 120000 is in by value, and 12/34 is in as text, since "/" sorts before "0".
    QTest::newRow("six digits") << "100000" << "120000" << QStringList{"120000", "12/34"};
    // Leading zeros in the bounds are read by value too.
    QTest::newRow("leading zero") << "01000" << "01500" << QStringList{"1000", "1234", "1500", "01234"};
    QTest::newRow("a slash compares as text") << "12/" << "12/9" << QStringList{"12/34"};
    QTest::newRow("numbers beyond the contracts") << "200000" << "999999" << QStringList{};
}

void TestLedgerReport::contractList()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QStringList, taken);
    testsupport::TestProgramFolder folder;
    for (const char *n : {"1999", "120000", "19900", "10000", "1000", "1234", "12340", "1500", "01234", "0999", "12/34",
                          "2000"})
        testrows::addContract(QString::fromLatin1(n));
    // A stale t12 row from an earlier list, which the run must remove.
    testrows::add("t12", {{"agrin", "stale"}});
    auto c = data();
    fillContracts(c, lower, upper, Stamped);
    // t12 lists the contracts in the order they were added.
    QCOMPARE(column("t12", "agrin"), taken);
}

// For a natural person the list's companyn is the family name alone, unlike lookup's given name
// and family name, and an inactive contract is still listed.
void TestLedgerReport::contractListColumns()
{
    testsupport::TestProgramFolder folder;
    reportrows::addNaturalContract("2000", "Bridge");
    auto c = data();
    fillContracts(c, "2000", "2000", Stamped);
    const auto rows = table("t12");
    QCOMPARE(rows.size(), size_t(1));
    const db::Row &r = rows.front();
    QCOMPARE(r.text("companyn"), QString("Karimi"));
    QCOMPARE(r.text("agridis"), QString("Bridge"));
    QCOMPARE(r.text("agrisd"), QString("1402/02/01"));
    QCOMPARE(r.text("agried"), QString("1403/02/01"));
    QCOMPARE(r.text("agriamo"), QString("250000000"));
    QCOMPARE(r.text("datec"), Stamped.datec);
    QCOMPARE(r.text("copn"), Stamped.copn);
}

// refused is the number the database error must mention; "" means the run must succeed.
void TestLedgerReport::tooLarge_data()
{
    QTest::addColumn<int>("report"); // 0 flow, 1 statements, 2 period
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("statm");
    QTest::addColumn<QString>("refused"); // the number the error names, "" for none
    // Fifteen nines do not fit t9 in rial mode, whichever report runs.
    QTest::newRow("15 digits, flow") << 0 << int(Mode::Rial) << QStringList{"999999999999999"} << "999999999999999";
    QTest::newRow("15 digits, statements") << 1 << int(Mode::Rial) << QStringList{"999999999999999"}
                                           << "999999999999999";
    QTest::newRow("15 digits, by date") << 2 << int(Mode::Rial) << QStringList{"999999999999999"}
                                        << "999999999999999";
    // In currency mode the rial amount goes to other, which can hold it, and statm gets statmcur
    // 1.
    QTest::newRow("15 digits in currency mode fit other") << 0 << int(Mode::Currency)
                                                          << QStringList{"999999999999999"} << "";
    // Each amount fits, but the running total 900000000000000 + 30000000000000 = 930000000000000
    // does not, and the error names the total.
    QTest::newRow("a total past the limit") << 0 << int(Mode::Rial)
                                            << QStringList{"900000000000000", "30000000000000"} << "930000000000000";
    // The total reaches 922337203685477, dips by 5 and returns to it without ever going past, so
    // it fits.
    QTest::newRow("at the limit") << 1 << int(Mode::Rial) << QStringList{"922337203685477", "-5", "5"} << "";
    // The report by date keeps no total, so two large amounts both fit.
    QTest::newRow("amounts that fit, no total") << 2 << int(Mode::Rial)
                                                << QStringList{"900000000000000", "900000000000000"} << "";
}

void TestLedgerReport::tooLarge()
{
    QFETCH(int, report);
    QFETCH(int, mode);
    QFETCH(QStringList, statm);
    QFETCH(QString, refused);
    testsupport::TestProgramFolder folder;
    // A row left from an earlier run; a failing run must keep it in t9, and a successful one must
    // replace it.
    testrows::add("t9", {{"statdis", "previous report"}});
    for (const QString &amount : statm)
        ledger("1234", "1402/01/01", amount, {{"statn", "1"}, {"statm", amount}, {"statmcur", "1"}});
    auto c = data();
    // dbErrorOf runs the fill and returns the database error it raised, if any.
    const auto error = testsupport::dbErrorOf([&] {
        if (report == 0)
            fillFlow(c, Shown, Mode(mode), Stamped);
        else if (report == 1)
            fillStatements(c, Shown, Stamped);
        else
            fillPeriod(c, Shown, Mode(mode), {"1402/01/01", "1402/01/01", "", ""}, Stamped);
    });
    if (refused.isEmpty()) {
        QVERIFY2(!error, error ? qPrintable(error->reason()) : "");
        QCOMPARE(column("t9", "statdis"), statm);
        return;
    }
    QVERIFY(error);
    QVERIFY2(error->reason().contains(refused), qPrintable(error->reason()));
    // Nothing of the failed run stays in t9.
    QCOMPARE(column("t9", "statdis"), QStringList{"previous report"});
}

// Each run empties t9 before filling it. A later run of another report, or of a contract with no
// ledger rows, therefore leaves only its own rows.
void TestLedgerReport::aLaterRunReplacesTheRows()
{
    testsupport::TestProgramFolder folder;
    ledger("1234", "1402/01/01", "statement", {{"statn", "1"}, {"statm", "10"}});
    ledger("1234", "1402/01/02", "payment", {{"ppay", "10"}});
    auto c = data();
    fillFlow(c, Shown, Mode::Rial, Stamped);
    QCOMPARE(column("t9", "statdis"), QStringList({"statement", "payment"}));
    fillStatements(c, Shown, Stamped);
    QCOMPARE(column("t9", "statdis"), QStringList{"statement"});
    // A contract without ledger rows, with empty fields and no amount.
    fillFlow(c, {"9999", "", "", {}}, Mode::Rial, Stamped); // a contract without ledger rows
    QVERIFY(table("t9").empty());
}

QTEST_MAIN(TestLedgerReport)
#include "tst_ledgerreport.moc"
