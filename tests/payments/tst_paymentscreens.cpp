// The five balance payment screens through their widgets: contract load and activity log,
// grid and row choice, booking, voucher print and deletion, against the shared ledger fixture.
#include "common/Amount.h"
#include "common/ContractNumberBox.h"
#include "common/ContractPicker.h"
#include "common/Screens.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "payments/EntryFields.h"
#include "payments/PaymentScreen.h"
#include "payments/Texts.h"
#include "platform/Clock.h"
#include "platform/report/Report.h"
#include "support/LedgerRows.h"
#include "support/PaymentScreens.h"
#include "support/ScreenTest.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace payments;
using testscreen::shownTexts;
using namespace testledger;

namespace {

const QStringList Forms{"Form8", "Form9", "Form10", "Form11", "Form12"};

// Builds a screen without loading any contract; the loaded helper further down builds one with the
// fixture and contract 1234 already in place.
std::unique_ptr<PaymentScreen> make(const QString &form) { return testpayments::make<PaymentScreen>(form); }

// The balance of the screen's column for contract 1234 in the fixture.
qint64 fixtureBalance(const QString &form)
{
    // Each screen maps to the fixture constant for its own column's balance. QHash::value returns
    // 0 for a name not in the table, so a misspelt form name gives a zero balance instead of
    // stopping the test.
    static const QHash<QString, qint64> b{{"Form8", Ppay}, {"Form9", Apay}, {"Form10", Trust},
                                          {"Form11", Apayb}, {"Form12", Insur}};
    return b.value(form);
}

// Gives the grid row whose id column holds id. The result is negative when the id is not listed:
// choose refuses such a result, and deleteOwnKind expects -1 once a row is deleted.
int gridRowOf(const PaymentScreen &f, qint64 id) { return testpayments::gridRowOf(f.df, id); }

// Chooses a ledger row by id through the screen's own click handler.
void choose(PaymentScreen &f, qint64 id)
{
    const int row = gridRowOf(f, id);
    // On failure QVERIFY2 returns only from this helper; the calling test is already marked failed
    // by then.
    QVERIFY2(row >= 0, "row not listed");
    // The handler is called directly with the row index, with no mouse event; clickChoosesTheRow
    // is the test that uses a real click.
    f.df_Click(row);
}

// Called as fill(screen, date, amount, description); it types the three entry fields of a loaded
// screen.
const auto fill = testpayments::fillEntry<PaymentScreen>;

// Reads every row of the activity log. Table t2 on the users connection is a separate table from
// the ledger's t2, which lastLedgerRow reads through the dataSlash connection.
std::vector<db::Row> logRows()
{
    db::Connection users(db::conn::users());
    return users.rows("t2");
}

// The highest id is taken as the most recently booked ledger row. An empty table gives nullopt.
std::optional<db::Row> lastLedgerRow()
{
    db::Connection c(db::conn::dataSlash());
    const auto rows = c.query("SELECT * FROM t2 ORDER BY id DESC LIMIT 1");
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// The own-kind row of each screen in the fixture, and a row of another kind it lists.
RowKind ownKind(const QString &form)
{
    // Maps each screen to the kind of fixture row it books, deletes and prints. The row of that
    // kind in the fixture is the one the print and delete tests choose by default.
    static const QHash<QString, RowKind> k{{"Form8", Advance}, {"Form9", OnAccount}, {"Form10", GoodReturn},
                                        {"Form11", PayablesSettlement}, {"Form12", InsuranceReturn}};
    return k.value(form);
}

void addFormColumn()
{
    QTest::addColumn<QString>("form");
}

// Adds one data row per screen to a data function, each named after its form and holding the form
// name.
void eachForm()
{
    addFormColumn();
    for (const QString &form : Forms)
        QTest::newRow(qPrintable(form)) << form;
}

// Builds a screen with the ledger fixture written and contract 1234 loaded, so its entry fields
// and save button are already open.
std::unique_ptr<PaymentScreen> loaded(const QString &form) { return testpayments::loaded<PaymentScreen>(form); }

} // namespace

// QtTest runs initTestCase once, then runs init and cleanup around every test function and every
// data row of it.
class TestPaymentScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensClosed_data() { eachForm(); }
    void opensClosed();
    void eachScreenNamesItsOwnColumn();
    void loadsNothing_data();
    void loadsNothing();
    void loadsTheContract_data() { eachForm(); }
    void loadsTheContract();
    void logsEachLoadOfADepositScreen_data();
    void logsEachLoadOfADepositScreen();
    void pickLoadsAndLogs();
    void lostLogRowKeepsTheContract();
    void unreadableDatabaseResets();
    void typedFieldsGoWithEveryLoad();
    void advanceDefault_data();
    void advanceDefault();
    void gridListsAndColours_data() { eachForm(); }
    void gridListsAndColours();
    void gridShowsWholeFigures_data() { eachForm(); }
    void gridShowsWholeFigures();
    void clickChoosesTheRow();
    void clickOnAVanishedRowChoosesNothing();

    void saveBooks_data();
    void saveBooks();
    void saveRefusesTheAmount_data();
    void saveRefusesTheAmount();
    void saveTestsTheBalance_data();
    void saveTestsTheBalance();
    void saveQuestions();
    void saveRefusesAHalfTypedDate();
    void saveOnAReadOnlyDatabase();
    void saveRefusesSumsBeyondSixtyFourBits_data();
    void saveRefusesSumsBeyondSixtyFourBits();

    void printRefuses_data();
    void printRefuses();
    void printWritesTheVoucher_data() { eachForm(); }
    void printWritesTheVoucher();
    void printWithoutItsReportFile();

    void deleteOwnKind_data() { eachForm(); }
    void deleteOwnKind();
    void deleteRefusesOtherKinds_data();
    void deleteRefusesOtherKinds();
    void deleteCancelOrFailure();

    void dateBoxTakesTodayAndChecks();
    void dateBoxAcrossWindowSwitches_data();
    void dateBoxAcrossWindowSwitches();
    void amountBoxChecksAndEchoes();
    void leaveCheckRunsBeforeTheSave();
    void enterChainAndPicker_data() { eachForm(); }
    void enterChainAndPicker();

private:
    // Collects the report file names that the report hook receives, in order, one per
    // presentation. init empties it before each test, and some tests empty it again partway
    // through.
    QStringList m_reports;
};

void TestPaymentScreens::initTestCase()
{
    // The calendar, the screen registry and the report hook are set up once for the whole run. The
    // hook captures this, and the test object outlives every screen the tests build.
    testsupport::useBuiltCalendar();
    payments::registerScreens();
    report::setTestHook([this](const QString &file) { m_reports << file; });
}

