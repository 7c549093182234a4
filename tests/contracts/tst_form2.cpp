// Contract editing through its widgets: loading by number, stepping, the pickers, the save
// over every row with the number, and what a save of a contract that went away does.
#include "common/ContractNumberBox.h"
#include "common/Session.h"
#include "contracts/Form2.h"
#include "contracts/Form30.h"
#include "contracts/Texts.h"
#include "support/ContractRows.h"
#include "support/ScreenTest.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace contracts;
using testscreen::shownTexts;

namespace {

// A natural person with every column set.
db::Fields natural(const QString &number)
{
    // Every column gets a distinct value so fieldTexts can tell the boxes apart. agriamo 1234567
    // is what Label14 later shows as "1,234,567". agried is agrisd one year on (1401/07/01 →
    // 1402/07/01), which invalidDateStopsTheSave expects the end-date box to fall back to.
    return {{"agrin", number},       {"companyn", "Karimi"},   {"name", "Sara"},
            {"ckind", "1"},          {"econ", "0012345678"},   {"addr", "Park lane 4"},
            {"tel", "09121234567"},  {"agriamo", "1234567"},   {"agriamocur", "350"},
            {"agrisu", "Design"},    {"agridis", "Phase two"}, {"agrid", "1401/06/01"},
            {"agrisd", "1401/07/01"}, {"agried", "1402/07/01"}, {"preper", "10"},
            {"attn", "A-7"},         {"cpos", "1"},            {"cpostxt", "held"}};
}

// A contract of which only the number and the company name are set (no person kind either).
db::Fields sparse(const QString &number) { return {{"agrin", number}, {"companyn", "Sparse Co"}}; }

// Reads thirteen boxes in a fixed order: name, company, econ, address, phone, preper, amount,
// currency, the three dates, subject and description. The expected lists in the tests follow this
// order. Date boxes are read through dateText(), which gives "____/__/__" when empty.
QStringList fieldTexts(const Form2 &f)
{
    return {f.Text10->text(), f.Text3->text(), f.text4->text(), f.text5->text(), f.Text6->text(),
            f.Text12->text(), f.Text7->text(), f.Text2->text(), f.MaskEdBox1->dateText(),
            f.MaskEdBox2->dateText(), f.MaskEdBox3->dateText(), f.Text8->text(), f.Text9->text()};
}

} // namespace

// Each test builds its own TestProgramFolder and adds its rows inside the test body, so no rows
// carry over between tests. init resets the session values and the fake picker before every slot.
class TestForm2 : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests; every later Form2 and Form30 uses the built calendar for its
    // date boxes.
    void initTestCase();
    void init();

    void opensEmpty();
    void loadsTheContract();
    void nothingOfThePreviousContractSurvives_data();
    void nothingOfThePreviousContractSurvives();
    void loadsNothing_data();
    void loadsNothing();
    void upAndDownStep();
    void enterInTheNumberBox();
    void enterSavesOnlyFromTheSaveButton();
    void saveRewritesEveryRowWithTheNumber();
    void saveOfAVanishedContract();
    void tabFollowsTheEnterChain();
    void invalidDateStopsTheSave_data();
    void invalidDateStopsTheSave();
    void refusedSaves_data();
    void refusedSaves();
    void saveFailureShowsTheDatabaseError();
    void digitBoxesTakeDigitsWhileEmpty();
    void subjectPickerLoadsTheContract();
    void subjectPickerOpensFromItsButton();
};

void TestForm2::initTestCase() { testsupport::useBuiltCalendar(); }

// Runs before each test, so every saving test stamps the same audit values.
void TestForm2::init()
{
    // The user, clock and date set here are what a save writes into useraction, timeaction and
    // dateaction, as saveRewritesEveryRowWithTheNumber checks.
    session::values().user = "Editor";
    session::values().clock = "23:59:58";
    session::values().date = "1402/03/11";
    // With the fake picker in place, pickerOpenings() lists the caller name for each picker
    // opening instead of showing a window.
    testscreen::useFakePicker();
}

