// The attachments screen through its widgets, with the file dialog, the desktop's opener and
// the clipboard scripted: the slots a look-up shows, browsing (chosen, cancelled, too long),
// clearing, opening a slot, and the save of the first row of the number.
#include "common/ContractNumberBox.h"
#include "contracts/Form24.h"
#include "contracts/Texts.h"
#include "platform/FileDialogs.h"
#include "support/ContractRows.h"
#include "support/ScreenTest.h"
#include "support/TestProgramFolder.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace contracts;
using testscreen::shownTexts;
namespace files = platform::dialogs;

namespace {

// Compared with startsWith, so only the beginning of the shown failure message is checked.
const QString DbMessage = QString::fromUtf8("خطا در دسترسي به بانك اطلاعات");

// Adds attn1, attn2, ... from the paths in order. An empty string still sets its column to empty,
// while columns past the list stay unset, which storedSlots reports as "(unset)".
db::Fields attached(const QString &number, const QStringList &paths, const QString &company = "Alpha Co")
{
    db::Fields f = testrows::contract(number, company);
    for (int n = 0; n < paths.size(); ++n)
        f.push_back({"attn" + QString::number(n + 1), paths.at(n)});
    return f;
}

// Screen slots are numbered from 1 up to Form24::Slots.
QStringList slotsOf(const Form24 &f)
{
    QStringList out;
    for (int n = 1; n <= Form24::Slots; ++n)
        out << f.slot(n);
    return out;
}

// Tells a null column ("(unset)") apart from an empty string.
QStringList storedSlots(const db::Row &row)
{
    QStringList out;
    for (int n = 1; n <= Form24::Slots; ++n)
        out << (row.isNull("attn" + QString::number(n)) ? QString("(unset)") : row.text("attn" + QString::number(n)));
    return out;
}

// Writes a small real file into the test folder, so a slot holding it names a file that exists;
// returns the file's full path.
QString makeFile(const testsupport::TestProgramFolder &folder, const QString &name)
{
    QFile file(folder.file(name));
    file.open(QIODevice::WriteOnly);
    file.write("plan");
    return file.fileName();
}

} // namespace

class TestForm24 : public QObject {
    Q_OBJECT
private slots:
    // Each test gets the fake picker and a fresh file-dialog script, which cleanup ends.
    void init();
    void cleanup();

    void opensEmpty();
    void lookupShowsTheSlots_data();
    void lookupShowsTheSlots();
    void browse_data();
    void browse();
    void browseAndClearWithoutAContract();
    void clearThenCloseKeepsTheStoredPath();
    void saveWritesOnlyTheFirstRow();
    void saveCancelled();
    void saveThatCannotWrite_data();
    void saveThatCannotWrite();
    void clickOnASlot_data();
    void clickOnASlot();
    void clickWithTheMouse();
    void enterInTheNumberBoxAlwaysPicks_data();
    void enterInTheNumberBoxAlwaysPicks();
};

void TestForm24::init()
{
    testscreen::useFakePicker();
    files::script::begin();
}

void TestForm24::cleanup() { files::script::end(); }

void TestForm24::opensEmpty()
{
    testsupport::TestProgramFolder folder;
    Form24 f;
    QVERIFY(testscreen::showActive(&f));
    QCOMPARE(f.windowTitle(), text::Form24Title);
    QCOMPARE(f.Label1[0]->text(), text::LabelNumber);
    QCOMPARE(slotsOf(f), QStringList(4, QString()));
    QCOMPARE(f.MaskEdBox1->dateText(), ui::DateBox::Empty);
    QVERIFY(!f.MaskEdBox1->isEnabled());
    // Only a date the screen sets turns the box pink; nothing has set it yet.
    QVERIFY(ui::backColour(f.MaskEdBox1) != ui::FocusColour);
    QVERIFY(!f.contractShown());
    QCOMPARE(QApplication::focusWidget(), f.Text1);
    // The browse buttons are indexed and labelled 1 to 4.
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(f.browse[n]->text(), QString::number(n));
    // Object names do not follow the index: browse[1] is Command4, clear[1] is Command12 and
    // clear[4] is Command9.
    QCOMPARE(f.browse[1]->objectName(), QString("Command4"));
    QCOMPARE(f.clear[1]->objectName(), QString("Command12"));
    QCOMPARE(f.clear[4]->objectName(), QString("Command9"));
}