void TestPaymentScreens::init()
{
    setSession();
    session::values().setTitle("Test Co");
    // The clock is fixed so that the logged time and shamsi::today() come out the same on every
    // run.
    platform::clock::setNow(QDateTime(QDate(2023, 6, 22), QTime(23, 59, 58)));
    // With the fake picker, openings are recorded for pickerOpenings and picks are delivered by
    // picker::deliver, so no real picker window opens.
    testscreen::useFakePicker();
    m_reports.clear();
}

// The system clock comes back after every test, so nothing outside this suite sees the fixed time.
void TestPaymentScreens::cleanup() { platform::clock::useSystem(); }

void TestPaymentScreens::opensClosed()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    auto f = make(form);
    QCOMPARE(f->objectName(), form);
    // Before any contract is loaded, the save button, date box and amount box are disabled, the
    // description box is read-only and the grid is empty.
    QVERIFY(!f->Command1->isEnabled());
    QVERIFY(!f->MaskEdBox7->isEnabled());
    QVERIFY(!f->text4->isEnabled());
    QVERIFY(f->Text21->isReadOnly());
    QCOMPARE(f->df->rowCount(), 0);
    // The number box takes at most six characters, which is why the five-digit contract 12345 and
    // the entry 01234 both fit.
    QCOMPARE(f->Text1->maxLength(), 6);

    // Only Form8 and Form9 have the Check1 box, and it starts checked. Only Form8 has Label6,
    // which shows the percentage that advanceDefault checks.
    QCOMPARE(f->Check1 != nullptr, form == "Form8" || form == "Form9");
    if (f->Check1)
        QVERIFY(f->Check1->isChecked());
    QCOMPARE(f->Label6 != nullptr, form == "Form8");
    // Only Form12 shows the row ids.
    QCOMPARE(!f->df->isColumnHidden(0), form == "Form12");
    QCOMPARE(!f->Text2->isHidden(), form == "Form12");
    QVERIFY(f->Text2->isReadOnly());
}

void TestPaymentScreens::eachScreenNamesItsOwnColumn()
{
    // Copied texts that name a column must differ from screen to screen.
    testsupport::TestProgramFolder folder;
    // Each set drops repeated values. A set size equal to the number of forms therefore proves
    // that no two screens share a title, balance caption, amount heading, section or voucher
    // table.
    QSet<QString> titles, balances, headings, sections, tables;
    for (const QString &form : Forms) {
        auto f = make(form);
        titles << f->windowTitle();
        balances << f->config().balanceCaption;
        // Column 4 of the grid is the amount column, as gridListsAndColours shows.
        headings << f->df->horizontalHeaderItem(4)->text();
        sections << f->config().kind.section;
        tables << f->config().voucherTable;
    }
    for (const auto *set : {&titles, &balances, &headings, &sections, &tables})
        QCOMPARE(set->size(), Forms.size());
}

void TestPaymentScreens::loadsNothing_data()
{
    addFormColumn();
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("messages");
    // Only Form8 and Form12 get these four numbers: a number too short to look up, an unknown
    // number, 01234 (which does not match 1234 despite the leading zero), and an inactive
    // contract. Only the inactive contract shows a message.
    for (const QString &form : {QString("Form8"), QString("Form12")}) {
        QTest::addRow("%s three characters", qPrintable(form)) << form << "123" << QStringList();
        QTest::addRow("%s unknown", qPrintable(form)) << form << "9999" << QStringList();
        QTest::addRow("%s leading zero", qPrintable(form)) << form << "01234" << QStringList();
        QTest::addRow("%s inactive", qPrintable(form)) << form << "5555" << QStringList{text::Inactive};
    }
}

void TestPaymentScreens::loadsNothing()
{
    QFETCH(QString, form);
    QFETCH(QString, number);
    QFETCH(QStringList, messages);
    testsupport::TestProgramFolder folder;
    auto f = loaded(form);
    QVERIFY(f->Command1->isEnabled());
    const auto logged = logRows().size();
    // The message list is emptied after the load, so only messages caused by the typed number are
    // counted.
    msg::script::clearShown();
    f->Text1->setText(number);
    QCOMPARE(shownTexts(), messages);
    if (!messages.isEmpty())
        QCOMPARE(msg::script::last().title, text::TitleMsg);
    QCOMPARE(f->Text1->text(), number); // an inactive number stays, so it can be typed on
    QCOMPARE(f->Label5->text(), QString());
    QCOMPARE(f->MaskEdBox4->value(), QString());
    QCOMPARE(f->text4->value(), QString());
    QVERIFY(!f->Command1->isEnabled());
    QVERIFY(!f->MaskEdBox7->isEnabled());
    QCOMPARE(f->df->rowCount(), 0);
    // The log row count is unchanged, so a number that loads nothing writes no log row.
    QCOMPARE(logRows().size(), logged);
}

void TestPaymentScreens::loadsTheContract()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    auto f = loaded(form);
    // The company name is expected with its leading space, exactly as the fixture holds it.
    QCOMPARE(f->Label5->text(), QString(" Alpha Co"));
    QCOMPARE(f->MaskEdBox1->dateText(), QString("1403/02/01"));
    QCOMPARE(f->MaskEdBox2->value(), QString("250000000"));
    // MaskEdBox4 holds the sum of the screen's own column for the contract. MaskEdBox6 holds the
    // mapay sum, which is the same on every screen.
    QCOMPARE(f->MaskEdBox4->value(), QString::number(fixtureBalance(form)));
    QCOMPARE(f->MaskEdBox6->value(), QString::number(Mapay));
    QVERIFY(f->Command1->isEnabled());
    QVERIFY(f->MaskEdBox7->isEnabled());
    QVERIFY(!f->Text21->isReadOnly());
    QVERIFY(msg::script::shown().isEmpty());
}

void TestPaymentScreens::logsEachLoadOfADepositScreen_data()
{
    addFormColumn();
    QTest::addColumn<QString>("logged");
    // Only Form10 and Form12 write log rows, and the form name they log carries a trailing space;
    // the other three screens log nothing.
    QTest::newRow("Form8") << "Form8" << QString();
    QTest::newRow("Form9") << "Form9" << QString();
    QTest::newRow("Form10") << "Form10" << "Form10 ";
    QTest::newRow("Form11") << "Form11" << QString();
    QTest::newRow("Form12") << "Form12" << "Form12 ";
}

