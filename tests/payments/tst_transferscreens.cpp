// The transfer and debtors adjustment screens through their widgets, against the shared
// ledger fixture: load, grid and row choice, booking with its balance tests, removal, the
// entry fields, and how a transfer looks from the deposit screens.
#include "common/Amount.h"
#include "common/ContractNumberBox.h"
#include "common/Screens.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "payments/EntryFields.h"
#include "payments/PaymentScreen.h"
#include "payments/Texts.h"
#include "payments/TransferScreen.h"
#include "support/LedgerRows.h"
#include "support/PaymentScreens.h"
#include "support/ScreenTest.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace payments;
using namespace testledger;
using testscreen::shownTexts;

namespace {

// Builds the screen named by `form` through the shared payments helper. The default type is
// TransferScreen, and the deposit checks near the end instantiate PaymentScreen for Form9 and
// Form12 with the same call.
template <class T = TransferScreen>
std::unique_ptr<T> make(const QString &form)
{
    return testpayments::make<T>(form);
}

// Data rows for the tests that run once per transfer form. The `_data` slots that only need the
// form name call this, so each such test runs for Form23 and then for Form25.
void eachForm()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("Form23") << "Form23";
    QTest::newRow("Form25") << "Form25";
}

// Chooses the lists: `from` only where the screen has a source list; -1 for no choice.
void chooseAccounts(TransferScreen &f, int from, int to)
{
    // Combo1 is null on Form25 (opensClosed checks that only Form23 has it), so the tests pass -1
    // for `from` there and the source choice is skipped.
    if (f.Combo1)
        f.Combo1->setCurrentIndex(from);
    f.Combo2->setCurrentIndex(to);
}

// The default date and description are the ones saveBooks reads back from the booked row's statd
// and statdis columns.
void fill(TransferScreen &f, const QString &amount, const QString &date = "1402/04/02",
          const QString &description = "moved")
{
    testpayments::fillEntry(f, date, amount, description);
}

// Looks the box up by its ledger column name. value() gives the bare digits, while text() gives
// the grouped form: 2500000 against 2,500,000 in contractWithoutTransfers. Callers only pass
// columns the form has a box for.
QString boxValue(TransferScreen &f, const char *column) { return f.balanceBoxes.value(column)->value(); }

using testpayments::gridRowOf;

// The highest id in t2 is taken as the row the last save wrote. A max over an empty table comes
// back without a value, and value_or turns that into 0.
qint64 lastId()
{
    db::Connection c(db::conn::dataSlash());
    return c.query("SELECT max(id) AS id FROM t2").front().integer("id").value_or(0);
}

// A contract with good-performance deposit 1,000,000, advance 600,000 and nothing else.
void addSmallContract()
{
    // On Form23, trust is the source with 1,000,000 and the advance is the target with 600,000.
    // Booking 600,000 therefore empties the advance and leaves trust at 400,000, as
    // saveTestsTheBalances expects.
    testrows::addContract("8888", "Small Co");
    addLedger("8888", "1402/01/01", "statement", {{"statn", "1"}, {"statm", "10000000"}, {"trust", "1000000"}});
    addLedger("8888", "1402/01/02", "advance", {{"ppay", "600000"}, {"mapay", "600000"}});
}

// Returns a screen that the shared helper has already loaded with a contract. Tests using it only
// check changes made after the load.
std::unique_ptr<TransferScreen> loaded(const QString &form) { return testpayments::loaded<TransferScreen>(form); }

} // namespace

// Each private slot is one QtTest case, and a slot ending in `_data` supplies the rows for the
// slot of the same name. init runs before every case, and initTestCase runs once before all of
// them.
class TestTransferScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void opensClosed_data() { eachForm(); }
    void opensClosed();
    void loadsNothing_data();
    void loadsNothing();
    void loadsBalancesAndItsOwnRows_data();
    void loadsBalancesAndItsOwnRows();
    void contractWithoutTransfers();
    void gridShowsWholeFigures_data() { eachForm(); }
    void gridShowsWholeFigures();
    void inputsGoWithEveryLoad_data() { eachForm(); }
    void inputsGoWithEveryLoad();
    void clickShowsTheRow_data();
    void clickShowsTheRow();

    void saveBooks_data();
    void saveBooks();
    void saveTestsTheBalances_data();
    void saveTestsTheBalances();
    void saveRefusesTheAmount_data();
    void saveRefusesTheAmount();
    void saveQuestions_data() { eachForm(); }
    void saveQuestions();
    void saveRefusedByTheDatabase();

    void deleteTheChosenRow_data() { eachForm(); }
    void deleteTheChosenRow();
    void deleteRefusals();
    void deleteThatWouldLockTheContract();

    void fieldsAndEnterChain_data() { eachForm(); }
    void fieldsAndEnterChain();
    void transferSeenFromTheDepositScreens();
};

