// The statement entry screen through its widgets: opening rates, contract and statement
// look-ups, the next number, the save's refusals and warnings, the adjustment, failed
// writes, the voucher and the leave checks of the input boxes.
#include "common/AmountBox.h"
#include "common/ContractNumberBox.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "platform/report/Report.h"
#include "statements/Form6.h"
#include "statements/Texts.h"
#include "support/ContractRows.h"
#include "support/ReportRuns.h"
#include "support/ScreenTest.h"
#include "support/TestProgramFolder.h"
#include "support/VoucherRows.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace statements;
using testscreen::shownTexts;

namespace {

// Contract 1234: rial amount 250,000,000, foreign 1,000, advance balance 200,000 and
// on-account balance 50,000 from two payments, and statement 5 of 40,000 with other 900.
void deliver(const db::Fields &overrides = {})
{
    // Copies the standard contract fields and replaces any column named in overrides. An override
    // naming no existing column is ignored.
    db::Fields c = testrows::contract("1234");
    for (auto &[column, value] : c)
        for (const auto &[k, v] : overrides)
            if (column == k)
                value = v;
    // agriamocur is forced to 1000 after the overrides, so overriding it has no effect; warnings
    // sets it with SQL after deliver instead.
    for (auto &[column, value] : c)
        if (column == "agriamocur")
            value = QString("1000");
    testrows::add("t1", c);
    // The first payment gives the advance balance 200,000 through ppay, and the second gives the
    // on-account balance 50,000 through apay. Statement 5 adds statm 40,000 plus other 900, the
    // 40,900 cumulative contractLookup expects. The two mapay values sum to 240,900.
    testrows::add("t2", {{"agrin", "1234"}, {"ppay", 200000}, {"mapay", 200000}, {"statd", "1402/01/20"}});
    testrows::add("t2", {{"agrin", "1234"}, {"apay", 50000}, {"statd", "1402/01/21"}});
    testrows::add("t2", {{"agrin", "1234"}, {"statn", 5}, {"statm", 40000}, {"other", 900}, {"statmcur", "2.5"},
                         {"mapay", 40900}, {"statd", "1402/02/01"}, {"statdis", "fifth"}});
}

// The worked statement, typed into a screen showing contract 1234 under number `number`.
void enterWorked(Form6 &f, const QString &number = "6")
{
    // Entries of the worked case: statm 1,234,550, other 100,000, foreign 50, advance settled
    // 200,000, on-account settled 50,000, payables empty. The number box is set after the contract
    // so the statement look-up runs against 1234.
    f.Text1->setText("1234");
    f.Text3->setText(number);
    f.MaskEdBox7->setDateText("1402/05/01");
    f.MaskEdBox9->setValue("50");
    f.text4->setValue("1234550");
    f.text5->setValue("100000");
    f.text17->setValue("200000");
    f.text18->setValue("50000");
    f.Text2->setValue("");
    f.Text21->setText(QString::fromUtf8("صورت وضعيت ششم"));
}

// Counts t2 rows so a refused or failed save can be shown to have written nothing.
qint64 ledgerRows()
{
    db::Connection c(db::conn::dataSlash());
    return c.count("t2");
}

// Finds contract 1234's ledger row whose statn matches the given text.
std::optional<db::Row> stored(const QString &number)
{
    db::Connection c(db::conn::dataSlash());
    return c.first("t2", {{"agrin", "1234"}, {"statn", number}});
}

// Reads t3, the rows the voucher print writes and the report reads.
std::vector<db::Row> printRows()
{
    db::Connection c(db::conn::dataSlash());
    return c.rows("t3");
}

// Joins the named columns with single spaces so a whole row compares as one string; an empty
// column leaves a double space.
QString columnsOf(const db::Row &row, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        out << row.text(c);
    return out.join(' ');
}

} // namespace

// init gives every case the same user, clock, date and company title. The saved rows carry them in
// useraction, timeaction and dateaction, and the print carries the title in copn.
class TestForm6 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithRates_data();
    void opensWithRates();
    void contractLookup_data();
    void contractLookup();
    void inactiveWhileALongerNumberIsTyped();
    void nextNumber_data();
    void nextNumber();
    void statementLookup_data();
    void statementLookup();
    void workedStatementSavedAndPrinted();
    void leadingZeroNumberSavedAndPrinted();
    void refusals_data();
    void refusals();
    void warnings_data();
    void warnings();
    void adjustment();
    void failedDatabase_data();
    void failedDatabase();
    void voucherRefusals_data();
    void voucherRefusals();
    void voucherOnlyOfWhatWasSaved_data();
    void voucherOnlyOfWhatWasSaved();
    void shownStatementStaysAsShown();
    void missingReportFileIsReported();
    void leaveChecks_data();
    void leaveChecks();
    void enterChain();
    void focusHandedBackShowsPinkFillsNothing();
    void echoes();
    void locksAfterARefusalThatKeepsThePayable();
    void adjustmentTickOff();
    void leaveCheckRunsBeforeTheSave();
};

void TestForm6::init()
{
    // The fake picker records openings instead of showing a window, and record captures report
    // runs; cleanup stops the capture after each case.
    testscreen::useFakePicker();
    testreports::record();
    session::values().user = "Admin";
    session::values().clock = "10:20:30";
    session::values().date = "1402/05/02";
    session::values().setTitle(QString::fromUtf8("شركت"));
}

void TestForm6::cleanup() { testreports::stop(); }

// insur is stored in ten-thousandths of a percent: 50000 shows as 5 and 166700 as 16.67.
void TestForm6::opensWithRates_data()
{
    QTest::addColumn<QString>("insur");    // stored in ten-thousandths; "" for no t10 row
    QTest::addColumn<QStringList>("shown"); // Text6..Text9 (and again Text10..Text13)
    QTest::newRow("delivered") << "50000" << QStringList{"9", "10", "5", "3"};
    QTest::newRow("fractional insurance") << "166700" << QStringList{"9", "10", "16.67", "3"};
    QTest::newRow("no row") << "" << QStringList{"", "", "", ""};
}