void TestPaymentScreens::logsEachLoadOfADepositScreen()
{
    QFETCH(QString, form);
    QFETCH(QString, logged);
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make(form);
    // The screen must be the active window for the key clicks to reach the number box.
    QVERIFY(testscreen::showActive(f.get()));
    f->Text1->setFocus();
    // Typed digit by digit: 1234 loads (and logs) on the way to 12345.
    QTest::keyClicks(f->Text1, "12345");
    QCOMPARE(f->Label5->text(), QString(" Beta Co"));
    const auto rows = logRows();
    if (logged.isEmpty()) {
        QCOMPARE(rows.size(), size_t(0));
        return;
    }
    // keyClicks types one character at a time. The text passes through 1234, which is a contract,
    // so that load logs a row before 12345 logs its own; the test expects them in typing order.
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].text("agri"), QString("1234"));
    QCOMPARE(rows[1].text("agri"), QString("12345"));
    for (const db::Row &r : rows) {
        QCOMPARE(r.text("user"), QString("Sara"));
        QCOMPARE(r.text("dater"), QString("1402/04/01"));
        QCOMPARE(r.text("timer"), QString("23:59:58"));
        QCOMPARE(r.text("form"), logged);
        // Both rows carry the session user and the fixed clock's date and time.
        QCOMPARE(r.text("tools"), QString("0"));
    }
}

void TestPaymentScreens::pickLoadsAndLogs()
{
    // A pick writes into the number box of the screen named by callerform; the load (and its
    // log row) runs before the picker returns.
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make("Form10");
    // picker::deliver writes the number into the screen whose name callerform holds, so the picked
    // value reaches Form10.
    session::callerform() = "Form10";
    QVERIFY(picker::deliver("12345"));
    QCOMPARE(f->Label5->text(), QString(" Beta Co"));
    // Exactly one log row is written, because deliver writes the whole number at once rather than
    // one digit at a time.
    QCOMPARE(logRows().size(), size_t(1));
}

void TestPaymentScreens::lostLogRowKeepsTheContract()
{
    testsupport::TestProgramFolder folder;
    testledger::write();
    // With this file gone, loading Form12 shows one database message, yet the contract, its four
    // grid rows and the save button still load.
    QFile::remove(folder.file("l.mdb"));
    auto f = make("Form12");
    f->Text1->setText("1234");
    QCOMPARE(msg::script::shown().size(), 1);
    QVERIFY(msg::script::last().text.startsWith(DbErrorText));
    QCOMPARE(f->Label5->text(), QString(" Alpha Co"));
    QVERIFY(f->Command1->isEnabled());
    QCOMPARE(f->df->rowCount(), 4);
}

void TestPaymentScreens::unreadableDatabaseResets()
{
    testsupport::TestProgramFolder folder;
    auto f = loaded("Form12");
    // The ledger is made unreadable only after a successful load. The next load then shows the
    // database error and leaves the screen as it was before any contract: no name, save off, empty
    // grid.
    testrows::makeUnreadable("t2");
    f->Text1->setText("12345");
    QCOMPARE(msg::script::shown().size(), 1);
    QVERIFY(msg::script::last().text.startsWith(DbErrorText));
    QCOMPARE(f->Label5->text(), QString());
    QVERIFY(!f->Command1->isEnabled());
    QCOMPARE(f->df->rowCount(), 0);
}

void TestPaymentScreens::typedFieldsGoWithEveryLoad()
{
    // 1234 is the first row of the contract table: its load still empties what was typed.
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make("Form9");
    f->Text1->setText("12345");
    // Date, amount and description are typed while 12345 is loaded. Switching to 1234 must then
    // clear all three.
    fill(*f, "1402/05/05", "777", "typed for 12345");
    f->Text1->setText("1234");
    QCOMPARE(f->text4->value(), QString());
    QCOMPARE(f->Text21->text(), QString());
    QVERIFY(f->MaskEdBox7->isEmptyDate());
}

void TestPaymentScreens::advanceDefault_data()
{
    // The columns are the contract amount agriamo, its percentage preper, and the Label6 text and
    // default amount expected on Form8.
    QTest::addColumn<QString>("agriamo");
    QTest::addColumn<QString>("preper");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("amount");
    // The default amount is the contract amount times the percentage over 100. For example 200 at
    // 15 gives 30; 999 at 15 gives 149.85, which rounds to 150; 250 at 1 gives 2.5, which rounds
    // to the even 2; a missing percentage gives 0 and 0.
    QTest::newRow("200 at 15") << "200" << "15" << "15" << "30";
    QTest::newRow("999 at 15 rounds") << "999" << "15" << "15" << "150";
    QTest::newRow("250 at 1 to even") << "250" << "1" << "1" << "2";
    QTest::newRow("no percentage") << "999" << QString() << "0" << "0";
}

void TestPaymentScreens::advanceDefault()
{
    QFETCH(QString, agriamo);
    QFETCH(QString, preper);
    QFETCH(QString, percent);
    QFETCH(QString, amount);
    testsupport::TestProgramFolder folder;
    db::Fields c = testrows::contract("4321");
    // The fixture contract's fields are copied and overridden. An empty preper is stored as a null
    // db::Value rather than as an empty string, so the no-percentage case tests a null.
    for (auto &field : c) {
        if (field.first == "agriamo")
            field.second = agriamo;
        if (field.first == "preper")
            field.second = preper.isEmpty() ? db::Value() : db::Value(preper);
    }
    // Contract 4321 is added on its own, with no ledger fixture, so only the contract row feeds
    // the default.
    testrows::add("t1", c);
    auto f = make("Form8");
    f->Text1->setText("4321");
    QCOMPARE(f->Label6->text(), percent);
    QCOMPARE(f->text4->value(), amount);
}

void TestPaymentScreens::gridListsAndColours()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    auto f = loaded(form);
    const int n = f->df->rowCount();
    // More than one row is required so that the running total is checked across rows rather than
    // on a single amount.
    QVERIFY(n > 1);
    qint64 running = 0;
    for (int r = 0; r < n; ++r) {
        // Column 0 holds the ledger id used to look the row up, and column 1 numbers the rows from
        // 1.
        QCOMPARE(f->df->item(r, 1)->text(), QString::number(r + 1));
        const auto row = ledgerRowById(f->df->item(r, 0)->text().toLongLong());
        QVERIFY(row);
        QCOMPARE(row->text("agrin"), QString("1234"));
        const qint64 amount = *row->integer(f->config().kind.column);
        // A zero in the screen's column would fail here, so the grid is expected to list only rows
        // that touch that column.
        QVERIFY(amount != 0);
        running += amount;
        QCOMPARE(f->df->item(r, 2)->text(), row->text("statd"));
        QCOMPARE(f->df->item(r, 3)->text(), row->text("statdis"));
        QCOMPARE(f->df->item(r, 4)->text(), amount::bracketed(amount));
        // Column 5 is the cumulative total down the grid. For example amounts 100 then -30 show
        // 100 then 70, with negatives bracketed as in (1,500).
        QCOMPARE(f->df->item(r, 5)->text(), amount::bracketed(running));
        // The amount cell is green for zero or positive amounts and red for negative ones.
        QCOMPARE(f->df->item(r, 4)->background().color(), amount >= 0 ? QColor(0, 255, 0) : QColor(255, 0, 0));
    }
    // The last running total is the balance box.
    QCOMPARE(QString::number(running), f->MaskEdBox4->value());
    // After a load, the current row is the last one.
    QCOMPARE(f->df->currentRow(), n - 1);
}