// With nothing loaded: Text3 is read-only, the date boxes are disabled, Text11 is hidden and the
// number box takes at most six characters. Text10 is still editable even though Combo1 sits at
// index 0.
void TestForm2::opensEmpty()
{
    testsupport::TestProgramFolder folder;
    Form2 f;
    QCOMPARE(f.windowTitle(), text::Form2Title);
    QVERIFY(!f.loaded());
    QCOMPARE(f.defaultButton(), nullptr);
    QCOMPARE(f.Combo1->currentIndex(), 0);
    QVERIFY(f.Text3->isReadOnly());
    QVERIFY(!f.Text10->isReadOnly());
    QVERIFY(!f.MaskEdBox1->isEnabled());
    QVERIFY(f.Text11->isHidden());
    QCOMPARE(f.Command3->text(), QString("..."));
    QCOMPARE(f.Command3->objectName(), QString("Command3"));
    QCOMPARE(f.Text1->maxLength(), 6);
}

// Setting Text1 alone is enough to load; no Enter key or button is involved. ckind "1" selects
// Combo1 index 1, which shows Text10. The amount is grouped in thousands on Label14, while 350
// shows unchanged on Label15.
void TestForm2::loadsTheContract()
{
    testsupport::TestProgramFolder folder;
    testrows::add("t1", natural("1500"));
    Form2 f;
    f.Text1->setText("1500");
    QVERIFY(f.loaded());
    QCOMPARE(f.Combo1->currentIndex(), 1);
    QVERIFY(!f.Text10->isHidden());
    QCOMPARE(fieldTexts(f), (QStringList{"Sara", "Karimi", "0012345678", "Park lane 4", "09121234567", "10",
                                         "1234567", "350", "1401/06/01", "1401/07/01", "1402/07/01", "Design",
                                         "Phase two"}));
    QCOMPARE(f.Label14->text(), QString("1,234,567"));
    QCOMPARE(f.Label15->text(), QString("350"));
    QVERIFY(!f.Text3->isReadOnly());
    QVERIFY(f.MaskEdBox2->isEnabled());
    QVERIFY(msg::script::shown().isEmpty());
}

// The sparse row goes either before or after the full row, so the clearing cannot depend on where
// the row sits in t1.
void TestForm2::nothingOfThePreviousContractSurvives_data()
{
    QTest::addColumn<bool>("sparseFirst");
    QTest::newRow("sparse contract on the first row") << true;
    QTest::newRow("sparse contract on a later row") << false;
}

// After 1500 fills every box, loading 2000 must blank each box that the sparse row lacks. It must
// also reset Combo1 to 0 (no ckind), put the date boxes back to the empty mask and hide Label14.
void TestForm2::nothingOfThePreviousContractSurvives()
{
    QFETCH(bool, sparseFirst);
    testsupport::TestProgramFolder folder;
    if (sparseFirst)
        testrows::add("t1", sparse("2000"));
    testrows::add("t1", natural("1500"));
    if (!sparseFirst)
        testrows::add("t1", sparse("2000"));
    Form2 f;
    f.Text1->setText("1500");
    QCOMPARE(f.Text3->text(), QString("Karimi"));
    f.Text1->setText("2000");
    QVERIFY(f.loaded());
    QCOMPARE(f.Combo1->currentIndex(), 0);
    QCOMPARE(fieldTexts(f), (QStringList{"", "Sparse Co", "", "", "", "", "", "", "____/__/__", "____/__/__",
                                         "____/__/__", "", ""}));
    QVERIFY(f.Label14->isHidden());
}

// "150" is too short to match, "1501" has no row, and "01500" differs from the stored "1500" as
// text, so none of them loads.
void TestForm2::loadsNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("three characters") << "150";
    QTest::newRow("unknown number") << "1501";
    QTest::newRow("leading zero") << "01500";
}

