// The status screen through its widgets: what a look-up shows for each stored status, the
// tools right against the chosen item, the reason, the save over every row of the number, and
// saves that cannot write.
#include "common/ContractNumberBox.h"
#include "common/Session.h"
#include "contracts/Form33.h"
#include "contracts/Texts.h"
#include "support/ContractRows.h"
#include "support/ScreenTest.h"
#include "support/TestProgramFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace contracts;
using testscreen::shownTexts;

namespace {

// Only the start of the message shown when a write to the store fails is fixed;
// saveThatCannotWrite checks that the last shown text starts with it.
const QString DbMessage = QString::fromUtf8("خطا در دسترسي به بانك اطلاعات");
// This is a marker, not a status. addWithStatus compares cpos against it as text, and the data
// tables pass it through as the QString "(unset)".
const char *const Unset = "(unset)";

// A contract with the given status; `cpos` Unset leaves both status columns unset.
qint64 addWithStatus(const QString &number, const QString &cpos, const QString &reason = "held")
{
    // Starts from the shared contract row for the number. Even an empty cpos is appended, giving
    // an empty but present column, which lookupShowsTheStatus checks separately from the Unset
    // row.
    db::Fields f = testrows::contract(number);
    if (cpos != Unset) {
        f.push_back({"cpos", cpos});
        f.push_back({"cpostxt", reason});
    }
    // Returns what testrows::add returns for the row inserted into t1.
    return testrows::add("t1", f);
}

} // namespace

// Each case builds its own TestProgramFolder, so rows written in one case do not reach the next;
// init and cleanup reset the session flags that cases change.
class TestForm33 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensEmpty();
    void lookupShowsTheStatus_data();
    void lookupShowsTheStatus();
    void unknownNumberKeepsTheItem();
    void rightAndItem_data();
    void rightAndItem();
    void emptyReason_data();
    void emptyReason();
    void saveWritesEveryRowOfTheNumber();
    void saveThatCannotWrite_data();
    void saveThatCannotWrite();
    void reasonBox();
    void enterInTheNumberBox_data();
    void enterInTheNumberBox();
};

// Runs before every case. It sets the user name, turns the tools right on and swaps in the fake
// picker, so openings are recorded in pickerOpenings.
void TestForm33::init()
{
    session::values().user = "Editor";
    session::values().toolsMenuEnabled = true;
    testscreen::useFakePicker();
}

// Turns the tools right back on after rightAndItem has turned it off.
void TestForm33::cleanup() { session::values().toolsMenuEnabled = true; }

void TestForm33::opensEmpty()
{
    testsupport::TestProgramFolder folder;
    Form33 f;
    QVERIFY(testscreen::showActive(&f));
    QCOMPARE(f.windowTitle(), text::Form33Title);
    QCOMPARE(f.Combo1->count(), 2);
    QCOMPARE(f.Combo1->itemText(0), text::StatusActive);
    QCOMPARE(f.Combo1->itemText(1), text::StatusInactive);
    // The list starts with neither item chosen; the status is only chosen by a look-up or by the
    // user.
    QCOMPARE(f.Combo1->currentIndex(), -1);
    QVERIFY(f.Text2->isReadOnly());
    QVERIFY(f.Text3->isReadOnly());
    // Both text boxes are locked until a contract is shown.
    QVERIFY(!f.contractShown());
    QCOMPARE(QApplication::focusWidget(), f.Text1);
    f.Command3->click();
    // Command3 records exactly one picker opening, under the screen's name.
    QCOMPARE(testscreen::pickerOpenings(), QStringList{"Form33"});
}

// Maps the stored cpos to the item shown. Only "1" selects the second item; empty, "0" and any
// other text all select the first. The Unset row has no stored reason, so the reason box shows
// empty.
void TestForm33::lookupShowsTheStatus_data()
{
    QTest::addColumn<QString>("cpos");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("reason");
    QTest::newRow("never saved here") << Unset << 0 << "";
    QTest::newRow("empty") << "" << 0 << "held";
    QTest::newRow("0") << "0" << 0 << "held";
    QTest::newRow("1") << "1" << 1 << "held";
    QTest::newRow("other text") << "x" << 0 << "held";
}

void TestForm33::lookupShowsTheStatus()
{
    QFETCH(QString, cpos);
    QFETCH(int, item);
    QFETCH(QString, reason);
    testsupport::TestProgramFolder folder;
    addWithStatus("1000", cpos);
    Form33 f;
    // Setting the number text alone runs the look-up; no key or button is needed.
    f.Text1->setText("1000");
    QVERIFY(f.contractShown());
    // Text2 shows the contract's name with a leading blank.
    QCOMPARE(f.Text2->text(), QString(" Alpha Co"));
    QCOMPARE(f.Combo1->currentIndex(), item);
    QCOMPARE(f.Text3->text(), reason);
    // Once a contract is shown, the reason box unlocks for editing.
    QVERIFY(!f.Text3->isReadOnly());
}