// Amounts of fifteen digits of either sign, and running totals past them, are shown whole in
// the program's look, and the grid still fits its window. The last row, set by code, holds
// the widest figure a grid can meet: its column grows to it.
void TestPaymentScreens::gridShowsWholeFigures()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    // The program's look is applied for this test so that column widths and elision are measured
    // as the program shows them.
    testpayments::ProgramLook look;
    testledger::write();
    auto f = make(form);
    // Big has fifteen digits. Huge sits near the lowest qint64 value, and the running totals stay
    // within range: the fixture balance plus 2*Big plus Huge.
    constexpr qint64 Big = 999999999999999, Huge = -9000000000000000000;
    for (qint64 amount : {-Big, Big, Big, Big, Huge})
        testrows::add("t2", {{"agrin", "1234"}, {"statd", "1402/05/01"}, {"statdis", "big"},
                             {f->config().kind.column, amount}});
    f->Text1->setText("1234");
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    // The five added rows are expected to be the grid's last five, in the order they were added.
    const int last = f->df->rowCount() - 1;
    QCOMPARE(f->df->item(last - 4, 4)->text(), QString("(999,999,999,999,999)"));
    QCOMPARE(f->df->item(last - 1, 4)->text(), QString("999,999,999,999,999"));
    // The running total at this row is the fixture balance - Big + 3*Big = fixture + 2*Big, and
    // 2*Big alone is 1,999,999,999,999,998.
    QCOMPARE(f->df->item(last - 1, 5)->text(), amount::bracketed(fixtureBalance(form) + 2 * Big)); // 16 digits
    QCOMPARE(f->df->item(last, 4)->text(), QString("(9,000,000,000,000,000,000)"));
    // An empty cutFigures list means no cell's text is elided. columnsFit checks that the grid
    // still fits its window after the amount column widens.
    QCOMPARE(testpayments::cutFigures(f->df), QStringList());
    QVERIFY(testpayments::columnsFit(f->df));
}