// Typing a non-matching number after a load unloads the form. The boxes are emptied and made
// read-only again, and no message is shown. Combo1 is not reset.
void TestForm2::loadsNothing()
{
    QFETCH(QString, typed);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", natural("1500"));
    Form2 f;
    f.Text1->setText("1500");
    QVERIFY(f.loaded());
    f.Text1->setText(typed);
    QVERIFY(!f.loaded());
    QCOMPARE(f.Text3->text(), QString());
    QVERIFY(f.Text3->isReadOnly());
    QVERIFY(!f.MaskEdBox1->isEnabled());
    QCOMPARE(f.Combo1->currentIndex(), 1); // left as it was
    QVERIFY(msg::script::shown().isEmpty());
}

// Down steps the number up and Up steps it down, both by value: "0999" becomes 1000, which loads,
// and then 999, which does not. After a step the whole text is selected and the box keeps its
// focus colour. On an empty box, Up leaves it empty.
void TestForm2::upAndDownStep()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1000", "Thousand Co");
    Form2 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setFocus();
    f.Text1->setText("0999");
    QTest::keyClick(f.Text1, Qt::Key_Down);
    QCOMPARE(f.Text1->text(), QString("1000"));
    QCOMPARE(f.Text3->text(), QString("Thousand Co"));
    QCOMPARE(f.Text1->selectedText(), QString("1000"));
    QCOMPARE(ui::backColour(f.Text1), ui::FocusColour);
    QTest::keyClick(f.Text1, Qt::Key_Up);
    QCOMPARE(f.Text1->text(), QString("999"));
    QVERIFY(!f.loaded());
    f.Text1->clear();
    QTest::keyClick(f.Text1, Qt::Key_Up);
    QCOMPARE(f.Text1->text(), QString());
}

// Enter on a number with no contract ("12") opens the picker once, recorded as "Form2". Enter on a
// loaded number only moves focus to MaskEdBox1. Command3 opens the picker again and sets
// callerform to "Form2".
void TestForm2::enterInTheNumberBox()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1000");
    Form2 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setFocus();
    QTest::keyClicks(f.Text1, "12");
    QTest::keyClick(f.Text1, Qt::Key_Return);
    QCOMPARE(testscreen::pickerOpenings(), QStringList{"Form2"});

    f.Text1->setText("1000");
    QTest::keyClick(f.Text1, Qt::Key_Return);
    // The focus move is checked only after pending events run, so a queued focus change has taken
    // effect.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), f.MaskEdBox1);
    QCOMPARE(testscreen::pickerOpenings().size(), 1);

    f.Command3->click();
    QCOMPARE(testscreen::pickerOpenings(), (QStringList{"Form2", "Form2"}));
    QCOMPARE(session::callerform(), QString("Form2"));
}

// Enter in an editing box moves focus to the next box (Text3 → text4) and saves nothing. Only
// Enter on a focused Command1 saves, showing the change question and then Edited. Neither button
// is a default button, so Enter elsewhere cannot reach them.
void TestForm2::enterSavesOnlyFromTheSaveButton()
{
    testsupport::TestProgramFolder folder;
    testrows::add("t1", natural("1500"));
    Form2 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1500");
    QVERIFY(!f.Command1->isDefault()); // nothing on this screen looks like a default button
    QVERIFY(!f.Command2->isDefault());
    f.Text3->setFocus();
    QTest::keyClick(f.Text3, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.text4);
    QVERIFY(msg::script::shown().isEmpty());
    f.Command1->setFocus();
    QTest::keyClick(f.Command1, Qt::Key_Return);
    QCOMPARE(shownTexts(), (QStringList{text::ChangeQuestion, text::Edited}));
}

