// Contract definition through its widgets: the Add/Save states, required fields, number rules,
// person type, digit entry, date defaults, the stored row and failures.
#include "common/Session.h"
#include "common/Shamsi.h"
#include "contracts/Form1.h"
#include "contracts/Texts.h"
#include "support/ContractRows.h"
#include "support/ScreenTest.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace contracts;
using testscreen::shownTexts;

namespace {

// Presses Add and fills every field with a valid contract numbered `number`.
void fillContract(Form1 &f, const QString &number)
{
    // Add must switch the caption to Save before anything is filled in. If this QCOMPARE fails it
    // returns only from fillContract, and the calling test goes on with an unfilled form.
    f.Command1->click();
    QCOMPARE(f.Command1->text(), text::SaveCaption);
    f.Text1->setText(number);
    // The dates go in through setDateText. The start date 1402/02/01 and the end date 1403/02/01
    // are one year apart, which matches the end-date default.
    f.MaskEdBox1->setDateText("1402/01/15");
    f.Text3->setText("Alpha Co");
    f.text4->setText("411122233");
    f.text5->setText("Main street 1");
    f.Text6->setText("02155512345");
    // Text11 takes the percentage and is saved as preper.
    f.Text11->setText("25");
    f.Text7->setText("250000000");
    f.Text2->setText("1200");
    f.MaskEdBox2->setDateText("1402/02/01");
    f.MaskEdBox3->setDateText("1403/02/01");
    f.Text8->setText("Road works");
    f.Text9->setText("First phase");
}

// field looks a child up by object name and returns null for an unknown name. Callers cast the
// result without a check, so every name they pass must exist on Form1.
QWidget *field(Form1 &f, const QString &name) { return f.findChild<QWidget *>(name); }

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void opensLockedWithAddAsDefault();
    void enterInTheAddState_data();
    void enterInTheAddState();
    void addStepSetsTheDefaults();
    void requiredFields_data();
    void requiredFields();
    void cancelAtFillAllLocksTheScreen();
    void numberLength_data();
    void numberLength();
    void duplicateNumberKeepsTheEntries();
    void storesEveryColumnWithTheStamp();
    void personKind_data();
    void personKind();
    void legalPersonDropsTheFirstName();
    void digitEntry_data();
    void digitEntry();
    void longPastedFigureIsNeverSavedCut_data();
    void longPastedFigureIsNeverSavedCut();
    void percentageUnlocksAtTheFirstDigit();
    void amountEcho();
    void enterChain();
    void signingDateDefaultsToToday();
    void endDateIsTheStartDateOneYearOn_data();
    void endDateIsTheStartDateOneYearOn();
    void endDateWithoutStartDateSendsTheFocusBack();
    void invalidDateIsRefusedOnLeaving();
    void quickClickAfterAnInvalidDate_data();
    void quickClickAfterAnInvalidDate();
    void cancelAtTheQuestionLocksTheScreen();
    void writeFailureShowsTheDatabaseError_data();
    void writeFailureShowsTheDatabaseError();
    void escapeCloses();
};

void TestForm1::initTestCase() { testsupport::useBuiltCalendar(); }

void TestForm1::init()
{
    // The session user, clock and date are fixed for each test, so storesEveryColumnWithTheStamp
    // can expect exact useraction, timeaction and dateaction values.
    session::values().user = "Admin";
    session::values().clock = "10:20:30";
    session::values().date = "1402/03/11";
}

void TestForm1::opensLockedWithAddAsDefault()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    QCOMPARE(f.windowTitle(), text::Form1Title);
    QCOMPARE(f.Command1->text(), text::AddCaption);
    QCOMPARE(f.defaultButton(), f.Command1);
    // A fresh screen is locked: its text boxes are read-only and the list and the date box are
    // disabled, until Add is pressed.
    QVERIFY(f.Text1->isReadOnly());
    QVERIFY(f.Text3->isReadOnly());
    QVERIFY(f.Text11->isReadOnly());
    QVERIFY(!f.Combo1->isEnabled());
    QVERIFY(!f.MaskEdBox1->isEnabled());
    QCOMPARE(f.MaskEdBox1->dateText(), QString("____/__/__"));
    QVERIFY(f.Label14->isHidden());
    QVERIFY(f.Label15->isHidden());
    QCOMPARE(f.Combo1->currentIndex(), 0);
    QVERIFY(f.Text10->isHidden());
    // Typing into the locked boxes changes nothing.
    QTest::keyClicks(f.Text3, "abc");
    // keyClicks types real keys, so the read-only box must stay empty.
    QCOMPARE(f.Text3->text(), QString());
}