void TestPaymentScreens::clickChoosesTheRow()
{
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    auto f = make("Form12");
    QVERIFY(testscreen::showActive(f.get()));
    f->Text1->setText("1234");
    // The amount box entered and left before the choice: closed, it still looks closed.
    const QColor closedLook = f->text4->palette().color(QPalette::Disabled, QPalette::Base);
    f->text4->setFocus();
    f->text4->setValue("5");
    testscreen::focusTo(f->Text21);
    // Processing events lets the amount box's leave handling run before the click arrives.
    QCoreApplication::processEvents();
    const int row = gridRowOf(*f, fixture.ids.value(InsuranceReturn));
    const QRect cell = f->df->visualRect(f->df->model()->index(row, 3));
    // This is a real mouse click on column 3 of the row, sent to the viewport where the table
    // receives mouse events.
    QTest::mouseClick(f->df->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(f->Text2->text(), QString::number(fixture.ids.value(InsuranceReturn)));
    QCOMPARE(f->MaskEdBox7->dateText(), QString("1402/03/03"));
    QCOMPARE(f->text4->value(), QString("-100000"));
    QCOMPARE(f->Text21->text(), QString("insurance back"));
    // Text3 takes the chosen row's running total from grid column 5.
    QCOMPARE(f->Text3->text(), f->df->item(row, 5)->text());
    // A chosen row is shown read-only: the entry fields and save are closed while print and delete
    // open.
    QVERIFY(!f->MaskEdBox7->isEnabled());
    QVERIFY(!f->text4->isEnabled());
    QVERIFY(f->Text21->isReadOnly());
    QVERIFY(!f->Command1->isEnabled());
    QVERIFY(f->Command2->isEnabled() && f->Command3->isEnabled());
    QCOMPARE(f->text4->palette().color(QPalette::Disabled, QPalette::Base), closedLook);
}

void TestPaymentScreens::clickOnAVanishedRowChoosesNothing()
{
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    auto f = make("Form10");
    f->Text1->setText("1234");
    const qint64 id = fixture.ids.value(GoodReturn);
    // The row is deleted after the grid was filled, so it is still listed. Clicking it chooses
    // nothing and leaves the entry open.
    testrows::rawSql(QString("DELETE FROM t2 WHERE id = %1").arg(id));
    choose(*f, id);
    QCOMPARE(f->Text2->text(), QString());
    QVERIFY(f->Command1->isEnabled());
}

void TestPaymentScreens::saveBooks_data()
{
    addFormColumn();
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<qint64>("column");
    QTest::addColumn<qint64>("mapay");
    // The columns are the typed amount, whether Check1 is set, the signed value expected in the
    // screen's column, and the expected mapay. Form8 and Form9 book the amount as typed, while
    // Form10 to Form12 book its negative. mapay is the amount when Check1 is set and 0 when it is
    // clear; screens without Check1 always record it. Grouping commas and Persian digits are both
    // accepted.
    QTest::newRow("Form8 grouped") << "Form8" << "1,500" << true << qint64(1500) << qint64(1500);
    QTest::newRow("Form8 not paid") << "Form8" << "1500" << false << qint64(1500) << qint64(0);
    QTest::newRow("Form9 Persian digits") << "Form9" << QStringLiteral("۱۵۰۰") << true << qint64(1500) << qint64(1500);
    QTest::newRow("Form9 not paid") << "Form9" << "1500" << false << qint64(1500) << qint64(0);
    QTest::newRow("Form10 grouped") << "Form10" << "1,500" << true << qint64(-1500) << qint64(1500);
    QTest::newRow("Form11 grouped") << "Form11" << "1,500" << true << qint64(-1500) << qint64(1500);
    QTest::newRow("Form12 grouped") << "Form12" << "1,500" << true << qint64(-1500) << qint64(1500);
}

void TestPaymentScreens::saveBooks()
{
    QFETCH(QString, form);
    QFETCH(QString, typed);
    QFETCH(bool, paid);
    QFETCH(qint64, column);
    QFETCH(qint64, mapay);
    testsupport::TestProgramFolder folder;
    auto f = loaded(form);
    const int listed = f->df->rowCount();
    fill(*f, "1402/04/02", typed, "paid out");
    // Only Form8 and Form9 have Check1.
    if (f->Check1)
        f->Check1->setChecked(paid);
    f->Command1->click();
    // No answer is scripted here, so the confirmation goes through and is followed by the saved
    // message.
    QCOMPARE(shownTexts(), (QStringList{f->config().confirm, f->config().saved}));
    const auto row = lastLedgerRow();
    QCOMPARE(row->text("agrin"), QString("1234"));
    QCOMPARE(row->integer(f->config().kind.column), column);
    QCOMPARE(row->integer("mapay"), mapay);
    QCOMPARE(row->text("statd"), QString("1402/04/02"));
    QCOMPARE(row->text("statdis"), QString("paid out"));
    // The booked row's stamp is checked against the screen's section.
    verifyStamp(*row, f->config().kind.section);
    // Balances and grid follow; the entry closes.
    QCOMPARE(f->MaskEdBox4->value(), QString::number(fixtureBalance(form) + column));
    QCOMPARE(f->MaskEdBox6->value(), QString::number(Mapay + mapay));
    QCOMPARE(f->df->rowCount(), listed + 1);
    // The new grid row sits at index listed, and its running total is the new balance.
    QCOMPARE(f->df->item(listed, 5)->text(), amount::bracketed(fixtureBalance(form) + column));
    QVERIFY(!f->Command1->isEnabled());
    QVERIFY(!f->MaskEdBox7->isEnabled());
    QCOMPARE(f->text4->value(), QString());
    QCOMPARE(f->Text2->text(), QString());
}

void TestPaymentScreens::saveRefusesTheAmount_data()
{
    // The shared ledger support adds the form and typed columns for the amounts these two screens
    // refuse.
    addRefusedAmountRows({"Form9", "Form12"});
}

void TestPaymentScreens::saveRefusesTheAmount()
{
    QFETCH(QString, form);
    QFETCH(QString, typed);
    testsupport::TestProgramFolder folder;
    auto f = loaded(form);
    const qint64 before = ledgerCount();
    fill(*f, "1402/04/02", typed, "x");
    f->Command1->click();
    QCOMPARE(shownTexts(), QStringList{text::NumberInvalid});
    QCOMPARE(msg::script::last().title, text::TitleMsg);
    QCOMPARE(ledgerCount(), before);
    // The refused text stays in the amount box so that it can be corrected.
    QCOMPARE(f->text4->value(), typed);
    QVERIFY(f->Command1->isEnabled());
}

void TestPaymentScreens::saveTestsTheBalance_data()
{
    addFormColumn();
    QTest::addColumn<QString>("refusal");
    // Only the three screens that book outgoing amounts test the balance. Form11 has its own
    // message, and Form10 and Form12 share one.
    QTest::newRow("Form10") << "Form10" << text::OverDeposit;
    QTest::newRow("Form11") << "Form11" << text::OverPayables;
    QTest::newRow("Form12") << "Form12" << text::OverDeposit;
}

void TestPaymentScreens::saveTestsTheBalance()
{
    QFETCH(QString, form);
    QFETCH(QString, refusal);
    testsupport::TestProgramFolder folder;
    auto f = loaded(form);
    const qint64 balance = fixtureBalance(form);
    const qint64 before = ledgerCount();
    // One more than the balance is refused, and no row is written.
    fill(*f, "1402/04/02", QString::number(balance + 1), "one too many");
    f->Command1->click();
    QCOMPARE(shownTexts(), QStringList{refusal});
    QCOMPARE(ledgerCount(), before);
    // The balance is summed at the save: a row booked elsewhere since the load counts.
    addLedger("1234", "1402/04/01", "elsewhere", {{f->config().kind.column, "-1"}});
    msg::script::clearShown();
    f->text4->setValue(QString::number(balance));
    f->Command1->click();
    QCOMPARE(shownTexts(), QStringList{refusal});
    QCOMPARE(f->MaskEdBox4->value(), QString::number(balance - 1));
    msg::script::clearShown();
    f->text4->setValue(QString::number(balance - 1));
    f->Command1->click();
    QCOMPARE(shownTexts(), (QStringList{f->config().confirm, f->config().saved}));
    QCOMPARE(f->MaskEdBox4->value(), QString("0"));
}

void TestPaymentScreens::saveQuestions()
{
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make("Form8");
    QVERIFY(testscreen::showActive(f.get()));
    f->Text1->setText("1234");
    const qint64 before = ledgerCount();

    // Missing description, OK: to the date box, which takes today's date.
    fill(*f, "1402/04/02", "100", QString());
    f->Command1->click();
    QCOMPARE(msg::script::last().text, text::FillAll);
    QCOMPARE(msg::script::last().title, text::TitleMsg18);
    QCOMPARE(msg::script::last().buttons, msg::Buttons::OkCancel);
    QCOMPARE(QApplication::focusWidget(), f->MaskEdBox7);
    QCOMPARE(f->MaskEdBox7->dateText(), shamsi::today());
    QCOMPARE(f->text4->value(), QString("100"));

    // Cancel at the confirmation: nothing written, fields kept, focus to the number box.
    f->Text21->setText("kept");
    msg::script::answer(msg::Answer::Cancel);
    f->Command1->click();
    QCOMPARE(msg::script::last().text, f->config().confirm);
    QCOMPARE(msg::script::last().title, text::TitleMsg16);
    QCOMPARE(ledgerCount(), before);
    QCOMPARE(f->Text21->text(), QString("kept"));
    QCOMPARE(QApplication::focusWidget(), f->Text1);

    // Missing amount, Cancel: the entry is given up.
    f->text4->setValue(QString());
    msg::script::answer(msg::Answer::Cancel);
    f->Command1->click();
    QCOMPARE(msg::script::last().text, text::FillAll);
    QCOMPARE(f->Text21->text(), QString());
    QVERIFY(f->MaskEdBox7->isEmptyDate());
    QVERIFY(!f->Command1->isEnabled());
    QVERIFY(!f->text4->isEnabled());
    QVERIFY(f->Text21->isReadOnly());
    QCOMPARE(ledgerCount(), before);
}

void TestPaymentScreens::saveRefusesAHalfTypedDate()
{
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make("Form11");
    QVERIFY(testscreen::showActive(f.get()));
    f->Text1->setText("1234");
    const qint64 before = ledgerCount();
    // The three dates are a half-typed date, month 13, and a year the date check refuses. Each
    // shows DateInvalid, books nothing and returns the focus to the date box.
    for (const QString &date : {QString("1402/0"), QString("1402/13/01"), QString("1330/01/01")}) {
        msg::script::clearShown();
        fill(*f, date, "100", "x");
        f->Command1->click();
        QCOMPARE(shownTexts(), QStringList{text::DateInvalid});
        QCOMPARE(ledgerCount(), before);
        QCOMPARE(QApplication::focusWidget(), f->MaskEdBox7);
    }
}

void TestPaymentScreens::saveOnAReadOnlyDatabase()
{
    testsupport::TestProgramFolder folder;
    auto f = loaded("Form10");
    // This sets up a refusal of inserts into t2. The trigger name dropped in deleteCancelOrFailure
    // shows it is a trigger named after the statement and the table.
    testrows::refuse("INSERT", "t2");
    fill(*f, "1402/04/02", "100", "refused");
    f->Command1->click();
    const QStringList shown = shownTexts();
    // The confirmation is followed by the database error and no saved message. The typed fields
    // stay and the entry remains open for another try.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], f->config().confirm);
    QVERIFY(shown[1].startsWith(DbErrorText));
    QVERIFY(!shown.contains(f->config().saved));
    QCOMPARE(f->text4->value(), QString("100"));
    QCOMPARE(f->Text21->text(), QString("refused"));
    QVERIFY(f->Command1->isEnabled());
}

void TestPaymentScreens::saveRefusesSumsBeyondSixtyFourBits_data()
{
    addFormColumn();
    QTest::newRow("Form8") << "Form8";
    QTest::newRow("Form9") << "Form9";
}

// An amount the program set, that the column's sum cannot take: nothing is booked and no
// success is shown; the contract still reads.
void TestPaymentScreens::saveRefusesSumsBeyondSixtyFourBits()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    auto f = loaded(form);
    const qint64 before = ledgerCount();
    // The largest qint64 value is booked as a positive amount on these two screens; the comment
    // above states that the column's sum cannot take it.
    const QString largest = QString::number(std::numeric_limits<qint64>::max());
    fill(*f, "1402/04/02", largest, "too much");
    f->Command1->click();
    const QStringList shown = shownTexts();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], f->config().confirm);
    QVERIFY(shown[1].startsWith(DbErrorText));
    QCOMPARE(ledgerCount(), before);
    QCOMPARE(f->text4->value(), largest);
    QVERIFY(f->Command1->isEnabled());
    // The balance box still shows the fixture balance after the refusal.
    QCOMPARE(f->MaskEdBox4->value(), QString::number(fixtureBalance(form)));
}

