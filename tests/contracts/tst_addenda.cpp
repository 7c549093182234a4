// The date and amount addenda through their widgets, each case run on both screens where it
// applies: the look-up, the value tests on leaving and at the save, the save's questions, what
// it writes over every row of the number, and saves that cannot write.
#include "common/AmountBox.h"
#include "common/ContractNumberBox.h"
#include "common/Session.h"
#include "contracts/AddendumForm.h"
#include "contracts/Texts.h"
#include "support/ContractRows.h"
#include "support/ScreenTest.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace contracts;
using testscreen::shownTexts;
using Kind = AddendumForm::Kind;

// Registers Kind with Qt's meta-type system, which QTest::addColumn<Kind> and QFETCH(Kind, ...)
// need before they can carry the screen kind as a data column.
Q_DECLARE_METATYPE(AddendumForm::Kind)

namespace {

// The text that database failure messages begin with. Checks use startsWith, so whatever the
// screen adds after it does not matter.
const QString DbMessage = QString::fromUtf8("خطا در دسترسي به بانك اطلاعات");

// A contract with an addendum number, its status and a foreign amount of its own.
db::Fields amended(const QString &number, const QString &cpos = QString())
{
    // Starts from the shared contract row and adds an addendum number "7" in attn, which the
    // look-up shows in Text3, and the given cpos. It then sets the foreign amount agriamocur to
    // "350" so the save checks can confirm that this column is never written.
    db::Fields f = testrows::contract(number);
    f.push_back({"attn", "7"});
    f.push_back({"cpos", cpos});
    // Only an agriamocur column already in the base row is rewritten. If there is none, the row
    // keeps no foreign amount.
    for (auto &[column, value] : f)
        if (column == "agriamocur")
            value = QString("350");
    return f;
}

// Puts a value into the box of the screen's kind: the masked date box for Date, the amount box for
// Amount. One test body can then serve both screens.
void setValue(AddendumForm &f, const QString &value)
{
    if (f.kind() == Kind::Date)
        f.MaskEdBox1->setDateText(value);
    else
        f.text4->setValue(value);
}

// The column a save of this kind writes: agried for the date screen, agriamo for the amount
// screen.
QString stored(Kind kind, const db::Row &row)
{
    return row.text(kind == Kind::Date ? "agried" : "agriamo");
}

// What the base contract row holds in agried and agriamo. The look-up loads these, and a check
// against them shows that a failed or cancelled save left the row as it was.
const QString Form4Stored = "1403/02/01";
const QString Form5Stored = "250000000";

} // namespace

// Each slot with a _data companion runs once per data row, with init() called before every run.
class TestAddenda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void opensEmpty_data();
    void opensEmpty();
    void lookup_data();
    void lookup();
    void save_data();
    void save();
    void emptyAddendumNumber_data();
    void emptyAddendumNumber();
    void saveWritesEveryRowOfTheNumber_data();
    void saveWritesEveryRowOfTheNumber();
    void saveThatCannotWrite_data();
    void saveThatCannotWrite();
    void leavingTheValueBox_data();
    void leavingTheValueBox();
    void refusedValueStopsEveryButton_data();
    void refusedValueStopsEveryButton();
    void amountEchoAndColours();
    void dateTypedDigitByDigit();
    void addendumNumberTakesDigitsOnly_data();
    void addendumNumberTakesDigitsOnly();
    void enterInTheNumberBox_data();
    void enterInTheNumberBox();
    void upAndDownStepTheNumber_data();
    void upAndDownStepTheNumber();
};

// Runs once before every test, so all date checks use the built-in calendar.
void TestAddenda::initTestCase() { testsupport::useBuiltCalendar(); }

// Runs before each data row. The user, clock and date set here are what a successful save copies
// into useraction, timeaction and dateaction. The fake picker records openings instead of showing
// a window.
void TestAddenda::init()
{
    session::values().user = "Editor";
    session::values().clock = "10:11:12";
    session::values().date = "1402/05/06";
    testscreen::useFakePicker();
}

// Adds only the kind column. Each caller adds its own rows.
static void bothKinds()
{
    QTest::addColumn<Kind>("kind");
}

// The same two rows, one per screen, are reused by the _data functions that only need the kind.
void TestAddenda::opensEmpty_data()
{
    bothKinds();
    QTest::newRow("Form4") << Kind::Date;
    QTest::newRow("Form5") << Kind::Amount;
}