void TestForm1::enterInTheAddState_data()
{
    QTest::addColumn<bool>("onBackButton"); // else in the number box
    // The only column says where Enter is pressed. false means the number box and true means the
    // back button, Command2.
    QTest::newRow("in a field it presses Add") << false;
    QTest::newRow("on the focused back button it closes") << true;
}

void TestForm1::enterInTheAddState()
{
    QFETCH(bool, onBackButton);
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    // The static_cast gives both branches of the conditional one type, QWidget*.
    QWidget *focus = onBackButton ? static_cast<QWidget *>(f.Command2) : f.Text1;
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Return);
    // Enter in a field presses the default button, Add, and the screen stays open. Enter on the
    // back button closes the screen.
    QCOMPARE(f.isVisible(), !onBackButton);
    if (onBackButton) {
        QCOMPARE(f.Command1->text(), text::AddCaption);
        return;
    }
    QCOMPARE(f.Command1->text(), text::SaveCaption);
    // In the Save state there is no default button, so Enter in a field cannot save by accident.
    QCOMPARE(f.defaultButton(), nullptr);
    QVERIFY(f.Text1->hasFocus());
    QVERIFY(!f.Text1->isReadOnly());
    // Focus passing the back button does not make Save look like the default button again.
    f.Command2->setFocus();
    f.Text3->setFocus();
    // Moving the focus from the back button to Text3 must not bring back the default mark.
    QVERIFY(!f.Command1->isDefault());
}

void TestForm1::addStepSetsTheDefaults()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    // The list is enabled and set by hand before Add. That shows the Add step resets Text2, Text9,
    // Text11 and Label15 but keeps the person type.
    f.Combo1->setEnabled(true);
    f.Combo1->setCurrentIndex(1);
    f.Command1->click();
    QCOMPARE(f.Text2->text(), QString("0"));
    QCOMPARE(f.Text9->text(), QString("-"));
    QCOMPARE(f.Text11->text(), QString("0"));
    QCOMPARE(f.Text1->text(), QString());
    QVERIFY(f.MaskEdBox1->isEnabled());
    // The end date is left empty. It is filled later from the start date, when the focus enters
    // it.
    QCOMPARE(f.MaskEdBox3->dateText(), QString("____/__/__"));
    QVERIFY(f.Label14->isHidden());
    QCOMPARE(f.Label15->text(), QString("0"));
    QCOMPARE(f.Combo1->currentIndex(), 1); // the person type keeps its choice
}

void TestForm1::requiredFields_data()
{
    QTest::addColumn<QString>("box");
    // There is one row for each required box, and each run empties only that box after a full
    // fill.
    for (const char *box : {"Text1", "Text3", "text4", "text5", "Text6", "Text11", "Text7", "Text2", "Text8",
                            "Text9", "MaskEdBox1", "MaskEdBox2", "MaskEdBox3"})
        QTest::newRow(box) << QString(box);
}

void TestForm1::requiredFields()
{
    QFETCH(QString, box);
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    fillContract(f, "1234");
    // Date boxes are emptied with DateBox::Empty, because clearing them as plain line edits would
    // leave their mask. All other boxes are cleared.
    if (auto *date = qobject_cast<ui::DateBox *>(field(f, box)))
        date->setDateText(ui::DateBox::Empty);
    else
        static_cast<QLineEdit *>(field(f, box))->clear();

    // The scripted answer has to be set before the click. Answering OK to FillAll must keep the
    // screen in the Save state.
    msg::script::answer(msg::Answer::Ok);
    f.Command1->click();
    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().text, text::FillAll);
    QCOMPARE(msg::script::last().title, text::TitleMsg18);
    QCOMPARE(msg::script::last().buttons, msg::Buttons::OkCancel);
    // OK: still saving, entries kept, focus in the number box.
    QCOMPARE(f.Command1->text(), text::SaveCaption);
    // Text8 acts as a witness: it is empty only when it was the box cleared, so the other entries
    // survived the message.
    QCOMPARE(f.Text8->text().isEmpty(), box == "Text8");
    QVERIFY(f.Text1->hasFocus());
    QCOMPARE(testrows::contractCount(), 0);
}