void TestPaymentScreens::printRefuses_data()
{
    addFormColumn();
    QTest::addColumn<int>("chosen"); // -1: nothing chosen; -2: a vanished row
    QTest::addColumn<QString>("message");
    QTest::newRow("Form8 nothing chosen") << "Form8" << -1 << text::Choose8;
    // Each screen refuses to print a row that is not its own kind, with the message for that
    // screen.
    QTest::newRow("Form8 settlement") << "Form8" << int(Statement) << text::PrintSign8;
    QTest::newRow("Form9 settlement") << "Form9" << int(DebtorsAdjustment) << text::PrintSign9;
    QTest::newRow("Form10 withheld") << "Form10" << int(Statement) << text::PrintSignPay;
    QTest::newRow("Form11 vanished") << "Form11" << -2 << text::ChoosePay;
    QTest::newRow("Form12 withheld") << "Form12" << int(Statement) << text::PrintSignPay;
}

void TestPaymentScreens::printRefuses()
{
    QFETCH(QString, form);
    QFETCH(int, chosen);
    QFETCH(QString, message);
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    auto f = make(form);
    f->Text1->setText("1234");
    // A voucher of an earlier print is emptied by every print, also a refused one.
    choose(*f, fixture.ids.value(ownKind(form)));
    f->Command2->click();
    QCOMPARE(tableRows(f->config().voucherTable).size(), size_t(1));
    // The report list and messages are cleared so that only the refused print's effects are
    // counted.
    m_reports.clear();
    msg::script::clearShown();
    if (chosen == -1) {
        // Loading another contract drops the choice, which gives the nothing-chosen case.
        f->Text1->setText("12345");
    } else if (chosen == -2) {
        // The chosen row is deleted from the ledger while it stays chosen on the screen.
        testrows::rawSql(QString("DELETE FROM t2 WHERE id = %1").arg(fixture.ids.value(ownKind(form))));
    } else {
        choose(*f, fixture.ids.value(RowKind(chosen)));
    }
    f->Command2->click();
    QCOMPARE(shownTexts(), QStringList{message});
    QCOMPARE(msg::script::last().title, text::TitleMsgBlank);
    QVERIFY(tableRows(f->config().voucherTable).empty());
    QVERIFY(m_reports.isEmpty());
}

void TestPaymentScreens::printWritesTheVoucher()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    auto f = make(form);
    f->Text1->setText("1234");
    const qint64 id = fixture.ids.value(ownKind(form));
    choose(*f, id);
    const QString running = f->Text3->text();
    f->Command2->click();
    // The second print replaces the first's voucher row, so the table holds one row, but the
    // report is presented twice.
    f->Command2->click(); // two prints: one row
    QVERIFY(msg::script::shown().isEmpty());
    // The report name comes from the form number minus 6: Form8 gives r2.rpt and Form12 gives
    // r6.rpt.
    const QString report = QString("r%1.rpt").arg(form.mid(4).toInt() - 6);
    QCOMPARE(m_reports, (QStringList{report, report}));
    const auto rows = tableRows(f->config().voucherTable);
    QCOMPARE(rows.size(), size_t(1));
    const db::Row &v = rows.front();
    const auto ledger = ledgerRowById(id);
    QCOMPARE(v.text("agrin"), QString("1234"));
    QCOMPARE(v.text("companyn"), QString(" Alpha Co"));
    QCOMPARE(v.text("agried"), QString("1403/02/01"));
    QCOMPARE(v.integer("agriamo"), qint64(250000000));
    QCOMPARE(v.integer(f->config().kind.column), ledger->integer(f->config().kind.column));
    QCOMPARE(v.text("statdis"), ledger->text("statdis"));
    QCOMPARE(v.text("statd"), ledger->text("statd"));
    QCOMPARE(v.text("cdate"), shamsi::today());
    QCOMPARE(v.text("copn"), QString("Test Co"));
    // Only screens whose config names a voucher balance column store the running total shown in
    // Text3.
    if (!f->config().voucherBalance.isEmpty())
        QCOMPARE(v.text(f->config().voucherBalance), running);
    // The print changes nothing on the screen.
    QCOMPARE(f->Text2->text(), QString::number(id));
}

