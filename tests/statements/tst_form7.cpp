// The statement edit screen through its widgets: loading a statement, renumbering, limits
// and warnings without the statement's own amounts, the rewrite in place, the adjustment
// rewrite, failed writes, the print after each, and where its fields differ from entry's.
#include "common/AmountBox.h"
#include "common/ContractNumberBox.h"
#include "common/Session.h"
#include "platform/report/Report.h"
#include "statements/Form7.h"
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

// Set by each deliver() call and compared with loadedRow() and rowById(), so every test that needs
// it must call deliver() first.
qint64 seventh = 0; // id of statement 7

// Contract 1234 (250,000,000 rials, foreign 1,000): advance paid 200,000, on-account 50,000,
// statement 7 settling 100,000 and 20,000, statement 8; contract 9999 has a statement 9.
void deliver()
{
    // The contract row from the helper gets its foreign amount agriamocur replaced with "1000",
    // the value the print test expects to see copied onto the voucher.
    db::Fields c = testrows::contract("1234");
    for (auto &[column, value] : c)
        if (column == "agriamocur")
            value = QString("1000");
    testrows::add("t1", c);
    // Row one of contract 1234 in t2: the advance paid, 200,000, is the balance that statement 7's
    // advance settlement is checked against.
    testrows::add("t2", {{"agrin", "1234"}, {"ppay", 200000}, {"mapay", 200000}});
    testrows::add("t2", {{"agrin", "1234"}, {"apay", 50000}});
    // Statement 7 stores its settlements as negatives: ppay −100,000 and apay −20,000. Its mapay
    // matches 400,000 + 900 − 100,000 − 20,000 − 5, the same sum that gives 330,895 in the rewrite
    // test for an amount of 450,000.
    seventh = testrows::add("t2", {{"agrin", "1234"}, {"statn", 7}, {"statm", 400000}, {"other", 900},
                                   {"statmcur", "2.5"}, {"vat", 3681}, {"ppay", -100000}, {"apay", -20000},
                                   {"apayb", 5}, {"mapay", 280895}, {"statd", "1402/02/01"}, {"statdis", "seventh"}});
    // Statement 8 makes 8 a number already taken in contract 1234, and its statm of 100 is the
    // other part of the cumulative sum.
    testrows::add("t2", {{"agrin", "1234"}, {"statn", 8}, {"statm", 100}, {"statd", "1402/03/01"}});
    // Number 9 exists only under contract 9999, so it neither loads for 1234 nor blocks a renumber
    // to 9.
    testrows::add("t2", {{"agrin", "9999"}, {"statn", 9}, {"statm", 5}});
}

// Loads statement 7 and makes it one that saves as it stands: the ticks off.
void loadSeventh(Form7 &f)
{
    // Typing the contract and then the number is enough to load the row; no button is pressed.
    f.Text1->setText("1234");
    f.Text3->setText("7");
    for (QCheckBox *tick : f.checks)
        tick->setChecked(false);
}

// Reads the row back through a fresh connection, so the test sees what was stored rather than what
// the form shows; the result is empty if the id has no row.
std::optional<db::Row> rowById(qint64 id)
{
    db::Connection c(db::conn::dataSlash());
    return c.first("t2", {{"id", id}});
}

// Joins the text of the listed columns with single spaces, in the order given, so a whole stored
// row compares as one string.
QString columnsOf(const db::Row &row, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        out << row.text(c);
    return out.join(' ');
}

// What another writer does while the save's confirmation is open.
QString &atConfirmation()
{
    static QString sql;
    return sql;
}

