// The payment screens' ledger work without a window: the default advance, the rows each
// payment column lists, booking with its balance test, and which rows a screen may delete.
#include "payments/Form10.h"
#include "payments/Form11.h"
#include "payments/Form12.h"
#include "payments/Form8.h"
#include "payments/Form9.h"
#include "payments/PaymentLedger.h"
#include "statements/Ledger.h"
#include "support/DbError.h"
#include "support/LedgerRows.h"
#include "support/TestProgramFolder.h"

#include <QtTest>

using namespace payments;
using IdList = QList<qint64>;
using KindList = QList<int>;


namespace {

// Maps a screen name to its payment configuration; any name not listed here gets Form12's.
PaymentConfig configOf(const QString &form)
{
    if (form == "Form8")
        return Form8::configuration();
    if (form == "Form9")
        return Form9::configuration();
    if (form == "Form10")
        return Form10::configuration();
    if (form == "Form11")
        return Form11::configuration();
    return Form12::configuration();
}

// Returns the fixture's row ids in the order the kinds are given, for comparing with the listed
// movements.
IdList idsOf(const testledger::Fixture &f, const KindList &kinds)
{
    IdList ids;
    // A kind the fixture did not write gives id 0, through value's default.
    for (int k : kinds)
        ids << f.ids.value(testledger::RowKind(k));
    return ids;
}

} // namespace

class TestPaymentLedger : public QObject {
    Q_OBJECT
private slots:
    void defaultAdvance_data();
    void defaultAdvance();
    void listedRows_data();
    void listedRows();
    void booksTheRowOfItsKind_data();
    void booksTheRowOfItsKind();
    void balanceTestInsideTheBooking_data();
    void balanceTestInsideTheBooking();
    void deletesOnlyItsOwnKind_data();
    void deletesOnlyItsOwnKind();
    void rowsOfAnotherContractAreNeverFound();
    void markedRowsBookBothColumnsOrNone_data();
    void markedRowsBookBothColumnsOrNone();
    void markedRowsAreRemovedOnlyByTheirMarker();
    void voucherHoldsOneRow();
    void refusedWriteLeavesTheLedger();
    void sumsNeverLeaveSixtyFourBits_data();
    void sumsNeverLeaveSixtyFourBits();
    void sumsAreExactWhateverTheOrder();
    void deletesNeverLeaveSixtyFourBits_data();
    void deletesNeverLeaveSixtyFourBits();
};

// The advance is agriamo × preper / 100, rounded to the nearest whole with ties to even. For
// example, 999 × 15 = 14985 gives 149.85 and rounds to 150; 250 × 1 gives 2.5 and rounds to 2,
// while 350 × 1 gives 3.5 and rounds to 4.
void TestPaymentLedger::defaultAdvance_data()
{
    QTest::addColumn<qint64>("agriamo");
    QTest::addColumn<qint64>("preper");
    QTest::addColumn<qint64>("advance");
    QTest::newRow("whole") << qint64(200) << qint64(15) << qint64(30);
    QTest::newRow("149.85 rounds up") << qint64(999) << qint64(15) << qint64(150);
    QTest::newRow("2.5 to the even 2") << qint64(250) << qint64(1) << qint64(2);
    QTest::newRow("3.5 to the even 4") << qint64(350) << qint64(1) << qint64(4);
    QTest::newRow("no percentage") << qint64(999) << qint64(0) << qint64(0);
    // 999,999,999,999,999 × 99 = 98,999,999,999,999,901, which fits 64 bits; divided by 100 it
    // rounds down to 989,999,999,999,999.
    QTest::newRow("fifteen digits") << qint64(999999999999999) << qint64(99) << qint64(989999999999999);
}

void TestPaymentLedger::defaultAdvance()
{
    QFETCH(qint64, agriamo);
    QFETCH(qint64, preper);
    QFETCH(qint64, advance);
    QCOMPARE(payments::defaultAdvance(agriamo, preper), advance);
}