void TestAddenda::opensEmpty()
{
    QFETCH(Kind, kind);
    testsupport::TestProgramFolder folder;
    // The kind decides the object name, Form4 for dates and Form5 for amounts, and the picker
    // records that name.
    AddendumForm f(kind);
    QVERIFY(testscreen::showActive(&f));
    QCOMPARE(f.objectName(), kind == Kind::Date ? QString("Form4") : QString("Form5"));
    QCOMPARE(f.windowTitle(), kind == Kind::Date ? text::Form4Title : text::Form5Title);
    // A new screen starts in the contract number box. The save button and the value box stay
    // disabled until a contract is shown.
    QCOMPARE(QApplication::focusWidget(), f.Text1);
    QVERIFY(!f.Command1->isEnabled());
    QVERIFY(!f.valueBox()->isEnabled());
    QVERIFY(f.Text2->isReadOnly());
    QCOMPARE(f.Text3->maxLength(), 5);
    // The date box reads as DateBox::Empty when nothing is in it, not as an empty string.
    QCOMPARE(f.value(), kind == Kind::Date ? ui::DateBox::Empty : QString());
    QCOMPARE(f.defaultButton(), nullptr);
    // Command3 opens the picker even with no contract shown, and the picker records the form's
    // name.
    f.Command3->click();
    QCOMPARE(testscreen::pickerOpenings(), QStringList{f.objectName()});
    // Escape in the number box closes the screen.
    QTest::keyClick(f.Text1, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
}

void TestAddenda::lookup_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("unreadable"); // t1 cannot be read
    QTest::addColumn<bool>("shown");
    for (Kind kind : {Kind::Date, Kind::Amount}) {
        const char *form = kind == Kind::Date ? "Form4" : "Form5";
        // "100" is too short to start a look-up, so even an unreadable table gives no message and
        // shows nothing.
        QTest::addRow("%s: three characters do not read the table", form) << kind << "100" << true << false;
        QTest::addRow("%s: unreadable table", form) << kind << "2000" << true << false;
        QTest::addRow("%s: four characters", form) << kind << "1000" << false << true;
        // Contract 2000 carries cpos "1" and is still shown by the look-up.
        QTest::addRow("%s: inactive contract is shown", form) << kind << "2000" << false << true;
        QTest::addRow("%s: unknown number", form) << kind << "1001" << false << false;
        // The number is matched as typed, so "01000" does not find contract 1000.
        QTest::addRow("%s: leading zero names another number", form) << kind << "01000" << false << false;
    }
}

void TestAddenda::lookup()
{
    QFETCH(Kind, kind);
    QFETCH(QString, typed);
    QFETCH(bool, unreadable);
    QFETCH(bool, shown);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", amended("1000"));
    testrows::add("t1", amended("2000", "1"));
    AddendumForm f(kind);
    f.Text1->setText("1000"); // something shown first, so the reset is seen
    // The table is spoiled only after 1000 has been shown, so the second setText must clear a
    // screen that really held a contract.
    if (unreadable)
        testrows::makeUnreadable("t1");
    f.Text1->setText(typed);
    // A database message is expected only when a look-up is tried on a spoiled table. For example,
    // "2000" gives one message and "100" gives none.
    const bool read = unreadable && typed.size() >= 4;
    QCOMPARE(msg::script::shown().size(), read ? 1 : 0);
    if (read)
        QVERIFY(msg::script::last().text.startsWith(DbMessage));
    QCOMPARE(f.contractShown(), shown);
    QCOMPARE(f.valueBox()->isEnabled(), shown);
    // The company name is expected with its leading space exactly as the screen shows it.
    QCOMPARE(f.Text2->text(), shown ? QString(" Alpha Co") : QString());
    QCOMPARE(f.Text3->text(), shown ? QString("7") : QString());
    const QString empty = kind == Kind::Date ? ui::DateBox::Empty : QString();
    // A shown contract loads the stored value of the kind. Otherwise the box holds that kind's
    // empty value.
    QCOMPARE(f.value(), shown ? (kind == Kind::Date ? Form4Stored : Form5Stored) : empty);
    if (kind == Kind::Amount) {
        // The amount echo label appears only with a contract and shows the stored 250000000
        // grouped as "250,000,000".
        QCOMPARE(!f.Label14->isHidden(), shown);
        QCOMPARE(f.Label14->text(), shown ? QString("250,000,000") : QString());
    } else if (shown) {
        // The screen's own setting of the date selects it.
        QCOMPARE(f.MaskEdBox1->selectedText(), Form4Stored);
    }
}