// Counts every row of t2 under every contract. After deliver() that is 5, so the same count
// afterwards means a save rewrote rows and inserted none.
qint64 ledgerRows()
{
    db::Connection c(db::conn::dataSlash());
    return c.count("t2");
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows from its matching _data slot,
// with init() before each test and cleanup() after it.
class TestForm7 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void load_data();
    void load();
    void firstContractAfterAnothersStatement();
    void preview();
    void renumber_data();
    void renumber();
    void limitsAndWarnings_data();
    void limitsAndWarnings();
    void limitsPastSixtyFourBits();
    void noStatementLoaded();
    void rewriteInPlace();
    void adjustmentRewrite();
    void refusedWrite();
    void voucherOnlyOfWhatWasSaved_data();
    void voucherOnlyOfWhatWasSaved();
    void print_data();
    void print();
    void fieldDifferences_data();
    void fieldDifferences();
    void laterRowOfTwoIsLoaded();
    void tabbingThroughKeepsThePrint();
    void cancelAtRequiredEntriesClearsTheNewNumber();
    void menuScreensRegistered();
};

void TestForm7::init()
{
    // Fixes the user, clock and date so that the action stamps written by a rewrite can be
    // compared literally in rewriteInPlace.
    testscreen::useFakePicker();
    // Recording the report runs lets testreports::runs() list which report files a print started.
    testreports::record();
    session::values().user = "Editor";
    session::values().clock = "11:12:13";
    session::values().date = "1402/06/01";
}

void TestForm7::cleanup() { testreports::stop(); }

void TestForm7::load_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown"); // text4, text17, text18, Text15, Text16, Label6; empty: nothing
    QTest::newRow("7") << "7" << QStringList{"400000", "100000", "20000", "100000", "20000", "280895"};
    // "07" is compared as text against the stored "7" here, so nothing loads, unlike the renumber
    // check, which treats 07 as 7.
    QTest::newRow("07 is another text") << "07" << QStringList{};
    QTest::newRow("another contract's 9") << "9" << QStringList{};
    // Unlike the other failed lookups, "0" leaves the new-number box holding "12" (see the check
    // further down).
    QTest::newRow("0 reads nothing") << "0" << QStringList{};
}

void TestForm7::load()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    testsupport::TestProgramFolder folder;
    deliver();
    Form7 f;
    QCOMPARE(f.windowTitle(), text::Form7Title);
    QCOMPARE(f.MaskEdBox8->value(), QString()); // no preview while the rates are loaded
    f.Text1->setText("1234");
    f.Text14->setText("12");
    f.Text3->setText(typed);
    if (shown.isEmpty()) {
        QCOMPARE(f.text4->value(), QString());
        QCOMPARE(f.loadedRow(), qint64(0));
        QCOMPARE(f.Text15->text(), QString());
        QCOMPARE(f.Text14->text(), typed == "0" ? QString("12") : QString());
        return;
    }
    // The settlements are shown as positives, 100,000 and 20,000, from the stored −100,000 and
    // −20,000.
    QCOMPARE((QStringList{f.text4->value(), f.text17->value(), f.text18->value(), f.Text15->text(), f.Text16->text(),
                          f.Label6->value()}),
             shown);
    QCOMPARE(f.loadedRow(), seventh);
    // The loaded amounts are kept so that a save can take the old statement amount out of the
    // cumulative sum before adding the new one.
    QCOMPARE(f.OldStatm, QString("400000"));
    QCOMPARE(f.OldStatmcur, QString("2.5"));
    QCOMPARE(f.Text14->text(), QString());
    QVERIFY(f.Command1->isEnabled());
    // After a load the new-number box is editable; after a successful save it becomes read-only
    // (see rewriteInPlace).
    QVERIFY(!f.Text14->isReadOnly());
}