// Two rows share number 1500; the second also has attn1 and cpos "0". A third row has 1501. The
// save must rewrite both 1500 rows and leave 1501 alone.
void TestForm2::saveRewritesEveryRowWithTheNumber()
{
    testsupport::TestProgramFolder folder;
    testrows::add("t1", natural("1500"));
    db::Fields second = natural("1500");
    second.push_back({"attn1", "/files/plan.pdf"});
    // Edits the copied fields in place so the second row differs from the first only in cpos and
    // the added attn1.
    for (auto &[column, value] : second)
        if (column == "cpos")
            value = QString("0");
    testrows::add("t1", second);
    testrows::add("t1", natural("1501"));

    Form2 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1500");
    // Index 0 stores ckind "0" and writes an empty name, as the row checks below confirm.
    f.Combo1->setCurrentIndex(0); // legal now: the first name goes
    f.Text3->setText("Karimi Group");
    f.Text7->setText("2000000");
    f.Command1->click();
    QCOMPARE(shownTexts(), (QStringList{text::ChangeQuestion, text::Edited}));
    QCOMPARE(msg::script::shown().at(0).title, text::TitleMsg16);
    QCOMPARE(msg::script::last().title, text::TitleMsg);

    // Both rows get the shown values and the session audit stamps. Per-row columns are kept: cpos
    // stays 1 and 0, and attn1 stays on the second row.
    const auto rows = testrows::contracts("1500");
    QCOMPARE(rows.size(), size_t(2));
    for (const db::Row &r : rows) {
        QCOMPARE(r.text("companyn"), QString("Karimi Group"));
        QCOMPARE(r.text("name"), QString());
        QCOMPARE(r.text("ckind"), QString("0"));
        QCOMPARE(r.text("agriamo"), QString("2000000"));
        QCOMPARE(r.text("agrid"), QString("1401/06/01"));
        QCOMPARE(r.text("useraction"), QString("Editor"));
        QCOMPARE(r.text("timeaction"), QString("23:59:58"));
        QCOMPARE(r.text("dateaction"), QString("1402/03/11"));
        QCOMPARE(r.text("sectionaction"), text::EditSection);
        QCOMPARE(r.text("attn"), QString("A-7"));
    }
    QCOMPARE(rows.at(0).text("cpos"), QString("1"));
    QCOMPARE(rows.at(1).text("cpos"), QString("0"));
    QCOMPARE(rows.at(1).text("attn1"), QString("/files/plan.pdf"));
    QCOMPARE(testrows::contracts("1501").front().text("companyn"), QString("Karimi"));

    // After a successful save the form is cleared and unloaded, with focus back on Text1.
    // Reloading 1500 shows the saved company name.
    QCOMPARE(f.Text1->text(), QString());
    QVERIFY(!f.loaded());
    QVERIFY(f.Text1->hasFocus());
    f.Text1->setText("1500");
    QCOMPARE(f.Text3->text(), QString("Karimi Group"));
}

// The row is deleted through a separate connection after the form has loaded it. The inner scope
// ends that connection before Save is clicked.
void TestForm2::saveOfAVanishedContract()
{
    testsupport::TestProgramFolder folder;
    testrows::add("t1", natural("1500"));
    Form2 f;
    f.Text1->setText("1500");
    f.Text3->setText("Changed");
    {
        db::Connection c(db::conn::dataSlash());
        c.removeAll("t1", {{"agrin", "1500"}});
    }
    f.Command1->click();
    // The save reports NotFound after the question, adds no row (the count stays 0) and keeps both
    // the number and the edited text on screen.
    QCOMPARE(shownTexts(), (QStringList{text::ChangeQuestion, text::NotFound}));
    QCOMPARE(testrows::contractCount(), 0);
    QCOMPARE(f.Text1->text(), QString("1500"));
    QCOMPARE(f.Text3->text(), QString("Changed"));
}

// The Tab order must match this list. Starting on Text1, each of the 18 Tab presses has to land on
// the next widget, ending at Command2, and no message may appear along the way.
void TestForm2::tabFollowsTheEnterChain()
{
    testsupport::TestProgramFolder folder;
    testrows::add("t1", natural("1500"));
    Form2 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1500");
    const QList<QWidget *> order{f.Text1, f.Command3, f.MaskEdBox1, f.Combo1, f.Text10, f.Text3, f.text4,
                                 f.text5, f.Text6, f.Text12, f.Text7, f.Text2, f.MaskEdBox2, f.MaskEdBox3,
                                 f.Text8, f.Command4, f.Text9, f.Command1, f.Command2};
    f.Text1->setFocus(Qt::TabFocusReason);
    for (int i = 0; i + 1 < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), order.at(i + 1));
    }
    QVERIFY(msg::script::shown().isEmpty());
}