void TestPaymentScreens::printWithoutItsReportFile()
{
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    // r6.rpt is the file printWritesTheVoucher expects Form12 to present, so the print cannot
    // present it.
    QVERIFY(QFile::remove(folder.file("r6.rpt")));
    auto f = make("Form12");
    f->Text1->setText("1234");
    choose(*f, fixture.ids.value(InsuranceReturn));
    f->Command2->click();
    // The engine says why; the voucher row is stored all the same, nothing is presented.
    QCOMPARE(msg::script::shown().size(), 1);
    QVERIFY(msg::script::last().text.contains("r6.rpt"));
    QVERIFY(m_reports.isEmpty());
    // t8 holds one voucher row even though nothing was presented.
    QCOMPARE(tableRows("t8").size(), size_t(1));
}

void TestPaymentScreens::deleteOwnKind()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    auto f = make(form);
    f->Text1->setText("1234");
    const qint64 id = fixture.ids.value(ownKind(form));
    // The amount and paid values are read before the delete, because the expected balance after
    // the delete is the fixture balance minus that amount, and the expected paid sum is Mapay
    // minus that paid value.
    const qint64 amount = *ledgerRowById(id)->integer(f->config().kind.column);
    const qint64 paid = *ledgerRowById(id)->integer("mapay");
    const int listed = f->df->rowCount();
    choose(*f, id);
    f->Command3->click();
    // A single confirmation is shown, and no message follows the delete.
    QCOMPARE(shownTexts(), QStringList{f->config().deleteConfirm});
    QCOMPARE(msg::script::last().title, text::TitleMsg16);
    QVERIFY(!ledgerRowById(id));
    QCOMPARE(f->MaskEdBox4->value(), QString::number(fixtureBalance(form) - amount));
    QCOMPARE(f->MaskEdBox6->value(), QString::number(Mapay - paid));
    QCOMPARE(f->df->rowCount(), listed - 1);
    QCOMPARE(gridRowOf(*f, id), -1);
    QCOMPARE(f->Text2->text(), QString());
    QCOMPARE(f->text4->value(), QString());
    QVERIFY(!f->MaskEdBox7->isEnabled());
}

void TestPaymentScreens::deleteRefusesOtherKinds_data()
{
    addFormColumn();
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    // Each screen refuses a row of another kind without asking first. Some screens name the reason
    // and others ask for a choice.
    QTest::newRow("Form8 statement settlement") << "Form8" << int(Statement) << text::DeleteSign8;
    QTest::newRow("Form9 adjustment statement") << "Form9" << int(Adjustment) << text::Choose9;
    QTest::newRow("Form10 adjustment statement") << "Form10" << int(Adjustment) << text::ChoosePay;
    QTest::newRow("Form11 statement") << "Form11" << int(Statement) << text::DeleteSignPay;
    QTest::newRow("Form12 transfer") << "Form12" << int(Transfer) << text::ChoosePay;
    QTest::newRow("Form12 adjustment statement") << "Form12" << int(Adjustment) << text::ChoosePay;
}

void TestPaymentScreens::deleteRefusesOtherKinds()
{
    QFETCH(QString, form);
    QFETCH(int, kind);
    QFETCH(QString, message);
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    auto f = make(form);
    f->Text1->setText("1234");
    const qint64 id = fixture.ids.value(RowKind(kind));
    choose(*f, id);
    f->Command3->click();
    QCOMPARE(shownTexts(), QStringList{message}); // no question before it
    QCOMPARE(msg::script::last().title, text::TitleMsgBlank);
    QVERIFY(ledgerRowById(id));
    // The refused row stays chosen, so Text2 keeps its id.
    QCOMPARE(f->Text2->text(), QString::number(id)); // still chosen
}

void TestPaymentScreens::deleteCancelOrFailure()
{
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    auto f = make("Form12");
    f->Text1->setText("1234");
    const qint64 id = fixture.ids.value(InsuranceReturn);

    // Cancel: the row stays, the choice goes.
    choose(*f, id);
    msg::script::answer(msg::Answer::Cancel);
    f->Command3->click();
    QVERIFY(ledgerRowById(id));
    QCOMPARE(f->Text2->text(), QString());
    QCOMPARE(f->text4->value(), QString());

    // Nothing chosen.
    msg::script::clearShown();
    // With nothing chosen, delete shows only the choose message.
    f->Command3->click();
    QCOMPARE(shownTexts(), QStringList{text::ChoosePay});

    // A refused delete shows the database's message; the row stays chosen.
    f->Text1->setText("1234");
    choose(*f, id);
    testrows::refuse("DELETE", "t2");
    msg::script::clearShown();
    f->Command3->click();
    // The confirmation comes first, then the database error. The row, the choice and the balance
    // all stay.
    QCOMPARE(shownTexts().size(), 2);
    QVERIFY(shownTexts()[1].startsWith(DbErrorText));
    QVERIFY(ledgerRowById(id));
    QCOMPARE(f->Text2->text(), QString::number(id));
    QCOMPARE(f->MaskEdBox4->value(), QString::number(Insur));

    // A row gone since it was chosen.
    testrows::rawSql("DROP TRIGGER refuse_DELETE_t2");
    testrows::rawSql(QString("DELETE FROM t2 WHERE id = %1").arg(id));
    msg::script::clearShown();
    f->Command3->click();
    QCOMPARE(shownTexts(), QStringList{text::ChoosePay});
}

void TestPaymentScreens::dateBoxTakesTodayAndChecks()
{
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make("Form9");
    QVERIFY(testscreen::showActive(f.get()));
    f->Text1->setText("1234");
    // A date typed in beforehand is replaced by today's date each time the box is entered, and the
    // box takes the focus colour.
    f->MaskEdBox7->setDateText("1401/01/01");
    testscreen::focusTo(f->MaskEdBox7);
    QCOMPARE(f->MaskEdBox7->dateText(), shamsi::today()); // every entering
    QCOMPARE(ui::backColour(f->MaskEdBox7), ui::FocusColour);
    // Leaving the box empty shows DateInvalid, returns the focus to the box and puts today's date
    // back, because the box is entered again.
    f->MaskEdBox7->setDateText(ui::DateBox::Empty);
    testscreen::focusTo(f->Text21);
    QCoreApplication::processEvents();
    QCOMPARE(shownTexts(), QStringList{text::DateInvalid});
    QCOMPARE(msg::script::last().title, text::TitleMsg);
    QCOMPARE(QApplication::focusWidget(), f->MaskEdBox7);
    QCOMPARE(f->MaskEdBox7->dateText(), shamsi::today());
    // Day 31 of the twelfth month passes the calendar.
    msg::script::clearShown();
    f->MaskEdBox7->setDateText("1402/12/31");
    testscreen::focusTo(f->Text21);
    QCoreApplication::processEvents();
    QVERIFY(msg::script::shown().isEmpty());
    // Leaving with a valid date shows no message and returns the box to its plain colour.
    QCOMPARE(ui::backColour(f->MaskEdBox7), ui::PlainColour);
}