void TestAddenda::save_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("addendum");
    QTest::addColumn<int>("answer"); // to the question
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("written"); // "" when nothing is written

    // A save that goes through shows the confirming question and then the edited notice, in that
    // order.
    const QStringList done{text::ChangeQuestion, text::Edited};
    const int ok = int(msg::Answer::Ok);
    // The addendum number is written exactly as typed, so "0012" lands in attn with its zeros.
    QTest::newRow("Form4: new end date") << Kind::Date << "1404/12/29" << "0012" << ok << done << "1404/12/29";
    // No check ties the new end date to the start, so an earlier date is written.
    QTest::newRow("Form4: earlier than the start") << Kind::Date << "1390/01/01" << "8" << ok << done
                                                   << "1390/01/01";
    // An impossible date is refused before any question is asked, and nothing is written.
    QTest::newRow("Form4: month 13") << Kind::Date << "1402/13/01" << "8" << ok
                                     << QStringList{text::DateInvalid} << "";
    QTest::newRow("Form4: Cancel at the question") << Kind::Date << "1404/12/29" << "8" << int(msg::Answer::Cancel)
                                                   << QStringList{text::ChangeQuestion} << "";
    // Grouping commas are dropped before writing: "1,500,000" is stored as "1500000".
    QTest::newRow("Form5: grouped") << Kind::Amount << "1,500,000" << "0012" << ok << done << "1500000";
    // Persian digits are stored as ASCII digits.
    QTest::newRow("Form5: Persian digits") << Kind::Amount << QString::fromUtf8("۲۵۰۰") << "8" << ok << done
                                           << "2500";
    QTest::newRow("Form5: zero") << Kind::Amount << "0" << "8" << ok << done << "0";
    QTest::newRow("Form5: negative") << Kind::Amount << "-5" << "8" << ok << done << "-5";
    // A whole amount with ".00" is stored without the fraction, while "1500.5" is refused.
    QTest::newRow("Form5: whole with .00") << Kind::Amount << "300.00" << "8" << ok << done << "300";
    // Letters, a true fraction, two points, a lone minus and a 20-digit number each end at the
    // invalid-number message, with no question and no write.
    for (const char *bad : {"12a", "1500.5", "1.2.3", "-", "99999999999999999999"})
        QTest::addRow("Form5: %s", bad) << Kind::Amount << QString(bad) << "8" << ok
                                        << QStringList{text::NumberInvalid} << "";
    QTest::newRow("Form5: Cancel at the question") << Kind::Amount << "9" << "8" << int(msg::Answer::Cancel)
                                                   << QStringList{text::ChangeQuestion} << "";
}

void TestAddenda::save()
{
    QFETCH(Kind, kind);
    QFETCH(QString, value);
    QFETCH(QString, addendum);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(QString, written);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", amended("1000", "1"));
    AddendumForm f(kind);
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1000");
    f.Text3->setText(addendum);
    setValue(f, value);
    // The answer is queued before the click, so the scripted question returns it at once.
    msg::script::answer(msg::Answer(answer));
    f.Command1->click();
    QCoreApplication::processEvents();
    QCOMPARE(shownTexts(), messages);
    // The question carries TitleMsg16. A refused value shown first carries TitleMsg.
    QCOMPARE(msg::script::shown().front().title,
             messages.front() == text::ChangeQuestion ? text::TitleMsg16 : text::TitleMsg);

    // In every case the save leaves the foreign amount and cpos alone.
    const db::Row row = testrows::contracts("1000").front();
    QCOMPARE(row.text("agriamocur"), QString("350"));
    QCOMPARE(row.text("cpos"), QString("1"));
    // With nothing written, the value and attn keep what the row held, and useraction stays null.
    if (written.isEmpty()) {
        QCOMPARE(stored(kind, row), kind == Kind::Date ? Form4Stored : Form5Stored);
        QCOMPARE(row.text("attn"), QString("7"));
        QVERIFY(row.isNull("useraction"));
    } else {
        QCOMPARE(stored(kind, row), written);
        QCOMPARE(row.text("attn"), addendum);
        QCOMPARE(row.text("useraction"), QString("Editor"));
        QCOMPARE(row.text("timeaction"), QString("10:11:12"));
        QCOMPARE(row.text("dateaction"), QString("1402/05/06"));
        QCOMPARE(row.text("sectionaction"), kind == Kind::Date ? text::DateSection : text::AmountSection);
        QCOMPARE(msg::script::last().title, text::TitleMsg);
    }

    // If the first message is not the question, the value test refused the entry before the save
    // asked anything.
    const bool refusedValue = messages.front() != text::ChangeQuestion;
    if (refusedValue) {
        // The refused value stays for correcting, the focus in its box.
        QVERIFY(f.contractShown());
        QCOMPARE(f.value(), value);
        QCOMPARE(QApplication::focusWidget(), f.valueBox());
    } else {
        // Saved or cancelled: the screen is empty and waits for the next number.
        QCOMPARE(f.Text1->text(), QString());
        QVERIFY(!f.contractShown());
        QVERIFY(!f.valueBox()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), f.Text1);
    }
}