void TestForm1::cancelAtFillAllLocksTheScreen()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    fillContract(f, "1234");
    f.Text8->clear();
    // Cancel at FillAll throws the entries away and returns to the locked state, as on opening.
    // Nothing is written.
    msg::script::answer(msg::Answer::Cancel);
    f.Command1->click();
    QCOMPARE(f.Command1->text(), text::AddCaption);
    QCOMPARE(f.defaultButton(), f.Command1);
    QCOMPARE(f.Text1->text(), QString());
    QCOMPARE(f.Text2->text(), QString());
    QCOMPARE(f.Text9->text(), QString());
    QVERIFY(f.Text1->isReadOnly());
    QVERIFY(f.Text10->isReadOnly());
    QVERIFY(!f.Combo1->isEnabled());
    QVERIFY(!f.MaskEdBox2->isEnabled());
    QCOMPARE(f.MaskEdBox2->dateText(), QString("____/__/__"));
    QCOMPARE(testrows::contractCount(), 0);
}

void TestForm1::numberLength_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // "" for refused
    // A number of three characters is refused with NumberTooShort, and no save question is asked.
    QTest::newRow("3 characters") << "123" << "";
    QTest::newRow("4 characters") << "1234" << "1234";
    QTest::newRow("5 characters") << "12345" << "12345";
    QTest::newRow("6 characters") << "123456" << "123456";
    // The box holds six characters, so a seventh typed key is ignored and "123456" is saved.
    QTest::newRow("a seventh cannot be typed") << "1234567" << "123456";
    QTest::newRow("leading zero kept") << "0123" << "0123";
}

void TestForm1::numberLength()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    // The number is left empty by the fill and typed key by key, so the box's own length limit
    // takes effect.
    fillContract(f, QString());
    QTest::keyClicks(f.Text1, typed);
    f.Command1->click();
    if (stored.isEmpty()) {
        QCOMPARE(shownTexts(), QStringList{text::NumberTooShort});
        QCOMPARE(msg::script::last().title, text::TitleMsg16);
        QCOMPARE(f.Command1->text(), text::SaveCaption);
        QCOMPARE(testrows::contractCount(), 0);
    } else {
        // No answer is scripted here, and the save still goes on. That shows the question is
        // accepted by default and the success message follows it.
        QCOMPARE(shownTexts(), (QStringList{text::SaveQuestion, text::Added}));
        QCOMPARE(testrows::contracts(stored).size(), size_t(1));
    }
}

void TestForm1::duplicateNumberKeepsTheEntries()
{
    testsupport::TestProgramFolder folder;
    // "123" and "0123" are both stored already. Saving "0123" must hit the exact-text duplicate
    // and not the numeric one.
    testrows::addContract("123");
    testrows::addContract("0123");
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    fillContract(f, "0123");
    f.Command1->click();
    // The duplicate is found only after the save question. The entries and the focus stay put for
    // a correction, and the row count stays 2.
    QCOMPARE(shownTexts(), (QStringList{text::SaveQuestion, text::Duplicate}));
    QCOMPARE(msg::script::last().title, text::TitleError);
    QCOMPARE(f.Command1->text(), text::SaveCaption);
    QCOMPARE(f.Text3->text(), QString("Alpha Co"));
    QVERIFY(f.Text1->hasFocus());
    QCOMPARE(testrows::contractCount(), 2);
}