// For each screen, gives the fixture rows its column lists, in order, and the balance that both
// the last running total and the column's sum must reach.
void TestPaymentLedger::listedRows_data()
{
    using namespace testledger;
    QTest::addColumn<QString>("form");
    QTest::addColumn<KindList>("kinds");
    QTest::addColumn<qint64>("balance");
    QTest::newRow("Form8 advance") << "Form8" << KindList{Statement, Advance, Transfer} << Ppay;
    QTest::newRow("Form9 on-account") << "Form9" << KindList{Statement, Adjustment, OnAccount, DebtorsAdjustment} << Apay;
    QTest::newRow("Form10 deposit") << "Form10" << KindList{Statement, Adjustment, GoodReturn} << Trust;
    QTest::newRow("Form11 payables") << "Form11" << KindList{Statement, PayablesSettlement} << Apayb;
    QTest::newRow("Form12 insurance") << "Form12" << KindList{Statement, Adjustment, InsuranceReturn, Transfer} << Insur;
}

void TestPaymentLedger::listedRows()
{
    QFETCH(QString, form);
    QFETCH(KindList, kinds);
    QFETCH(qint64, balance);
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    // The screen's configuration names the ledger column it works on.
    const QString column = configOf(form).kind.column;
    const auto rows = movements("1234", column);
    IdList listed;
    for (const Movement &m : rows)
        listed << m.id;
    QCOMPARE(listed, idsOf(fixture, kinds));
    // The running total after the last listed row equals the column's balance.
    QVERIFY(rows.back().running == balance);
    const ColumnBalance sums = columnBalance("1234", column);
    QCOMPARE(sums.balance, balance);
    // For every screen, paid equals testledger::Mapay.
    QCOMPARE(sums.paid, testledger::Mapay);
}

// What one booking of 1500 leaves in the screen's column and in mapay. Form8 and Form9 store +1500
// and add to mapay only when paid; Form10 stores −1500 and adds to mapay even when not paid;
// Form11 and Form12 store −1500 paid.
void TestPaymentLedger::booksTheRowOfItsKind_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<qint64>("column");
    QTest::addColumn<qint64>("mapay");
    QTest::newRow("Form8 paid") << "Form8" << true << qint64(1500) << qint64(1500);
    QTest::newRow("Form8 not paid") << "Form8" << false << qint64(1500) << qint64(0);
    QTest::newRow("Form9 not paid") << "Form9" << false << qint64(1500) << qint64(0);
    QTest::newRow("Form10 always paid") << "Form10" << false << qint64(-1500) << qint64(1500);
    QTest::newRow("Form11") << "Form11" << true << qint64(-1500) << qint64(1500);
    QTest::newRow("Form12") << "Form12" << true << qint64(-1500) << qint64(1500);
}

void TestPaymentLedger::booksTheRowOfItsKind()
{
    QFETCH(QString, form);
    QFETCH(bool, paid);
    QFETCH(qint64, column);
    QFETCH(qint64, mapay);
    testsupport::TestProgramFolder folder;
    testledger::write();
    const PaymentConfig config = configOf(form);
    const db::Fields stamp{{"useraction", "Sara"}, {"timeaction", "09:15:00"}, {"dateaction", "1402/04/01"},
                           {"sectionaction", config.kind.section}};
    // The booking gives the contract, date, description, amount and paid flag; the action stamp is
    // passed in separately.
    QCOMPARE(book(config.kind, {"1234", "1402/04/01", "paid out", 1500, paid}, stamp), Booked::Yes);
    db::Connection c(db::conn::dataSlash());
    // The newest row in t2 is the one just booked.
    const auto rows = c.query("SELECT * FROM t2 ORDER BY id DESC LIMIT 1");
    const db::Row &row = rows.front();
    QCOMPARE(row.text("agrin"), QString("1234"));
    QCOMPARE(row.integer(config.kind.column), column);
    QCOMPARE(row.integer("mapay"), mapay);
    // Every other amount column stays 0, no statement number, no transfer marker.
    for (const char *other : {"ppay", "apay", "trust", "apayb", "insur", "statn", "statm", "vat", "tax"})
        if (config.kind.column != QLatin1String(other))
            QCOMPARE(row.integer(other), qint64(0));
    QVERIFY(row.isNull("trans"));
    QCOMPARE(row.text("statd"), QString("1402/04/01"));
    QCOMPARE(row.text("statdis"), QString("paid out"));
    QCOMPARE(row.text("useraction"), QString("Sara"));
    QCOMPARE(row.text("sectionaction"), config.kind.section);
}

