// The contract picker and the contract-number box: search, order, the three ways to pick,
// writing into each kind of caller, and the caller table.
#include "common/ContractNumberBox.h"
#include "common/ContractPicker.h"
#include "common/Screens.h"
#include "common/Session.h"
#include "contracts/Form2.h"
#include "contracts/Form21.h"
#include "contracts/Form3.h"
#include "contracts/Texts.h"
#include "support/ContractRows.h"
#include "support/ScreenTest.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace contracts;

namespace {

// Collects the text of column c from every row, top to bottom; every cell in that column must hold
// an item, since item() is dereferenced without a check.
QStringList column(const QTableWidget *df, int c)
{
    QStringList texts;
    for (int r = 0; r < df->rowCount(); ++r)
        texts << df->item(r, c)->text();
    return texts;
}

// Clicks the centre of the row's first cell on the viewport, so the pick goes through the table's
// own mouse handling rather than a direct selection call.
void clickRow(QTableWidget *df, int row)
{
    QTest::mouseClick(df->viewport(), Qt::LeftButton, {}, df->visualItemRect(df->item(row, 0)).center());
}

// Seeds the rows out of number order so the picker's sorting is visible: "999" must come before
// "1000", which text order would not give. The names carry an apostrophe, brackets and a percent
// sign for the search cases.
void addSamples()
{
    testrows::addContract("10000", "Omega Co");
    testrows::addContract("1000", "Beta Co");
    testrows::addContract("999", "Alpha Co"); // an old three-character number
    testrows::addContract("1200", "O'Brien [Sons]");
    testrows::addContract("3120", "100% Steel");
    // This row has a number but no company name. It is left out of the unfiltered list, yet a
    // number search such as "00" still finds it as "4000".
    testrows::add("t1", {{"agrin", "4000"}}); // no company name
}

// A screen of another module that has joined the caller table.
struct FakeCaller {
    // The box entered in the caller table; a pick for this screen's name writes the chosen number
    // here.
    QLineEdit box;
    QStringList lookups; // "<number> while picker shown?"
    // Registers the box under the given name, then logs every text change. Each entry records
    // whether the picker (object name "Form21") was the active modal widget at that moment, so a
    // test can tell if the caller's lookup ran before the picker closed.
    explicit FakeCaller(const QString &name)
    {
        // Matching is by exact name: anUnknownCallerGetsNothing shows "form9" does not reach a box
        // registered as "Form9".
        picker::registerCaller(name, &box);
        QObject::connect(&box, &QLineEdit::textChanged, [this](const QString &t) {
            // There may be no modal widget at all, hence the null check before reading objectName.
            const QWidget *modal = QApplication::activeModalWidget();
            lookups << t + (modal && modal->objectName() == "Form21" ? " open" : " closed");
        });
    }
};

// The picker opened, over the samples, for a screen "Form9" of another module.
struct PickerForForm9 {
    // Declared first, so it is destroyed last: the picker goes, then the caller's registration,
    // then the folder holding the rows.
    testsupport::TestProgramFolder folder;
    // Always registered as "Form9", whatever the constructor receives, so passing another name
    // leaves callerform pointing at a screen with no box.
    FakeCaller caller{"Form9"};
    std::unique_ptr<Form21> picker;
    // The session's caller is set before Form21 is built and shown, so the picker starts with it
    // in place.
    explicit PickerForForm9(const QString &callerform = "Form9")
    {
        addSamples();
        session::callerform() = callerform;
        picker = std::make_unique<Form21>();
        // QVERIFY here returns only from the constructor; a failure is recorded, but the test body
        // that built this object still runs.
        QVERIFY(testscreen::showActive(picker.get()));
    }
};

} // namespace

// QtTest runs the private slots in declaration order, calling init before each one and
// initTestCase once before all.
class TestForm21 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void opensWithEveryContractInNumberOrder();
    void searchesAsTheUserTypes_data();
    void searchesAsTheUserTypes();
    void picksIntoEachKindOfCaller_data();
    void picksIntoEachKindOfCaller();
    void pickTriggers_data();
    void pickTriggers();
    void nothingToPickStaysOpen();
    void anUnknownCallerGetsNothing();
    void closingWithoutAPickWritesNothing();
    void callerTableFollowsTheScreens();
    void tabLeavesTheListWithoutAPick();
    void numberBoxEnterRules();
    void numberBoxEditing_data();
    void numberBoxEditing();
};