void TestForm1::storesEveryColumnWithTheStamp()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    fillContract(f, "0123");
    f.Combo1->setCurrentIndex(1);
    f.Text10->setText("Sara");
    f.Command1->click();
    QCOMPARE(shownTexts(), (QStringList{text::SaveQuestion, text::Added}));
    // The save question has the Msg16 title, while the success message has the plain Msg title.
    QCOMPARE(msg::script::shown().at(0).title, text::TitleMsg16);
    QCOMPARE(msg::script::last().title, text::TitleMsg);

    const auto rows = testrows::contracts("0123");
    QCOMPARE(rows.size(), size_t(1));
    const db::Row &r = rows.front();
    const QList<QPair<QString, QString>> expected{
        {"companyn", "Alpha Co"}, {"name", "Sara"},           {"ckind", "1"},
        {"econ", "411122233"},    {"addr", "Main street 1"},  {"tel", "02155512345"},
        {"agriamo", "250000000"}, {"agriamocur", "1200"},     {"agrisu", "Road works"},
        {"agridis", "First phase"}, {"agrid", "1402/01/15"},  {"agrisd", "1402/02/01"},
        {"agried", "1403/02/01"}, {"preper", "25"},           {"useraction", "Admin"},
        {"timeaction", "10:20:30"}, {"dateaction", "1402/03/11"},
        {"sectionaction", text::DefineSection}};
    for (const auto &[column, value] : expected)
        QCOMPARE(r.text(column), value);
    // cpos, attn and attn1 are not set by this screen and must stay null, not empty.
    QVERIFY(r.isNull("cpos"));
    QVERIFY(r.isNull("attn"));
    QVERIFY(r.isNull("attn1"));

    // Open Add state: empty, editable, Add again the default.
    QCOMPARE(f.Command1->text(), text::AddCaption);
    // After a save the screen is left open for the next contract, unlocked and cleared. The person
    // type is kept at 1.
    QCOMPARE(f.defaultButton(), f.Command1);
    QCOMPARE(f.Text3->text(), QString());
    QCOMPARE(f.Text2->text(), QString());
    QVERIFY(!f.Text3->isReadOnly());
    QVERIFY(f.MaskEdBox1->isEnabled());
    QCOMPARE(f.Combo1->currentIndex(), 1);
}

void TestForm1::personKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("natural");
    // The expected geometry of Text3 for each person type. Only x and width are compared.
    QTest::addColumn<QRect>("text3");
    QTest::newRow("legal") << 0 << false << QRect(168, 106, 281, 27);
    QTest::newRow("natural") << 1 << true << QRect(192, 106, 113, 27);
}

void TestForm1::personKind()
{
    QFETCH(int, kind);
    QFETCH(bool, natural);
    QFETCH(QRect, text3);
    testsupport::TestProgramFolder folder;
    Form1 f;
    f.Command1->click();
    f.Text3->setText("kept");
    // The other index is chosen first, so that setting kind is always a change. Without it, kind 0
    // on a fresh list would change nothing and the layout would not be rebuilt.
    f.Combo1->setCurrentIndex(1 - kind);
    f.Combo1->setCurrentIndex(kind);
    QCOMPARE(!f.Text10->isHidden(), natural);
    QCOMPARE(!f.Label18->isHidden(), natural);
    QCOMPARE(!f.Label3->isHidden(), natural);
    QCOMPARE(!f.Label19->isHidden(), !natural);
    QCOMPARE(f.Text3->geometry().x(), text3.x());
    QCOMPARE(f.Text3->geometry().width(), text3.width());
    // Label8 is indexed as an array here. Entries 2, 11 and 12 switch with the person type.
    QCOMPARE(!f.Label8[2]->isHidden(), !natural);
    QCOMPARE(!f.Label8[11]->isHidden(), natural);
    QCOMPARE(!f.Label8[12]->isHidden(), natural);
    // Switching the person type moves and resizes Text3 but keeps what was typed in it.
    QCOMPARE(f.Text3->text(), QString("kept"));
}

void TestForm1::legalPersonDropsTheFirstName()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    fillContract(f, "2222");
    f.Combo1->setCurrentIndex(1);
    f.Text10->setText("Sara");
    // A first name was typed for a natural person, and then the type went back to legal. The
    // stored row must have an empty name and a ckind of 0.
    f.Combo1->setCurrentIndex(0);
    f.Command1->click();
    const auto rows = testrows::contracts("2222");
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.front().text("name"), QString());
    QCOMPARE(rows.front().text("ckind"), QString("0"));
}