void TestTransferScreens::initTestCase()
{
    // Runs once: it sets up the calendar and registers the screens so that make() can create a
    // form by its name.
    testsupport::useBuiltCalendar();
    payments::registerScreens();
}

void TestTransferScreens::init()
{
    // Runs before every test function, so each case starts with a fresh session and the fake
    // contract picker whose openings fieldsAndEnterChain counts.
    setSession();
    testscreen::useFakePicker();
}

// A new screen is closed until a contract loads. Form23 has a source list, four balance boxes and
// eight grid columns, while Form25 has no source list, two boxes and six columns. Grid column 0 is
// hidden and holds the row id.
void TestTransferScreens::opensClosed()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    auto f = make(form);
    QCOMPARE(f->objectName(), form);
    QCOMPARE(f->Combo1 != nullptr, form == "Form23");
    QCOMPARE(f->balanceBoxes.size(), form == "Form23" ? 4 : 2);
    QCOMPARE(f->df->columnCount(), form == "Form23" ? 8 : 6);
    QVERIFY(f->df->isColumnHidden(0));
    QVERIFY(!f->Combo2->isEnabled());
    QCOMPARE(f->Combo2->currentIndex(), -1);
    QVERIFY(!f->Command1->isEnabled());
    QVERIFY(!f->MaskEdBox7->isEnabled());
    QVERIFY(f->Text21->isReadOnly());
    QVERIFY(f->Text2->isHidden());
}

// Three ways a number loads nothing: a three-character number and an unknown 9999 pass in silence,
// and the inactive 5555 shows the Inactive message.
void TestTransferScreens::loadsNothing_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("messages");
    for (const QString &form : {QString("Form23"), QString("Form25")}) {
        QTest::addRow("%s three characters", qPrintable(form)) << form << "123" << QStringList();
        QTest::addRow("%s unknown", qPrintable(form)) << form << "9999" << QStringList();
        QTest::addRow("%s inactive", qPrintable(form)) << form << "5555" << QStringList{text::Inactive};
    }
}

// The screen starts loaded, with both lists chosen. A number that fails to load must keep what was
// typed and empty the name, balances and grid. It must also reset and close the lists and the save
// button.
void TestTransferScreens::loadsNothing()
{
    QFETCH(QString, form);
    QFETCH(QString, number);
    QFETCH(QStringList, messages);
    testsupport::TestProgramFolder folder;
    auto f = loaded(form);
    // Choosing both lists before the failing number shows that the failed load also resets the
    // choices.
    chooseAccounts(*f, 0, 0);
    f->Text1->setText(number);
    QCOMPARE(shownTexts(), messages);
    QCOMPARE(f->Text1->text(), number);
    QCOMPARE(f->Label5->text(), QString());
    for (ui::AmountBox *box : std::as_const(f->balanceBoxes))
        QCOMPARE(box->value(), QString());
    QCOMPARE(f->Combo2->currentIndex(), -1);
    QVERIFY(!f->Combo2->isEnabled());
    QVERIFY(!f->Command1->isEnabled());
    QCOMPARE(f->df->rowCount(), 0);
}

// `kind` picks which fixture row id the grid must show. `amounts` are the grid cells from column 4
// on: negatives appear in parentheses and zero appears as "0".
void TestTransferScreens::loadsBalancesAndItsOwnRows_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("amounts");
    QTest::newRow("Form23 lists transfers") << "Form23" << int(Transfer) << QStringList{"0", "(50,000)", "(50,000)", "0"};
    QTest::newRow("Form25 lists adjustments") << "Form25" << int(DebtorsAdjustment) << QStringList{"0", "(20,000)"};
}