// Screens whose booking is checked against the column's balance.
void TestPaymentLedger::balanceTestInsideTheBooking_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<qint64>("balance");
    QTest::newRow("Form10") << "Form10" << testledger::Trust;
    QTest::newRow("Form11") << "Form11" << testledger::Apayb;
    QTest::newRow("Form12") << "Form12" << testledger::Insur;
}

void TestPaymentLedger::balanceTestInsideTheBooking()
{
    QFETCH(QString, form);
    QFETCH(qint64, balance);
    testsupport::TestProgramFolder folder;
    testledger::write();
    const Kind kind = configOf(form).kind;
    const qint64 before = testledger::ledgerCount();
    qint64 seen = -1;
    // One over the balance is refused as OverBalance. It reports the balance it saw through seen
    // and writes no row.
    QCOMPARE(book(kind, {"1234", "1402/04/01", "too much", balance + 1}, {}, &seen), Booked::OverBalance);
    QCOMPARE(seen, balance);
    QCOMPARE(testledger::ledgerCount(), before);
    // Exactly the balance is booked and brings the column to 0, after which even 1 is refused.
    QCOMPARE(book(kind, {"1234", "1402/04/01", "all of it", balance}, {}, &seen), Booked::Yes);
    QCOMPARE(columnBalance("1234", kind.column).balance, qint64(0));
    QCOMPARE(book(kind, {"1234", "1402/04/01", "nothing left", 1}, {}), Booked::OverBalance);
}

// Which fixture rows each screen counts as its own: only rows of its own kind, never statements,
// adjustment statements, transfers or another screen's returns.
void TestPaymentLedger::deletesOnlyItsOwnKind_data()
{
    using namespace testledger;
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("own");
    QTest::newRow("Form8 advance") << "Form8" << int(Advance) << true;
    QTest::newRow("Form8 statement settlement") << "Form8" << int(Statement) << false;
    QTest::newRow("Form9 on-account") << "Form9" << int(OnAccount) << true;
    QTest::newRow("Form9 adjustment statement") << "Form9" << int(Adjustment) << false;
    QTest::newRow("Form10 return") << "Form10" << int(GoodReturn) << true;
    QTest::newRow("Form10 adjustment statement") << "Form10" << int(Adjustment) << false;
    QTest::newRow("Form11 settlement") << "Form11" << int(PayablesSettlement) << true;
    QTest::newRow("Form11 statement") << "Form11" << int(Statement) << false;
    QTest::newRow("Form12 return") << "Form12" << int(InsuranceReturn) << true;
    QTest::newRow("Form12 transfer") << "Form12" << int(Transfer) << false;
    QTest::newRow("Form12 adjustment statement") << "Form12" << int(Adjustment) << false;
    QTest::newRow("Form12 another screen's row") << "Form12" << int(GoodReturn) << false;
}

void TestPaymentLedger::deletesOnlyItsOwnKind()
{
    QFETCH(QString, form);
    QFETCH(int, kind);
    QFETCH(bool, own);
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    const Kind k = configOf(form).kind;
    const qint64 id = fixture.ids.value(testledger::RowKind(kind));
    // hasOwnRow and removeOwnRow agree. An own row is found and removed (count 1); any other row
    // is neither and stays in the ledger.
    QCOMPARE(hasOwnRow(k, "1234", id), own);
    QCOMPARE(removeOwnRow(k, "1234", id), own ? 1 : 0);
    QCOMPARE(testledger::ledgerRowById(id).has_value(), !own);
}