void TestForm1::digitEntry_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");     // key by key
    QTest::addColumn<QString>("pasted");    // through the clipboard
    QTest::addColumn<int>("key");           // then this key (0 for none)
    QTest::addColumn<QString>("expected");
    const QString persian = QString::fromUtf8("۱۲۳۴");
    const QString arabic = QString::fromUtf8("٥٦");
    for (const char *box : {"Text1", "text4", "Text6", "Text7", "Text2"}) {
        // Persian and Arabic-Indic digits are stored as ASCII digits. Typed letters and signs are
        // dropped one by one: "1a-2/3.b" becomes "123".
        QTest::addRow("%s persian digits", box) << box << persian << "" << 0 << "1234";
        QTest::addRow("%s arabic-indic digits", box) << box << arabic << "" << 0 << "56";
        QTest::addRow("%s letters and signs dropped", box) << box << "1a-2/3.b" << "" << 0 << "123";
        // A paste is checked as a whole. A blank and a minus sign refuse it completely, so the box
        // stays empty rather than keeping "1234".
        QTest::addRow("%s paste with a blank and a sign refused", box) << box << "" << QString::fromUtf8("12 -۳۴") << 0 << "";
        QTest::addRow("%s paste of Persian digits", box) << box << "" << QString::fromUtf8("۱۲۳۴") << 0 << "1234";
    }
    for (const char *box : {"Text1", "text4", "Text6", "Text11", "Text7", "Text2"}) {
        // Delete with the cursor at the front, and Cut of the whole text, must leave "12". Only
        // Backspace removes a digit.
        QTest::addRow("%s delete changes nothing", box) << box << "12" << "" << int(Qt::Key_Delete) << "12";
        QTest::addRow("%s cut changes nothing", box) << box << "12" << "" << int(Qt::CTRL | Qt::Key_X) << "12";
        QTest::addRow("%s backspace", box) << box << "12" << "" << int(Qt::Key_Backspace) << "1";
    }
    // The percentage box holds two digits, so a third typed key is ignored.
    QTest::newRow("Text11 two digits at most") << "Text11" << "123" << "" << 0 << "12";
}

void TestForm1::digitEntry()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(int, key);
    QFETCH(QString, expected);
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    f.Command1->click();
    auto *edit = static_cast<QLineEdit *>(field(f, box));
    // Clearing and focusing first means each row starts from an empty, focused box, whatever the
    // Add step put in it.
    edit->clear();
    edit->setFocus();
    testscreen::typeText(edit, typed);
    if (!pasted.isEmpty()) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keySequence(edit, QKeySequence::Paste);
    }
    // Delete is pressed at position 0, where a plain line edit would delete the "1". Cut is tried
    // on the whole selection.
    if (key == int(Qt::Key_Delete))
        edit->setCursorPosition(0);
    else if (key && key != int(Qt::Key_Backspace))
        edit->selectAll(); // cut
    if (key) {
        // The key column holds a combined int. fromCombined splits, for example, CTRL|X into the
        // key and its modifiers.
        const QKeyCombination combination = QKeyCombination::fromCombined(key);
        QTest::keyClick(edit, combination.key(), combination.keyboardModifiers());
    }
    QCOMPARE(edit->text(), expected);
}

void TestForm1::longPastedFigureIsNeverSavedCut_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::newRow("rial amount") << "Text7" << "agriamo" << "250000000";
    QTest::newRow("foreign amount") << "Text2" << "agriamocur" << "1200";
}

// 24 digits pasted over the whole figure leave the typed figure, and that is what is saved.
void TestForm1::longPastedFigureIsNeverSavedCut()
{
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    fillContract(f, "1234");
    auto *edit = static_cast<QLineEdit *>(field(f, box));
    testscreen::focusTo(edit);
    edit->selectAll();
    // 24 digits are more than the 15 these boxes hold. The paste is refused whole, so the figure
    // from fillContract stays and is the one saved.
    QGuiApplication::clipboard()->setText("987654321098765432109876");
    QTest::keySequence(edit, QKeySequence::Paste);
    QCOMPARE(edit->text(), stored);
    f.Command1->click();
    QCOMPARE(shownTexts(), (QStringList{text::SaveQuestion, text::Added}));
    const auto rows = testrows::contracts("1234");
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.front().text(column), stored);
}