// The shared fixture has rows of several kinds on contract 1234. Each form lists only the rows
// carrying its own marker, and here that is one row.
void TestTransferScreens::loadsBalancesAndItsOwnRows()
{
    QFETCH(QString, form);
    QFETCH(int, kind);
    QFETCH(QStringList, amounts);
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    // A row of the same kind on the interleaved contract 12345 is not listed.
    addLedger("12345", "1402/03/07", "theirs", {{"ppay", "-1"}, {"trans", form == "Form23" ? "yes" : "tadil"}});
    auto f = make(form);
    // Setting the text alone loads the contract; no Enter is needed. The name label carries a
    // leading space.
    f->Text1->setText("1234");
    QCOMPARE(f->Label5->text(), QString(" Alpha Co"));
    QCOMPARE(boxValue(*f, "ppay"), QString::number(Ppay));
    QCOMPARE(boxValue(*f, "apay"), QString::number(Apay));
    if (form == "Form23") {
        QCOMPARE(f->MaskEdBox4->value(), QString::number(Trust));
        QCOMPARE(f->MaskEdBox1->value(), QString::number(Insur));
    }
    QCOMPARE(f->df->rowCount(), 1);
    // The hidden column 0 holds the id of the fixture row of this form's kind.
    QCOMPARE(f->df->item(0, 0)->text(), QString::number(fixture.ids.value(RowKind(kind))));
    QCOMPARE(f->df->item(0, 1)->text(), QString("1"));
    QStringList shown;
    // Column 4 to the last column are the amount columns: four for Form23 and two for Form25.
    for (int c = 4; c < f->df->columnCount(); ++c)
        shown << f->df->item(0, c)->text();
    QCOMPARE(shown, amounts);
    QVERIFY(f->Combo2->isEnabled());
    QVERIFY(f->Command1->isEnabled());
    QCOMPARE(f->Combo2->currentIndex(), -1);
}

void TestTransferScreens::contractWithoutTransfers()
{
    // Advance 5,000,000 paid, 2,000,000 settled by a statement, 500,000 moved in by a
    // transfer of another contract's screen: 2,500,000 left, none of them listed here.
    testsupport::TestProgramFolder folder;
    testrows::addContract("7777", "Seven Co");
    testrows::addContract("7000", "Empty Co");
    addLedger("7777", "1402/01/01", "advance", {{"ppay", "5000000"}, {"mapay", "5000000"}});
    addLedger("7777", "1402/01/02", "statement", {{"statn", "1"}, {"statm", "9000000"}, {"ppay", "-2000000"}});
    addLedger("7777", "1402/01/03", "transfer", {{"insur", "-500000"}, {"ppay", "-500000"}, {"trans", "yes"}});
    addLedger("7777", "1402/01/04", "settled", {{"statn", "2"}, {"statm", "1000"}, {"apay", "-1500"}});
    // MaskEdBox6 is Form25's advance balance: 5,000,000 − 2,000,000 − 500,000 = 2,500,000. The
    // transfer row carries Form23's marker "yes", so Form25 lists nothing for 7777.
    auto f = make("Form25");
    f->Text1->setText("7777");
    QCOMPARE(f->MaskEdBox6->value(), QString("2500000"));
    QCOMPARE(f->MaskEdBox6->text(), QString("2,500,000"));
    QCOMPARE(f->MaskEdBox2->text(), QString("-1,500")); // a negative balance with its sign
    QCOMPARE(f->df->rowCount(), 0);
    // No ledger rows: 0, shown as an empty box.
    f->Text1->setText("7000");
    // A balance of zero keeps value "0" but shows an empty text, and the save button still opens
    // for a contract with no ledger rows.
    QCOMPARE(f->MaskEdBox2->value(), QString("0"));
    QCOMPARE(f->MaskEdBox2->text(), QString());
    QVERIFY(f->Command1->isEnabled());
}

// Fifteen-digit amounts of either sign in every amount column are shown whole in the
// program's look, and the grid still fits its window.
void TestTransferScreens::gridShowsWholeFigures()
{
    // Two extra rows with every grid column at −999,999,999,999,999 and then at
    // +999,999,999,999,999 carry the form's marker, so both are listed. The negative row was added
    // first and is expected second to last.
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    testpayments::ProgramLook look;
    testledger::write();
    auto f = make(form);
    for (const char *amount : {"-999999999999999", "999999999999999"}) {
        db::Fields row{{"agrin", "1234"}, {"statd", "1402/05/01"}, {"statdis", "big"}, {"trans", f->config().marker}};
        for (const QString &column : f->config().gridColumns)
            row.push_back({column, amount});
        testrows::add("t2", row);
    }
    f->Text1->setText("1234");
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.get()));
    const int last = f->df->rowCount() - 1;
    QCOMPARE(f->df->item(last - 1, 4)->text(), QString("(999,999,999,999,999)"));
    QCOMPARE(f->df->item(last, f->df->columnCount() - 1)->text(), QString("999,999,999,999,999"));
    // An empty list from cutFigures means no amount cell is shown cut short.
    QCOMPARE(testpayments::cutFigures(f->df), QStringList());
    QVERIFY(testpayments::columnsFit(f->df));
    QVERIFY(f->width() <= 1024); // no wider than the main window opens
}

