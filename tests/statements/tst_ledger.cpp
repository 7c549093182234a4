// The ledger engine against a delivered data.mdb: balances over every row kind, statements
// found by contract and number, the next number, the save's repeated tests, the print table.
#include "statements/Balances.h"
#include "statements/Ledger.h"
#include "support/ContractRows.h"
#include "support/TestProgramFolder.h"

#include <QtTest>

#include <limits>

using testrows::add;

namespace {

// Inserts a t2 row with `agrin` as its first column and returns what `add` returns, which
// statementByText compares with a row's "id" text.
qint64 addRow(const QString &agrin, db::Fields fields)
{
    fields.insert(fields.begin(), {QStringLiteral("agrin"), agrin});
    return add("t2", fields);
}

// A statement whose mapay is statm plus vat (800 + 72 = 872); adjustmentRow expects each of these
// amounts back negated, with 872 moved to apay.
ledger::Statement sample(const QString &agrin, qint64 statn)
{
    ledger::Statement s;
    s.agrin = agrin;
    s.statn = statn;
    s.statd = "1402/05/01";
    s.statm = 800;
    s.statmcur = db::Decimal::fromInt(50);
    s.vat = 72;
    s.mapay = 872;
    s.statdis = "first";
    return s;
}

} // namespace

class TestLedger : public QObject {
    Q_OBJECT
private slots:
    void balances_data();
    void balances();
    void statementByText();
    void nextNumber_data();
    void nextNumber();
    void saveRepeatsItsTests_data();
    void saveRepeatsItsTests();
    void adjustmentRow();
    void failedWriteLeavesNothing();
    void printTableHoldsOneRow();
};

void TestLedger::balances_data()
{
    QTest::addColumn<QList<db::Fields>>("rows"); // rows of contract 1234 unless they name agrin
    QTest::addColumn<QList<qint64>>("expected"); // cumulative, ppay, apay, trust, insur, apayb, mapay, rows
    QTest::addColumn<QString>("foreign");
    // With no rows, every balance is zero and the foreign total reads "0".
    QTest::newRow("no rows") << QList<db::Fields>{} << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0} << "0";
    // cumulative is statm plus other (1000 + 200 = 1200); the other columns come back as stored,
    // and the foreign total keeps its cents as "10.25".
    QTest::newRow("statement adds statm and other")
        << QList<db::Fields>{{{"statn", 1}, {"statm", 1000}, {"other", 200}, {"statmcur", "10.25"},
                              {"trust", 100}, {"insur", 50}, {"ppay", -300}, {"apay", -20},
                              {"apayb", 40}, {"mapay", 690}}}
        << QList<qint64>{1200, -300, -20, 100, 50, 40, 690, 1} << "10.25";
    // Traced per column: ppay -300 + 5000 - 5 = 4695, apay -20 + 700 - 10 = 670, trust 100 - 100 =
    // 0, insur 50 - 50 - 10 = -10, apayb 40 - 40 = 0, mapay 690 + 5000 + 100 + 40 + 50 = 5880; the
    // two rows marked by trans still count among the 8 rows.
    QTest::newRow("every row kind")
        << QList<db::Fields>{{{"statn", 1}, {"statm", 1000}, {"other", 200}, {"trust", 100}, {"insur", 50},
                              {"ppay", -300}, {"apay", -20}, {"apayb", 40}, {"mapay", 690}},
                             {{"ppay", 5000}, {"mapay", 5000}},
                             {{"apay", 700}},
                             {{"trust", -100}, {"mapay", 100}},
                             {{"apayb", -40}, {"mapay", 40}},
                             {{"insur", -50}, {"mapay", 50}},
                             {{"insur", -10}, {"apay", -10}, {"trans", "yes"}},
                             {{"ppay", -5}, {"trans", "tadil"}}}
        << QList<qint64>{1200, 4695, 670, 0, -10, 0, 5880, 8} << "0";
    // cumulative takes statm (-800) but not vat (-72), so it falls to -800 while apay holds the
    // 872 paid back.
    QTest::newRow("an adjustment lowers the cumulatives")
        << QList<db::Fields>{{{"statn", 1}, {"statm", -800}, {"statmcur", "-50"}, {"vat", -72}, {"apay", 872}}}
        << QList<qint64>{-800, 0, 872, 0, 0, 0, 0, 1} << "-50";
    // Only rows whose agrin is exactly "1234" count; "12345", "123" and " 1234" with its leading
    // space are all left out, so one row of statm 1 and ppay 2 remains.
    QTest::newRow("1234 beside 12345")
        << QList<db::Fields>{{{"agrin", "12345"}, {"statm", 999}, {"ppay", 7}}, {{"statm", 1}, {"ppay", 2}},
                             {{"agrin", "123"}, {"statm", 5}}, {{"agrin", " 1234"}, {"statm", 5}}}
        << QList<qint64>{1, 2, 0, 0, 0, 0, 0, 1} << "0";
    // 10.25 + 0.75 must give exactly 11, and the total is written without a decimal part.
    QTest::newRow("cents add exactly")
        << QList<db::Fields>{{{"statmcur", "10.25"}}, {{"statmcur", "0.75"}}}
        << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 2} << "11";
}