void TestForm1::percentageUnlocksAtTheFirstDigit()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    f.Command1->click();
    // Add leaves Text11 read-only with its "0" default. The box unlocks itself only when a digit
    // is typed.
    QVERIFY(f.Text11->isReadOnly()); // the Add step leaves its lock alone
    f.Text11->setFocus();
    QTest::keyClick(f.Text11, Qt::Key_End);
    // Backspace removes the "0" default, so the typed "7" stands alone.
    QTest::keyClick(f.Text11, Qt::Key_Backspace);
    QTest::keyClicks(f.Text11, "7");
    QVERIFY(!f.Text11->isReadOnly());
    QCOMPARE(f.Text11->text(), QString("7"));
}

void TestForm1::amountEcho()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    f.Command1->click();
    f.Text7->setText("1234567");
    QVERIFY(!f.Label14->isHidden());
    // Label14 echoes Text7 with digits grouped, as amountEcho does. It is hidden and emptied again
    // when Text7 is cleared.
    QCOMPARE(f.Label14->text(), QString("1,234,567"));
    f.Text7->clear();
    QVERIFY(f.Label14->isHidden());
    QCOMPARE(f.Label14->text(), QString());
}

void TestForm1::enterChain()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    fillContract(f, "1234");
    // This is the Enter order for a legal person. Text10 is hidden in this case and is skipped.
    const QList<QWidget *> legal{f.Text1, f.MaskEdBox1, f.Combo1, f.Text3, f.text4, f.text5, f.Text6, f.Text11,
                                 f.Text7, f.Text2, f.MaskEdBox2, f.MaskEdBox3, f.Text8, f.Text9, f.Command1};
    f.Text1->setFocus();
    for (int i = 0; i + 1 < legal.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // processEvents lets any focus move queued by the Enter handler land before the check.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), legal.at(i + 1));
        if (legal.at(i + 1) == f.Combo1) // the list shows the focus colour too, as it is drawn
            QCOMPARE(f.Combo1->palette().color(QPalette::Button), ui::FocusColour);
    }
    // Once the focus has moved past the list, its button colour goes back to plain. No message may
    // appear anywhere along the chain.
    QCOMPARE(f.Combo1->palette().color(QPalette::Button), ui::PlainColour);
    QVERIFY(msg::script::shown().isEmpty());
    // A natural person: the first name comes between the list and the surname.
    f.Combo1->setCurrentIndex(1);
    f.Combo1->setFocus();
    QTest::keyClick(f.Combo1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.Text10);
    QTest::keyClick(f.Text10, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.Text3);
    // Tab follows the same order, the first name included.
    const QList<QWidget *> natural{f.Text1, f.MaskEdBox1, f.Combo1, f.Text10, f.Text3, f.text4, f.text5, f.Text6,
                                   f.Text11, f.Text7, f.Text2, f.MaskEdBox2, f.MaskEdBox3, f.Text8, f.Text9,
                                   f.Command1, f.Command2};
    // The focus is set with TabFocusReason, as a real Tab would set it. Tab must then visit Text10
    // and both buttons in the same order.
    f.Text1->setFocus(Qt::TabFocusReason);
    for (int i = 0; i + 1 < natural.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), natural.at(i + 1));
    }
    QVERIFY(msg::script::shown().isEmpty());
    // Enter on the button presses it.
    f.Command1->setFocus();
    // On the focused Save button, Enter presses it even though Save is not the default button, and
    // the filled contract is saved.
    QTest::keyClick(f.Command1, Qt::Key_Return);
    QCOMPARE(shownTexts(), (QStringList{text::SaveQuestion, text::Added}));
}

void TestForm1::signingDateDefaultsToToday()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    f.Command1->click();
    const QString today = shamsi::today();
    QVERIFY(shamsi::isValid(today));
    // Entering the empty signing date fills in today's date and shows the focus colour. Leaving it
    // restores the plain colour, and the start date gets today on entry as well.
    testscreen::focusTo(f.MaskEdBox1);
    QCOMPARE(f.MaskEdBox1->dateText(), today);
    QCOMPARE(ui::backColour(f.MaskEdBox1), ui::FocusColour);
    testscreen::focusTo(f.MaskEdBox2);
    QCOMPARE(f.MaskEdBox2->dateText(), today);
    QCOMPARE(ui::backColour(f.MaskEdBox1), ui::PlainColour);
    QVERIFY(msg::script::shown().isEmpty());
}