void TestForm21::initTestCase()
{
    // Installs the built calendar and the contract screens once; numberBoxEnterRules swaps in a
    // fake picker and re-registers the screens when it ends.
    testsupport::useBuiltCalendar();
    contracts::registerScreens();
}

// Clears the session's caller before every test, so the value left by one pick cannot steer the
// next test.
void TestForm21::init() { session::callerform().clear(); }

void TestForm21::opensWithEveryContractInNumberOrder()
{
    testsupport::TestProgramFolder folder;
    addSamples();
    Form21 p;
    QVERIFY(testscreen::showActive(&p));
    QCOMPARE(p.windowTitle(), text::PickerTitle);
    QCOMPARE(p.df->columnCount(), 2);
    QCOMPARE(p.df->horizontalHeaderItem(0)->text(), text::HeaderNumber);
    // The second header is the company label after 45 spaces, while Label1 holds the label alone.
    QCOMPARE(p.df->horizontalHeaderItem(1)->text(), QString(45, u' ') + text::LabelCompany);
    QCOMPARE(p.Label1->text(), text::LabelCompany);
    // Numeric order puts "999" first and "10000" last; the nameless "4000" row is absent from the
    // opening list.
    QCOMPARE(column(p.df, 0), (QStringList{"999", "1000", "1200", "3120", "10000"}));
    QCOMPARE(column(p.df, 1), (QStringList{"Alpha Co", "Beta Co", "O'Brien [Sons]", "100% Steel", "Omega Co"}));
    // The search box has the focus and starts empty.
    QCOMPARE(QApplication::focusWidget(), p.Text1);
    QCOMPARE(p.Text1->text(), QString());
}

void TestForm21::searchesAsTheUserTypes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    // A plain substring match on the number: "1200" contains "00", "3120" and "999" do not. The
    // nameless "4000" row appears once a search is typed.
    QTest::newRow("number anywhere in the number") << "00" << QStringList{"1000", "1200", "4000", "10000"};
    // "100% Steel" contains "100" in its name but is not listed, so an all-digit search looks at
    // numbers only.
    QTest::newRow("digits do not search the name") << "100" << QStringList{"1000", "10000"};
    QTest::newRow("mixed case name") << "bEtA" << QStringList{"1000"};
    QTest::newRow("apostrophe") << "o'b" << QStringList{"1200"};
    QTest::newRow("bracket") << "[sons" << QStringList{"1200"};
    // "0% s" finds "100% Steel" regardless of case, so '%' is matched as itself.
    QTest::newRow("percent") << "0% s" << QStringList{"3120"};
    // Only "Omega Co" has an "o" followed later by "co", so '*' stands for any run of characters.
    QTest::newRow("star") << "o*co" << QStringList{"10000"};
    // An empty search restores the full list, again without the nameless row.
    QTest::newRow("cleared again") << "" << QStringList{"999", "1000", "1200", "3120", "10000"};
}

void TestForm21::searchesAsTheUserTypes()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    testsupport::TestProgramFolder folder;
    addSamples();
    Form21 p;
    // "zzz" first empties the table, so each case proves the typed text refills it rather than the
    // opening list surviving.
    p.Text1->setText("zzz");
    QCOMPARE(p.df->rowCount(), 0);
    p.Text1->setText(typed);
    QCOMPARE(column(p.df, 0), listed);
    // No case, including the punctuation ones, brings up a message.
    QVERIFY(msg::script::shown().isEmpty());
}

void TestForm21::picksIntoEachKindOfCaller_data()
{
    QTest::addColumn<QString>("caller");
    QTest::newRow("contract editing") << "Form2";
    QTest::newRow("contract deletion, into Text2") << "Form3";
    QTest::newRow("a screen of another module") << "Form8";
}