void TestForm6::opensWithRates()
{
    QFETCH(QString, insur);
    QFETCH(QStringList, shown);
    testsupport::TestProgramFolder folder;
    if (insur.isEmpty())
        testrows::rawSql("DELETE FROM t10");
    else
        testrows::rawSql("UPDATE t10 SET insur = " + insur);
    Form6 f;
    QCOMPARE(f.windowTitle(), text::Form6Title);
    QStringList got;
    // rates[0..3] hold the first set and rates[4..7] must repeat it box for box.
    for (int i = 0; i < 4; ++i) {
        got << f.rates[i]->text();
        QCOMPARE(f.rates[4 + i]->text(), f.rates[i]->text());
    }
    QCOMPARE(got, shown);
    // The rates arrive while the save is still closed, so no preview runs.
    QCOMPARE(f.MaskEdBox8->value(), QString());
    QVERIFY(!f.Command1->isEnabled());
    QVERIFY(!f.Check9->isEnabled());
    QVERIFY(f.Text3->isReadOnly());
    QVERIFY(!f.text4->isEnabled());
    // Every rate tick starts checked.
    for (QCheckBox *tick : f.checks)
        QVERIFY(tick->isChecked());
    QVERIFY(msg::script::shown().isEmpty());
}

// Only an exact, existing contract number fills the party and balances. Three characters, an
// unknown number and a leading zero all show nothing and keep the save locked.
void TestForm6::contractLookup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("party"); // "" for nothing shown
    QTest::addColumn<QStringList>("balances"); // MaskEdBox3..6 values, Label17
    // The balances are cumulative statm plus other 40,900, advance 200,000, on-account 50,000, the
    // mapay sum 240,900 and the foreign total 2.50.
    QTest::newRow("found") << "1234" << " Alpha Co"
                           << QStringList{"40900", "200000", "50000", "240900", "2.50"};
    QTest::newRow("three characters") << "123" << "" << QStringList{"", "", "", "", ""};
    QTest::newRow("no such contract") << "1235" << "" << QStringList{"", "", "", "", ""};
    QTest::newRow("leading zero") << "01234" << "" << QStringList{"", "", "", "", ""};
}

void TestForm6::contractLookup()
{
    QFETCH(QString, typed);
    QFETCH(QString, party);
    QFETCH(QStringList, balances);
    testsupport::TestProgramFolder folder;
    deliver();
    // A ledger row under 12345, which has no contract, checks that 1234's sums take only rows of
    // exactly that number.
    testrows::add("t2", {{"agrin", "12345"}, {"statm", 777}, {"ppay", 5}});
    Form6 f;
    // Loading 1234 and statement 5 first, then 123, shows that each typed value clears what an
    // earlier contract filled: the number box and the payable end empty every time.
    f.Text1->setText("1234");
    f.Text3->setText("5");
    f.Text1->setText("123");
    f.Text1->setText(typed);
    QCOMPARE(f.Label5->text(), party);
    QCOMPARE((QStringList{f.MaskEdBox3->value(), f.MaskEdBox4->value(), f.MaskEdBox5->value(), f.MaskEdBox6->value(),
                          f.Label17->text()}),
             balances);
    QCOMPARE(f.Command1->isEnabled(), !party.isEmpty());
    QCOMPARE(f.text4->isEnabled(), !party.isEmpty());
    QCOMPARE(f.Text3->text(), QString());
    QCOMPARE(f.Label6->value(), QString());
    // Label18 shows "25" only while the contract is found.
    QCOMPARE(f.Label18->text(), party.isEmpty() ? QString() : QString("25"));
    QVERIFY(msg::script::shown().isEmpty());
}

void TestForm6::inactiveWhileALongerNumberIsTyped()
{
    testsupport::TestProgramFolder folder;
    db::Fields inactive = testrows::contract("1234");
    // cpos 1 makes 1234 count as inactive, while 12345 is a separate active contract.
    inactive.push_back({"cpos", "1"});
    testrows::add("t1", inactive);
    testrows::addContract("12345", "Longer Co");
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setFocus();
    // Typing 1234 raises Inactive under TitleMsg but keeps the text, so a fifth digit can still
    // reach 12345 and enable the save.
    QTest::keyClicks(f.Text1, "1234");
    QCOMPARE(shownTexts(), QStringList{text::Inactive});
    QCOMPARE(msg::script::last().title, text::TitleMsg);
    QCOMPARE(f.Text1->text(), QString("1234"));
    QVERIFY(f.Label5->text().isEmpty());
    QVERIFY(!f.Command1->isEnabled());
    QTest::keyClicks(f.Text1, "5");
    QCOMPARE(f.Label5->text(), QString(" Longer Co"));
    QVERIFY(f.Command1->isEnabled());
}

// The proposal is one more than the highest statn of the contract, whatever the insertion order:
// 2, 5 and 1 give 6, no rows give 1, and 40000 gives 40001 with no 16-bit limit.
void TestForm6::nextNumber_data()
{
    QTest::addColumn<QList<qint64>>("numbers");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("1, 2, 5") << QList<qint64>{2, 5, 1} << "6";
    QTest::newRow("none") << QList<qint64>{} << "1";
    QTest::newRow("beyond 16 bits") << QList<qint64>{40000} << "40001";
}