// Both rows put the impossible date 1405/13/40 into the end-date box. One types the digits into
// the mask and clicks Save with the mouse. The other sets the text directly and calls click().
void TestForm2::invalidDateStopsTheSave_data()
{
    QTest::addColumn<bool>("tap"); // typed, then Save clicked in the same turn; else set and saved
    QTest::newRow("tap on Save") << true;
    QTest::newRow("date set without focus") << false;
}

void TestForm2::invalidDateStopsTheSave()
{
    QFETCH(bool, tap);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", natural("1500"));
    Form2 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1500");
    if (tap) {
        testscreen::focusTo(f.MaskEdBox3);
        f.MaskEdBox3->clear();
        f.MaskEdBox3->setCursorPosition(0);
        QTest::keyClicks(f.MaskEdBox3, "14051340");
        QTest::mouseClick(f.Command1, Qt::LeftButton);
    } else {
        f.MaskEdBox3->setDateText("1405/13/40");
        f.Command1->click();
    }
    // Either way only DateInvalid is shown and the row keeps its end date. Focus goes back to
    // MaskEdBox3, which then shows 1402/07/01: agrisd 1401/07/01 one year on.
    QCOMPARE(shownTexts(), QStringList{text::DateInvalid});
    QCOMPARE(testrows::contracts("1500").at(0).text("agried"), QString("1402/07/01"));
    QCOMPARE(QApplication::focusWidget(), f.MaskEdBox3);
    QCOMPARE(f.MaskEdBox3->dateText(), QString("1402/07/01")); // the start date one year on
}

// emptied is an objectName looked up with findChild. keptLoaded tells whether the form still holds
// the contract afterwards. FillAll with OK keeps the form, while FillAll with Cancel and a
// cancelled question both clear it.
void TestForm2::refusedSaves_data()
{
    QTest::addColumn<QString>("emptied");        // a box emptied first, "" for none
    QTest::addColumn<int>("answer");             // to the first question
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("keptLoaded");
    QTest::newRow("fill-all, OK") << "Text12" << int(msg::Answer::Ok) << QStringList{text::FillAll} << true;
    QTest::newRow("fill-all, Cancel") << "Text9" << int(msg::Answer::Cancel) << QStringList{text::FillAll} << false;
    QTest::newRow("empty date, OK") << "MaskEdBox3" << int(msg::Answer::Ok) << QStringList{text::FillAll} << true;
    QTest::newRow("question, Cancel") << "" << int(msg::Answer::Cancel) << QStringList{text::ChangeQuestion} << false;
}

void TestForm2::refusedSaves()
{
    QFETCH(QString, emptied);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, keptLoaded);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", natural("1500"));
    Form2 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1500");
    f.Text8->setText("Changed subject");
    // Date boxes are emptied with setDateText(Empty) and any other named box with clear(). An
    // empty name leaves every box filled.
    if (auto *date = f.findChild<ui::DateBox *>(emptied))
        date->setDateText(ui::DateBox::Empty);
    else if (!emptied.isEmpty())
        f.findChild<QLineEdit *>(emptied)->clear();
    // The scripted answer applies to the first question shown, whether that is FillAll or the
    // change question.
    msg::script::answer(msg::Answer(answer));
    f.Command1->click();
    QCOMPARE(shownTexts(), messages);
    // In every row of the table the stored subject stays "Design", so none of these paths writes.
    QCOMPARE(testrows::contracts("1500").front().text("agrisu"), QString("Design"));
    QCOMPARE(f.loaded(), keptLoaded);
    // When the form stays loaded, the edit survives and focus goes to MaskEdBox1. When it does
    // not, the number and the boxes are cleared and focus returns to Text1.
    if (keptLoaded) {
        QCOMPARE(f.Text8->text(), QString("Changed subject"));
        QCOMPARE(QApplication::focusWidget(), f.MaskEdBox1);
    } else {
        QCOMPARE(f.Text1->text(), QString());
        QCOMPARE(f.Text8->text(), QString());
        QVERIFY(f.Text1->hasFocus());
    }
}