void TestLedger::balances()
{
    QFETCH(QList<db::Fields>, rows);
    QFETCH(QList<qint64>, expected);
    QFETCH(QString, foreign);
    testsupport::TestProgramFolder folder;
    // `f` is a copy, so erasing its agrin entry leaves the test data untouched; addRow puts agrin
    // back itself, and a second agrin column would clash.
    for (db::Fields f : rows) {
        QString agrin = "1234";
        for (auto it = f.begin(); it != f.end(); ++it)
            if (it->first == "agrin") {
                agrin = db::toText(it->second);
                f.erase(it);
                // The erase invalidates `it`, so the loop must stop here.
                break;
            }
        addRow(agrin, f);
    }
    const ledger::Balances b = ledger::balances("1234");
    const QList<qint64> got{b.cumulative, b.ppay, b.apay, b.trust, b.insur, b.apayb, b.mapay, b.rows};
    QCOMPARE(got, expected);
    QCOMPARE(b.statmcur.toText(), foreign);
}

void TestLedger::statementByText()
{
    testsupport::TestProgramFolder folder;
    // A row of another contract goes in first, so that finding contract 1234's statement cannot be
    // just the table's first row.
    addRow("9999", {{"statn", 5}, {"statm", 1}});
    // Two rows of 1234 share statement number 5; statement() is expected to return the earlier
    // one.
    const qint64 first = addRow("1234", {{"statn", 5}, {"statm", 2}});
    addRow("1234", {{"statn", 5}, {"statm", 3}});
    db::Connection c(db::conn::dataSlash());
    const auto found = ledger::statement(c, "1234", "5");
    QVERIFY(found);
    QCOMPARE(found->text("id"), QString::number(first));
    // The number is matched as text, so "05" does not find statement 5.
    QVERIFY(!ledger::statement(c, "1234", "05"));
    QVERIFY(!ledger::statement(c, "12345", "5"));
    QVERIFY(ledger::numberTaken(c, "1234", 5));
    QVERIFY(!ledger::numberTaken(c, "1234", 6));
    // A prefix of the contract number does not count as that contract.
    QVERIFY(!ledger::numberTaken(c, "123", 5));
}

void TestLedger::nextNumber_data()
{
    QTest::addColumn<QList<qint64>>("numbers"); // statn of contract 1234's rows, in table order
    QTest::addColumn<qint64>("next");           // -1: no next number
    QTest::newRow("none") << QList<qint64>{} << qint64(1);
    QTest::newRow("only payments") << QList<qint64>{0, 0} << qint64(1);
    // The next number follows the largest, 5, not the count of rows; the zeros are payment rows
    // and are skipped.
    QTest::newRow("1, 2, 5 in any order") << QList<qint64>{5, 1, 0, 2} << qint64(6);
    QTest::newRow("beyond 16 bits") << QList<qint64>{40000} << qint64(40001);
    // The largest qint64 has no successor, so nextNumber gives nullopt, which value_or turns into
    // -1.
    QTest::newRow("the largest") << QList<qint64>{std::numeric_limits<qint64>::max()} << qint64(-1);
}

void TestLedger::nextNumber()
{
    QFETCH(QList<qint64>, numbers);
    QFETCH(qint64, next);
    testsupport::TestProgramFolder folder;
    // If contract 12345's statement 90 were counted, every expected number would become 91.
    addRow("12345", {{"statn", 90}});
    for (qint64 n : numbers)
        addRow("1234", {{"statn", n}});
    db::Connection c(db::conn::dataSlash());
    const auto got = ledger::nextNumber(c, "1234");
    QCOMPARE(got.value_or(-1), next);
}

void TestLedger::saveRepeatsItsTests_data()
{
    QTest::addColumn<qint64>("statn");
    QTest::addColumn<qint64>("advance");
    QTest::addColumn<qint64>("onAccount");
    QTest::addColumn<int>("result");
    // Stored: statement 5, advance balance 1000, on-account balance 300.
    QTest::newRow("new number within the balances") << qint64(6) << qint64(1000) << qint64(300)
                                                    << int(ledger::WriteResult::Saved);
    // The duplicate test applies even when both amounts are zero.
    QTest::newRow("number taken") << qint64(5) << qint64(0) << qint64(0) << int(ledger::WriteResult::Duplicate);
    QTest::newRow("advance one over") << qint64(6) << qint64(1001) << qint64(0)
                                      << int(ledger::WriteResult::AdvanceOver);
    QTest::newRow("on-account one over") << qint64(6) << qint64(0) << qint64(301)
                                         << int(ledger::WriteResult::OnAccountOver);
}