void TestForm6::nextNumber()
{
    QFETCH(QList<qint64>, numbers);
    QFETCH(QString, proposed);
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    for (qint64 n : numbers)
        testrows::add("t2", {{"agrin", "1234"}, {"statn", n}});
    // Statement 70 of contract 9999 must not raise 1234's proposal.
    testrows::add("t2", {{"agrin", "9999"}, {"statn", 70}});
    Form6 f;
    // With no contract the button leaves the number empty.
    f.Command7->click();
    QCOMPARE(f.Text3->text(), QString()); // no contract: nothing
    f.Text1->setText("1234");
    f.Command7->click();
    QCOMPARE(f.Text3->text(), proposed);
    QVERIFY(f.Command1->isEnabled());
    QVERIFY(f.text4->isEnabled());
}

// A stored number fills the screen and locks it. "05" is not taken as 5, and another contract's 9
// is not shown under 1234.
void TestForm6::statementLookup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shown");
    QTest::newRow("stored 5") << "5" << true;
    QTest::newRow("05 is another number") << "05" << false;
    QTest::newRow("new number") << "7" << false;
    QTest::newRow("only another contract's") << "9" << false;
}

void TestForm6::statementLookup()
{
    QFETCH(QString, typed);
    QFETCH(bool, shown);
    testsupport::TestProgramFolder folder;
    deliver();
    // Statement 8 stores its settlements negated: ppay -300 and apay -20 show as 300 and 20 in the
    // settlement boxes.
    testrows::add("t2", {{"agrin", "1234"}, {"statn", 8}, {"statm", 1}, {"ppay", -300}, {"apay", -20}, {"mapay", 1}});
    testrows::add("t2", {{"agrin", "9999"}, {"statn", 9}, {"statm", 3}});
    Form6 f;
    f.Text1->setText("1234");
    f.Text3->setText("8");
    QCOMPARE((QStringList{f.text17->value(), f.text18->value()}), (QStringList{"300", "20"}));
    f.Text3->setText(typed);
    // A shown statement fills amount, payable, description and date from the ledger, disables the
    // save, the adjustment tick and the amount box, and makes the description read-only.
    QCOMPARE(f.text4->value(), shown ? QString("40000") : QString());
    QCOMPARE(f.Label6->value(), shown ? QString("40900") : QString());
    QCOMPARE(f.Text21->text(), shown ? QString("fifth") : QString());
    QCOMPARE(f.MaskEdBox7->dateText(), shown ? QString("1402/02/01") : ui::DateBox::Empty);
    QCOMPARE(f.Command1->isEnabled(), !shown);
    QCOMPARE(f.Check9->isEnabled(), !shown);
    QCOMPARE(f.text4->isEnabled(), !shown);
    QCOMPARE(f.Text21->isReadOnly(), shown);
}

void TestForm6::workedStatementSavedAndPrinted()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    enterWorked(f);
    // The preview is statm + other + vat - trust - insur - tax - advance - on-account: 1,334,550 +
    // 120,110 - 133,455 - 66,728 - 40,036 - 200,000 - 50,000 = 964,441.
    QCOMPARE(f.MaskEdBox8->value(), QString("964441")); // the preview follows the entries
    for (int i = 4; i < 8; ++i)
        f.checks[i]->setChecked(false);
    // Unticking the second rate set raises the preview by 9,000. That equals 10% + 5% + 3%
    // deducted minus 9% added on the other amount 100,000.
    QCOMPARE(f.MaskEdBox8->value(), QString("973441"));
    for (int i = 4; i < 8; ++i)
        f.checks[i]->setChecked(true);
    f.Command1->click();
    QCOMPARE(shownTexts(), (QStringList{text::SaveQuestion, text::Saved}));
    QCOMPARE(msg::script::shown().front().title, text::TitleMsg16);
    const auto row = stored("6");
    QVERIFY(row);
    // The settlements are stored negated, ppay -200,000 and apay -50,000, and the stamps come from
    // the session values set in init.
    QCOMPARE(columnsOf(*row, {"statm", "statmcur", "other", "vat", "trust", "insur", "tax", "ppay", "apay", "apayb",
                              "mapay", "statd", "sectionaction", "useraction", "timeaction", "dateaction"}),
             QString::fromUtf8("1234550 50 100000 120110 133455 66728 40036 -200000 -50000 0 964441 1402/05/01 "
                               "صورت وضعيت Admin 10:20:30 1402/05/02"));
    // The cumulative is Σ(statm + other) after the save as after a look-up.
    QCOMPARE(f.MaskEdBox3->value(), QString("1375450"));
    // The cumulative is 40,900 + 1,234,550 + 100,000 = 1,375,450. The advance balance is 200,000 -
    // 200,000 = 0, and the foreign total is 2.5 + 50 = 52.50.
    QCOMPARE(f.MaskEdBox4->value(), QString("0"));
    QCOMPARE(f.Label17->text(), QString("52.50"));
    // After the save the entry is locked and focus moves to the print button.
    QVERIFY(!f.Command1->isEnabled());
    QVERIFY(!f.text4->isEnabled());
    QVERIFY(f.Command2->hasFocus());
    QVERIFY(!f.Check9->isEnabled());

    msg::script::clearShown();
    // Printing right after the save shows no message, runs r1.rpt once and writes one t3 row with
    // the settlements positive and tegamo equal to the new cumulative.
    f.Command2->click();
    QVERIFY(msg::script::shown().isEmpty());
    QCOMPARE(testreports::runs(), QStringList{"r1.rpt"});
    const auto printed = printRows();
    QCOMPARE(printed.size(), size_t(1));
    QCOMPARE(columnsOf(printed.front(), {"agrin", "companyn", "agried", "agriamo", "agriamocur", "statn", "statm",
                                         "other", "vat", "tax", "insur", "trust", "ppay", "apay", "apayb", "mapay",
                                         "statd", "tegamo", "copn"}),
             QString::fromUtf8("1234  Alpha Co 1403/02/01 250000000 1000 6 1234550 100000 120110 40036 66728 "
                               "133455 200000 50000 0 964441 1402/05/01 1375450 شركت"));
    // datec is today's date, not the statement date.
    QCOMPARE(printed.front().text("datec"), shamsi::today());

    // Reloading the contract shows the same cumulative; the statement reprints by its number.
    f.Text1->setText("");
    f.Text1->setText("1234");
    QCOMPARE(f.MaskEdBox3->value(), QString("1375450"));
    const QString firstPrint = columnsOf(printed.front(), {"statn", "statm", "ppay", "apay", "mapay", "tegamo"});
    f.Text3->setText("6");
    f.Command2->click();
    QVERIFY(msg::script::shown().isEmpty());
    QCOMPARE(testreports::runs().size(), 2);
    QCOMPARE(columnsOf(printRows().front(), {"statn", "statm", "ppay", "apay", "mapay", "tegamo"}), firstPrint);
}