void TestForm2::saveFailureShowsTheDatabaseError()
{
    testsupport::TestProgramFolder folder;
    testrows::add("t1", natural("1500"));
    // Makes every UPDATE on t1 fail, so the save reaches the database and gets an error back.
    testrows::refuse("UPDATE", "t1");
    Form2 f;
    f.Text1->setText("1500");
    f.Text3->setText("Changed");
    f.Command1->click();
    // Exactly two messages: the question, then the error text starting with the fixed prefix
    // below. Edited is not shown, the screen keeps the edit and the row keeps "Karimi".
    const QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts.at(1).startsWith(QString::fromUtf8("خطا در دسترسي به بانك اطلاعات")));
    QVERIFY(!texts.contains(text::Edited));
    QCOMPARE(f.Text3->text(), QString("Changed"));
    QCOMPARE(testrows::contracts("1500").front().text("companyn"), QString("Karimi"));
}

// With nothing loaded, the five digit boxes drop non-digits: typing "4x2" leaves "42". The amount
// box Text7 also drives Label14, which shows 42.
void TestForm2::digitBoxesTakeDigitsWhileEmpty()
{
    testsupport::TestProgramFolder folder;
    Form2 f;
    QVERIFY(testscreen::showActive(&f));
    for (QLineEdit *box : {f.text4, f.Text6, f.Text12, f.Text7, f.Text2}) {
        box->setFocus();
        QTest::keyClicks(box, "4x2");
        QCOMPARE(box->text(), QString("42"));
    }
    QCOMPARE(f.Label14->text(), QString("42"));
    // The text boxes stay read-only while nothing is loaded, so typing into them adds nothing.
    // Command1 stays disabled.
    for (QLineEdit *box : {f.Text3, f.text5, f.Text8, f.Text9}) {
        QTest::keyClicks(box, "abc");
        QCOMPARE(box->text(), QString());
    }
    QVERIFY(!f.Command1->isEnabled());
}

// Form30 is built with Form2 as its parent and first lists both contracts. Filtering on "12"
// leaves only 3000, so the filter matches the subject "Bridge 12 repair" and not the number 1212.
void TestForm2::subjectPickerLoadsTheContract()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("3000", "Gamma Co", "Bridge 12 repair");
    testrows::addContract("1212", "Beta Co", "Painting");
    Form2 f;
    Form30 p(&f);
    QCOMPARE(p.df->rowCount(), 2);
    // Label1[1] shows the subject of the current row, so it stays empty until a cell is chosen.
    QCOMPARE(p.Label1[1]->text(), QString());
    p.Text1->setText("12");
    QCOMPARE(p.df->rowCount(), 1);
    p.df->setCurrentCell(0, 0);
    QCOMPARE(p.Label1[1]->text(), QString("Bridge 12 repair"));
    // pick() writes the chosen number into Text1, which loads the contract, and accepts the
    // dialog.
    p.pick();
    QCOMPARE(f.Text1->text(), QString("3000"));
    QVERIFY(f.loaded());
    QCOMPARE(f.Text3->text(), QString("Gamma Co"));
    QCOMPARE(p.result(), int(QDialog::Accepted));
}

// Command4 opens Form30 modally. The zero-delay timer therefore runs inside the modal loop: it
// records the dialog's objectName and presses Return on the first row. The picker fills Text1 and
// the contract loads. The fake picker records nothing on this path.
void TestForm2::subjectPickerOpensFromItsButton()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("3000");
    Form2 f;
    QVERIFY(testscreen::showActive(&f));
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            auto *picker = static_cast<Form30 *>(modal);
            picker->df->setCurrentCell(0, 0);
            QTest::keyClick(picker->df, Qt::Key_Return);
        }
    });
    f.Command4->click();
    QCOMPARE(opened, QString("Form30"));
    QCOMPARE(f.Text1->text(), QString("3000"));
    QVERIFY(f.loaded());
    QVERIFY(testscreen::pickerOpenings().isEmpty()); // callerform is not involved
}

// Q_OBJECT on a class inside this .cpp needs the moc output included at the end.
QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