void TestForm7::firstContractAfterAnothersStatement()
{
    testsupport::TestProgramFolder folder;
    // Contract 1111 is added before contract 1234, so switching to it shows that picking another
    // contract clears a loaded statement.
    testrows::addContract("1111", "First Co"); // the first row of t1
    deliver();
    // An adjustment row as the adjustment rewrite produces it: negative amounts, with apay holding
    // the positive total.
    testrows::add("t2", {{"agrin", "1234"}, {"statn", 3}, {"statm", -800}, {"statmcur", "-50"}, {"vat", -72},
                         {"apay", 872}, {"statd", "1402/04/01"}, {"statdis", "adjustment"}});
    Form7 f;
    f.Text1->setText("1234");
    f.Text3->setText("3");
    // An adjustment row as stored: negative amounts, its positive apay unchanged.
    QCOMPARE((QStringList{f.text4->value(), f.MaskEdBox9->value(), f.Label10->value(), f.text18->value(),
                          f.Text16->text()}),
             (QStringList{"-800", "-50", "-72", "872", "-872"}));
    // Changing the contract unloads statement 3: its fields, the loaded row id and OldStatm are
    // all cleared, and the contract name is shown with a leading space.
    f.Text1->setText("1111");
    QCOMPARE(f.Label5->text(), QString(" First Co"));
    QCOMPARE(f.text4->value(), QString());
    QCOMPARE(f.Text3->text(), QString());
    QCOMPARE(f.loadedRow(), qint64(0));
    QCOMPARE(f.OldStatm, QString());
    QCOMPARE(f.Text16->text(), QString());
}

void TestForm7::preview()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form7 f;
    f.Text1->setText("1234");
    f.Text3->setText("8");
    // The four rates repeat, so boxes 0 to 7 get 9, 5, 5, 3, 9, 5, 5, 3, and only the first five
    // are ticked.
    const QStringList rates{"9", "5", "5", "3"};
    for (int i = 0; i < 8; ++i) {
        f.checks[i]->setChecked(i < 5);
        f.rates[i]->setText(rates[i % 4]);
    }
    f.text4->setValue("500");
    f.text5->setValue("200");
    f.text17->setValue("100");
    // The preview updates from the ticks, rates and amounts alone; no save is involved.
    QCOMPARE(f.MaskEdBox8->value(), QString("598"));
}

void TestForm7::renumber_data()
{
    QTest::addColumn<QString>("typed"); // Text14
    QTest::addColumn<QString>("message"); // "" for saved
    QTest::addColumn<QString>("stored");  // statn of the row afterwards
    const QString prefix = text::StatementNumberPrefix;
    QTest::newRow("empty keeps 7") << "" << "" << "7";
    QTest::newRow("the same number") << "7" << "" << "7";
    // A number already used in the same contract is refused, and the row keeps 7.
    QTest::newRow("taken in this contract") << "8" << prefix + "8" + text::AlreadySavedSuffix << "7";
    // "08" is refused as a match for 8, so numbers are compared by value when renumbering.
    QTest::newRow("08 beside 8") << "08" << prefix + "08" + text::AlreadySavedSuffix << "7";
    // A number used only under contract 9999 is free for contract 1234.
    QTest::newRow("taken only elsewhere") << "9" << "" << "9";
    // "07" renumbers statement 7 to itself and is stored as "7".
    QTest::newRow("07 for its own 7") << "07" << "" << "7";
    QTest::newRow("a new number") << "12" << "" << "12";
    // Zero is refused with its own message, not as a taken number.
    QTest::newRow("0") << "0" << text::StatementNumberWrong << "7";
}

void TestForm7::renumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    testsupport::TestProgramFolder folder;
    deliver();
    Form7 f;
    // The window must be active so that the focus check after a refusal can see where focus went.
    QVERIFY(testscreen::showActive(&f));
    loadSeventh(f);
    f.Text14->setText(typed);
    f.Command1->click();
    if (message.isEmpty()) {
        QCOMPARE(shownTexts(), (QStringList{text::EditQuestion, text::EditSaved}));
        // The new-number box shows the number as stored, and the voucher finds it.
        QCOMPARE(f.Text14->text(), stored);
        // Clearing the shown messages lets the print check below see only what the print itself
        // showed.
        msg::script::clearShown();
        f.Command2->click();
        QVERIFY(msg::script::shown().isEmpty());
        QCOMPARE(testreports::runs(), QStringList{"r1.rpt"});
    } else {
        QCOMPARE(shownTexts(), QStringList{message});
        // After a refusal, focus returns to the new-number box for correction.
        QCOMPARE(QApplication::focusWidget(), f.Text14);
    }
    QCOMPARE(rowById(seventh)->text("statn"), stored);
    // A renumber rewrites the row; five rows means none was added.
    QCOMPARE(ledgerRows(), qint64(5));
}