void TestForm21::picksIntoEachKindOfCaller()
{
    QFETCH(QString, caller);
    testsupport::TestProgramFolder folder;
    addSamples();
    Form2 form2;
    Form3 form3;
    FakeCaller form8("Form8");
    // The screen to show defaults to the other module's box; Form2 and Form3 replace it below.
    QWidget *screen = &form8.box;
    if (caller == "Form2")
        screen = &form2;
    else if (caller == "Form3")
        screen = &form3;
    QVERIFY(testscreen::showActive(screen));

    // The "..." button of the screen opens the real picker; a click on the second row picks.
    QString shownCaller;
    // The click or open below blocks until the picker closes, so the picking runs from a
    // zero-delay timer. It fires inside the picker's loop, records the session's caller while the
    // picker is shown and clicks row 1, which is "1000" in number order.
    QTimer::singleShot(0, [&] {
        auto *p = qobject_cast<Form21 *>(QApplication::activeModalWidget());
        QVERIFY(p);
        shownCaller = session::callerform();
        clickRow(p->df, 1);
    });
    // Form2 and Form3 open the picker through their own Command3 button; the other module's screen
    // calls picker::open directly.
    if (caller == "Form2")
        form2.Command3->click();
    else if (caller == "Form3")
        form3.Command3->click();
    else
        picker::open("Form8", screen);

    // The session names the caller while the picker is shown and still does after it closes.
    QCOMPARE(shownCaller, caller);
    QCOMPARE(session::callerform(), caller);
    QVERIFY(!qobject_cast<Form21 *>(QApplication::activeModalWidget())); // the picker has closed
    // Form2 receives the number in Text1 and the holder in Text3, and then loads the contract.
    if (caller == "Form2") {
        QCOMPARE(form2.Text1->text(), QString("1000"));
        QCOMPARE(form2.Text3->text(), QString("Beta Co"));
        QVERIFY(form2.loaded());
        // The screen that was not the caller keeps an empty box, so the pick reaches only the
        // screen named in the session.
        QCOMPARE(form3.Text2->text(), QString());
    } else if (caller == "Form3") {
        // Form3 takes the number into Text2 and loads the contract, filling Text8.
        QCOMPARE(form3.Text2->text(), QString("1000"));
        QCOMPARE(form3.Text8->text(), QString("Road works"));
        QVERIFY(form3.loaded());
        QCOMPARE(form2.Text1->text(), QString());
    } else {
        QCOMPARE(form8.lookups, QStringList{"1000 open"}); // the lookup ran before the picker closed
        QCOMPARE(form2.Text1->text(), QString());
    }
}

void TestForm21::pickTriggers_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("picked");
    // Row index 2 holds "1200".
    QTest::newRow("click on the third row") << "click" << "1200";
    // Down from row 1 picks "1000", the row that was current, not the row the arrow would move to.
    QTest::newRow("down arrow picks the current row") << "down" << "1000";
    // Any letter key in the list picks the current row in the same way.
    QTest::newRow("a letter in the list picks") << "letter" << "1000";
    // Enter with an empty search picks the first row, "999".
    QTest::newRow("enter in the search box") << "enter" << "999";
    // "steel" narrows the list to "3120", and Enter picks that single row.
    QTest::newRow("enter after narrowing") << "narrow" << "3120";
}

void TestForm21::pickTriggers()
{
    QFETCH(QString, trigger);
    QFETCH(QString, picked);
    PickerForForm9 open;
    Form21 &p = *open.picker;
    if (trigger == "click") {
        clickRow(p.df, 2);
    } else if (trigger == "down" || trigger == "letter") {
        // The current row and the focus are set on the table first, so the key reaches the list.
        p.df->setCurrentCell(1, 0);
        p.df->setFocus();
        QTest::keyClick(p.df, trigger == "down" ? Qt::Key_Down : Qt::Key_A);
    } else if (trigger == "enter") {
        QTest::keyClick(p.Text1, Qt::Key_Return);
    } else {
        QTest::keyClicks(p.Text1, "steel");
        QTest::keyClick(p.Text1, Qt::Key_Return);
    }
    // Every trigger writes into the Form9 box, accepts the dialog and hides it.
    QCOMPARE(open.caller.box.text(), picked);
    QCOMPARE(p.result(), int(QDialog::Accepted));
    QVERIFY(!p.isVisible());
}