void TestTransferScreens::inputsGoWithEveryLoad()
{
    // 1234 is the first row of the contract table: its load still empties inputs and lists.
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make(form);
    // The screen loads 12345, both lists are chosen and the fields filled, and then 1234 is
    // entered. Every input must be empty again after that second load.
    f->Text1->setText("12345");
    chooseAccounts(*f, 1, 1);
    fill(*f, "777");
    f->Text1->setText("1234");
    QCOMPARE(f->Combo2->currentIndex(), -1);
    if (f->Combo1)
        QCOMPARE(f->Combo1->currentIndex(), -1);
    QCOMPARE(f->text4->value(), QString());
    QCOMPARE(f->Text21->text(), QString());
    QVERIFY(f->MaskEdBox7->isEmptyDate());
}

// Which amount a clicked row shows when it has several. On Form23, insurance −300 beats trust −700
// and ppay −1000, and in the trust/apay row −1,000,000 is shown. On Form25, apay −7 beats ppay −5.
void TestTransferScreens::clickShowsTheRow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<db::Fields>("amounts");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Form23 insurance wins") << "Form23" << db::Fields{{"trust", "-700"}, {"insur", "-300"}, {"ppay", "-1000"}} << "-300";
    QTest::newRow("Form23 good performance") << "Form23" << db::Fields{{"trust", "-1000000"}, {"apay", "-1000000"}} << "-1000000";
    QTest::newRow("Form25 on-account wins") << "Form25" << db::Fields{{"ppay", "-5"}, {"apay", "-7"}} << "-7";
    QTest::newRow("Form25 advance") << "Form25" << db::Fields{{"ppay", "-1200000"}} << "-1200000";
}

// A row with the form's marker is added, loaded and clicked. Its id, amount, date and description
// fill the inputs, Label14 shows EntryFields::echo of the amount, and the list, amount box and
// save button are locked.
void TestTransferScreens::clickShowsTheRow()
{
    QFETCH(QString, form);
    QFETCH(db::Fields, amounts);
    QFETCH(QString, shown);
    testsupport::TestProgramFolder folder;
    testledger::write();
    db::Fields columns = amounts;
    columns.push_back({"trans", form == "Form23" ? "yes" : "tadil"});
    const qint64 id = addLedger("1234", "1402/05/05", "clicked", columns);
    auto f = make(form);
    f->Text1->setText("1234");
    chooseAccounts(*f, 1, 0);
    // The grid also lists the fixture's row, so the clicked row is found by its id rather than by
    // position.
    f->df_Click(gridRowOf(f->df, id));
    QCOMPARE(f->Text2->text(), QString::number(id));
    QCOMPARE(f->text4->value(), shown);
    QCOMPARE(f->Label14->text(), EntryFields::echo(shown).value());
    QCOMPARE(f->MaskEdBox7->dateText(), QString("1402/05/05"));
    QCOMPARE(f->Text21->text(), QString("clicked"));
    QVERIFY(!f->Combo2->isEnabled());
    QCOMPARE(f->Combo2->currentIndex(), 0); // keeps its choice
    QVERIFY(!f->text4->isEnabled());
    QVERIFY(!f->Command1->isEnabled());
    QVERIFY(f->Text21->isReadOnly());
}

// The typed amounts cover grouping commas, plain digits and Persian digits, and each must book as
// 1500. `columns` are the ledger columns that receive −1500: on Form23 both the source and the
// target column.
void TestTransferScreens::saveBooks_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("Form23 deposit to advance") << "Form23" << 0 << 0 << "1,500" << QStringList{"trust", "ppay"};
    QTest::newRow("Form23 insurance to on-account") << "Form23" << 1 << 1 << QStringLiteral("۱۵۰۰") << QStringList{"insur", "apay"};
    QTest::newRow("Form25 advance") << "Form25" << -1 << 0 << "1,500" << QStringList{"ppay"};
    QTest::newRow("Form25 on-account") << "Form25" << -1 << 1 << "1500" << QStringList{"apay"};
}