// The item survives a number that matches no contract ("10001") but is cleared by "100", and
// neither number brings up a message.
void TestForm33::unknownNumberKeepsTheItem()
{
    testsupport::TestProgramFolder folder;
    addWithStatus("1000", "1");
    Form33 f;
    f.Text1->setText("1000");
    // "10001" starts with 1000 but is not stored. The name and reason clear and the reason box
    // locks again, yet item 1 stays chosen.
    f.Text1->setText("10001");
    QVERIFY(!f.contractShown());
    QCOMPARE(f.Text2->text(), QString());
    QCOMPARE(f.Text3->text(), QString());
    QVERIFY(f.Text3->isReadOnly());
    QCOMPARE(f.Combo1->currentIndex(), 1);
    // Unlike "10001", this number resets the item to none.
    f.Text1->setText("100");
    QCOMPARE(f.Combo1->currentIndex(), -1);
    QVERIFY(msg::script::shown().isEmpty());
}

// Crosses the tools right, the chosen item and each stored status: 2 × 2 × 5 = 20 rows.
void TestForm33::rightAndItem_data()
{
    QTest::addColumn<bool>("tools");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("cpos");
    for (bool tools : {true, false})
        for (int item : {0, 1})
            for (const char *cpos : {Unset, "", "0", "1", "x"})
                QTest::addRow("%s, %s, stored %s", tools ? "tools right" : "no tools right",
                              item ? "inactive" : "active", cpos)
                    << tools << item << QString(cpos);
}

// Only choosing the active item (0) without the tools right is refused. Every other pair saves,
// whatever status was stored before.
void TestForm33::rightAndItem()
{
    QFETCH(bool, tools);
    QFETCH(int, item);
    QFETCH(QString, cpos);
    testsupport::TestProgramFolder folder;
    session::values().toolsMenuEnabled = tools;
    addWithStatus("1000", cpos);
    Form33 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1000");
    f.Combo1->setCurrentIndex(item);
    f.Text3->setText("board decision");
    // The refusal's answer is not used: Cancel and OK end the save alike.
    msg::script::answer(msg::Answer::Ok);
    f.Command1->click();

    const db::Row row = testrows::contracts("1000").front();
    // For example, tools false with item 0 is refused, while tools false with item 1 still saves
    // as inactive.
    const bool refused = !tools && item == 0;
    if (refused) {
        QCOMPARE(shownTexts(), QStringList{text::NoActivateRight});
        QCOMPARE(msg::script::last().title, text::TitleMsg18);
        QCOMPARE(msg::script::last().buttons, msg::Buttons::OkCancel);
        // A refused save leaves the stored cpos as it was; an Unset row reads back as an empty
        // text.
        QCOMPARE(row.text("cpos"), cpos == Unset ? QString() : cpos);
        // Nothing changes on the screen.
        QVERIFY(f.contractShown());
        QCOMPARE(f.Text3->text(), QString("board decision"));
    } else {
        // A save first asks ChangeQuestion under TitleMsg16, which the scripted Ok answers, and
        // then reports StatusChanged under TitleMsg.
        QCOMPARE(shownTexts(), (QStringList{text::ChangeQuestion, text::StatusChanged}));
        QCOMPARE(msg::script::shown().front().title, text::TitleMsg16);
        QCOMPARE(msg::script::last().title, text::TitleMsg);
        // Item 1 is stored as "1" and item 0 as "0", so a stored "" or "x" becomes "0" after any
        // save.
        QCOMPARE(row.text("cpos"), item == 1 ? QString("1") : QString("0"));
        QCOMPARE(row.text("cpostxt"), QString("board decision"));
        // After a save the screen clears for the next number, and focus returns to the number box.
        QCOMPARE(f.Text1->text(), QString());
        QCOMPARE(f.Combo1->currentIndex(), -1);
        QVERIFY(!f.contractShown());
        QCOMPARE(QApplication::focusWidget(), f.Text1);
    }
    // The status save stamps nothing.
    for (const char *column : {"useraction", "timeaction", "dateaction", "sectionaction"})
        QVERIFY(row.isNull(column));
}

void TestForm33::emptyReason_data()
{
    // Kept as int so both answers fit one data column.
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << int(msg::Answer::Ok);
    QTest::newRow("Cancel") << int(msg::Answer::Cancel);
}

// Saving with no reason shows only StatusFill and writes nothing. Ok keeps the screen for typing a
// reason, with no default button; Cancel clears the screen and makes Command1 the default again.
void TestForm33::emptyReason()
{
    QFETCH(int, answer);
    testsupport::TestProgramFolder folder;
    addWithStatus("1000", Unset);
    Form33 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1000");
    f.Combo1->setCurrentIndex(1);
    msg::script::answer(msg::Answer(answer));
    f.Command1->click();
    QCOMPARE(shownTexts(), QStringList{text::StatusFill});
    QCOMPARE(msg::script::last().title, text::TitleMsg18);
    // cpos stays null because the contract was added Unset and the save never wrote.
    QVERIFY(testrows::contracts("1000").front().isNull("cpos"));
    if (answer == int(msg::Answer::Ok)) {
        QCOMPARE(QApplication::focusWidget(), f.Text3);
        QVERIFY(f.contractShown());
        QCOMPARE(f.Combo1->currentIndex(), 1);
        QCOMPARE(f.defaultButton(), nullptr);
    } else {
        QCOMPARE(QApplication::focusWidget(), f.Text1);
        QCOMPARE(f.Text1->text(), QString());
        QCOMPARE(f.Combo1->currentIndex(), -1);
        QVERIFY(f.Text3->isReadOnly());
        QCOMPARE(f.defaultButton(), f.Command1);
    }
}