// "07" is saved as statement 7: the box then names it as stored, so its voucher prints at once.
void TestForm6::leadingZeroNumberSavedAndPrinted()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    enterWorked(f, "07");
    f.Command1->click();
    QCOMPARE(shownTexts(), (QStringList{text::SaveQuestion, text::Saved}));
    QVERIFY(stored("7"));
    // The number box is rewritten as "7" and keeps the saved entries, so the print finds the
    // stored statement at once.
    QCOMPARE(f.Text3->text(), QString("7"));
    QCOMPARE(f.text4->value(), QString("1234550")); // still the saved statement's entries
    QCOMPARE(f.Label6->value(), QString("964441"));
    msg::script::clearShown();
    f.Command2->click();
    QVERIFY(msg::script::shown().isEmpty());
    QCOMPARE(testreports::runs(), QStringList{"r1.rpt"});
    QCOMPARE(printRows().front().text("statn"), QString("7"));
}

// change is "box=value", or one of the keywords "cancel" or "meanwhile". payableKept says whether
// Label6 still holds a payable after the refusal. Number, negative payable, missing field, 64-bit
// rial and cancel refusals leave it empty.
void TestForm6::refusals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("payableKept");
    const QString prefix = text::StatementNumberPrefix;
    QTest::newRow("number 0") << "Text3=0" << text::StatementNumberWrong << text::TitleMsg18 << "Text3" << false;
    QTest::newRow("number beyond 64 bits") << "Text3=99999999999999999999" << text::StatementNumberWrong
                                           << text::TitleMsg18 << "Text3" << false;
    // Payables of 2,000,000 exceed the worked payable of 964,441, so the payable would turn
    // negative.
    QTest::newRow("payable negative") << "Text2=2000000" << text::PayableNegative << text::TitleError << "Text3"
                                      << false;
    QTest::newRow("description missing, OK") << "Text21=" << text::FillAll << text::TitleMsg18 << "Text3" << false;
    QTest::newRow("foreign amount missing, OK") << "MaskEdBox9=" << text::FillAll << text::TitleMsg18 << "Text3"
                                                << false;
    QTest::newRow("date not a day") << "MaskEdBox7=1402/13/01" << text::DateInvalid << text::TitleMsg
                                    << "MaskEdBox7" << true;
    QTest::newRow("fraction in a rial box") << "text5=10.5" << text::NumberInvalid << text::TitleMsg << "text4"
                                            << true;
    QTest::newRow("rials beyond 64 bits") << "text5=99999999999999999999" << text::NumberInvalid << text::TitleMsg
                                          << "text4" << false;
    QTest::newRow("negative settlement") << "text18=-1" << text::NumberInvalid << text::TitleMsg << "text4" << true;
    QTest::newRow("foreign with five decimals") << "MaskEdBox9=1.00001" << text::NumberInvalid << text::TitleMsg
                                                << "text4" << true;
    QTest::newRow("foreign beyond the decimal") << "MaskEdBox9=999999999999999" << text::NumberInvalid
                                                << text::TitleMsg << "text4" << true;
    // The advance balance is 200,000 and the on-account balance is 50,000, so one rial more is
    // refused with focus on that box.
    QTest::newRow("advance one over") << "text17=200001" << text::AdvanceOver << text::TitleMsg << "text17" << true;
    QTest::newRow("on-account one over") << "text18=50001" << text::OnAccountOver << text::TitleMsg << "text18"
                                         << true;
    QTest::newRow("confirmation cancelled") << "cancel" << text::SaveQuestion << text::TitleMsg16 << "Text1" << false;
    // The row appears after the look-up found no statement 6, so the save must check the number
    // again.
    QTest::newRow("6 stored meanwhile") << "meanwhile" << prefix + "6" + text::AlreadySavedSuffix << text::TitleError
                                        << "Text3" << true;
    // Although the look-up treats 05 apart from 5, the save refuses it as already saved.
    QTest::newRow("05 beside a stored 5") << "Text3=05" << prefix + "05" + text::AlreadySavedSuffix
                                          << text::TitleError << "Text3" << true;
}

void TestForm6::refusals()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    QFETCH(bool, payableKept);
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    const QString box = change.section('=', 0, 0);
    const QString value = change.section('=', 1);
    // Number rows type their value through enterWorked, so the look-up runs on it as it would for
    // typing.
    enterWorked(f, box == "Text3" ? value : QString("6"));
    if (box == "cancel")
        msg::script::answer(msg::Answer::Cancel);
    else if (box == "meanwhile") // another screen takes the number after the look-up
        testrows::add("t2", {{"agrin", "1234"}, {"statn", 6}});
    if (box == "Text21")
        f.Text21->setText(value);
    else if (box == "MaskEdBox7")
        f.MaskEdBox7->setDateText(value);
    else if (auto *amount = f.findChild<ui::AmountBox *>(box))
        amount->setValue(value);
    // Every refusal must leave the entries, the ledger row count and an enabled save exactly as
    // they were.
    const QStringList before{f.text4->value(), f.text5->value(), f.MaskEdBox9->value(), f.Text21->text()};
    const qint64 rows = ledgerRows();
    f.Command1->click();
    QVERIFY(!msg::script::shown().isEmpty());
    QCOMPARE(msg::script::last().text, message);
    QCOMPARE(msg::script::last().title, title);
    // Focus may be on no widget at all; that compares as an empty name.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    QCOMPARE(!f.Label6->value().isEmpty(), payableKept);
    QCOMPARE(ledgerRows(), rows);
    QCOMPARE((QStringList{f.text4->value(), f.text5->value(), f.MaskEdBox9->value(), f.Text21->text()}), before);
    QVERIFY(f.Command1->isEnabled());
}