void TestForm21::nothingToPickStaysOpen()
{
    PickerForForm9 open;
    Form21 &p = *open.picker;
    // No contract matches, so Enter below has no row to pick; the picker stays open and writes
    // nothing.
    QTest::keyClicks(p.Text1, "nobody");
    QCOMPARE(p.df->rowCount(), 0);
    QTest::keyClick(p.Text1, Qt::Key_Return);
    QVERIFY(p.isVisible());
    QCOMPARE(open.caller.box.text(), QString());
}

void TestForm21::anUnknownCallerGetsNothing()
{
    PickerForForm9 open("form9"); // letter case counts
    // The click still closes the picker, but no box receives the number.
    clickRow(open.picker->df, 0);
    QCOMPARE(open.caller.box.text(), QString());
    QVERIFY(!open.picker->isVisible());
}

void TestForm21::closingWithoutAPickWritesNothing()
{
    PickerForForm9 open;
    // The box's text is set and the log cleared first, so only changes caused by Escape would be
    // counted.
    open.caller.box.setText("1200");
    open.caller.lookups.clear();
    // Escape rejects the dialog. The box keeps "1200", no lookup runs and the session still names
    // Form9.
    QTest::keyClick(open.picker->Text1, Qt::Key_Escape);
    QVERIFY(!open.picker->isVisible());
    QCOMPARE(open.picker->result(), int(QDialog::Rejected));
    QCOMPARE(open.caller.box.text(), QString("1200"));
    QVERIFY(open.caller.lookups.isEmpty());
    QCOMPARE(session::callerform(), QString("Form9"));
}

void TestForm21::tabLeavesTheListWithoutAPick()
{
    PickerForForm9 open;
    Form21 &p = *open.picker;
    p.df->setFocus();
    // Tab moves the focus from the list back to the search box without picking or closing.
    QTest::keyClick(p.df, Qt::Key_Tab);
    QVERIFY(p.isVisible());
    QCOMPARE(open.caller.box.text(), QString());
    QCOMPARE(QApplication::focusWidget(), p.Text1);
}

void TestForm21::callerTableFollowsTheScreens()
{
    testsupport::TestProgramFolder folder;
    {
        // Building Form2 enters its Text1 under "Form2", and Form3 enters its Text2 under "Form3".
        Form2 f;
        QCOMPARE(picker::callerBox("Form2"), f.Text1);
        Form3 g;
        QCOMPARE(picker::callerBox("Form3"), g.Text2);
    }
    // Once both screens are destroyed at the end of the block, their entries are gone and lookups
    // return null.
    QCOMPARE(picker::callerBox("Form2"), nullptr);
    QCOMPARE(picker::callerBox("Form3"), nullptr);
    session::callerform() = "Form2";
    // deliver returns false when the session names a screen that has no box registered.
    QVERIFY(!picker::deliver("1000"));
}

void TestForm21::numberBoxEnterRules()
{
    testsupport::TestProgramFolder folder;
    // Openings are recorded instead of showing the real picker; registerScreens at the end
    // restores the real one.
    testscreen::useFakePicker();
    QWidget screen;
    // The box creates its "..." button under the given name as a child of the screen, not of the
    // box itself.
    auto *box = new ui::ContractNumberBox("Form4", "Command3", &screen);
    auto *next = new QLineEdit(&screen);
    // On Enter the box moves the focus to next when next is enabled, and otherwise opens the
    // picker for "Form4".
    box->setEnterAction(ui::ContractNumberBox::focusOrPicker(box, next));
    QVERIFY(testscreen::showActive(&screen));
    QCOMPARE(box->pickerButton()->objectName(), QString("Command3"));
    QCOMPARE(box->pickerButton()->parentWidget(), &screen);

    box->setFocus();
    QCOMPARE(ui::backColour(box), ui::FocusColour);
    // With next disabled, Enter has nowhere to move the focus, so it opens the picker.
    next->setEnabled(false);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(testscreen::pickerOpenings(), QStringList{"Form4"});
    next->setEnabled(true);
    // With next enabled, Enter only moves the focus; the box drops to the plain colour and no
    // second opening is recorded.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), next);
    QCOMPARE(ui::backColour(box), ui::PlainColour);
    QCOMPARE(testscreen::pickerOpenings().size(), 1);
    box->pickerButton()->click();
    QCOMPARE(testscreen::pickerOpenings(), (QStringList{"Form4", "Form4"}));
    // Enter on the focused "..." button presses it.
    box->pickerButton()->setFocus();
    QTest::keyClick(box->pickerButton(), Qt::Key_Return);
    QCOMPARE(testscreen::pickerOpenings().size(), 3);
    contracts::registerScreens(); // the real picker again for the tests after this one
}