// Two rows share number 1000 and one has 10000. The save must change both 1000 rows and leave the
// other, so rows match the whole number, not a prefix.
void TestForm33::saveWritesEveryRowOfTheNumber()
{
    testsupport::TestProgramFolder folder;
    addWithStatus("1000", "0", "first");
    addWithStatus("1000", "1", "second");
    addWithStatus("10000", "0", "other");
    Form33 f;
    f.Text1->setText("1000");
    // With several rows for the number, the look-up shows the first row's reason.
    QCOMPARE(f.Text3->text(), QString("first"));
    f.Combo1->setCurrentIndex(1);
    f.Text3->setText("stopped");
    f.Command1->click();
    for (const db::Row &row : testrows::contracts("1000")) {
        QCOMPARE(row.text("cpos"), QString("1"));
        QCOMPARE(row.text("cpostxt"), QString("stopped"));
    }
    QCOMPARE(testrows::contracts("10000").front().text("cpostxt"), QString("other"));
}

void TestForm33::saveThatCannotWrite_data()
{
    // When true, the row is deleted between the look-up and the save.
    QTest::addColumn<bool>("vanished"); // else: the write is refused
    QTest::newRow("row deleted after the look-up") << true;
    QTest::newRow("write refused") << false;
}

void TestForm33::saveThatCannotWrite()
{
    QFETCH(bool, vanished);
    testsupport::TestProgramFolder folder;
    addWithStatus("1000", "0");
    Form33 f;
    f.Text1->setText("1000");
    f.Combo1->setCurrentIndex(1);
    f.Text3->setText("stopped");
    // Spoils the save only after the look-up has already shown the contract.
    testrows::spoilSave("1000", vanished);
    f.Command1->click();
    const QStringList texts = shownTexts();
    // Two texts appear: the change question, then the failure message in place of StatusChanged.
    QCOMPARE(texts.size(), 2);
    if (vanished)
        QCOMPARE(texts.back(), text::NotFound);
    else
        QVERIFY(texts.back().startsWith(DbMessage));
    QVERIFY(!texts.contains(text::StatusChanged));
    // A failed save keeps everything entered, unlike a successful one, which clears the screen.
    QCOMPARE(f.Text1->text(), QString("1000"));
    QCOMPARE(f.Combo1->currentIndex(), 1);
    QCOMPARE(f.Text3->text(), QString("stopped"));
}

// Typing into the reason box does nothing until a contract is shown; after that it takes any
// characters, up to 20.
void TestForm33::reasonBox()
{
    testsupport::TestProgramFolder folder;
    // The stored reason is empty, so the box is empty before the second typing.
    addWithStatus("1000", "0", "");
    Form33 f;
    QVERIFY(testscreen::showActive(&f));
    testscreen::focusTo(f.Text3);
    QTest::keyClicks(f.Text3, "abc");
    QCOMPARE(f.Text3->text(), QString()); // locked without a contract
    f.Text1->setText("1000");
    testscreen::focusTo(f.Text3);
    // The 26-character text is cut after its 20th character, the "m".
    QTest::keyClicks(f.Text3, "Paused: 12/03, see memo #4");
    QCOMPARE(f.Text3->text(), QString("Paused: 12/03, see m")); // any text, 20 characters
}

void TestForm33::enterInTheNumberBox_data()
{
    QTest::addColumn<bool>("contract");
    QTest::newRow("contract shown") << true;
    QTest::newRow("no contract") << false;
}

// Return in the number box moves focus to the list either way, and for an unknown number it also
// opens the picker. With a contract, further Returns move on to the reason box and then Command1.
void TestForm33::enterInTheNumberBox()
{
    QFETCH(bool, contract);
    testsupport::TestProgramFolder folder;
    addWithStatus("1000", "0");
    Form33 f;
    QVERIFY(testscreen::showActive(&f));
    testscreen::focusTo(f.Text1);
    QTest::keyClicks(f.Text1, contract ? "1000" : "1001");
    QTest::keyClick(f.Text1, Qt::Key_Return);
    // Lets queued events run, so any deferred focus move or picker opening has happened before the
    // checks.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), f.Combo1);
    QCOMPARE(testscreen::pickerOpenings(), contract ? QStringList{} : QStringList{"Form33"});
    if (contract) {
        QTest::keyClick(f.Combo1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Text3);
        QTest::keyClick(f.Text3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Command1);
    }
}

QTEST_MAIN(TestForm33)
#include "tst_form33.moc"