void TestForm6::warnings_data()
{
    QTest::addColumn<QString>("agriamo");
    QTest::addColumn<QString>("agriamocur");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("saved");
    // Cumulative rials 40,900 and this statement's 1,234,550: 1,275,450 in all; foreign 2.5 + 50.
    QTest::newRow("rial amount equal") << "1275450" << "1000" << int(msg::Answer::Ok)
                                       << QStringList{text::SaveQuestion, text::Saved} << true;
    QTest::newRow("one rial less, OK") << "1275449" << "1000" << int(msg::Answer::Ok)
                                       << QStringList{text::RialsOver, text::SaveQuestion, text::Saved} << true;
    QTest::newRow("one rial less, Cancel") << "1275449" << "1000" << int(msg::Answer::Cancel)
                                           << QStringList{text::RialsOver} << false;
    QTest::newRow("foreign below, Cancel") << "250000000" << "52" << int(msg::Answer::Cancel)
                                           << QStringList{text::ForeignOver} << false;
    QTest::newRow("foreign below, OK") << "250000000" << "52" << int(msg::Answer::Ok)
                                       << QStringList{text::ForeignOver, text::SaveQuestion, text::Saved} << true;
}

void TestForm6::warnings()
{
    QFETCH(QString, agriamo);
    QFETCH(QString, agriamocur);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, saved);
    testsupport::TestProgramFolder folder;
    // The rial amount goes through deliver's overrides, while agriamocur needs SQL because deliver
    // forces it to 1000.
    deliver({{"agriamo", agriamo}});
    testrows::rawSql("UPDATE t1 SET agriamocur = " + agriamocur);
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    enterWorked(f);
    msg::script::answer(msg::Answer(answer));
    f.Command1->click();
    QCOMPARE(shownTexts(), messages);
    QCOMPARE(stored("6").has_value(), saved);
    // Cancelling the rial warning hands focus to the amount box, and cancelling the foreign
    // warning hands it to the foreign box.
    if (!saved)
        QCOMPARE(QApplication::focusWidget(), messages.contains(text::RialsOver) ? static_cast<QWidget *>(f.text4)
                                                                                   : f.MaskEdBox9);
}

void TestForm6::adjustment()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1234");
    f.Text3->setText("6");
    f.text17->setValue("100");
    // Ticking the adjustment zeroes payables, advance and on-account and disables the payables
    // box.
    f.Check9->setChecked(true);
    QCOMPARE((QStringList{f.Text2->value(), f.text17->value(), f.text18->value()}), (QStringList{"0", "0", "0"}));
    QVERIFY(!f.Text2->isEnabled());
    f.Command8->click(); // ".." leaves the disabled accounts payable alone
    QCOMPARE(f.Text2->value(), QString("0"));
    // Only the VAT tick is left, so the preview is 800 + 9% of 800 = 872.
    for (int i = 1; i < 8; ++i)
        f.checks[i]->setChecked(false);
    f.MaskEdBox7->setDateText("1402/05/01");
    f.text4->setValue("800");
    f.text5->setValue("0");
    f.MaskEdBox9->setValue("50");
    f.Text21->setText("reversal");
    QCOMPARE(f.MaskEdBox8->value(), QString("872"));
    f.Command1->click();
    QCOMPARE(shownTexts(), (QStringList{text::SaveQuestion, text::Saved}));
    const auto row = stored("6");
    QVERIFY(row);
    // The adjustment is stored negated: statm -800, statmcur -50 and vat -72, with the 872 entered
    // as apay and mapay 0.
    QCOMPARE(columnsOf(*row, {"statm", "statmcur", "other", "vat", "tax", "insur", "trust", "apay", "ppay", "apayb", "mapay"}),
             QString("-800 -50 0 -72 0 0 0 872 0 0 0"));
    // The screen then shows the statement as saved: on-account 872, payable -872 and amount -800.
    // The cumulative is 40,900 - 800 = 40,100, the VAT rate stays 9 and the tick stays set.
    QCOMPARE(f.rates[0]->text(), QString("9")); // later statements keep their VAT rate
    QCOMPARE(f.text18->value(), QString("872"));
    QCOMPARE(f.Label6->value(), QString("-872"));
    QCOMPARE(f.text4->value(), QString("-800"));
    QCOMPARE(f.MaskEdBox3->value(), QString("40100"));
    QVERIFY(f.Check9->isChecked());

    f.Command2->click();
    QCOMPARE(testreports::runs(), QStringList{"r1.rpt"});
    // The voucher carries the same -800 and -72 and the payable -872.
    QCOMPARE(columnsOf(printRows().front(), {"statm", "other", "vat", "mapay", "apayb", "ppay", "apay"}),
             QString("-800 0 -72 -872 0 0 872"));
}

void TestForm6::failedDatabase_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::newRow("ledger unreadable") << "unreadable";
    QTest::newRow("write refused") << "insert";
}