void TestForm24::lookupShowsTheSlots_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    // Slot 2 is empty, slots 1 and 3 hold the same path, and slot 4 is unset.
    const QStringList two{"/home/a/plan.pdf", "", "/home/a/plan.pdf"};
    // A row with no attn columns at all shows four empty slots.
    QTest::newRow("never attached") << QStringList{} << "1000" << QStringList(4, QString());
    QTest::newRow("gap between slots, same file twice")
        << two << "1000" << QStringList{"/home/a/plan.pdf", "", "/home/a/plan.pdf", ""};
    QTest::newRow("three characters") << two << "100" << QStringList(4, QString());
    QTest::newRow("unknown number") << two << "1001" << QStringList(4, QString());
}

void TestForm24::lookupShowsTheSlots()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", attached("1000", stored));
    testrows::add("t1", attached("2000", {"/b/1", "/b/2", "/b/3", "/b/4"}));
    Form24 f;
    // Loading "2000" first fills all four slots, so each case also shows that the typed lookup
    // replaces or clears them.
    f.Text1->setText("2000");
    f.Text1->setText(typed);
    QCOMPARE(slotsOf(f), shown);
    const bool found = typed == "1000";
    QCOMPARE(f.contractShown(), found);
    // The holder appears after a leading space.
    QCOMPARE(f.text2->text(), found ? QString(" Alpha Co") : QString());
    QCOMPARE(f.MaskEdBox1->dateText(), found ? QString("1403/02/01") : ui::DateBox::Empty);
    // The date box has the focus colour after every lookup, found or not, so any lookup sets its
    // date.
    QCOMPARE(ui::backColour(f.MaskEdBox1), ui::FocusColour);
    QVERIFY(msg::script::shown().isEmpty());
}

void TestForm24::browse_data()
{
    QTest::addColumn<QString>("chosen"); // "" is Cancel
    QTest::addColumn<QString>("slotAfter");
    QTest::addColumn<QStringList>("messages");
    // A slash plus 254 characters makes 255, the longest path accepted; one more is refused with
    // PathTooLong, and the slot keeps its old path.
    const QString longest = "/" + QString(254, u'p');
    QTest::newRow("a file") << "/home/a/new.xlsx" << "/home/a/new.xlsx" << QStringList{};
    QTest::newRow("Cancel keeps the path") << "" << "/home/a/old.doc" << QStringList{};
    QTest::newRow("255 characters") << longest << longest << QStringList{};
    QTest::newRow("256 characters") << longest + "x" << "/home/a/old.doc" << QStringList{text::PathTooLong};
}

void TestForm24::browse()
{
    QFETCH(QString, chosen);
    QFETCH(QString, slotAfter);
    QFETCH(QStringList, messages);
    testsupport::TestProgramFolder folder;
    // Slot 1 is stored empty and slot 2 holds the old path before browsing.
    testrows::add("t1", attached("1000", {"", "/home/a/old.doc"}));
    Form24 f;
    f.Text1->setText("1000");
    // Queues the path the next file dialog returns; an empty string answers as Cancel.
    files::script::nextFile(chosen);
    f.browse[2]->click();
    QCOMPARE(f.slot(2), slotAfter);
    QCOMPARE(shownTexts(), messages);
    if (!messages.isEmpty())
        QCOMPARE(msg::script::last().title, text::TitleMsg);
    f.Command1->click();
    // Slots 3 and 4 were unset before but are stored as empty after the save, so the save writes
    // all four columns.
    QCOMPARE(storedSlots(testrows::contracts("1000").front()), (QStringList{"", slotAfter, "", ""}));
}

void TestForm24::browseAndClearWithoutAContract()
{
    testsupport::TestProgramFolder folder;
    Form24 f;
    // With no contract loaded, the dialog answers are still used in order and the slots still
    // change on screen, but the save button stays disabled.
    files::script::nextFile("/x/one");
    files::script::nextFile("/x/two");
    f.browse[3]->click();
    f.browse[4]->click();
    f.clear[3]->click();
    QCOMPARE(slotsOf(f), (QStringList{"", "", "", "/x/two"}));
    QVERIFY(!f.Command1->isEnabled());
}