void TestLedger::saveRepeatsItsTests()
{
    QFETCH(qint64, statn);
    QFETCH(qint64, advance);
    QFETCH(qint64, onAccount);
    QFETCH(int, result);
    testsupport::TestProgramFolder folder;
    // Stored balances: cumulative 100 + 10 = 110, advance (ppay) 1000, on-account (apay) 300.
    addRow("1234", {{"statn", 5}, {"statm", 100}, {"other", 10}});
    addRow("1234", {{"ppay", 1000}});
    addRow("1234", {{"apay", 300}});
    ledger::Statement s = sample("1234", statn);
    s.advance = advance;
    s.onAccount = onAccount;
    db::Connection c(db::conn::dataSlash());
    const auto out = ledger::save(c, "1234", statn, advance, onAccount, ledger::statementFields(s));
    QCOMPARE(int(out.result), result);
    // A refused save writes nothing, so the table keeps its three rows.
    QCOMPARE(c.count("t2"), result == int(ledger::WriteResult::Saved) ? 4 : 3);
    if (out.result == ledger::WriteResult::Saved) {
        // 110 + 800 from the new statement gives 910; the advance of 1000 and on-account of 300
        // are stored as -1000 and -300, bringing both balances to zero.
        QCOMPARE(out.after.cumulative, 910);
        QCOMPARE(out.after.ppay, 0);
        QCOMPARE(out.after.apay, 0);
        const auto row = ledger::statement(c, "1234", QString::number(statn));
        QVERIFY(row);
        QCOMPARE(row->text("ppay"), QString("-1000"));
        QCOMPARE(row->text("apay"), QString("-300"));
        QCOMPARE(row->text("statmcur"), QString("50"));
    }
}

void TestLedger::adjustmentRow()
{
    testsupport::TestProgramFolder folder;
    db::Connection c(db::conn::dataSlash());
    const ledger::Statement s = sample("1234", 2);
    // The contract has no earlier rows, so the balances after the save come from the adjustment
    // row alone.
    const auto out = ledger::save(c, "1234", 2, 0, 0, ledger::adjustmentFields(s, -872));
    QCOMPARE(int(out.result), int(ledger::WriteResult::Saved));
    const auto row = ledger::statement(c, "1234", "2");
    QVERIFY(row);
    const QStringList columns{"statm", "statmcur", "other", "vat", "tax", "insur", "trust", "apay", "ppay", "apayb", "mapay"};
    QStringList got;
    for (const QString &col : columns)
        got << row->text(col);
    // Only the negated amounts and apay carry values; every other amount column is written as "0".
    QCOMPARE(got, (QStringList{"-800", "-50", "0", "-72", "0", "0", "0", "872", "0", "0", "0"}));
    QCOMPARE(out.after.cumulative, -800);
    QCOMPARE(out.after.apay, 872);
}

void TestLedger::failedWriteLeavesNothing()
{
    testsupport::TestProgramFolder folder;
    addRow("1234", {{"ppay", 1000}});
    // The trigger makes every insert into t2 fail, so save must throw db::Error.
    testrows::refuse("INSERT", "t2");
    db::Connection c(db::conn::dataSlash());
    ledger::Statement s = sample("1234", 1);
    QVERIFY_THROWS_EXCEPTION(db::Error, ledger::save(c, "1234", 1, 10, 0, ledger::statementFields(s)));
    // The single payment row added above is still the only one.
    QCOMPARE(c.count("t2"), 1);
}

void TestLedger::printTableHoldsOneRow()
{
    testsupport::TestProgramFolder folder;
    // Two earlier rows show that the refill replaces the table's contents rather than adding to
    // them.
    add("t3", {{"agrin", "1"}});
    add("t3", {{"agrin", "2"}});
    db::Connection c(db::conn::dataSlash());
    ledger::refillPrintTable(c, {{"agrin", "1234"}, {"statn", 5}});
    const auto rows = c.rows("t3");
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.front().text("agrin"), QString("1234"));
    // A refused row leaves the earlier print in place.
    testrows::refuse("INSERT", "t3");
    // After the refused insert, the previous print row is expected to remain, so the clearing and
    // the insert must fail together.
    QVERIFY_THROWS_EXCEPTION(db::Error, ledger::refillPrintTable(c, {{"agrin", "9"}}));
    QCOMPARE(c.rows("t3").front().text("agrin"), QString("1234"));
}

QTEST_MAIN(TestLedger)
#include "tst_ledger.moc"