void TestForm1::endDateIsTheStartDateOneYearOn_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("endBefore");
    QTest::addColumn<QString>("endAfter");
    // When the end date is entered while empty or invalid, it becomes the start date one year on.
    // 1392/12/30 is taken as it is, and month 13 is replaced.
    QTest::newRow("empty end date") << "1392/12/30" << "____/__/__" << "1393/12/30";
    QTest::newRow("ordinary") << "1390/05/12" << "____/__/__" << "1391/05/12";
    // A valid end date that is already there is never overwritten.
    QTest::newRow("valid end date stays") << "1390/05/12" << "1395/01/01" << "1395/01/01";
    QTest::newRow("invalid end date replaced") << "1390/05/12" << "1395/13/01" << "1391/05/12";
}

void TestForm1::endDateIsTheStartDateOneYearOn()
{
    QFETCH(QString, start);
    QFETCH(QString, endBefore);
    QFETCH(QString, endAfter);
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    f.Command1->click();
    f.MaskEdBox2->setDateText(start);
    f.MaskEdBox3->setDateText(endBefore);
    testscreen::focusTo(f.MaskEdBox3);
    QCOMPARE(f.MaskEdBox3->dateText(), endAfter);
}

void TestForm1::endDateWithoutStartDateSendsTheFocusBack()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    f.Command1->click();
    testscreen::focusTo(f.MaskEdBox3);
    // Without a start date, entering the end date leaves it empty.
    QCOMPARE(f.MaskEdBox3->dateText(), QString("____/__/__"));
    testscreen::focusTo(f.Text8);
    // Leaving the empty end date sends the focus back to the start date, which fills itself with
    // today. No message is shown.
    QCOMPARE(QApplication::focusWidget(), f.MaskEdBox2);
    QCOMPARE(f.MaskEdBox2->dateText(), shamsi::today());
    QVERIFY(msg::script::shown().isEmpty());
}

void TestForm1::invalidDateIsRefusedOnLeaving()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    f.Command1->click();
    testscreen::focusTo(f.MaskEdBox2);
    f.MaskEdBox2->setDateText("1402/13/01");
    testscreen::focusTo(f.MaskEdBox3);
    // Month 13 is refused when the box is left. One DateInvalid message is shown and the focus
    // returns to the box.
    QCOMPARE(shownTexts(), QStringList{text::DateInvalid});
    QCOMPARE(msg::script::last().title, text::TitleMsg);
    QCOMPARE(QApplication::focusWidget(), f.MaskEdBox2);
    // Back in the box, the invalid text gives way to today's date, and leaving is quiet.
    QCOMPARE(f.MaskEdBox2->dateText(), shamsi::today());
    testscreen::focusTo(f.Text8);
    // The message count stays at 1: leaving again with today's date shows nothing new.
    QCOMPARE(msg::script::shown().size(), 1);
}

namespace {
// switchWindow is passed as a plain function taking only the shown message, so the window it
// activates has to be kept at file scope.
QWidget *otherWindow = nullptr;
// While the message is open another window is active, as with a real message box.
void switchWindow(const msg::Shown &)
{
    if (otherWindow)
        QApplication::setActiveWindow(otherWindow);
}
} // namespace

void TestForm1::quickClickAfterAnInvalidDate_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how"); // "tap": focus leaves and Save is clicked in one turn
    QTest::addColumn<QString>("after"); // the box's text once the focus is back
    // The after column gives each box's text once the focus is back. The end date returns to the
    // value from fillContract, and the other two dates get today.
    const QString today = shamsi::today();
    QTest::newRow("end date, bad month, tap") << "MaskEdBox3" << "1405/13/40" << "tap" << "1403/02/01";
    // "1403/1" is a half-typed date and is refused just like a bad month.
    QTest::newRow("end date, half typed, tap") << "MaskEdBox3" << "1403/1" << "tap" << "1403/02/01";
    QTest::newRow("signing date, tap") << "MaskEdBox1" << "1402/00/10" << "tap" << today;
    QTest::newRow("start date, tap, window switch")
        << "MaskEdBox2" << "1402/13/05" << "tap with window switch" << today;
    // Here the program sets the invalid date and Save is clicked with no focus change, so the
    // check has to come from Save itself.
    QTest::newRow("end date set by the program, save")
        << "MaskEdBox3" << "1405/13/40" << "save" << "1403/02/01";
}