void TestForm21::numberBoxEditing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("action"); // keys:<latin keys>, text:<characters>, paste:<clipboard>, or a key name
    QTest::addColumn<QString>("expected");
    // Typed keys other than digits are dropped one by one: "1a2-" leaves "12".
    QTest::newRow("letters and signs are dropped") << "" << "keys:1a2-" << "12";
    // Non-Latin digits are stored as ASCII digits, turning "12" into "12345".
    QTest::newRow("persian and arabic-indic digits") << "12" << QString::fromUtf8("text:۳۴٥") << "12345";
    // The box holds at most six digits: from "12345", typing "678" keeps only the "6".
    QTest::newRow("a seventh digit does not fit") << "12345" << "keys:678" << "123456";
    // A paste mixing ASCII and Persian digits is accepted and converted.
    QTest::newRow("a paste of digits goes in") << "12" << QString::fromUtf8("paste:3۴5") << "12345";
    // Unlike typed keys, a paste with any other character is refused whole, not filtered.
    QTest::newRow("a paste with other characters is refused") << "12" << QString::fromUtf8("paste:3-۴ x5") << "12";
    // "12" plus five pasted digits would make seven, so the paste is refused rather than cut to
    // fit.
    QTest::newRow("a paste too long for the box is refused") << "12" << "paste:34567" << "12";
    QTest::newRow("backspace") << "1234" << "backspace" << "123";
    // Delete at position 0 and cutting the whole text both leave the text as it was.
    QTest::newRow("delete changes nothing") << "1234" << "delete" << "1234";
    QTest::newRow("cut changes nothing") << "1234" << "cut" << "1234";
}

void TestForm21::numberBoxEditing()
{
    QFETCH(QString, start);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    QWidget screen;
    // Declared after the screen, so it is destroyed first and removes itself from its parent
    // before the screen goes.
    ui::ContractNumberBox box("Form5", "Command3", &screen);
    QVERIFY(testscreen::showActive(&screen));
    box.setFocus();
    // The start text is set before the counter is connected, so it is not counted.
    box.setText(start);
    int changes = 0;
    connect(&box, &QLineEdit::textChanged, [&] { ++changes; }); // each change is a lookup
    if (action.startsWith("keys:")) {
        QTest::keyClicks(&box, action.mid(5));
    } else if (action.startsWith("text:")) {
        // typeText sends characters that no Latin key produces.
        testscreen::typeText(&box, action.mid(5));
    } else if (action.startsWith("paste:")) {
        QGuiApplication::clipboard()->setText(action.mid(6));
        QTest::keySequence(&box, QKeySequence::Paste);
    } else if (action == "backspace") {
        QTest::keyClick(&box, Qt::Key_Backspace);
    } else if (action == "delete") {
        box.setCursorPosition(0);
        QTest::keyClick(&box, Qt::Key_Delete);
    } else if (action == "cut") {
        box.selectAll();
        QTest::keySequence(&box, QKeySequence::Cut);
    }
    QCOMPARE(box.text(), expected);
    // At least one change is emitted exactly when the text ends different from the start, so a
    // refused edit must emit nothing.
    QCOMPARE(changes > 0, expected != start);
}

QTEST_MAIN(TestForm21)
#include "tst_form21.moc"