// Balances are read before the save. Afterwards each listed column must be 1500 lower and every
// other box unchanged.
void TestTransferScreens::saveBooks()
{
    QFETCH(QString, form);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, typed);
    QFETCH(QStringList, columns);
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make(form);
    QVERIFY(testscreen::showActive(f.get()));
    f->Text1->setText("1234");
    QMap<QString, qint64> before;
    for (const QString &c : f->balanceBoxes.keys())
        before[c] = f->balanceBoxes.value(c)->value().toLongLong();
    chooseAccounts(*f, from, to);
    fill(*f, typed);
    f->Command1->click();
    // Exactly two messages, in this order: the confirmation question and then the saved notice.
    QCOMPARE(shownTexts(), (QStringList{f->config().confirm, f->config().saved}));
    const auto row = ledgerRowById(lastId());
    QCOMPARE(row->text("agrin"), QString("1234"));
    // Every amount column is checked, not only the listed ones, so a stray write to another column
    // would show up as a value other than 0.
    for (const char *c : {"trust", "insur", "ppay", "apay", "apayb", "mapay", "statn", "statm", "vat", "tax"})
        QCOMPARE(row->integer(c), qint64(columns.contains(c) ? -1500 : 0));
    QCOMPARE(row->text("trans"), f->config().marker);
    QCOMPARE(row->text("statd"), QString("1402/04/02"));
    QCOMPARE(row->text("statdis"), QString("moved"));
    // verifyStamp checks the row's stamp against the form's configured section.
    verifyStamp(*row, f->config().section);
    // Balances, grid and inputs follow.
    for (const QString &c : f->balanceBoxes.keys())
        QCOMPARE(f->balanceBoxes.value(c)->value(), QString::number(before[c] - (columns.contains(c) ? 1500 : 0)));
    // The grid now holds the fixture's row plus the one just booked, and the lists and save button
    // are closed again until a new load.
    QCOMPARE(f->df->rowCount(), 2);
    QCOMPARE(f->Combo2->currentIndex(), -1);
    QVERIFY(!f->Combo2->isEnabled());
    QVERIFY(!f->Command1->isEnabled());
    QCOMPARE(f->text4->value(), QString());
    // After booking, focus goes back to the contract number box.
    QCOMPARE(QApplication::focusWidget(), f->Text1);
}

void TestTransferScreens::saveTestsTheBalances_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("booked");
    // Contract 8888: good-performance deposit 1,000,000, advance 600,000, nothing else.
    QTest::newRow("Form23 equal to the target") << "Form23" << 0 << 0 << "600000" << true;
    QTest::newRow("Form23 above the target") << "Form23" << 0 << 0 << "600001" << false;
    QTest::newRow("Form23 empty target") << "Form23" << 0 << 1 << "1" << false;
    QTest::newRow("Form23 empty source") << "Form23" << 1 << 0 << "1" << false;
    QTest::newRow("Form25 equal to the balance") << "Form25" << -1 << 0 << "600000" << true;
    QTest::newRow("Form25 above the balance") << "Form25" << -1 << 0 << "600001" << false;
    QTest::newRow("Form25 empty account") << "Form25" << -1 << 1 << "1" << false;
}

// When the row books, the advance drops to 0 and shows empty, and on Form23 trust is left at
// 1,000,000 − 600,000 = 400,000. When refused, only overBalance is shown, no row is written and
// the typed amount stays.
void TestTransferScreens::saveTestsTheBalances()
{
    QFETCH(QString, form);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, typed);
    QFETCH(bool, booked);
    testsupport::TestProgramFolder folder;
    addSmallContract();
    auto f = make(form);
    f->Text1->setText("8888");
    const qint64 rows = ledgerCount();
    chooseAccounts(*f, from, to);
    fill(*f, typed);
    f->Command1->click();
    if (booked) {
        QCOMPARE(shownTexts(), (QStringList{f->config().confirm, f->config().saved}));
        QCOMPARE(f->MaskEdBox6->value(), QString("0"));
        QCOMPARE(f->MaskEdBox6->text(), QString()); // 0 shows empty
        if (f->MaskEdBox4)
            QCOMPARE(f->MaskEdBox4->value(), QString("400000"));
    } else {
        QCOMPARE(shownTexts(), QStringList{f->config().overBalance});
        QCOMPARE(ledgerCount(), rows);
        QCOMPARE(f->text4->value(), typed);
    }
}

void TestTransferScreens::saveRefusesTheAmount_data()
{
    // The shared helper adds the typed amounts that must be refused, with their form, for both
    // transfer forms.
    addRefusedAmountRows({"Form23", "Form25"});
}

// Each refused amount shows only NumberInvalid, before any confirmation, and no ledger row is
// written.
void TestTransferScreens::saveRefusesTheAmount()
{
    QFETCH(QString, form);
    QFETCH(QString, typed);
    testsupport::TestProgramFolder folder;
    auto f = loaded(form);
    const qint64 rows = ledgerCount();
    chooseAccounts(*f, 0, 0);
    fill(*f, typed);
    f->Command1->click();
    QCOMPARE(shownTexts(), QStringList{text::NumberInvalid});
    QCOMPARE(ledgerCount(), rows);
}