void TestForm1::quickClickAfterAnInvalidDate()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, after);
    testsupport::TestProgramFolder folder;
    Form1 f;
    QWidget other;
    other.show();
    QVERIFY(testscreen::showActive(&f));
    fillContract(f, "1234");
    auto *date = qobject_cast<ui::DateBox *>(field(f, box));
    if (how == "save") {
        date->setDateText(typed);
        f.Command1->click();
    } else {
        testscreen::focusTo(date);
        date->clear();
        date->setCursorPosition(0);
        // The slashes are removed before typing, because the mask supplies them. The next check
        // shows the digits landed in the right places.
        QTest::keyClicks(date, QString(typed).remove(u'/'));
        QCOMPARE(date->displayText().left(typed.size()), typed);
        if (how.contains("window switch")) {
            otherWindow = &other;
            msg::script::onShow(switchWindow);
        }
        // The mouse click moves the focus off the box and presses Save in one turn. Only a single
        // DateInvalid message may result.
        QTest::mouseClick(f.Command1, Qt::LeftButton);
        // The callback is removed and the screen is made active again, so the checks below run
        // against this window.
        msg::script::onShow(nullptr);
        otherWindow = nullptr;
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
    }
    QCoreApplication::processEvents();
    QCOMPARE(shownTexts(), QStringList{text::DateInvalid});
    // No row is written and the screen stays in the Save state, with the focus back in the bad
    // date box.
    QCOMPARE(testrows::contractCount(), 0);
    QCOMPARE(f.Command1->text(), text::SaveCaption);
    QCOMPARE(QApplication::focusWidget(), date);
    QCOMPARE(date->dateText(), after);
}

void TestForm1::cancelAtTheQuestionLocksTheScreen()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    fillContract(f, "1234");
    msg::script::answer(msg::Answer::Cancel);
    f.Command1->click();
    // Cancel at the save question discards the entries and locks the screen, as on opening.
    // Nothing is written.
    QCOMPARE(shownTexts(), QStringList{text::SaveQuestion});
    QCOMPARE(f.Command1->text(), text::AddCaption);
    QVERIFY(f.Text3->isReadOnly());
    QCOMPARE(f.Text3->text(), QString());
    QCOMPARE(testrows::contractCount(), 0);
}

void TestForm1::writeFailureShowsTheDatabaseError_data()
{
    // There are two failure paths. Either the whole table cannot be read, or only the INSERT into
    // t1 is refused while reads still work.
    QTest::addColumn<bool>("unreadable"); // else: reads work, the add fails
    QTest::newRow("add refused") << false;
    QTest::newRow("table unreadable") << true;
}

void TestForm1::writeFailureShowsTheDatabaseError()
{
    QFETCH(bool, unreadable);
    testsupport::TestProgramFolder folder;
    if (unreadable)
        testrows::makeUnreadable("t1");
    else
        testrows::refuse("INSERT", "t1");
    Form1 f;
    fillContract(f, "1234");
    f.Command1->click();
    const QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0), text::SaveQuestion);
    // Only the opening of the error text is fixed, so it is compared as a prefix.
    QVERIFY(texts.at(1).startsWith(QString::fromUtf8("خطا در دسترسي به بانك اطلاعات")));
    QCOMPARE(msg::script::last().title, text::TitleError);
    QVERIFY(!texts.contains(text::Added));
    QVERIFY(!texts.contains(text::Duplicate));
    // After a failed write the screen keeps the Save state and every entry, so the save can be
    // tried again.
    QCOMPARE(f.Command1->text(), text::SaveCaption);
    QCOMPARE(f.Text1->text(), QString("1234"));
    QCOMPARE(f.Text3->text(), QString("Alpha Co"));
}

void TestForm1::escapeCloses()
{
    testsupport::TestProgramFolder folder;
    Form1 f;
    QVERIFY(testscreen::showActive(&f));
    fillContract(f, "1234");
    QTest::keyClick(f.Text3, Qt::Key_Escape);
    // Escape closes a filled screen without asking anything and without saving.
    QVERIFY(!f.isVisible());
    QVERIFY(msg::script::shown().isEmpty());
    QCOMPARE(testrows::contractCount(), 0);
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