void TestForm6::failedDatabase()
{
    QFETCH(QString, breakage);
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    // The number set in enterWorked unticks Check9, as adjustmentTickOff shows, so it is ticked
    // again after the entries and the save runs as an adjustment.
    f.Check9->setChecked(true);
    enterWorked(f);
    f.Check9->setChecked(true);
    if (breakage == "unreadable")
        testrows::makeUnreadable("t2");
    else
        testrows::refuse("INSERT", "t2");
    f.Command1->click();
    const QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.front(), text::SaveQuestion);
    // The second message starts with the fixed prefix checked here and carries TitleError.
    QVERIFY(texts.back().startsWith(QString::fromUtf8("خطا در دسترسي به بانك اطلاعات")));
    QCOMPARE(msg::script::last().title, text::TitleError);
    // Nothing written, nothing negated on the screen, the save still open.
    QCOMPARE(f.text4->value(), QString("1234550"));
    QVERIFY(f.Command1->isEnabled());
    if (breakage == "insert")
        QCOMPARE(ledgerRows(), qint64(3));
}

// The print is refused when nothing was saved, when a shown statement has since moved to another
// contract, after a refused save under 05, and after a key typed once a refusal left a payable.
void TestForm6::voucherRefusals_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing computed") << "new" << text::SaveBeforePrint;
    QTest::newRow("shown 5 moved to another contract") << "other" << text::StatementNumberPrefix + "5" + text::NotRegisteredSuffix;
    QTest::newRow("after a refused save under 05") << "05" << text::SaveBeforePrint;
    QTest::newRow("amount typed after the save refused") << "typed" << text::SaveBeforePrint;
}

void TestForm6::voucherRefusals()
{
    QFETCH(QString, situation);
    QFETCH(QString, message);
    testsupport::TestProgramFolder folder;
    deliver();
    testrows::addContract("7777", "Other Co");
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    if (situation == "new") {
        enterWorked(f);
    } else if (situation == "other") {
        f.Text1->setText("1234");
        f.Text3->setText("5"); // shown as stored
        // Statement 5 is moved only after it was shown, so the print must read the ledger again
        // rather than trust the screen.
        testrows::rawSql("UPDATE t2 SET agrin = '7777' WHERE statn = 5");
    } else if (situation == "05") {
        enterWorked(f, "05");
        f.Command1->click(); // a duplicate of 5: refused, payable kept
    } else {
        enterWorked(f);
        f.text17->setValue("200001");
        f.Command1->click();
        f.text4->setFocus();
        // A key typed into the amount clears the payable kept by the refusal, as
        // locksAfterARefusalThatKeepsThePayable shows.
        QTest::keyClick(f.text4, Qt::Key_1);
    }
    // A prior t3 row must survive a refused print untouched.
    testrows::add("t3", {{"agrin", "old"}});
    msg::script::clearShown();
    f.Command2->click();
    QCOMPARE(shownTexts(), QStringList{message});
    QCOMPARE(msg::script::last().title, text::TitleError);
    QVERIFY(testreports::runs().isEmpty());
    QCOMPARE(printRows().size(), size_t(1));
    QCOMPARE(printRows().front().text("agrin"), QString("old"));
}

// Each row names what stopped the save: a refused entry, a cancelled warning or confirmation, or a
// ledger change made by another writer after the look-ups.
void TestForm6::voucherOnlyOfWhatWasSaved_data()
{
    using testvoucher::saveStopRow;
    testvoucher::saveStopColumns();
    saveStopRow("saved", {.saved = true});
    saveStopRow("negative settlement", {.change = "text18=-1"});
    saveStopRow("advance over its balance", {.change = "text17=200001"});
    saveStopRow("on-account over its balance", {.change = "text18=50001"});
    saveStopRow("rial warning cancelled", {.fixture = "UPDATE t1 SET agriamo = 1275449", .cancel = true});
    saveStopRow("foreign warning cancelled", {.fixture = "UPDATE t1 SET agriamocur = 52", .cancel = true});
    saveStopRow("confirmation cancelled", {.cancel = true});
    saveStopRow("number taken meanwhile",
                {.meanwhile = "INSERT INTO t2 (agrin, statn, statm, mapay) VALUES ('1234', 6, 1, 1)"});
    saveStopRow("advance settled meanwhile", {.meanwhile = "INSERT INTO t2 (agrin, ppay) VALUES ('1234', -1)"});
    saveStopRow("on-account settled meanwhile", {.meanwhile = "INSERT INTO t2 (agrin, apay) VALUES ('1234', -1)"});
}

// Whatever stopped the save, a print afterwards never puts the screen's unsaved amounts on a
// voucher, even once another writer has registered the number with other values.
void TestForm6::voucherOnlyOfWhatWasSaved()
{
    testsupport::TestProgramFolder folder;
    deliver();
    const auto stop = testvoucher::saveStop();
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    enterWorked(f);
    // The change uses the same "box=value" form as refusals.
    if (!stop.change.isEmpty())
        f.findChild<ui::AmountBox *>(stop.change.section('=', 0, 0))->setValue(stop.change.section('=', 1));
    if (stop.cancel)
        msg::script::answer(msg::Answer::Cancel);
    if (!stop.meanwhile.isEmpty()) // the screen showed the balances and found no statement 6
        testrows::rawSql(stop.meanwhile);
    const QStringList entered{f.text4->value(), f.text17->value(), f.text18->value()};
    f.Command1->click();
    QCOMPARE(shownTexts().contains(text::Saved), stop.saved);
    if (!stop.saved) {
        QCOMPARE((QStringList{f.text4->value(), f.text17->value(), f.text18->value()}), entered);
        // When nothing else stored statement 6, a row with other values is written so the print
        // has a registered statement to refuse or show.
        if (!stored("6"))
            testrows::rawSql("INSERT INTO t2 (agrin, statn, statm, mapay) VALUES ('1234', 6, 1, 1)");
    }
    // The print must show only what the ledger row holds, and must show SaveBeforePrint whenever
    // this screen's save did not go through.
    testvoucher::printShowsOnlyTheLedger(f.Command2, stored("6")->rowid(),
                                         stop.saved ? QString() : text::SaveBeforePrint);
}