void TestAddenda::emptyAddendumNumber_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("answer");
    for (Kind kind : {Kind::Date, Kind::Amount}) {
        const char *form = kind == Kind::Date ? "Form4" : "Form5";
        QTest::addRow("%s: OK", form) << kind << int(msg::Answer::Ok);
        QTest::addRow("%s: Cancel", form) << kind << int(msg::Answer::Cancel);
    }
}

void TestAddenda::emptyAddendumNumber()
{
    QFETCH(Kind, kind);
    QFETCH(int, answer);
    testsupport::TestProgramFolder folder;
    testrows::addContract("1000"); // never amended: no addendum number
    AddendumForm f(kind);
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1000");
    // The row has no attn, so Text3 starts empty and the save must stop at the fill-all message.
    QCOMPARE(f.Text3->text(), QString());
    msg::script::answer(msg::Answer(answer));
    f.Command1->click();
    QCoreApplication::processEvents();
    // The fill-all message appears whatever the answer, and the row is not written.
    QCOMPARE(shownTexts(), QStringList{text::FillAll});
    QCOMPARE(msg::script::last().title, text::TitleMsg18);
    QVERIFY(testrows::contracts("1000").front().isNull("useraction"));
    // OK keeps the contract and moves the focus to the value box. Cancel clears the screen and
    // makes Command1 the default button.
    if (answer == int(msg::Answer::Ok)) {
        QVERIFY(f.contractShown());
        QCOMPARE(f.Text2->text(), QString(" Alpha Co"));
        QCOMPARE(QApplication::focusWidget(), f.valueBox());
        QCOMPARE(f.defaultButton(), nullptr);
    } else {
        QCOMPARE(f.Text1->text(), QString());
        QVERIFY(!f.contractShown());
        QCOMPARE(QApplication::focusWidget(), f.Text1);
        QCOMPARE(f.defaultButton(), f.Command1);
    }
}

// Only the kind varies, so the two screen rows are reused.
void TestAddenda::saveWritesEveryRowOfTheNumber_data() { opensEmpty_data(); }

void TestAddenda::saveWritesEveryRowOfTheNumber()
{
    QFETCH(Kind, kind);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", amended("1000"));
    // A second row with the same number but another company, added after the first, so table order
    // puts it last.
    db::Fields second = amended("1000");
    second.push_back({"agriamocur", "999"});
    for (auto &[column, value] : second)
        if (column == "companyn")
            value = QString("Second Co");
    testrows::add("t1", second);
    // A number that starts with "1000" must not be caught by the save.
    testrows::add("t1", amended("10000"));
    AddendumForm f(kind);
    f.Text1->setText("1000");
    // With two rows for one number, the screen shows the first in table order.
    QCOMPARE(f.Text2->text(), QString(" Alpha Co")); // the first row in table order
    f.Text3->setText("12");
    setValue(f, kind == Kind::Date ? "1405/01/01" : "777");
    f.Command1->click();
    // The save writes the new value and addendum number into every row of number 1000.
    for (const db::Row &row : testrows::contracts("1000")) {
        QCOMPARE(stored(kind, row), kind == Kind::Date ? QString("1405/01/01") : QString("777"));
        QCOMPARE(row.text("attn"), QString("12"));
    }
    // Columns the save does not own, such as the company of the second row, stay as they were.
    QCOMPARE(testrows::contracts("1000").back().text("companyn"), QString("Second Co"));
    // Contract 10000 keeps its addendum number, so rows are matched by the whole number.
    QCOMPARE(testrows::contracts("10000").front().text("attn"), QString("7"));
}