// Four stages run on one loaded screen in order: a missing list choice, a bad date, Cancel at the
// confirmation, and an empty description answered with Cancel.
void TestTransferScreens::saveQuestions()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make(form);
    QVERIFY(testscreen::showActive(f.get()));
    f->Text1->setText("1234");
    const qint64 rows = ledgerCount();

    // A list without a choice: the question; OK keeps everything and goes to the first list.
    chooseAccounts(*f, 0, -1);
    fill(*f, "100");
    f->Command1->click();
    QCOMPARE(msg::script::last().text, text::FillAll);
    QCOMPARE(msg::script::last().title, text::TitleMsg18);
    // Focus goes to the first list the form has: Combo1 on Form23, and Combo2 on Form25.
    QCOMPARE(QApplication::focusWidget(), f->Combo1 ? f->Combo1 : f->Combo2);
    QCOMPARE(f->text4->value(), QString("100"));

    // Half-typed date: the date message.
    chooseAccounts(*f, 0, 0);
    // Month 13 makes the date invalid.
    f->MaskEdBox7->setDateText("1402/13/01");
    // Clears the recorded messages so that shownTexts() holds only this click's messages.
    msg::script::clearShown();
    f->Command1->click();
    QCOMPARE(shownTexts(), QStringList{text::DateInvalid});
    QCOMPARE(QApplication::focusWidget(), f->MaskEdBox7);
    f->MaskEdBox7->setDateText("1402/04/02");

    // Cancel at the confirmation: nothing written, fields kept, focus to the number box.
    msg::script::answer(msg::Answer::Cancel);
    f->Command1->click();
    // This time the date is good, so the click reaches the confirmation question, and Cancel
    // writes nothing.
    QCOMPARE(msg::script::last().text, f->config().confirm);
    QCOMPARE(msg::script::last().title, text::TitleMsg16);
    QCOMPARE(ledgerCount(), rows);
    QCOMPARE(f->text4->value(), QString("100"));
    QCOMPARE(f->Combo2->currentIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), f->Text1);

    // Empty description, Cancel: the inputs are given up; contract, balances and grid stay.
    f->Text21->clear();
    msg::script::answer(msg::Answer::Cancel);
    f->Command1->click();
    QCOMPARE(msg::script::last().text, text::FillAll);
    QCOMPARE(f->text4->value(), QString());
    QCOMPARE(f->Combo2->currentIndex(), -1);
    QVERIFY(!f->Combo2->isEnabled());
    QVERIFY(!f->Command1->isEnabled());
    QCOMPARE(f->Label5->text(), QString(" Alpha Co"));
    QCOMPARE(f->df->rowCount(), 1);
    QCOMPARE(ledgerCount(), rows);
}

// t2 refuses the insert after the confirmation, so the database's message follows the question and
// the saved notice never shows. The inputs, the source choice, the open save button and the
// insurance balance all stay as they were.
void TestTransferScreens::saveRefusedByTheDatabase()
{
    testsupport::TestProgramFolder folder;
    auto f = loaded("Form23");
    testrows::refuse("INSERT", "t2");
    chooseAccounts(*f, 1, 0);
    fill(*f, "100");
    f->Command1->click();
    const QStringList shown = shownTexts();
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[1].startsWith(DbErrorText));
    QVERIFY(!shown.contains(f->config().saved));
    QCOMPARE(f->text4->value(), QString("100"));
    QCOMPARE(f->Combo1->currentIndex(), 1);
    QVERIFY(f->Command1->isEnabled());
    QCOMPARE(f->MaskEdBox1->value(), QString::number(Insur));
}

// The fixture row of this form's kind is the only listed row, so it sits at grid row 0.
void TestTransferScreens::deleteTheChosenRow()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    const qint64 id = fixture.ids.value(form == "Form23" ? Transfer : DebtorsAdjustment);
    auto f = make(form);
    f->Text1->setText("1234");
    chooseAccounts(*f, 1, 1);

    // Cancel: the row stays, the selection goes, the lists keep their choice.
    f->df_Click(0);
    msg::script::answer(msg::Answer::Cancel);
    f->Command3->click();
    QCOMPARE(shownTexts(), QStringList{f->config().deleteConfirm});
    QVERIFY(ledgerRowById(id));
    QCOMPARE(f->Text2->text(), QString());
    QCOMPARE(f->text4->value(), QString());
    QCOMPARE(f->Combo2->currentIndex(), 1);
    QVERIFY(!f->Combo2->isEnabled());

    // OK: gone, both of its balances rise back, no message after it.
    f->df_Click(0);
    msg::script::clearShown();
    f->Command3->click();
    QCOMPARE(shownTexts(), QStringList{f->config().deleteConfirm});
    QVERIFY(!ledgerRowById(id));
    QCOMPARE(f->df->rowCount(), 0);
    if (form == "Form23") {
        QCOMPARE(f->MaskEdBox1->value(), QString::number(Insur + 50000));
        QCOMPARE(f->MaskEdBox6->value(), QString::number(Ppay + 50000));
    } else {
        QCOMPARE(f->MaskEdBox2->value(), QString::number(Apay + 20000));
    }
    QCOMPARE(f->Text2->text(), QString());
    QCOMPARE(f->Combo2->currentIndex(), 1);
}