// A row of contract 12345 is Form12's kind, yet it is never reached under contract 1234, although
// "1234" is a prefix of "12345".
void TestPaymentLedger::rowsOfAnotherContractAreNeverFound()
{
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    const qint64 theirs = fixture.other.value("insurance");
    const Kind k = Form12::configuration().kind;
    QVERIFY(hasOwnRow(k, "12345", theirs));
    QVERIFY(!hasRow("1234", theirs));
    QVERIFY(!hasOwnRow(k, "1234", theirs));
    QVERIFY(!movement("1234", theirs, "insur"));
    QCOMPARE(removeOwnRow(k, "1234", theirs), 0);
    QVERIFY(testledger::ledgerRowById(theirs));
}

void TestPaymentLedger::markedRowsBookBothColumnsOrNone_data()
{
    // The columns a marked booking moves together, the amount, and whether the booking goes
    // through.
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<bool>("booked");
    // Contract 1234: insur 300,000, ppay 950,000, apay 1,390,000.
    QTest::newRow("both cover") << QStringList{"insur", "ppay"} << testledger::Insur << true;
    // One over insur's 300,000 fails, even though ppay would cover it.
    QTest::newRow("source short") << QStringList{"insur", "ppay"} << testledger::Insur + 1 << false;
    // trust is the short column here, so neither column moves.
    QTest::newRow("target short") << QStringList{"trust", "ppay"} << testledger::Ppay << false;
    QTest::newRow("one column") << QStringList{"apay"} << testledger::Apay << true;
}

// A marked booking lowers every listed column's balance by the amount or, if any column is short,
// lowers none of them.
void TestPaymentLedger::markedRowsBookBothColumnsOrNone()
{
    QFETCH(QStringList, columns);
    QFETCH(qint64, amount);
    QFETCH(bool, booked);
    testsupport::TestProgramFolder folder;
    testledger::write();
    const auto before = balancesOf("1234", columns);
    const Booked result = bookMarked("yes", {"1234", "1402/04/01", "moved", amount, columns}, {});
    QCOMPARE(result == Booked::Yes, booked);
    const auto after = balancesOf("1234", columns);
    for (size_t i = 0; i < before.size(); ++i)
        QCOMPARE(after[i], before[i] - (booked ? amount : 0));
    QCOMPARE(columnBalance("1234", "trust").paid, testledger::Mapay); // nothing is paid out
}

// A marked row is removed only under its own marker and contract. tadil or contract 12345 removes
// nothing, the unmarked statement row is not removed, and yes removes the transfer.
void TestPaymentLedger::markedRowsAreRemovedOnlyByTheirMarker()
{
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    const qint64 transfer = fixture.ids.value(testledger::Transfer);
    QCOMPARE(removeMarked("1234", transfer, "tadil"), 0);
    QCOMPARE(removeMarked("12345", transfer, "yes"), 0);
    QCOMPARE(removeMarked("1234", fixture.ids.value(testledger::Statement), "yes"), 0);
    // The fixture's transfer is the only row marked yes over insur and ppay.
    QCOMPARE(markedRows("1234", "yes", {"insur", "ppay"}).size(), size_t(1));
    QCOMPARE(removeMarked("1234", transfer, "yes"), 1);
    QVERIFY(markedRows("1234", "yes", {"insur"}).empty());
}

// Writing a voucher replaces t8's row rather than adding one, and emptyVoucher leaves t8 with no
// rows.
void TestPaymentLedger::voucherHoldsOneRow()
{
    testsupport::TestProgramFolder folder;
    for (const char *description : {"first", "second"})
        writeVoucher("t8", {{"agrin", "1234"}, {"insur", qint64(-2500000)}, {"statdis", description}, {"minsur", "(3,000)"}});
    const auto rows = testledger::tableRows("t8");
    QCOMPARE(rows.size(), size_t(1));
    // The second write is the one kept, field by field, with minsur as the text given.
    QCOMPARE(rows.front().text("statdis"), QString("second"));
    QCOMPARE(rows.front().integer("insur"), qint64(-2500000));
    QCOMPARE(rows.front().text("minsur"), QString("(3,000)"));
    emptyVoucher("t8");
    QVERIFY(testledger::tableRows("t8").empty());
}