void TestForm7::limitsAndWarnings_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("agriamo");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("saved");
    // Without statement 7's own settlements the balances are 200,000 and 50,000.
    QTest::newRow("advance equal to its limit") << "text17" << "200000" << "250000000"
                                                << QStringList{text::EditQuestion, text::EditSaved} << true;
    // One rial over the 200,000 advance balance is refused before any question is asked.
    QTest::newRow("advance one over") << "text17" << "200001" << "250000000" << QStringList{text::AdvanceOver} << false;
    QTest::newRow("on-account one over") << "text18" << "50001" << "250000000" << QStringList{text::OnAccountOver}
                                         << false;
    // Cumulative 401,000 less the old 400,000 plus the new 400,500: 401,500.
    QTest::newRow("contract amount equal") << "text4" << "400500" << "401500"
                                           << QStringList{text::EditQuestion, text::EditSaved} << true;
    // With agriamo one rial below the 401,500 sum, the rial warning appears; answering Cancel
    // stops the save.
    QTest::newRow("one rial less, Cancel") << "text4" << "400500" << "401499" << QStringList{text::RialsOverEdit}
                                           << false;
}

void TestForm7::limitsAndWarnings()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, agriamo);
    QFETCH(QStringList, messages);
    QFETCH(bool, saved);
    testsupport::TestProgramFolder folder;
    deliver();
    // The update has no WHERE clause, so it sets the amount on every t1 row.
    testrows::rawSql("UPDATE t1 SET agriamo = " + agriamo);
    Form7 f;
    QVERIFY(testscreen::showActive(&f));
    loadSeventh(f);
    // Looked up by object name, so each box column value must match a widget's objectName.
    f.findChild<ui::AmountBox *>(box)->setValue(value);
    // The Cancel answer is queued only for the rows that expect the rial warning.
    if (messages.contains(text::RialsOverEdit))
        msg::script::answer(msg::Answer::Cancel);
    f.Command1->click();
    QCOMPARE(shownTexts(), messages);
    // sectionaction is stamped only by a rewrite, so it tells whether the save happened.
    QCOMPARE(rowById(seventh)->text("sectionaction") == text::EditSection, saved);
}

// The other rows' advance sums past 64 bits once statement 7's own settlement is given back;
// saved as it stands, the statement is within its limit.
void TestForm7::limitsPastSixtyFourBits()
{
    testsupport::TestProgramFolder folder;
    deliver();
    const qint64 max = std::numeric_limits<qint64>::max();
    // The balances are summed in the order of their index, by statm first: the large advance
    // (statm 500,000) comes after statement 7 (400,000), so no partial sum passes 64 bits.
    testrows::rawSql("UPDATE t2 SET ppay = " + QString::number(max - 50000)
                     + ", statm = 500000 WHERE agrin = '1234' AND ppay = 200000");
    // Without statement 7's −100,000, the advance balance would be (max − 50,000) + 150,000 = max
    // + 50,000.
    testrows::add("t2", {{"agrin", "1234"}, {"ppay", 150000}}); // the contract's advance balance: exactly the largest
    // The contract amount is raised so that the rial warning does not appear and the save reaches
    // its confirmation.
    testrows::rawSql("UPDATE t1 SET agriamo = 2000000");
    Form7 f;
    QVERIFY(testscreen::showActive(&f));
    loadSeventh(f);
    f.Command1->click();
    QCOMPARE(shownTexts(), (QStringList{text::EditQuestion, text::EditSaved}));
    QCOMPARE(rowById(seventh)->text("sectionaction"), text::EditSection);
    // The balance shown includes statement 7's settlement: (max − 50,000) + 150,000 − 100,000 =
    // max.
    QCOMPARE(f.MaskEdBox4->value(), QString::number(max));
}