void TestTransferScreens::deleteRefusals()
{
    testsupport::TestProgramFolder folder;
    const auto fixture = testledger::write();
    const qint64 id = fixture.ids.value(Transfer);
    auto f = make("Form23");
    f->Text1->setText("1234");

    // Nothing chosen.
    f->Command3->click();
    QCOMPARE(shownTexts(), QStringList{text::Choose23});
    QCOMPARE(msg::script::last().title, text::TitleMsgBlank);

    // A refused delete: the database's message, the row stays chosen and listed.
    f->df_Click(0);
    // With the delete refused, the confirmation is followed by the database's message, and the
    // choice and grid row remain.
    testrows::refuse("DELETE", "t2");
    msg::script::clearShown();
    f->Command3->click();
    QCOMPARE(shownTexts().size(), 2);
    QVERIFY(shownTexts()[1].startsWith(DbErrorText));
    QVERIFY(ledgerRowById(id));
    QCOMPARE(f->Text2->text(), QString::number(id));
    QCOMPARE(f->df->rowCount(), 1);

    // A row gone since it was chosen: the choice message before any question.
    testrows::rawSql("DROP TRIGGER refuse_DELETE_t2");
    testrows::rawSql(QString("DELETE FROM t2 WHERE id = %1").arg(id));
    msg::script::clearShown();
    f->Command3->click();
    QCOMPARE(shownTexts(), QStringList{text::Choose23});
}

// On-account payments of 5e18 around a debtors adjustment of as much: deleting the adjustment
// would put the balance at 1e19. The delete is refused with the sum's message and the contract
// keeps opening. With a second adjustment booked, the first one may go: the balance is 5e18,
// and the on-account grid shows the running total of 1e19 between its rows whole.
void TestTransferScreens::deleteThatWouldLockTheContract()
{
    testsupport::TestProgramFolder folder;
    testpayments::ProgramLook look;
    // 5e18 fits in qint64, whose maximum is about 9.22e18, but twice that does not fit.
    constexpr qint64 Big = 5'000'000'000'000'000'000;
    testrows::addContract("1234", "Alpha Co");
    // The ledger runs +Big, −Big, +Big, so the on-account balance is Big with the adjustment in
    // place.
    addLedger("1234", "1402/01/01", "first", {{"apay", Big}});
    const qint64 adjustment = addLedger("1234", "1402/01/02", "adjusted", {{"apay", -Big}, {"trans", "tadil"}});
    addLedger("1234", "1402/01/03", "second", {{"apay", Big}});

    auto f = make("Form25");
    f->Text1->setText("1234");
    QCOMPARE(f->df->rowCount(), 1);
    f->df_Click(0);
    msg::script::clearShown();
    // The confirmation is followed by the database's message, which ends in the fixed text
    // compared below. The row, the grid and the balance stay.
    f->Command3->click();
    const QStringList shown = shownTexts();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0], f->config().deleteConfirm);
    QVERIFY(shown[1].startsWith(DbErrorText));
    QVERIFY(shown[1].endsWith(QString::fromUtf8("جمع مبالغ از اندازه بيشتر است")));
    QVERIFY(ledgerRowById(adjustment));
    QCOMPARE(f->df->rowCount(), 1);
    QCOMPARE(f->MaskEdBox2->value(), QString::number(Big));

    // Opened again: no message, the row is listed.
    msg::script::clearShown();
    // A three-character number loads nothing, so entering 1234 after it forces a fresh load of the
    // contract.
    f->Text1->setText("123");
    f->Text1->setText("1234");
    QCOMPARE(shownTexts(), QStringList());
    QCOMPARE(f->df->rowCount(), 1);

    // A second −Big adjustment on 1402/01/04 brings the balance to 0. Deleting the first
    // adjustment then leaves Big, which fits.
    QCOMPARE(bookMarked("tadil", {"1234", "1402/01/04", "adjusted again", Big, {"apay"}}, {}), Booked::Yes);
    f->Text1->setText("123");
    f->Text1->setText("1234");
    QCOMPARE(f->df->rowCount(), 2);
    f->df_Click(gridRowOf(f->df, adjustment));
    msg::script::clearShown();
    f->Command3->click();
    QCOMPARE(shownTexts(), QStringList{f->config().deleteConfirm});
    QVERIFY(!ledgerRowById(adjustment));

    // Form9 lists first +Big, then the second +Big with a running total of 1e19, then the
    // remaining adjustment, which brings it back to 5e18.
    auto onAccount = make<PaymentScreen>("Form9");
    onAccount->Text1->setText("1234");
    onAccount->show();
    QVERIFY(QTest::qWaitForWindowExposed(onAccount.get()));
    // Opening Form9 adds no message; the only recorded text is still the delete confirmation.
    QCOMPARE(shownTexts(), QStringList{f->config().deleteConfirm});
    QCOMPARE(onAccount->MaskEdBox4->value(), QString::number(Big));
    QCOMPARE(onAccount->df->rowCount(), 3);
    QCOMPARE(onAccount->df->item(1, 5)->text(), QString("10,000,000,000,000,000,000"));
    QCOMPARE(onAccount->df->item(2, 5)->text(), QString("5,000,000,000,000,000,000"));
    QCOMPARE(testpayments::cutFigures(onAccount->df), QStringList());
}