// With inserts and deletes on t2 refused, both booking and deleting raise a database error, and
// the row count is unchanged.
void TestPaymentLedger::refusedWriteLeavesTheLedger()
{
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    testrows::refuse("INSERT", "t2");
    testrows::refuse("DELETE", "t2");
    const qint64 before = testledger::ledgerCount();
    const Kind k = Form10::configuration().kind;
    QVERIFY(testsupport::dbErrorOf([&] { book(k, {"1234", "1402/04/01", "x", 10}, {}); }));
    QVERIFY(testsupport::dbErrorOf([&] { removeOwnRow(k, "1234", fixture.ids.value(testledger::GoodReturn)); }));
    QCOMPARE(testledger::ledgerCount(), before);
}

void TestPaymentLedger::sumsNeverLeaveSixtyFourBits_data()
{
    // Which write to try, on which contract, with what amount, and whether the contract's total
    // would pass the 64-bit range.
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("agrin");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<bool>("total"); // the contract's total itself would leave the range
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    // Max added to a column that already holds a positive balance passes the range.
    QTest::newRow("Form8 advance") << "Form8" << "1234" << Max << true;
    // Max − Apay + 1 on top of Apay's 1,390,000 passes Max by exactly 1.
    QTest::newRow("Form9 on-account") << "Form9" << "1234" << Max - testledger::Apay + 1 << true;
    // The row added near the top leaves the paid-out sum 10 below Max, and Form10 always books as
    // paid, so 100 more passes it.
    QTest::newRow("Form10 paid out past the paid-out sum") << "Form10" << "1234" << qint64(100) << true;
    // Contract 7777's advance column sums to 100 from -max and +max: a transfer of 50 keeps the
    // total in range, but sums taken in another order than the table's may not.
    QTest::newRow("Form25 transfer") << "Form25" << "7777" << qint64(50) << false;
    // Saves statement 9 with statm Max; its total is expected to pass the range.
    QTest::newRow("statement") << "statement" << "1234" << Max << true;
    // Statement 1 pays out 5,000,000; the paid-out sum stands 10 below the top.
    QTest::newRow("statement edit past the top") << "edit" << "1234" << qint64(5000011) << true;
    // 5,000,010 replaces the 5,000,000 and raises the sum by exactly 10, reaching Max without
    // passing it; 5,000,011 passes it by 1.
    QTest::newRow("statement edit to the top") << "edit" << "1234" << qint64(5000010) << false;
}

void TestPaymentLedger::sumsNeverLeaveSixtyFourBits()
{
    QFETCH(QString, write);
    QFETCH(QString, agrin);
    QFETCH(qint64, amount);
    QFETCH(bool, total);
    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    // One row lifts contract 1234's mapay sum to Max − 10.
    testledger::addLedger("1234", "1402/03/10", "near the top", {{"mapay", Max - testledger::Mapay - 10}});
    testrows::addContract("7777", "Edge Co");
    // The rows are written in date order: ppay −Max, then +Max, then 100 on a statement row.
    testledger::addLedger("7777", "1402/01/01", "low", {{"statm", qint64(-1)}, {"ppay", -Max}});
    testledger::addLedger("7777", "1402/01/02", "high", {{"ppay", Max}});
    testledger::addLedger("7777", "1402/01/03", "statement", {{"statn", qint64(1)}, {"statm", qint64(5)}, {"ppay", qint64(100)}});
    const qint64 before = testledger::ledgerCount();

    // dbErrorOf returns the database error raised by the write, if any.
    const auto error = testsupport::dbErrorOf([&] {
        if (write == "Form25") {
            QCOMPARE(bookMarked("tadil", {agrin, "1402/04/01", "x", amount, {"ppay"}}, {}), Booked::Yes);
        } else if (write == "edit") {
            db::Connection data(db::conn::dataSlash());
            // Rewrites the fixture's statement 1 with its mapay set to amount.
            const auto edited = ledger::rewrite(data, fixture.ids.value(testledger::Statement), agrin, "1", 1, 0, 0,
                                                {{"mapay", amount}});
            QCOMPARE(int(edited.result), int(ledger::WriteResult::Saved));
        } else if (write == "statement") {
            db::Connection data(db::conn::dataSlash());
            ledger::save(data, agrin, 9, 0, 0, {{"agrin", agrin}, {"statn", qint64(9)}, {"statm", amount}});
        } else {
            QCOMPARE(book(configOf(write).kind, {agrin, "1402/04/01", "x", amount}, {}), Booked::Yes);
        }
    });
    // A refused write leaves both the row count and statement 1's mapay of 5,000,000 as they were.
    if (error) {
        QVERIFY(error->isSumTooLarge());
        QCOMPARE(error->reason(), QString::fromUtf8("جمع مبالغ از اندازه بيشتر است"));
        QCOMPARE(testledger::ledgerCount(), before);
        QCOMPARE(testledger::ledgerRowById(fixture.ids.value(testledger::Statement))->integer("mapay"), qint64(5000000));
    }
    // Taken with the next check, this means an error comes exactly when the total would pass the
    // range.
    QVERIFY(error || !total);
    QVERIFY(total || !error); // a total in range is booked, whatever order the rows sum in
    // Whatever was written, the contract's sums and running balances still read.
    QVERIFY(!testsupport::dbErrorOf([&] { ledger::balances(agrin); }));
    for (const char *column : {"ppay", "apay", "trust"})
        QVERIFY(!testsupport::dbErrorOf([&] { movements(agrin, column); }));
}