void TestForm7::noStatementLoaded()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form7 f;
    f.Text1->setText("1234");
    // No statement 5 exists for contract 1234, so nothing loads, and the fields filled next
    // describe an unsaved statement.
    f.Text3->setText("5");
    f.MaskEdBox7->setDateText("1402/05/01");
    f.text4->setValue("10");
    f.MaskEdBox9->setValue("0");
    f.Text21->setText("none");
    f.Command1->click();
    QCOMPARE(shownTexts(), QStringList{text::StatementNumberPrefix + "5" + text::NotRegisteredSuffixEdit});
    QCOMPARE(msg::script::last().title, text::TitleError);
    // The error stops the save before anything is written, so the row count stays at five.
    QCOMPARE(ledgerRows(), qint64(5));
}

void TestForm7::rewriteInPlace()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form7 f;
    QVERIFY(testscreen::showActive(&f));
    loadSeventh(f);
    f.text4->setValue("450000");
    f.MaskEdBox7->setDateText("1402/02/15");
    f.Text21->setText("corrected");
    f.Text14->setText("12");
    f.Command1->click();
    QCOMPARE(shownTexts(), (QStringList{text::EditQuestion, text::EditSaved}));
    db::Connection c(db::conn::dataSlash());
    const auto rows = c.rows("t2", {{"agrin", "1234"}});
    // Contract 1234 has four rows in t2; statement 7 is still the third by position, so the
    // rewrite kept its rowid.
    QCOMPARE(rows.size(), size_t(4));
    QCOMPARE(rows[2].rowid(), seventh); // its place in the table
    QCOMPARE(columnsOf(rows[2], {"statn", "statm", "other", "ppay", "apay", "mapay", "statd", "statdis", "sectionaction",
                                 "useraction", "timeaction", "dateaction"}),
             QString::fromUtf8("12 450000 900 -100000 -20000 330895 1402/02/15 corrected ويرايش صورت وضعيت Editor "
                               "11:12:13 1402/06/01"));
    QCOMPARE(f.MaskEdBox3->value(), QString("451000")); // re-summed: 450,900 + 100
    // A successful save disables the save button, locks the new-number box and moves focus to
    // print.
    QVERIFY(!f.Command1->isEnabled());
    QVERIFY(f.Text14->isReadOnly());
    QVERIFY(f.Command2->hasFocus());
}

void TestForm7::adjustmentRewrite()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form7 f;
    QVERIFY(testscreen::showActive(&f));
    loadSeventh(f);
    // A 9% VAT on 400,000 is the 36,000 that the adjustment then stores as −36,000.
    f.checks[0]->setChecked(true); // VAT 9 on the statement amount
    f.Text14->setText("12");
    // The adjustment tick makes the save negate the amounts and put their positive total in apay:
    // 400,000 + 900 + 36,000 = 436,900.
    f.Check9->setChecked(true);
    f.Command1->click();
    QCOMPARE(shownTexts(), (QStringList{text::EditQuestion, text::EditSaved}));
    const auto row = rowById(seventh);
    // statn, ppay, apayb and mapay kept; apay the reversed payable 400,000 + 900 + 36,000.
    QCOMPARE(columnsOf(*row, {"statn", "statm", "statmcur", "other", "vat", "ppay", "apayb", "mapay", "apay"}),
             QString("7 -400000 -2.5 -900 -36000 -100000 5 280895 436900"));
    QCOMPARE(f.rates[0]->text(), QString("9"));
    // Although 12 was typed, the adjustment keeps the stored number, and the box shows 7.
    QCOMPARE(f.Text14->text(), QString("7"));
    QCOMPARE(f.Label6->value(), QString("-436900"));
    f.Command2->click();
    QCOMPARE(testreports::runs(), QStringList{"r1.rpt"});
}