// With the number box empty, Enter opens the fake picker once for this form. After a contract
// loads, Enter walks the lists, then the date, amount and description, and ends on the save
// button.
void TestTransferScreens::fieldsAndEnterChain()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    testledger::write();
    auto f = make(form);
    QVERIFY(testscreen::showActive(f.get()));
    f->Text1->setFocus();
    QTest::keyClick(f->Text1, Qt::Key_Return);
    QCOMPARE(testscreen::pickerOpenings(), QStringList{form});
    f->Text1->setText("1234");
    QTest::keyClick(f->Text1, Qt::Key_Return);
    // On Form23, Enter passes through the source list first. The lists take no focus colour.
    if (f->Combo1) {
        QCOMPARE(QApplication::focusWidget(), f->Combo1);
        QCOMPARE(ui::backColour(f->Combo1), ui::backColour(f->Combo2)); // no focus colour
        QTest::keyClick(f->Combo1, Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), f->Combo2);
    QVERIFY(ui::backColour(f->Combo2) != ui::FocusColour);
    QTest::keyClick(f->Combo2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->MaskEdBox7);
    // Entering the date box fills it with today's date.
    QCOMPARE(f->MaskEdBox7->dateText(), shamsi::today());
    // Leaving the amount with a refused date goes back to the date box, without a word.
    testscreen::focusTo(f->text4);
    QCoreApplication::processEvents();
    f->MaskEdBox7->setDateText(ui::DateBox::Empty);
    testscreen::focusTo(f->Text21);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), f->MaskEdBox7);
    QCOMPARE(f->MaskEdBox7->dateText(), shamsi::today());
    QVERIFY(msg::script::shown().isEmpty());
    QTest::keyClick(f->MaskEdBox7, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->text4);
    QTest::keyClick(f->text4, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->Text21);
    f->Text21->setText("x");
    QTest::keyClick(f->Text21, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f->Command1);
    // After a row is chosen the lists are closed: Enter in the number box opens the picker.
    f->df_Click(0);
    f->Text1->setFocus();
    QTest::keyClick(f->Text1, Qt::Key_Return);
    QCOMPARE(testscreen::pickerOpenings().size(), 2);
}

// A 1000 transfer from insurance to advance is booked on Form23. Form12, the insurance screen
// here, lists it in column 4 as (1,000) and refuses to delete it with ChoosePay.
void TestTransferScreens::transferSeenFromTheDepositScreens()
{
    testsupport::TestProgramFolder folder;
    auto f = loaded("Form23");
    chooseAccounts(*f, 1, 0);
    fill(*f, "1000");
    f->Command1->click();
    const qint64 id = lastId();

    // The insurance screen lists it as a negative amount and will not delete it.
    auto insurance = make<PaymentScreen>("Form12");
    insurance->Text1->setText("1234");
    const int row = gridRowOf(insurance->df, id);
    QVERIFY(row >= 0);
    QCOMPARE(insurance->df->item(row, 4)->text(), QString("(1,000)"));
    insurance->df_Click(row);
    msg::script::clearShown();
    insurance->Command3->click();
    QCOMPARE(shownTexts(), QStringList{text::ChoosePay});
    QVERIFY(ledgerRowById(id));

    // Deleted here, both balances come back.
    f->Text1->setText("1234");
    // Deleting the row from Form23 brings the insurance and advance boxes back to the fixture's
    // Insur and Ppay.
    f->df_Click(gridRowOf(f->df, id));
    msg::script::clearShown();
    f->Command3->click();
    QVERIFY(!ledgerRowById(id));
    QCOMPARE(f->MaskEdBox1->value(), QString::number(Insur));
    QCOMPARE(f->MaskEdBox6->value(), QString::number(Ppay));
}

// QTEST_MAIN runs every test slot in order. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestTransferScreens)
#include "tst_transferscreens.moc"