namespace {
constexpr qint64 Big = 5'000'000'000'000'000'000; // two of them pass 64 bits

// Returns the running totals of one column's movements, in listed order.
QList<qint64> runningOf(const QString &agrin, const QString &column)
{
    QList<qint64> out;
    for (const Movement &m : movements(agrin, column))
        out << qint64(m.running);
    return out;
}
} // namespace

// Two ways a contract's sums fit while a running total along the way does not: a delete in
// between, and the index adding a statement's row after the payments around it.
void TestPaymentLedger::sumsAreExactWhateverTheOrder()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234", "Alpha Co");
    const Kind onAccount = Form9::configuration().kind;

    // Unpaid on-account payment, a debtors adjustment of it, another payment: the balance is
    // Big. Deleting the adjustment would make it 2 × Big: refused, and the contract still reads.
    QCOMPARE(book(onAccount, {"1234", "1402/01/01", "first", Big, false}, {}), Booked::Yes);
    // The tadil adjustment lowers apay by Big, so the running balance goes Big, 0, Big.
    QCOMPARE(bookMarked("tadil", {"1234", "1402/01/02", "adjusted", Big, {"apay"}}, {}), Booked::Yes);
    QCOMPARE(book(onAccount, {"1234", "1402/01/03", "second", Big, false}, {}), Booked::Yes);
    const qint64 adjustment = markedRows("1234", "tadil", {"apay"}).front().id;
    // Removing the adjustment would put apay at 2 × Big, past the range, so it is refused.
    const auto error = testsupport::dbErrorOf([&] { removeMarked("1234", adjustment, "tadil"); });
    QVERIFY(error);
    QVERIFY(error->isSumTooLarge());
    QVERIFY(testledger::ledgerRowById(adjustment));
    // After the refusal the balance, the column sum and the running totals all still read.
    QCOMPARE(ledger::balances("1234").apay, Big);
    QCOMPARE(balancesOf("1234", {"apay"}), std::vector<qint64>{Big});
    QCOMPARE(runningOf("1234", "apay"), (QList<qint64>{Big, 0, Big}));

    // A statement settling Big on account sorts after the payments in the balances' index:
    // a running total there would pass 64 bits; the sum is Big and the payment is booked.
    testrows::addContract("5678", "Beta Co");
    QCOMPARE(book(onAccount, {"5678", "1402/01/01", "first", Big, false}, {}), Booked::Yes);
    {
        db::Connection data(db::conn::dataSlash());
        // The statement's apay of −Big settles the first payment.
        const auto saved = ledger::save(data, "5678", 1, 0, Big,
                                        {{"agrin", "5678"}, {"statn", qint64(1)}, {"statm", qint64(10)}, {"apay", -Big}});
        QCOMPARE(int(saved.result), int(ledger::WriteResult::Saved));
    }
    QCOMPARE(book(onAccount, {"5678", "1402/01/03", "second", Big, false}, {}), Booked::Yes);
    QCOMPARE(ledger::balances("5678").apay, Big);
    // Listed by date, the running totals stay in range: Big, 0, Big.
    QCOMPARE(runningOf("5678", "apay"), (QList<qint64>{Big, 0, Big}));
}