void TestForm24::clearThenCloseKeepsTheStoredPath()
{
    testsupport::TestProgramFolder folder;
    testrows::add("t1", attached("1000", {"/a/1", "/a/2", "/a/3", "/a/4"}));
    {
        Form24 f;
        QVERIFY(testscreen::showActive(&f));
        f.Text1->setText("1000");
        // Clearing changes only the screen. Escape closes without saving, the stored paths remain,
        // and a new screen loads them again.
        for (int n = 1; n <= 4; ++n)
            f.clear[n]->click();
        QCOMPARE(slotsOf(f), QStringList(4, QString()));
        QTest::keyClick(f.Text1, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }
    QCOMPARE(storedSlots(testrows::contracts("1000").front()), (QStringList{"/a/1", "/a/2", "/a/3", "/a/4"}));
    Form24 again;
    again.Text1->setText("1000");
    QCOMPARE(slotsOf(again), (QStringList{"/a/1", "/a/2", "/a/3", "/a/4"}));
}

void TestForm24::saveWritesOnlyTheFirstRow()
{
    testsupport::TestProgramFolder folder;
    // Two rows share "1000"; the lookup shows the first.
    testrows::add("t1", attached("1000", {}, "First Co"));
    testrows::add("t1", attached("1000", {"/second/1"}, "Second Co"));
    Form24 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1000");
    QCOMPARE(f.text2->text(), QString(" First Co"));
    QCOMPARE(slotsOf(f), QStringList(4, QString()));
    // The same path may go into two slots.
    files::script::nextFile("/docs/plan.pdf");
    files::script::nextFile("/docs/plan.pdf");
    f.browse[1]->click();
    f.browse[4]->click();
    f.Command1->click();
    // The question comes first, with TitleMsg16, then the confirmation with TitleMsg.
    QCOMPARE(shownTexts(), (QStringList{text::ChangeQuestion, text::Edited}));
    QCOMPARE(msg::script::shown().front().title, text::TitleMsg16);
    QCOMPARE(msg::script::last().title, text::TitleMsg);
    const auto rows = testrows::contracts("1000");
    // Only the first row is written, with empty strings in slots 2 and 3; the second row keeps its
    // unset columns.
    QCOMPARE(storedSlots(rows.at(0)), (QStringList{"/docs/plan.pdf", "", "", "/docs/plan.pdf"}));
    QCOMPARE(storedSlots(rows.at(1)), (QStringList{"/second/1", "(unset)", "(unset)", "(unset)"}));
    for (const char *column : {"useraction", "sectionaction"})
        QVERIFY(rows.at(0).isNull(column)); // no stamp
    // The contract stays shown, the focus in the number box.
    QVERIFY(f.contractShown());
    QCOMPARE(f.Text1->text(), QString("1000"));
    QCOMPARE(f.slot(4), QString("/docs/plan.pdf"));
    QCOMPARE(QApplication::focusWidget(), f.Text1);
}

void TestForm24::saveCancelled()
{
    testsupport::TestProgramFolder folder;
    testrows::add("t1", attached("1000", {"/a/1"}));
    Form24 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1000");
    f.clear[1]->click();
    // Cancel on the question saves nothing and resets the screen. Number, holder and date are
    // cleared, the date box is disabled and the focus returns to the number box.
    msg::script::answer(msg::Answer::Cancel);
    f.Command1->click();
    QCOMPARE(shownTexts(), QStringList{text::ChangeQuestion});
    QCOMPARE(f.Text1->text(), QString());
    QCOMPARE(f.text2->text(), QString());
    QCOMPARE(f.MaskEdBox1->dateText(), ui::DateBox::Empty);
    QVERIFY(!f.MaskEdBox1->isEnabled());
    QVERIFY(!f.contractShown());
    QCOMPARE(QApplication::focusWidget(), f.Text1);
    QCOMPARE(storedSlots(testrows::contracts("1000").front()).front(), QString("/a/1"));
}

void TestForm24::saveThatCannotWrite_data()
{
    QTest::addColumn<bool>("vanished"); // else: the write is refused
    QTest::newRow("row deleted after the look-up") << true;
    QTest::newRow("write refused") << false;
}

void TestForm24::saveThatCannotWrite()
{
    QFETCH(bool, vanished);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", attached("1000", {"/a/1"}));
    Form24 f;
    f.Text1->setText("1000");
    files::script::nextFile("/a/new");
    f.browse[2]->click();
    // Spoiled only after the lookup and the browse, so the failure hits the save alone.
    testrows::spoilSave("1000", vanished);
    f.Command1->click();
    const QStringList texts = shownTexts();
    // Two messages: the question, then the failure; the edit confirmation never shows.
    QCOMPARE(texts.size(), 2);
    if (vanished)
        QCOMPARE(texts.back(), text::NotFound);
    else
        QVERIFY(texts.back().startsWith(DbMessage));
    QVERIFY(!texts.contains(text::Edited));
    // The screen keeps the unsaved slot values after the failed save.
    QCOMPARE(slotsOf(f), (QStringList{"/a/1", "/a/new", "", ""}));
}

void TestForm24::clickOnASlot_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("file"); // in slot 1: "" empty, "exists", or a missing path
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("failed");
    QTest::newRow("existing file") << 1 << "exists" << true << false;
    QTest::newRow("missing file") << 1 << "/nowhere/gone.pdf" << false << true;
    QTest::newRow("empty slot") << 1 << "" << false << false;
    // Index 0 is the number's caption; clicking it opens nothing and copies nothing.
    QTest::newRow("the number's caption") << 0 << "exists" << false << false;
}