void TestAddenda::saveThatCannotWrite_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("vanished"); // else: the write is refused
    QTest::newRow("Form4: row deleted after the look-up") << Kind::Date << true;
    QTest::newRow("Form5: row deleted after the look-up") << Kind::Amount << true;
    QTest::newRow("Form4: write refused") << Kind::Date << false;
    QTest::newRow("Form5: write refused") << Kind::Amount << false;
}

void TestAddenda::saveThatCannotWrite()
{
    QFETCH(Kind, kind);
    QFETCH(bool, vanished);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", amended("1000"));
    AddendumForm f(kind);
    f.Text1->setText("1000");
    f.Text3->setText("12");
    const QString value = kind == Kind::Date ? "1405/01/01" : "777";
    setValue(f, value);
    // Spoiled after the look-up and value entry. With vanished true the row is gone before the
    // write; otherwise the write itself fails.
    testrows::spoilSave("1000", vanished);
    f.Command1->click();
    const QStringList texts = shownTexts();
    // Only two messages: the question, then the failure. No success notice follows.
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.front(), text::ChangeQuestion);
    if (vanished) {
        // A vanished row gives the not-found message under TitleMsg, and the table is left with no
        // contract rows.
        QCOMPARE(texts.back(), text::NotFound);
        QCOMPARE(msg::script::last().title, text::TitleMsg);
        QCOMPARE(testrows::contractCount(), 0);
    } else {
        // A refused write shows the database message, and the row keeps its stored value.
        QVERIFY(texts.back().startsWith(DbMessage));
        QCOMPARE(stored(kind, testrows::contracts("1000").front()), kind == Kind::Date ? Form4Stored : Form5Stored);
    }
    // Nothing claims success and the entries stay.
    QCOMPARE(f.Text1->text(), QString("1000"));
    QCOMPARE(f.Text3->text(), QString("12"));
    QCOMPARE(f.value(), value);
}

void TestAddenda::leavingTheValueBox_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("refused");
    QTest::newRow("Form4: valid date") << Kind::Date << "1404/06/31" << false;
    // Day 32 is refused while day 31 of the same month passes, so the check follows the calendar
    // and not only the digit ranges.
    QTest::newRow("Form4: day 32") << Kind::Date << "1404/06/32" << true;
    QTest::newRow("Form4: emptied") << Kind::Date << "" << true;
    QTest::newRow("Form5: grouped") << Kind::Amount << "1,500,000" << false;
    QTest::newRow("Form5: negative") << Kind::Amount << "-5" << false;
    QTest::newRow("Form5: letter") << Kind::Amount << "12a" << true;
    QTest::newRow("Form5: fraction") << Kind::Amount << "1500.5" << true;
    QTest::newRow("Form5: lone minus") << Kind::Amount << "-" << true;
    QTest::newRow("Form5: emptied") << Kind::Amount << "" << true;
}

void TestAddenda::leavingTheValueBox()
{
    QFETCH(Kind, kind);
    QFETCH(QString, value);
    QFETCH(bool, refused);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", amended("1000"));
    AddendumForm f(kind);
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1000");
    // Focus goes into the value box and then out of it, which runs the test on leaving.
    testscreen::focusTo(f.valueBox());
    setValue(f, value);
    testscreen::focusTo(f.Text3);
    QCOMPARE(shownTexts(), refused ? QStringList{kind == Kind::Date ? text::DateInvalid : text::NumberInvalid}
                                   : QStringList{});
    // A refused value pulls the focus back into its own box. An accepted one lets it go on to
    // Text3.
    QCOMPARE(QApplication::focusWidget(), refused ? f.valueBox() : static_cast<QWidget *>(f.Text3));
    // The message is not shown again by the focus coming back, nor by a window switch.
    QCoreApplication::processEvents();
    QCOMPARE(msg::script::shown().size(), refused ? 1 : 0);

    // A pending leave test runs before the save's own handling, once.
    if (refused) {
        msg::script::clearShown();
        // The addendum number is filled so that only the bad value can stop the save.
        f.Text3->setText("5");
        // Moving the focus to the button as a mouse would runs the pending leave test before the
        // click is handled.
        f.Command1->setFocus(Qt::MouseFocusReason);
        f.Command1->click();
        QCoreApplication::processEvents();
        // Exactly one message: the leave test's refusal, with no second one from the save's own
        // value check.
        QCOMPARE(msg::script::shown().size(), 1);
        QVERIFY(testrows::contracts("1000").front().isNull("useraction"));
    }
}