void TestForm6::shownStatementStaysAsShown()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1234");
    f.Text3->setFocus();
    QTest::keyClicks(f.Text3, "5");
    // Keying 5 shows the stored statement and locks the adjustment tick; Command8 leaves the
    // payables at 0.
    QCOMPARE(f.text4->value(), QString("40000"));
    QVERIFY(!f.Check9->isEnabled());
    f.Command8->click();
    QCOMPARE(f.Text2->value(), QString("0"));
    // Digits still reach the number over a shown statement.
    QTest::keyClick(f.Text3, Qt::Key_Backspace);
    QTest::keyClicks(f.Text3, "7");
    QCOMPARE(f.Text3->text(), QString("7"));
    // A new number unlocks the save, and a letter is dropped from the number box.
    QVERIFY(f.Command1->isEnabled());
    QTest::keyClicks(f.Text3, "x");
    QCOMPARE(f.Text3->text(), QString("7"));
    QVERIFY(msg::script::shown().isEmpty());
}

void TestForm6::missingReportFileIsReported()
{
    testsupport::TestProgramFolder folder;
    deliver();
    // With the report file gone the voucher row is still written first. The report engine then
    // raises its own single message and no run is recorded.
    QVERIFY(QFile::remove(folder.file("r1.rpt")));
    Form6 f;
    f.Text1->setText("1234");
    f.Text3->setText("5");
    f.Command2->click();
    QCOMPARE(msg::script::shown().size(), 1); // the engine's own message
    QVERIFY(testreports::runs().isEmpty());
    QCOMPARE(printRows().size(), size_t(1)); // the statement was written for the print
}

// after is the box's value once focus comes back, "today" meaning shamsi::today(). A refused value
// is replaced, by today for the date and by 0 elsewhere, and focus stays on the box; an accepted
// one lets focus reach Text21.
void TestForm6::leaveChecks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // "" for none
    QTest::addColumn<QString>("after");   // the box's value once the focus is back
    QTest::addColumn<QString>("focus");
    QTest::newRow("date with month 13") << "MaskEdBox7" << "1402/13/01" << text::DateInvalid << "today" << "MaskEdBox7";
    QTest::newRow("date kept") << "MaskEdBox7" << "1402/05/01" << "" << "1402/05/01" << "Text21";
    QTest::newRow("foreign negative") << "MaskEdBox9" << "-1" << text::NumberInvalid << "0" << "MaskEdBox9";
    QTest::newRow("foreign letters") << "MaskEdBox9" << "abc" << text::NumberInvalid << "0" << "MaskEdBox9";
    QTest::newRow("foreign grouped") << "MaskEdBox9" << "1,234.5" << "" << "1,234.5" << "Text21";
    QTest::newRow("statement negative") << "text4" << "-5" << text::NumberInvalid << "0" << "text4";
    QTest::newRow("statement emptied") << "text4" << "" << text::NumberInvalid << "0" << "text4";
    // The other amount accepts a negative value, while the statement amount refuses one. As on the
    // rates screen, an empty VAT rate passes but an empty insurance rate does not.
    QTest::newRow("other negative passes") << "text5" << "-5" << "" << "-5" << "Text21";
    QTest::newRow("advance fraction") << "text17" << "1.5" << text::NumberInvalid << "0" << "text17";
    QTest::newRow("payables letters") << "Text2" << "x1" << text::NumberInvalid << "0" << "Text2";
    QTest::newRow("insurance rate emptied") << "Text8" << "" << text::NumberInvalid << "0" << "Text8";
    QTest::newRow("other insurance rate lone point") << "Text12" << "." << text::NumberInvalid << "0" << "Text12";
    QTest::newRow("insurance rate 16.67") << "Text8" << "16.67" << "" << "16.67" << "Text21";
    QTest::newRow("VAT rate emptied") << "Text6" << "" << "" << "" << "Text21";
}

void TestForm6::leaveChecks()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, after);
    QFETCH(QString, focus);
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1234");
    f.Text3->setText("6");
    f.MaskEdBox7->setDateText("1402/05/01");
    // Filling the other amounts with 0 keeps their own leave checks from raising a message while
    // focus passes through.
    for (ui::AmountBox *amount : {f.text4, f.text17, f.text18})
        amount->setValue("0");
    auto *w = f.findChild<QLineEdit *>(box);
    QVERIFY(w);
    testscreen::focusTo(w);
    // Amount and date boxes are filled through their own setters so the value reaches them as it
    // would when typed.
    if (auto *amount = qobject_cast<ui::AmountBox *>(w))
        amount->setValue(typed);
    else if (auto *date = qobject_cast<ui::DateBox *>(w))
        date->setDateText(typed);
    else
        w->setText(typed);
    // Leaving the box runs its check, and the wait lets any message and focus hand-back finish
    // before the messages are read.
    testscreen::focusTo(f.Text21);
    QTest::qWait(20);
    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QString value = w->text();
    if (auto *amount = qobject_cast<ui::AmountBox *>(w))
        value = amount->value();
    else if (auto *date = qobject_cast<ui::DateBox *>(w))
        value = date->dateText();
    QCOMPARE(value, after == "today" ? shamsi::today() : after);
}