void TestPaymentScreens::dateBoxAcrossWindowSwitches_data()
{
    QTest::addColumn<bool>("movedWhileAway");
    QTest::addColumn<bool>("today");
    // A message's OK sends the focus to the date box while the screen is not the active
    // window; the box is entered when the screen comes back.
    QTest::newRow("focus moved there while away") << true << true;
    // Leaving the program from the date box and coming back enters nothing.
    QTest::newRow("it held the focus") << false << false;
}

void TestPaymentScreens::dateBoxAcrossWindowSwitches()
{
    QFETCH(bool, movedWhileAway);
    QFETCH(bool, today);
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make("Form11");
    QVERIFY(testscreen::showActive(f.get()));
    f->Text1->setText("1234");
    // In the moved case, the focus starts in the description box, and the date box receives it
    // only while the other window is active. In the held case, the date box had the focus before
    // the switch.
    testscreen::focusTo(movedWhileAway ? static_cast<QWidget *>(f->Text21) : f->MaskEdBox7);
    const QString typed("1401/01/01");
    f->MaskEdBox7->setDateText(typed);
    // A separate top-level widget on the stack is made active to take the activation away from the
    // screen.
    QWidget elsewhere;
    QVERIFY(testscreen::showActive(&elsewhere));
    if (movedWhileAway)
        f->MaskEdBox7->setFocus(Qt::OtherFocusReason);
    QVERIFY(testscreen::showActive(f.get()));
    QCOMPARE(QApplication::focusWidget(), f->MaskEdBox7);
    // Today's date replaces the typed date only when the focus arrived while the screen was away;
    // holding the focus across the switch keeps the typed date.
    QCOMPARE(f->MaskEdBox7->dateText(), today ? shamsi::today() : typed);
}

void TestPaymentScreens::amountBoxChecksAndEchoes()
{
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make("Form10");
    QVERIFY(testscreen::showActive(f.get()));
    f->Text1->setText("1234");
    testscreen::focusTo(f->MaskEdBox7);
    testscreen::focusTo(f->text4);
    // Entering an empty amount box puts 0 into it, and the Label14 echo shows 0.
    QCOMPARE(f->text4->value(), QString("0")); // an empty box takes 0
    QCOMPARE(f->Label14->text(), QString("0"));
    QVERIFY(!f->Label14->isHidden());
    f->text4->setValue("-1500");
    // The echo brackets negatives and groups thousands.
    QCOMPARE(f->Label14->text(), QString("(1,500)"));
    f->text4->setValue("1234567");
    QCOMPARE(f->Label14->text(), QString("1,234,567"));
    f->text4->setValue("12x");
    QCOMPARE(f->Label14->text(), QString("1,234,567")); // no number: the echo stays
    // Leaving with no number: the message, 0, the focus back.
    testscreen::focusTo(f->Text21);
    QCoreApplication::processEvents();
    QCOMPARE(shownTexts(), QStringList{text::NumberInvalid});
    QCOMPARE(f->text4->value(), QString("0"));
    QCOMPARE(QApplication::focusWidget(), f->text4);
    // Leaving while the date is refused: to the date box, no message.
    msg::script::clearShown();
    // Month 13 makes the date invalid, so leaving the amount box goes to the date box without a
    // message and enters it, which puts today's date there. The amount box is expected to keep its
    // focus colour.
    f->MaskEdBox7->setDateText("1402/13/01");
    f->text4->setValue("500");
    testscreen::focusTo(f->Text21);
    QCoreApplication::processEvents();
    QVERIFY(msg::script::shown().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f->MaskEdBox7);
    QCOMPARE(f->MaskEdBox7->dateText(), shamsi::today());
    QCOMPARE(ui::backColour(f->text4), ui::FocusColour);
    // Emptied: the echo hides.
    f->text4->setValue(QString());
    QVERIFY(f->Label14->isHidden());
    // Any change forgets the chosen row.
    f->Text2->setText("7");
    f->Text21->setText("changed");
    QCOMPARE(f->Text2->text(), QString());
}

void TestPaymentScreens::leaveCheckRunsBeforeTheSave()
{
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make("Form11");
    QVERIFY(testscreen::showActive(f.get()));
    f->Text1->setText("1234");
    f->Text21->setText("x");
    // The focus passes through the date box into the amount box, which then holds text that is not
    // a number.
    testscreen::focusTo(f->MaskEdBox7);
    f->text4->setFocus();
    f->text4->setValue("12a");
    const qint64 before = ledgerCount();
    // A real mouse click moves the focus off the amount box first. Its leave check shows the
    // message and sets 0, and the save never runs.
    QTest::mouseClick(f->Command1, Qt::LeftButton);
    QCOMPARE(shownTexts(), QStringList{text::NumberInvalid}); // the save never started
    QCOMPARE(f->text4->value(), QString("0"));
    QCOMPARE(ledgerCount(), before);
}

void TestPaymentScreens::enterChainAndPicker()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make(form);
    QVERIFY(testscreen::showActive(f.get()));
    f->Text1->setFocus();
    // No contract: Enter opens the picker for this screen.
    QTest::keyClick(f->Text1, Qt::Key_Return);
    QCOMPARE(testscreen::pickerOpenings(), QStringList{form});
    f->Text1->setText("1234");
    // Once a contract is loaded, Enter moves the focus from the number box to the date box, then
    // the amount box, then the description box, then the save button, and saves nothing on the
    // way.
    QTest::keyClick(f->Text1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->MaskEdBox7);
    QTest::keyClick(f->MaskEdBox7, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->text4);
    // The amount box takes 15 characters on Form8 and 64 on the other screens.
    QCOMPARE(f->text4->maxLength(), form == "Form8" ? 15 : 64);
    QTest::keyClicks(f->text4, "250");
    QTest::keyClick(f->text4, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->Text21);
    f->Text21->setText("desc");
    QTest::keyClick(f->Text21, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->Command1);
    QVERIFY(msg::script::shown().isEmpty()); // nothing saved by Enter on the way
    // Up steps to 1233 (no contract), Down back to 1234.
    f->Text1->setFocus();
    // Up steps the number down to 1233, which is no contract, and closes the entry; Down steps
    // back to 1234 and loads it again.
    QTest::keyClick(f->Text1, Qt::Key_Up);
    QVERIFY(!f->Command1->isEnabled());
    QTest::keyClick(f->Text1, Qt::Key_Down);
    QVERIFY(f->Command1->isEnabled());
}

// QTEST_MAIN creates the application object and runs the test class. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPaymentScreens)
#include "tst_paymentscreens.moc"