void TestAddenda::refusedValueStopsEveryButton_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("button");
    for (Kind kind : {Kind::Date, Kind::Amount}) {
        const char *form = kind == Kind::Date ? "Form4" : "Form5";
        for (const char *button : {"Command1", "Command2", "Command3"})
            QTest::addRow("%s: %s", form, button) << kind << QString(button);
    }
}

// A click that takes the focus out of a refused value box does not reach its button: the
// refusal comes first, the focus goes back, and nothing is saved, closed or picked.
void TestAddenda::refusedValueStopsEveryButton()
{
    QFETCH(Kind, kind);
    QFETCH(QString, button);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", amended("1000"));
    AddendumForm f(kind);
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1000");
    f.Text3->setText("5");
    testscreen::focusTo(f.valueBox());
    // Month 13 and a letter are each refused on leaving.
    setValue(f, kind == Kind::Date ? "1404/13/01" : "12a");
    // The button is found by its object name, so each row tries a different one.
    auto *pressed = f.findChild<QPushButton *>(button);
    QVERIFY(pressed);
    // A real mouse click, unlike click(), moves the focus first, and the refusal then stops the
    // button's action.
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(shownTexts(), QStringList{kind == Kind::Date ? text::DateInvalid : text::NumberInvalid});
    QVERIFY(f.isVisible());
    QVERIFY(testscreen::pickerOpenings().isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.valueBox());
    QVERIFY(testrows::contracts("1000").front().isNull("useraction"));
}

void TestAddenda::amountEchoAndColours()
{
    testsupport::TestProgramFolder folder;
    testrows::add("t1", amended("1000"));
    AddendumForm f(Kind::Amount);
    QVERIFY(testscreen::showActive(&f));
    // Before any contract the amount box has a light green background and blue text.
    const QColor green(192, 255, 192);
    QCOMPARE(ui::backColour(f.text4), green);
    QCOMPARE(f.text4->palette().color(QPalette::Text), QColor(0, 0, 255));
    f.Text1->setText("1000");
    testscreen::focusTo(f.text4);
    // Taking the focus gives the box the shared focus colour.
    QCOMPARE(ui::backColour(f.text4), ui::FocusColour);
    // Each pair is typed text and expected echo. A negative shows in parentheses, "-2500" as
    // "(2,500)". A refused "12a" leaves the previous echo in place, and "0" echoes as "0".
    for (const auto &[typed, echo] : std::vector<std::pair<QString, QString>>{
             {"1,500,000", "1,500,000"}, {"-2500", "(2,500)"}, {"12a", "(2,500)"}, {"0", "0"}}) {
        f.text4->setText(typed);
        QCOMPARE(f.Label14->text(), echo);
        QVERIFY(f.Label14->isVisible());
    }
    // Emptying the box hides the echo and clears its text.
    f.text4->clear();
    QVERIFY(!f.Label14->isVisible());
    QCOMPARE(f.Label14->text(), QString());
    f.text4->setText("1500000");
    testscreen::focusTo(f.Text3);
    // Losing the focus returns the plain colour and shows the amount grouped, while value() still
    // gives the bare digits.
    QCOMPARE(ui::backColour(f.text4), ui::PlainColour);
    QCOMPARE(f.text4->text(), QString("1,500,000")); // shown grouped without the focus
    QCOMPARE(f.text4->value(), QString("1500000"));
}

void TestAddenda::dateTypedDigitByDigit()
{
    testsupport::TestProgramFolder folder;
    testrows::add("t1", amended("1000"));
    AddendumForm f(Kind::Date);
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1000");
    // Right after the look-up the date box already carries the focus colour.
    QCOMPARE(ui::backColour(f.MaskEdBox1), ui::FocusColour);
    testscreen::focusTo(f.MaskEdBox1);
    // The stored date is selected on entry, so typing replaces it rather than adding to it.
    QCOMPARE(f.MaskEdBox1->selectedText(), Form4Stored);
    // Eight digits are typed, and the mask supplies the slashes: "14051230" reads back as
    // "1405/12/30".
    QTest::keyClicks(f.MaskEdBox1, "14051230");
    QCOMPARE(f.MaskEdBox1->dateText(), QString("1405/12/30"));
    f.Text3->setText("3");
    f.Command1->click();
    QCOMPARE(shownTexts(), (QStringList{text::ChangeQuestion, text::Edited}));
    QCOMPARE(testrows::contracts("1000").front().text("agried"), QString("1405/12/30"));
}