// Every deleting screen is tried once with a delete that would pass 64 bits and once with one that
// fits.
void TestPaymentLedger::deletesNeverLeaveSixtyFourBits_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("fits"); // the sums after the delete fit in 64 bits
    for (const char *form : {"Form10", "Form11", "Form12", "Form9", "Form23", "Form25"}) {
        QTest::addRow("%s, the sum would leave 64 bits", form) << form << false;
        QTest::addRow("%s, the sum fits", form) << form << true;
    }
}

// A delete raises the sums its row lowered (or lowers those it raised). Beyond 64 bits it is
// refused and the row stays; a delete whose sums fit goes through even where the rows' sums
// taken in the index's order would pass 64 bits on the way.
void TestPaymentLedger::deletesNeverLeaveSixtyFourBits()
{
    QFETCH(QString, form);
    QFETCH(bool, fits);
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234", "Alpha Co");
    // Form23 and Form25 remove by marker (yes and tadil) rather than as an own row.
    const bool marked = form == "Form23" || form == "Form25";
    const QString marker = form == "Form23" ? "yes" : "tadil";
    const QStringList columns = form == "Form23" ? QStringList{"insur", "ppay"}
                              : form == "Form25" ? QStringList{"apay"}
                                                 : QStringList{configOf(form).kind.column};
    // Marked rows use sign −1; the others take their kind's sign.
    const int sign = marked ? -1 : configOf(form).kind.sign;
    const auto amounts = [&](qint64 v) {
        db::Fields f;
        for (const QString &c : columns)
            f.push_back({c, v});
        return f;
    };
    // The same amounts, plus statement number 1 and statm 10.
    const auto withStatement = [&](qint64 v) {
        db::Fields f = amounts(v);
        f.push_back({"statn", qint64(1)});
        f.push_back({"statm", qint64(10)});
        return f;
    };
    // The row to delete moves its columns by sign × (Big or 1); the others move them back.
    testledger::addLedger("1234", "1402/01/01", "before", fits ? amounts(-sign * Big) : withStatement(-sign * Big));
    if (fits)
        testledger::addLedger("1234", "1402/01/02", "statement", withStatement(sign * Big));
    db::Fields own = amounts(sign * (fits ? 1 : Big));
    if (marked)
        own.push_back({"trans", marker});
    const qint64 id = testledger::addLedger("1234", "1402/01/03", "own", own);
    testledger::addLedger("1234", "1402/01/04", "after", fits ? amounts(-sign * Big) : withStatement(-sign * Big));

    // Stays −1 if the remove call never returns a count.
    int removed = -1;
    const auto error = testsupport::dbErrorOf([&] {
        removed = marked ? removeMarked("1234", id, marker) : removeOwnRow(configOf(form).kind, "1234", id);
    });
    if (fits) {
        QVERIFY(!error);
        QCOMPARE(removed, 1);
        QVERIFY(!testledger::ledgerRowById(id));
    } else {
        QVERIFY(error);
        QVERIFY(error->isSumTooLarge());
        QVERIFY(testledger::ledgerRowById(id));
    }
    // Every screen of the contract still opens it.
    for (const QString &c : columns) {
        // Either way the balance reads −sign × Big. The refused delete keeps the Big row that nets
        // it there, and the accepted one takes away only the 1.
        QCOMPARE(balancesOf("1234", {c}), std::vector<qint64>{-sign * Big});
        QVERIFY(!testsupport::dbErrorOf([&] { movements("1234", c); }));
    }
}

QTEST_MAIN(TestPaymentLedger)
#include "tst_paymentledger.moc"