void TestForm7::refusedWrite()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form7 f;
    loadSeventh(f);
    f.text4->setValue("450000");
    // Only the UPDATE on t2 fails, so the confirmation is shown first and the database error
    // second.
    testrows::refuse("UPDATE", "t2");
    f.Command1->click();
    QCOMPARE(shownTexts().size(), 2);
    QVERIFY(shownTexts().back().startsWith(QString::fromUtf8("خطا در دسترسي به بانك اطلاعات")));
    QCOMPARE(rowById(seventh)->text("statm"), QString("400000"));
    // The edited amount stays on screen and the save button stays enabled, so the user can try
    // again.
    QCOMPARE(f.text4->value(), QString("450000"));
    QVERIFY(f.Command1->isEnabled());
}

void TestForm7::voucherOnlyOfWhatWasSaved_data()
{
    using testvoucher::saveStopRow;
    // Declares the columns that saveStopRow fills: saved, change, fixture, cancel and meanwhile.
    testvoucher::saveStopColumns();
    saveStopRow("saved", {.saved = true});
    saveStopRow("fraction in a rial box", {.change = "text5=10.5"});
    saveStopRow("advance over its limit", {.change = "text17=200001"});
    saveStopRow("on-account over its limit", {.change = "text18=50001"});
    // Cumulative 401,000 − 400,000 + 450,000 = 451,000, which is over 401,000, so the warning
    // appears and is cancelled.
    saveStopRow("rial warning cancelled", {.fixture = "UPDATE t1 SET agriamo = 401000", .cancel = true});
    saveStopRow("foreign warning cancelled",
                {.fixture = "UPDATE t1 SET agriamocur = 1", .change = "MaskEdBox9=50", .cancel = true});
    saveStopRow("confirmation cancelled", {.cancel = true});
    // Statement 7 settles 100,000 and 20,000 of balances 200,000 and 50,000.
    saveStopRow("advance settled meanwhile",
                {.meanwhile = "INSERT INTO t2 (agrin, ppay) VALUES ('1234', -150000)"});
    // The on-account balance becomes 50,000 − 40,000 = 10,000, below statement 7's 20,000.
    saveStopRow("on-account settled meanwhile",
                {.meanwhile = "INSERT INTO t2 (agrin, apay) VALUES ('1234', -40000)"});
    // Number 12 is taken only after the screen has checked it, while the confirmation is open.
    saveStopRow("new number taken meanwhile",
                {.change = "Text14=12", .meanwhile = "INSERT INTO t2 (agrin, statn) VALUES ('1234', 12)"});
}

// Whatever stopped the rewrite, the edited amounts never reach a voucher of the stored row.
void TestForm7::voucherOnlyOfWhatWasSaved()
{
    testsupport::TestProgramFolder folder;
    deliver();
    const auto stop = testvoucher::saveStop();
    Form7 f;
    QVERIFY(testscreen::showActive(&f));
    loadSeventh(f);
    f.text4->setValue("450000");
    // change holds "box=value". Text14 is set as plain text; the other names are looked up as
    // amount boxes.
    const QString box = stop.change.section('=', 0, 0);
    if (box == "Text14")
        f.Text14->setText(stop.change.section('=', 1));
    else if (!box.isEmpty())
        f.findChild<ui::AmountBox *>(box)->setValue(stop.change.section('=', 1));
    if (stop.cancel)
        msg::script::answer(msg::Answer::Cancel);
    // The screen's own limit test has passed by the time its confirmation is open.
    atConfirmation() = stop.meanwhile;
    // The callback runs the meanwhile SQL when the confirmation appears, so the other writer acts
    // between the screen's checks and its write.
    msg::script::onShow([](const msg::Shown &shown) {
        if (shown.text == text::EditQuestion && !atConfirmation().isEmpty())
            testrows::rawSql(atConfirmation());
    });
    f.Command1->click();
    // Removing the callback keeps it from firing in later tests.
    msg::script::onShow(nullptr);
    QCOMPARE(shownTexts().contains(text::EditSaved), stop.saved);
    QCOMPARE(rowById(seventh)->text("statm"), stop.saved ? QString("450000") : QString("400000"));
    QCOMPARE(f.text4->value(), QString("450000")); // kept to be corrected and saved again
    // An unsaved edit must block the voucher with SaveChangesBeforePrint, and the voucher may show
    // only the stored ledger row.
    testvoucher::printShowsOnlyTheLedger(f.Command2, seventh,
                                         stop.saved ? QString() : text::SaveChangesBeforePrint);
}