void TestAddenda::addendumNumberTakesDigitsOnly_data() { opensEmpty_data(); }

void TestAddenda::addendumNumberTakesDigitsOnly()
{
    QFETCH(Kind, kind);
    testsupport::TestProgramFolder folder;
    AddendumForm f(kind);
    QVERIFY(testscreen::showActive(&f));
    // Also without a contract shown.
    testscreen::focusTo(f.Text3);
    // Letters and the minus are dropped, leaving "12". The two non-ASCII digits become "3" and
    // "4", and of "56" only the "5" fits the five-character limit.
    QTest::keyClicks(f.Text3, "1a-2");
    testscreen::typeText(f.Text3, QString::fromUtf8("۳٤"));
    QTest::keyClicks(f.Text3, "56");
    QCOMPARE(f.Text3->text(), QString("12345"));
    // Delete at the start of the addendum number leaves the text unchanged.
    QTest::keyClick(f.Text3, Qt::Key_Home);
    QTest::keyClick(f.Text3, Qt::Key_Delete);
    QCOMPARE(f.Text3->text(), QString("12345"));
    testscreen::focusTo(f.Text1);
    // The contract number box drops letters too: "1x0" becomes "10".
    QTest::keyClicks(f.Text1, "1x0");
    QCOMPARE(f.Text1->text(), QString("10"));
}

void TestAddenda::enterInTheNumberBox_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("contract");
    for (Kind kind : {Kind::Date, Kind::Amount}) {
        const char *form = kind == Kind::Date ? "Form4" : "Form5";
        QTest::addRow("%s: contract shown", form) << kind << true;
        QTest::addRow("%s: no contract", form) << kind << false;
    }
}

void TestAddenda::enterInTheNumberBox()
{
    QFETCH(Kind, kind);
    QFETCH(bool, contract);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", amended("1000"));
    AddendumForm f(kind);
    QVERIFY(testscreen::showActive(&f));
    testscreen::focusTo(f.Text1);
    // "1001" has no row, so Return in the number box has no contract to move on to.
    QTest::keyClicks(f.Text1, contract ? "1000" : "1001");
    // With a contract shown, Return moves to the value box. Without one, it opens the picker and
    // records the form as the session's caller.
    QTest::keyClick(f.Text1, Qt::Key_Return);
    QCoreApplication::processEvents();
    if (contract) {
        QCOMPARE(QApplication::focusWidget(), f.valueBox());
        QVERIFY(testscreen::pickerOpenings().isEmpty());
        // On along the chain: value box, addendum number, save.
        QTest::keyClick(f.valueBox(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), f.Text3);
        QTest::keyClick(f.Text3, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Command1);
        // Walking the whole chain with Return raises no message.
        QVERIFY(msg::script::shown().isEmpty());
    } else {
        QCOMPARE(testscreen::pickerOpenings(), QStringList{f.objectName()});
        QCOMPARE(session::callerform(), f.objectName());
    }
}

void TestAddenda::upAndDownStepTheNumber_data() { opensEmpty_data(); }

void TestAddenda::upAndDownStepTheNumber()
{
    QFETCH(Kind, kind);
    testsupport::TestProgramFolder folder;
    testrows::add("t1", amended("1000"));
    AddendumForm f(kind);
    QVERIFY(testscreen::showActive(&f));
    testscreen::focusTo(f.Text1);
    // The leading zero makes "0999" a four-character number with no row, so nothing is shown yet.
    f.Text1->setText("0999");
    // Down adds one and writes the number without its leading zero: "0999" becomes "1000", which
    // the look-up then finds.
    QTest::keyClick(f.Text1, Qt::Key_Down);
    QCOMPARE(f.Text1->text(), QString("1000"));
    QVERIFY(f.contractShown());
    // Up subtracts one, giving "999". Three characters start no look-up, and the shown contract is
    // cleared.
    QTest::keyClick(f.Text1, Qt::Key_Up);
    QCOMPARE(f.Text1->text(), QString("999"));
    QVERIFY(!f.contractShown());
    QCOMPARE(f.Text2->text(), QString());
}

// QTEST_MAIN builds the application and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAddenda)
#include "tst_addenda.moc"