void TestForm6::enterChain()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setFocus();
    // With no contract, Return moves on to the number box, which opens the picker once; with a
    // contract the picker stays shut.
    QTest::keyClick(f.Text1, Qt::Key_Return); // no contract: on to the number, then the picker
    QCOMPARE(testscreen::pickerOpenings(), QStringList{"Form6"});
    f.Text1->setText("1234");
    f.Text1->setFocus();
    QTest::keyClick(f.Text1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.Text3);
    QCOMPARE(testscreen::pickerOpenings().size(), 1);
    QTest::keyClicks(f.Text3, "6");
    // Return follows this order from the number to the save button.
    const QList<QWidget *> chain{f.MaskEdBox7, f.MaskEdBox9, f.text4, f.text5, f.Text21, f.text17, f.text18, f.Text2, f.Command1};
    QWidget *from = f.Text3;
    for (QWidget *to : chain) {
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), to);
        from = to;
    }
    // Passing through the empty date filled in today, and passing through the other amount filled
    // in 0.
    QCOMPARE(f.MaskEdBox7->dateText(), shamsi::today()); // the empty date took today's
    QCOMPARE(f.text5->value(), QString("0"));
    // With a payable computed, Enter in the other amount stays put.
    f.Label6->setValue("5");
    f.text5->setFocus();
    QTest::keyClick(f.text5, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.text5);
    // Adjustment: from the description straight to the save.
    f.Label6->setValue(QString());
    f.Check9->setChecked(true);
    f.Text21->setFocus();
    QTest::keyClick(f.Text21, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.Command1);
}

// When the window is active again (a message closed, another window left), the focused box is
// shown pink as any focused box, but an empty date or amount is not filled in.
void TestForm6::focusHandedBackShowsPinkFillsNothing()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    f.Text1->setText("1234");
    f.Text3->setText("6");
    const QList<QWidget *> boxes{f.Text3, f.MaskEdBox7, f.text5};
    for (QWidget *box : boxes) {
        ui::setBackColour(box, ui::PlainColour);
        // The reason used when a window becomes active again. The box turns pink, but an empty
        // date or amount stays empty.
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(box, &in);
        QCOMPARE(ui::backColour(box), ui::FocusColour);
    }
    QVERIFY(f.MaskEdBox7->isEmptyDate());
    QCOMPARE(f.text5->value(), QString());
}

// Label14 echoes the amount with digit grouping and Label15 stays hidden. Label20 echoes amount
// plus other, 1,234,567 + 1,000 = 1,235,567, and Label16 shows the foreign amount with two
// decimals.
void TestForm6::echoes()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    f.Text1->setText("1234");
    f.Text3->setText("6");
    f.text4->setValue("1234567");
    QVERIFY(!f.Label14->isHidden());
    QCOMPARE(f.Label14->text(), QString("1,234,567"));
    QVERIFY(f.Label15->isHidden());
    f.text5->setValue("1000");
    QCOMPARE(f.Label20->text(), QString("1,235,567"));
    f.MaskEdBox9->setValue("1234.5");
    QCOMPARE(f.Label16->text(), QString("1,234.50"));
    // An invalid foreign value keeps the last echo, and emptying both amounts hides their echoes.
    f.MaskEdBox9->setValue("abc");
    QCOMPARE(f.Label16->text(), QString("1,234.50"));
    f.text4->setValue("");
    f.text5->setValue("");
    QVERIFY(f.Label14->isHidden());
    QVERIFY(f.Label20->isHidden());
}

void TestForm6::locksAfterARefusalThatKeepsThePayable()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    enterWorked(f);
    // One rial over the 200,000 advance is refused while the payable stays computed.
    f.text17->setValue("200001");
    f.Command1->click();
    QCOMPARE(shownTexts(), QStringList{text::AdvanceOver});
    QVERIFY(f.payableComputed());
    // Tab only moves on: it is no key typed into a box.
    for (QWidget *box : {static_cast<QWidget *>(f.MaskEdBox7), static_cast<QWidget *>(f.Text21),
                         static_cast<QWidget *>(f.text4)}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
    }
    QVERIFY(f.payableComputed() && f.MaskEdBox7->isEnabled() && !f.Text21->isReadOnly());
    f.text5->setFocus();
    // Return in the other amount stays put while the payable is computed.
    QTest::keyClick(f.text5, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.text5);
    // A key typed into a box locks it rather than editing it: the description turns read-only, the
    // date is disabled, and a digit in the amount clears the payable.
    f.Text21->setFocus();
    QTest::keyClick(f.Text21, Qt::Key_A);
    QVERIFY(f.Text21->isReadOnly());
    f.MaskEdBox7->setFocus();
    QTest::keyClick(f.MaskEdBox7, Qt::Key_1);
    QVERIFY(!f.MaskEdBox7->isEnabled());
    f.text4->setFocus();
    QTest::keyClick(f.text4, Qt::Key_1);
    QVERIFY(!f.payableComputed());
}

void TestForm6::adjustmentTickOff()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    f.Text1->setText("1234");
    f.Text3->setText("6");
    f.text17->setValue("500");
    // Ticking then unticking leaves payables, advance and on-account at 0 but enables all three
    // again.
    f.Check9->setChecked(true);
    f.Check9->setChecked(false);
    QCOMPARE((QStringList{f.Text2->value(), f.text17->value(), f.text18->value()}), (QStringList{"0", "0", "0"}));
    QVERIFY(f.Text2->isEnabled() && f.text17->isEnabled() && f.text18->isEnabled());
    // Another statement number unticks it.
    f.Check9->setChecked(true);
    // Changing the number unticks the adjustment and enables the advance box again.
    f.Text3->setText("7");
    QVERIFY(!f.Check9->isChecked());
    QVERIFY(f.text17->isEnabled());
}

void TestForm6::leaveCheckRunsBeforeTheSave()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form6 f;
    QVERIFY(testscreen::showActive(&f));
    enterWorked(f);
    testscreen::focusTo(f.text4);
    // The value is placed while text4 has focus, so its leave check has not run yet.
    f.text4->setValue("-5");
    // Clicking the save takes focus from text4 first, so the leave check refuses -5, focus goes
    // back to text4, and nothing is stored.
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList{text::NumberInvalid});
    QCOMPARE(QApplication::focusWidget(), f.text4);
    QVERIFY(!stored("6"));
}

QTEST_MAIN(TestForm6)
#include "tst_form6.moc"