void TestForm7::print_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("message"); // "" for printed
    QTest::addColumn<QString>("statn");   // on the voucher
    QTest::newRow("as loaded") << "" << "" << "7";
    QTest::newRow("after a renumber") << "renumber" << "" << "12";
    // Even a Left-arrow key press, which changes no text, counts as an edit that blocks printing.
    QTest::newRow("after a key in the amount") << "key" << text::SaveChangesBeforePrint << "";
    QTest::newRow("after the adjustment tick") << "tick" << text::SaveChangesBeforePrint << "";
    QTest::newRow("after ..") << "dots" << text::SaveChangesBeforePrint << "";
    QTest::newRow("with a new number typed, unsaved") << "typed" << text::SaveChangesBeforePrint << "";
}

void TestForm7::print()
{
    QFETCH(QString, before);
    QFETCH(QString, message);
    QFETCH(QString, statn);
    testsupport::TestProgramFolder folder;
    deliver();
    Form7 f;
    QVERIFY(testscreen::showActive(&f));
    loadSeventh(f);
    if (before == "renumber") {
        f.Text14->setText("12");
        f.Command1->click();
    } else if (before == "key") {
        f.text4->setFocus();
        QTest::keyClick(f.text4, Qt::Key_Left);
    } else if (before == "tick") {
        f.Check9->setChecked(true);
    } else if (before == "dots") {
        f.Command8->click();
    } else if (before == "typed") {
        f.Text14->setFocus();
        QTest::keyClicks(f.Text14, "3");
    }
    msg::script::clearShown();
    f.Command2->click();
    if (!message.isEmpty()) {
        QCOMPARE(shownTexts(), QStringList{message});
        QVERIFY(testreports::runs().isEmpty());
        return;
    }
    QVERIFY(msg::script::shown().isEmpty());
    QCOMPARE(testreports::runs(), QStringList{"r1.rpt"});
    db::Connection c(db::conn::dataSlash());
    // A print writes exactly one voucher row to t3.
    const auto rows = c.rows("t3");
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.front().text("statn"), statn);
    // The contract's foreign amount is copied onto the voucher.
    QCOMPARE(rows.front().text("agriamocur"), QString("1000"));
    // The voucher row and the stored statement must give the same statement through the helper,
    // each read its own way.
    QCOMPARE(testvoucher::statement(rows.front(), true), testvoucher::statement(*rowById(seventh), false));
    QCOMPARE(f.Text14->text(), statn);
}

void TestForm7::fieldDifferences_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // "" for none
    QTest::addColumn<QString>("after");
    QTest::newRow("negative statement amount passes") << "text4" << "-5" << "" << "-5";
    QTest::newRow("negative foreign amount passes") << "MaskEdBox9" << "-12.5" << "" << "-12.5";
    QTest::newRow("letters become 0") << "text5" << "abc" << text::NumberInvalid << "0";
    QTest::newRow("an emptied settlement becomes 0") << "text17" << "" << text::NumberInvalid << "0";
    QTest::newRow("an emptied foreign amount becomes 0") << "MaskEdBox9" << "" << text::NumberInvalid << "0";
}