void TestForm24::clickOnASlot()
{
    QFETCH(int, index);
    QFETCH(QString, file);
    QFETCH(bool, opened);
    QFETCH(bool, failed);
    testsupport::TestProgramFolder folder;
    const QString path = file == "exists" ? makeFile(folder, "plan.pdf") : file;
    testrows::add("t1", attached("1000", {path}));
    Form24 f;
    f.Text1->setText("1000");
    // The clipboard is preset so the test can see whether the click copied a path.
    files::copyToClipboard("before");
    f.Label1_Click(index);
    QCOMPARE(files::script::opened(), opened ? QStringList{path} : QStringList{});
    // A click on a non-empty slot copies its path even when the file is missing and cannot be
    // opened. A missing file then shows FileNotOpened, a newline and the path.
    const bool touched = index == 1 && !path.isEmpty();
    QCOMPARE(files::clipboardText(), touched ? path : QString("before"));
    if (failed) {
        QCOMPARE(shownTexts(), QStringList{text::FileNotOpened + "\n" + path});
        QCOMPARE(msg::script::last().title, text::TitleMsg);
    } else {
        QVERIFY(msg::script::shown().isEmpty());
    }
}

void TestForm24::clickWithTheMouse()
{
    testsupport::TestProgramFolder folder;
    const QString path = makeFile(folder, "sheet.ods");
    testrows::add("t1", attached("1000", {"", "", path}));
    Form24 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1000");
    // Label1[3] is slot 3, which holds the file; the later click on the caption changes neither
    // the opened list nor the clipboard.
    QTest::mouseClick(f.Label1[3], Qt::LeftButton);
    QTest::mouseClick(f.Label1[0], Qt::LeftButton);
    QCOMPARE(files::script::opened(), QStringList{path});
    QCOMPARE(files::clipboardText(), path);
}

void TestForm24::enterInTheNumberBoxAlwaysPicks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("contract shown") << "1000";
    QTest::newRow("no contract") << "1001";
}

void TestForm24::enterInTheNumberBoxAlwaysPicks()
{
    QFETCH(QString, typed);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", attached("1000", {}));
    Form24 f;
    QVERIFY(testscreen::showActive(&f));
    testscreen::focusTo(f.Text1);
    QTest::keyClicks(f.Text1, typed);
    // Enter opens the picker for "Form24" whether or not the typed number loaded a contract, and
    // the focus stays in the number box.
    QTest::keyClick(f.Text1, Qt::Key_Return);
    QCOMPARE(testscreen::pickerOpenings(), QStringList{"Form24"});
    QCOMPARE(QApplication::focusWidget(), f.Text1);
}

QTEST_MAIN(TestForm24)
#include "tst_form24.moc"