void TestForm7::fieldDifferences()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, after);
    testsupport::TestProgramFolder folder;
    deliver();
    Form7 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1234");
    f.Text3->setText("8");
    auto *w = f.findChild<ui::AmountBox *>(box);
    // The box starts empty, so the focus check shows whether entering it fills in a zero.
    w->setValue(QString());
    testscreen::focusTo(w);
    QCOMPARE(w->value(), QString()); // no "0" on focus here
    w->setValue(typed);
    // Leaving the box validates it; the short wait lets a queued message show before the check.
    testscreen::focusTo(f.Text21);
    QTest::qWait(20);
    QCOMPARE(shownTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(w->value(), after);
}

// Moving through a loaded statement with Tab changes nothing, so it still prints.
void TestForm7::tabbingThroughKeepsThePrint()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form7 f;
    QVERIFY(testscreen::showActive(&f));
    loadSeventh(f);
    // Each box gets a Tab and then a Backtab, which moves focus in and out without typing
    // anything.
    for (QWidget *box : {static_cast<QWidget *>(f.MaskEdBox7), static_cast<QWidget *>(f.text4),
                         static_cast<QWidget *>(f.text5), static_cast<QWidget *>(f.Text21),
                         static_cast<QWidget *>(f.text17), static_cast<QWidget *>(f.text18),
                         static_cast<QWidget *>(f.Text2)}) {
        testscreen::focusTo(box);
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    }
    // Focus moves alone must not mark the payable as needing recomputation, so printing still goes
    // through without a message.
    QVERIFY(f.payableComputed());
    f.Command2->click();
    QCOMPARE(shownTexts(), QStringList{});
    QCOMPARE(testreports::runs(), QStringList{"r1.rpt"});
}

void TestForm7::laterRowOfTwoIsLoaded()
{
    testsupport::TestProgramFolder folder;
    deliver();
    // A second row with statn 7 in the same contract is added after the first; the load picks this
    // later one.
    const qint64 later = testrows::add("t2", {{"agrin", "1234"}, {"statn", 7}, {"statm", 77}});
    Form7 f;
    f.Text1->setText("1234");
    f.Text3->setText("7");
    QCOMPARE(f.loadedRow(), later);
    QCOMPARE(f.text4->value(), QString("77"));
}

void TestForm7::cancelAtRequiredEntriesClearsTheNewNumber()
{
    testsupport::TestProgramFolder folder;
    deliver();
    Form7 f;
    QVERIFY(testscreen::showActive(&f));
    loadSeventh(f);
    f.Text14->setText("12");
    // Emptying the description makes the save stop at the required-entries message.
    f.Text21->setText("");
    msg::script::answer(msg::Answer::Cancel);
    f.Command1->click();
    QCOMPARE(shownTexts(), QStringList{text::FillAllEdit});
    // Cancel at that message clears the contract and the new number, locks the box and unloads the
    // row, while the stored row keeps its description.
    QCOMPARE(f.Text1->text(), QString());
    QCOMPARE(f.Text14->text(), QString());
    QVERIFY(f.Text14->isReadOnly());
    QCOMPARE(f.loadedRow(), qint64(0));
    QCOMPARE(rowById(seventh)->text("statdis"), QString("seventh"));
}

void TestForm7::menuScreensRegistered()
{
    // Registers the statements screens; each of the three names must then be available, and a
    // failure reports the missing name.
    statements::registerScreens();
    for (const char *form : {"Form6", "Form7", "Form18"})
        QVERIFY2(screens::available(QString::fromLatin1(form)), form);
}

// Creates the application object that the widgets need and runs every test slot.
QTEST_MAIN(TestForm7)
#include "tst_form7.moc"
