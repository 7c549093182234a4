// Input-field behaviour shared by every screen, and the scripted message service.
#include "common/Shamsi.h"
#include "common/Ui.h"
#include "platform/MessageService.h"
#include "platform/db/Database.h"
#include "platform/registry/Registry.h"
#include "support/Paste.h"
#include "support/TestCalendar.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QMenu>
#include <QTableWidget>
#include "common/ScreenParts.h"
#include <QDir>
#include <QFileDialog>
#include "platform/FileDialogs.h"
#include <QTranslator>
#include <QMessageBox>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

// The slots cover the shared line-edit filters, the date box, focus colours, Enter and Escape on
// ui::Screen, scripted and real message boxes, grid cell alignment and the file dialogs.
class TestUi : public QObject {
    Q_OBJECT
private slots:
    void digitsOnly_data();
    void digitsOnly();
    void pastesGoInWholeOrNotAtAll_data();
    void pastesGoInWholeOrNotAtAll();
    void refusedKeyNeverChangesText();
    void decimalOnlyOnePoint();
    void decimalBoxTakesThePersianPoint();
    void programTextIsNotFiltered();
    void dateBoxEmptyAndFilled();
    void dateBoxTakesPersianDigits();
    void dateBoxTodayKeepsTextWithoutCalendar();
    void focusColours();
    void colouredBoxLooksDisabledWhenOff();
    void escPressesCancelButton();
    void enterPressesDefaultButtonOverChain();
    void enterChainSkipsDisabledTarget();
    void enterOnFocusedButtonPressesIt();
    void leaveCheckRunsBeforeAnyClick_data();
    void leaveCheckRunsBeforeAnyClick();
    void scriptedMessages();
    void messageBoxShowsWholeTitleAndButtons_data();
    void messageBoxShowsWholeTitleAndButtons();
    void messageNamesKeepTheirOrder_data();
    void messageNamesKeepTheirOrder();
    void messageBoxLaysOutRightToLeft_data();
    void messageBoxLaysOutRightToLeft();
    void gridCellsStartWhereTheirTextStarts_data();
    void gridCellsStartWhereTheirTextStarts();
    void fileDialogsReadPathsLeftToRight_data();
    void fileDialogsReadPathsLeftToRight();
};

using testsupport::pasteInto;

// Each case expands into one row per way text arrives. Drop rows are added only where the caret
// position cannot change the outcome.
void TestUi::pastesGoInWholeOrNotAtAll_data()
{
    // "number": digits, 6 wide; "amount": digits, 15 wide; "rate": digits and one point, 5 wide;
    // "bound": digits and "/", 6 wide; "date": the date box.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected"); // characters selected from the caret on
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after"); // empty: the box stays exactly as it was
    QTest::addColumn<QString>("how");
    // One case holds the box kind, its starting text, the caret and the number of characters
    // selected from it, the pasted text, and the expected text ("" meaning refused).
    struct Case {
        const char *name, *box, *before;
        int caret, selected;
        QString pasted;
        const char *after;
        bool dropped = true; // also dropped at the box's start (where the caret does not matter)
    };
    // Worked cases. "over a selection" takes "34" out of "123456", leaving four digits, so "99"
    // fits in six and gives "129956"; "999" would make seven and is refused. In the rate "1.5"
    // with the point selected, ".7" replaces it and gives "1.75", still one point. A date part
    // pasted at the caret fills its digit places and leaves "__" in the rest.
    const Case cases[] = {
        {"Persian digits, blanks around", "number", "", 0, 0, QString::fromUtf8(" ۱۲۳ \n"), "123"},
        {"just fits", "number", "", 0, 0, "123456", "123456"},
        {"one digit too many", "number", "", 0, 0, "1234567", ""},
        {"a thousands separator in a number", "number", "", 0, 0, "1,234", ""},
        {"a query", "number", "", 0, 0, "1 OR 1=1", ""},
        {"a sign", "number", "", 0, 0, "-1", ""},
        {"a blank inside", "number", "", 0, 0, QString::fromUtf8("12 -۳۴"), ""},
        {"too long beside the text", "number", "123", 3, 0, "4567", ""},
        {"over a selection, measured without it", "number", "123456", 2, 2, "99", "129956"},
        {"too long over a selection", "number", "123456", 2, 2, "999", ""},
        {"letters over a selection", "number", "123456", 0, 6, "12a", ""},
        {"grouped amount", "amount", "", 0, 0, "1,234,567,890,123", "1234567890123"},
        {"Persian grouped amount", "amount", "", 0, 0, QString::fromUtf8("۱٬۲۳۴"), "1234"},
        {"24 digits", "amount", "", 0, 0, "987654321098765432109876", ""},
        {"grouped, too long once clean", "amount", "", 0, 0, "1,234,567,890,123,456", ""},
        {"an amount with a sign", "amount", "", 0, 0, "-1,234", ""},
        {"an amount with a fraction", "amount", "", 0, 0, "12.5", ""},
        {"letters after an amount", "amount", "", 0, 0, "12-34-56-78-90-12-34-56", ""},
        {"a rate", "rate", "", 0, 0, "2.25", "2.25"},
        {"a rate with the Persian point", "rate", "", 0, 0, QString::fromUtf8("۲٫۵"), "2.5"},
        {"a second point", "rate", "1.", 2, 0, "5.5", ""},
        {"a point over the one selected", "rate", "1.5", 1, 1, ".7", "1.75"},
        {"two points", "rate", "", 0, 0, "1.2.3", ""},
        {"a comma in a rate", "rate", "", 0, 0, "1,5", ""},
        {"a rate too long", "rate", "", 0, 0, "12.345", ""},
        {"a bound", "bound", "", 0, 0, QString::fromUtf8("۱۲/34"), "12/34"},
        {"a bound with letters and separators", "bound", "", 0, 0, QString::fromUtf8("1,4۰3 / x9"), ""},
        {"a date", "date", "", 0, 0, "1403/01/15", "1403/01/15"},
        {"a Persian date, blanks around", "date", "", 0, 0, QString::fromUtf8(" ۱۴۰۳/۰۱/۱۵ "), "1403/01/15"},
        {"digits fill the digit places", "date", "", 0, 0, "14030115", "1403/01/15"},
        {"a digit left over", "date", "", 0, 0, "1403/01/159", ""},
        {"another separator", "date", "", 0, 0, "1403-01-15", ""},
        {"a slash on a digit place", "date", "", 0, 0, "1403/1/15", ""},
        {"the rest at the caret", "date", "1403/", 5, 0, "01/15", "1403/01/15"},
        {"a part at the caret", "date", "1403/", 5, 0, "01", "1403/01/__"},
        {"the rest at the caret, one too many", "date", "1403/", 5, 0, "01/155", ""},
        {"over the selected month", "date", "1403/01/15", 5, 2, "02", "1403/02/15"},
        {"a whole date over the selected month", "date", "1403/01/15", 5, 2, "1403/02/15", "", false},
        // Invisible marks of text copied from Persian documents, around and inside a figure.
        {"a number in direction marks", "number", "", 0, 0, QString::fromUtf8("\u200F123\u200E\u061C"), "123"},
        {"a number in an embedding, a byte order mark inside", "number", "", 0, 0,
         QString::fromUtf8("\u202B12\uFEFF34\u202C"), "1234"},
        {"an amount in an isolate", "amount", "", 0, 0, QString::fromUtf8("\u2067۱٬۲۵۰٬۰۰۰\u2069\uFEFF"), "1250000"},
        {"an override inside a rate", "rate", "", 0, 0, QString::fromUtf8("\u202E2\u202D.5\u202A"), "2.5"},
        {"a bound in isolates", "bound", "", 0, 0, QString::fromUtf8("\u2068۱۲\u2069/\u206634\u2069"), "12/34"},
        {"a date with marks at its slashes", "date", "", 0, 0, QString::fromUtf8("\u200F1403\u200F/01\u200E/15\u200F"),
         "1403/01/15"},
        {"marks take no room", "number", "", 0, 0, QString::fromUtf8("\u200F123456\u200F\uFEFF"), "123456"},
        {"a letter among marks", "number", "", 0, 0, QString::fromUtf8("\u200F12a\u200F"), ""},
    };
    for (const Case &c : cases) {
        // A drop goes in at the pointer, not at the caret: dropped only where that does not matter.
        const bool dropped = c.dropped && (QByteArray(c.before).isEmpty() || QByteArray(c.after).isEmpty());
        for (const char *how : {"ctrl+v", "shift+insert", "context menu", "drop", "move drop"}) {
            // Both "drop" and "move drop" end in "drop", so this one check skips both.
            if (QByteArray(how).endsWith("drop") && !dropped)
                continue;
            QTest::addRow("%s, %s", c.name, how) << QString::fromLatin1(c.box) << QString::fromUtf8(c.before)
                                                 << c.caret << c.selected << c.pasted << QString::fromUtf8(c.after)
                                                 << QString::fromLatin1(how);
        }
    }
}

// A paste or drop is cleaned, then goes in whole if the box takes every character left and
// has room for it once the selection is gone; otherwise text, caret and selection stay.
void TestUi::pastesGoInWholeOrNotAtAll()
{
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(QString, how);
    QWidget window;
    QLineEdit *edit = nullptr;
    // The date box is its own widget. Every other kind is a plain QLineEdit with a filter
    // installed and a maximum length: 15 for amount, 5 for rate, 6 for number and bound.
    if (box == "date") {
        edit = new ui::DateBox(&window);
    } else {
        edit = new QLineEdit(&window);
        edit->setMaxLength(box == "amount" ? 15 : box == "rate" ? 5 : 6);
        if (box == "number")
            ui::digitsOnly(edit);
        else if (box == "amount")
            ui::digitsOnly(edit, ui::Digits::Amount);
        else if (box == "rate")
            ui::decimalOnly(edit);
        else
            ui::digitsAnd(edit, QStringLiteral("/"));
    }
    edit->setGeometry(0, 0, 200, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    // The text is set before the caret and selection. setSelection(caret, selected) selects
    // forward, so the selected characters follow the caret.
    edit->setText(before);
    edit->setCursorPosition(caret);
    if (selected)
        edit->setSelection(caret, selected);
    const auto *date = qobject_cast<ui::DateBox *>(edit);
    // For the date box, results are compared through dateText, placeholders included, rather than
    // the raw line-edit text.
    const auto shown = [&] { return date ? date->dateText() : edit->text(); };
    // Text, caret and selection are saved so a refusal can be shown to leave all three as they
    // were.
    const QString textBefore = shown();
    const int caretBefore = edit->cursorPosition();
    const QString selectionBefore = edit->selectedText();
    int edits = 0;
    // textEdited counts edits that come from input. A refused paste must make none, not even one
    // that is put back.
    connect(edit, &QLineEdit::textEdited, [&] { ++edits; });
    testsupport::pasteInto(edit, pasted, how);
    QCOMPARE(shown(), after.isEmpty() ? textBefore : after);
    if (after.isEmpty()) {
        QCOMPARE(edits, 0);
        QCOMPARE(edit->cursorPosition(), caretBefore);
        QCOMPARE(edit->selectedText(), selectionBefore);
    }
}

void TestUi::digitsOnly_data()
{
    // Persian and Arabic-Indic digits become ASCII. Every other character typed one at a time is
    // dropped, including sign, slash and blank.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii") << "1234" << "1234";
    QTest::newRow("letters dropped") << "12a3b" << "123";
    QTest::newRow("persian digits") << QString::fromUtf8("۱۲۳۴") << "1234";
    QTest::newRow("arabic-indic digits") << QString::fromUtf8("٠٩") << "09";
    QTest::newRow("slash and blank dropped") << "12/3 4" << "1234";
    QTest::newRow("minus dropped") << "-5" << "5";
}

void TestUi::digitsOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QLineEdit box;
    ui::digitsOnly(&box);
    box.show();
    box.setFocus();
    for (const QChar c : typed) {
        // The event carries only text with key code 0, so the result depends on how the filter
        // reads the character itself.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
    QCOMPARE(box.text(), expected);
}

void TestUi::refusedKeyNeverChangesText()
{
    QLineEdit box(QStringLiteral("1234"));
    ui::digitsOnly(&box);
    QStringList seen;
    // Recording every textChanged catches a character that goes in and is then taken out again;
    // none may appear.
    connect(&box, &QLineEdit::textChanged, [&](const QString &t) { seen << t; });
    box.show();
    box.setFocus();
    box.end(false);
    // A letter, a slash, a blank and a minus, each typed after "1234" and each refused.
    QTest::keyClicks(&box, QStringLiteral("x/ -"));
    QVERIFY(seen.isEmpty());
    QCOMPARE(box.text(), QStringLiteral("1234"));
}

void TestUi::decimalOnlyOnePoint()
{
    QLineEdit box;
    ui::decimalOnly(&box);
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("1.2.5a"));
    // In "1.2.5a" the second point and the letter are refused, leaving "1.25".
    QCOMPARE(box.text(), QStringLiteral("1.25"));
}

// Typed, the Persian decimal separator is the box's point, and a second one is refused.
void TestUi::decimalBoxTakesThePersianPoint()
{
    QLineEdit box;
    ui::decimalOnly(&box);
    box.show();
    box.setFocus();
    for (const QChar c : QString::fromUtf8("۲٫۵٫1")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
    // The first Persian point becomes "." and the second is refused, while the Latin digit after
    // it is still taken.
    QCOMPARE(box.text(), QStringLiteral("2.51"));
}

void TestUi::programTextIsNotFiltered()
{
    QLineEdit box;
    ui::digitsOnly(&box);
    // Filters act only on input: setText puts "abc" into a digits-only box unchanged.
    box.setText(QStringLiteral("abc"));
    QCOMPARE(box.text(), QStringLiteral("abc"));
}

void TestUi::dateBoxEmptyAndFilled()
{
    ui::DateBox box;
    // A new box holds DateBox::Empty and reports isEmptyDate.
    QCOMPARE(box.dateText(), ui::DateBox::Empty);
    QVERIFY(box.isEmptyDate());
    box.setDateText(QStringLiteral("1391/07/15"));
    QCOMPARE(box.dateText(), QStringLiteral("1391/07/15"));
    box.setDateText(ui::DateBox::Empty);
    QCOMPARE(box.dateText(), ui::DateBox::Empty);
    // A date missing its day is padded with "__" in the day places.
    box.setDateText(QStringLiteral("1391/07"));
    QCOMPARE(box.dateText(), QStringLiteral("1391/07/__"));
}

void TestUi::dateBoxTakesPersianDigits()
{
    ui::DateBox box;
    box.show();
    box.setFocus();
    // home(false) puts the caret on the first digit place. The eight digits then fill year, month
    // and day, with the slashes passed over.
    box.home(false);
    for (const QChar c : QString::fromUtf8("۱۳۹۱۰۱۰۵")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
    }
    QCOMPARE(box.dateText(), QStringLiteral("1391/01/05"));
}

void TestUi::dateBoxTodayKeepsTextWithoutCalendar()
{
    QTemporaryDir empty;
    // The registry is pointed at a file in an empty temporary folder.
    registry::setLocation(empty.filePath(QStringLiteral("classes.ini")));
    ui::DateBox box;
    box.setDateText(QStringLiteral("1400/01/01"));
    box.setToday(); // the class cannot be created: the box keeps what it had
    QCOMPARE(box.dateText(), QStringLiteral("1400/01/01"));

    // Once the built calendar is in use, setToday writes a valid date that differs from the text
    // set before.
    testsupport::useBuiltCalendar();
    box.setToday();
    QVERIFY(box.dateText() != QStringLiteral("1400/01/01"));
    QVERIFY(shamsi::isValid(box.dateText()));
}

void TestUi::focusColours()
{
    QWidget window;
    auto *a = new QLineEdit(QStringLiteral("abc"), &window);
    auto *b = new QLineEdit(&window);
    // Only `a` gets the focus behaviour; `b` is just somewhere to move the focus.
    ui::focusBehaviour(a);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    a->setFocus();
    QCOMPARE(ui::backColour(a), ui::FocusColour);
    // QTRY is used because the select-all may land after the focus change.
    QTRY_COMPARE(a->selectedText(), QStringLiteral("abc"));
    b->setFocus();
    QCOMPARE(ui::backColour(a), ui::PlainColour);
}

void TestUi::colouredBoxLooksDisabledWhenOff()
{
    QWidget window;
    auto *box = new QLineEdit(&window);
    const QColor styleOff = box->palette().color(QPalette::Disabled, QPalette::Base);
    // If the style's disabled base already matched PlainColour, the later check could not tell the
    // two apart.
    QVERIFY(styleOff != ui::PlainColour);
    ui::setBackColour(box, ui::FocusColour);
    ui::setBackColour(box, ui::PlainColour);
    box->setEnabled(false);
    // Setting two colours must leave the disabled base to the style, while backColour still
    // reports the colour last set.
    QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Base), styleOff);
    QCOMPARE(ui::backColour(box), ui::PlainColour);
    box->setEnabled(true);
    // Enabled again, the box shows PlainColour.
    QCOMPARE(box->palette().color(QPalette::Active, QPalette::Base), ui::PlainColour);
}

void TestUi::escPressesCancelButton()
{
    ui::Screen screen;
    auto *close = new QPushButton(&screen);
    auto *box = new QLineEdit(&screen);
    int clicks = 0;
    QObject::connect(close, &QPushButton::clicked, [&] { ++clicks; });
    screen.setCancelButton(close);
    screen.show();
    box->setFocus();
    // Escape from a field clicks the cancel button once.
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(clicks, 1);
    close->setVisible(false); // a hidden cancel button still closes, as the about window needs
    QTest::keyClick(box, Qt::Key_Escape);
    QCOMPARE(clicks, 2);
}

void TestUi::enterPressesDefaultButtonOverChain()
{
    ui::Screen screen;
    auto *first = new QLineEdit(&screen);
    auto *second = new QLineEdit(&screen);
    auto *save = new QPushButton(&screen);
    int clicks = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++clicks; });
    // The chain sends Enter from first to second.
    screen.enterChain({first, second});
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), second); // no default button: Enter moves on
    QCOMPARE(clicks, 0);

    screen.setDefaultButton(save);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(clicks, 1); // a default button takes Enter from every field
    // With a default button, Enter clicks it and the focus stays on the field.
    QCOMPARE(QApplication::focusWidget(), first);

    // Clearing the default button also clears isDefault on it, and the keypad Enter then follows
    // the chain again.
    screen.setDefaultButton(nullptr);
    QVERIFY(!save->isDefault());
    QTest::keyClick(first, Qt::Key_Enter);
    QCOMPARE(clicks, 1);
    QCOMPARE(QApplication::focusWidget(), second);
}

void TestUi::enterOnFocusedButtonPressesIt()
{
    ui::Screen screen;
    auto *save = new QPushButton(&screen);
    auto *back = new QPushButton(&screen);
    // back has autoDefault turned off, yet as the focused button it must still take Enter.
    back->setAutoDefault(false);
    int saves = 0, backs = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saves; });
    QObject::connect(back, &QPushButton::clicked, [&] { ++backs; });
    screen.setDefaultButton(save);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));

    back->setFocus();
    QTest::keyClick(back, Qt::Key_Return);
    QCOMPARE(backs, 1); // the focused button, never the default one
    QCOMPARE(saves, 0);

    // With back disabled and the focus on the screen itself, no button is focused.
    back->setEnabled(false);
    screen.setFocus();
    QTest::keyClick(&screen, Qt::Key_Return);
    QCOMPARE(saves, 1); // nothing focused to press: the default button takes it
    QCOMPARE(backs, 1);
}

void TestUi::leaveCheckRunsBeforeAnyClick_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("valid");
    // There are five ways of pressing a button while the focus leaves the box: a mouse click,
    // Space or Enter on save, Enter in another field with save as default, and Escape to the
    // cancel button. Each runs with the check refusing and accepting.
    for (const char *how : {"mouse", "space", "enter on button", "default button", "escape"}) {
        QTest::addRow("%s, refused", how) << QString::fromLatin1(how) << false;
        QTest::addRow("%s, accepted", how) << QString::fromLatin1(how) << true;
    }
}

// The focus leaves a checked box and a button is pressed in the same event-loop turn (a quick
// tap): the check runs first, and a refusal drops the click.
void TestUi::leaveCheckRunsBeforeAnyClick()
{
    QFETCH(QString, how);
    QFETCH(bool, valid);
    ui::Screen screen;
    auto *box = new QLineEdit(&screen);
    auto *other = new QLineEdit(&screen);
    auto *save = new QPushButton(QStringLiteral("save"), &screen);
    auto *close = new QPushButton(QStringLiteral("close"), &screen);
    // The layout gives each widget its own place, so a mouse click at save's centre reaches save
    // rather than a widget stacked on it.
    auto *layout = new QVBoxLayout(&screen);
    for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(other), static_cast<QWidget *>(save),
                       static_cast<QWidget *>(close)})
        layout->addWidget(w);
    // clicks counts both buttons, because Escape presses close and the other ways press save.
    int clicks = 0, checks = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(close, &QPushButton::clicked, [&] { ++clicks; });
    screen.setCancelButton(close);
    // The check counts its runs and accepts only the text "ok". On refusal it puts the focus back
    // on the box itself.
    screen.addLeaveCheck(box, [&] {
        ++checks;
        if (box->text() == QStringLiteral("ok"))
            return true;
        box->setFocus(Qt::OtherFocusReason);
        return false;
    });
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    box->setFocus();
    // The box holds the focus and its text before the press, so the press is what takes the focus
    // away.
    box->setText(valid ? QStringLiteral("ok") : QStringLiteral("bad"));

    if (how == "mouse") {
        QTest::mouseClick(save, Qt::LeftButton); // press and release, no event loop between
    } else if (how == "space") {
        save->setFocus(Qt::TabFocusReason);
        QTest::keyClick(save, Qt::Key_Space);
    } else if (how == "enter on button") {
        save->setFocus(Qt::TabFocusReason);
        QTest::keyClick(save, Qt::Key_Return);
    } else if (how == "default button") {
        screen.setDefaultButton(save);
        other->setFocus(Qt::TabFocusReason);
        QTest::keyClick(other, Qt::Key_Return);
    } else {
        other->setFocus(Qt::TabFocusReason);
        QTest::keyClick(other, Qt::Key_Escape);
    }
    // The check ran exactly once, and a click counts only when it accepted.
    QCOMPARE(checks, 1);
    QCOMPARE(clicks, valid ? 1 : 0);
    if (!valid)
        QCOMPARE(QApplication::focusWidget(), box);
    // A refused press must not leave save drawn pressed.
    QVERIFY(!save->isDown());
    QCoreApplication::processEvents();
    QCOMPARE(checks, 1); // the deferred run finds nothing left to check
}

void TestUi::enterChainSkipsDisabledTarget()
{
    ui::Screen screen;
    auto *first = new QLineEdit(&screen);
    auto *second = new QLineEdit(&screen);
    // Enter in first would go to second, which is disabled before the window shows.
    screen.onEnterFocus(first, second);
    second->setEnabled(false);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    // The focus stays on first instead of moving anywhere else.
    QCOMPARE(QApplication::focusWidget(), first);
}

void TestUi::scriptedMessages()
{
    // Between begin and end, messages are recorded and answered without opening boxes. answer
    // queues a reply for the next box that asks.
    msg::script::begin();
    msg::script::answer(msg::Answer::Cancel);
    // An OK-only box takes no queued answer; the question after it gets the Cancel.
    QCOMPARE(msg::show(nullptr, QStringLiteral("a"), QStringLiteral("  t")), msg::Answer::Ok);
    QCOMPARE(msg::show(nullptr, QStringLiteral("b"), QStringLiteral("t"), msg::Buttons::OkCancel), msg::Answer::Cancel);
    QVERIFY(msg::confirm(nullptr, QStringLiteral("c"), QStringLiteral("t"))); // empty queue: OK
    const auto shown = msg::script::shown();
    // Every message is recorded, the OK-only one included.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(0).title, QStringLiteral("  t")); // leading blanks kept
    QCOMPARE(shown.at(1).buttons, msg::Buttons::OkCancel);
    msg::script::end();
}

namespace {
// Shows a real box (not scripted) through `show`, hands it to `look` while it is open, then
// closes it with its first button. False when no box opened.
bool lookAtOpenBox(const std::function<void()> &show, const std::function<void(QMessageBox *)> &look)
{
    bool seen = false;
    // The zero-delay timer fires once an event loop runs, and the loop running then is the one of
    // the box that show() opens, so the box is up when it is examined.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        look(box);
        // Clicking the first button ends the box so that show() returns.
        box->buttons().constFirst()->click();
    });
    show();
    return seen;
}
} // namespace

void TestUi::messageBoxShowsWholeTitleAndButtons_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("question");
    QTest::newRow("padded title, OK") << QStringLiteral("                     اخطار") << false;
    QTest::newRow("padded title, OK and Cancel") << QStringLiteral("                  پيام") << true;
    QTest::newRow("short title, OK and Cancel") << QStringLiteral("پيام") << true;
}

// A real box (not scripted) is wide enough for its title and each button for its caption.
void TestUi::messageBoxShowsWholeTitleAndButtons()
{
    QFETCH(QString, title);
    QFETCH(bool, question);
    // As the program runs: right to left, its Persian font, Qt's Persian captions.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Noto Naskh Arabic"), 10));
    QTranslator qtbase;
    // The Persian Qt translation is installed only if found; otherwise the English captions are
    // measured.
    if (qtbase.load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);
    QStringList cut; // what does not fit
    const bool seen = lookAtOpenBox(
        [&] { msg::show(nullptr, QStringLiteral("ok"), title, question ? msg::Buttons::OkCancel : msg::Buttons::Ok); },
        [&](QMessageBox *box) {
            const QFontMetrics metrics(box->font());
            // The title bar also holds the window's icon and its own buttons.
            if (box->width() < metrics.horizontalAdvance(title) + 4 * metrics.height())
                cut << QStringLiteral("title");
            for (QAbstractButton *b : box->buttons()) {
                // '&' only marks a shortcut letter and takes no width, so it is removed before
                // measuring.
                const QString caption = b->text().remove(u'&');
                const int icon = b->icon().isNull() ? 0 : b->iconSize().width();
                // Each button needs its caption, its icon if any, and a margin of two line
                // heights, so the margin grows with the font.
                if (b->width() < QFontMetrics(b->font()).horizontalAdvance(caption) + icon + 2 * metrics.height())
                    cut << caption;
            }
        });
    // The settings are restored before any check, because a failing QVERIFY returns at once and
    // would leave them set for later slots.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QApplication::removeTranslator(&qtbase);
    QApplication::setFont(before);
    QVERIFY(seen);
    QCOMPARE(cut, QStringList());
}

namespace {
// These are Unicode's right-to-left mark, left-to-right mark, first-strong isolate and pop
// directional isolate.
const QChar RightToLeftMark(0x200F), LeftToRightMark(0x200E), Isolate(0x2068), PopIsolate(0x2069);
// Wrapping a name in an isolate lets it keep its own direction without reordering the words around
// it.
QString isolated(const QString &name) { return Isolate + name + PopIsolate; }
} // namespace

void TestUi::messageNamesKeepTheirOrder_data()
{
    QTest::addColumn<QString>("given");     // as a caller composes it
    QTest::addColumn<QString>("dbFile");    // when set: the database message, `given` its reason
    QTest::addColumn<bool>("leftToRight");
    QTest::addColumn<QString>("text");      // as recorded: the user's reading
    QTest::addColumn<QString>("laidOut");   // as the box gets it

    // For a database error, only the file name of the full path is reported, as "data.mdb: " ahead
    // of the reason on the second line. The laid-out text starts each line with a right-to-left
    // mark and isolates the name.
    const QString dbText = QStringLiteral("خطا در دسترسي به بانك اطلاعات");
    const QString noTable = QStringLiteral("جدول Pardakht_Detail در بانك اطلاعات نيست");
    QTest::newRow("database message, Latin file name first")
        << noTable << QStringLiteral("/home/u/گزارش فصلي/data.mdb") << false
        << dbText + u'\n' + QStringLiteral("data.mdb: ") + noTable
        << RightToLeftMark + dbText + u'\n' + RightToLeftMark + isolated(QStringLiteral("data.mdb")) + QStringLiteral(": ") + noTable;

    const QString path = QStringLiteral("/tmp/گزارش ها/attach (1).pdf");
    const QString notOpened = QStringLiteral("اين فايل باز نشد");
    // msg::name marks the path as a name: the recorded text holds it plain, and the laid-out text
    // isolates all of it, Persian folder and blanks included.
    QTest::newRow("path with slashes and a Persian folder")
        << notOpened + u'\n' + msg::name(path) << QString() << false << notOpened + u'\n' + path
        << RightToLeftMark + notOpened + u'\n' + RightToLeftMark + isolated(path);

    // Both names sit inside one sentence, and each is isolated where it stands.
    QTest::newRow("table name in the middle")
        << QStringLiteral("ستون %1 در جدول %2 نيست").arg(msg::name(QStringLiteral("statm")), msg::name(QStringLiteral("t9")))
        << QString() << false << QStringLiteral("ستون statm در جدول t9 نيست")
        << RightToLeftMark + QStringLiteral("ستون ") + isolated(QStringLiteral("statm")) + QStringLiteral(" در جدول ") +
               isolated(QStringLiteral("t9")) + QStringLiteral(" نيست");

    // Fixed texts keep every character where it stands, their punctuation too.
    const QString fixed = QStringLiteral(" سپرده کسر شده قابل چاپ نمي باشد .پرداخت مورد نظر را از جدول انتخاب نماييد");
    // A fixed text gets only a leading mark; every other character stays in place.
    QTest::newRow("fixed text, point before a word") << fixed << QString() << false << fixed << RightToLeftMark + fixed;
    const QString dots = QStringLiteral("...فايل مورد نظر يافت نشود. لطفآ مسير فايل را درست انتخاب كنيد");
    QTest::newRow("fixed text, leading dots") << dots << QString() << false << dots << RightToLeftMark + dots;
    const QString visual = QStringLiteral("را انتخاب کنيد TTMS لطفا فايل ");
    // showLeftToRight starts the text with a left-to-right mark instead.
    QTest::newRow("text in visual order, left to right") << visual << QString() << true << visual << LeftToRightMark + visual;
}

// Names are isolated and each line starts in the box's direction; the recorded text is what
// the user reads, so a test compares it with the plain words.
void TestUi::messageNamesKeepTheirOrder()
{
    QFETCH(QString, given);
    QFETCH(QString, dbFile);
    QFETCH(bool, leftToRight);
    QFETCH(QString, text);
    QFETCH(QString, laidOut);
    // Scripted, no box opens; last() gives the message just recorded.
    msg::script::begin();
    if (!dbFile.isEmpty())
        ui::showDbError(nullptr, db::Error(dbFile, given));
    else if (leftToRight)
        msg::showLeftToRight(nullptr, given, QStringLiteral("پيام"));
    else
        msg::show(nullptr, given, QStringLiteral("پيام"));
    const msg::Shown shown = msg::script::last();
    msg::script::end();
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.laidOut, laidOut);
    // QString::isRightToLeft goes by the first strong character, which on each line is the leading
    // mark, so every line must start in the box's direction.
    for (const QString &line : shown.laidOut.split(u'\n'))
        QCOMPARE(line.isRightToLeft(), !leftToRight);
}

void TestUi::messageBoxLaysOutRightToLeft_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rightAligned");
    // Each row opens with a Latin name or carries an English line, so its first strong letter or a
    // whole paragraph reads left to right. The bool is passed to msg::show as its last argument.
    QTest::newRow("Latin name first") << QStringLiteral("data.mdb: جدول Pardakht_Detail در بانك اطلاعات نيست") << false;
    QTest::newRow("Latin second line")
        << QStringLiteral("خطا در دسترسي به بانك اطلاعات\ndata.mdb: جدول Pardakht_Detail در بانك اطلاعات نيست") << false;
    QTest::newRow("right-aligned, English reason")
        << QStringLiteral("براي تهيه فايل پشتيبان تمام کاربران بايد از سيستم خارج شوند\ndatabase or disk is full") << true;
}

// A real box lays out every paragraph of its text right to left, whatever its first letter.
void TestUi::messageBoxLaysOutRightToLeft()
{
    QFETCH(QString, text);
    QFETCH(bool, rightAligned);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QStringList leftToRight; // paragraphs laid out the wrong way
    const bool seen = lookAtOpenBox(
        [&] { msg::show(nullptr, text, QStringLiteral("پيام"), msg::Buttons::Ok, msg::Icon::Critical, rightAligned); },
        [&](QMessageBox *box) {
            if (box->layoutDirection() != Qt::RightToLeft)
                leftToRight << QStringLiteral("box");
            // The label is found by the object name the message box gives its text label.
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            // A label with a document lays out each block by itself, a plain one its whole text.
            if (auto *document = label ? label->findChild<QTextDocument *>() : nullptr) {
                for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
                    if (b.textDirection() != Qt::RightToLeft)
                        leftToRight << b.text();
            } else if (!label || !label->text().isRightToLeft()) {
                // A box with no label at all also counts as laid out the wrong way.
                leftToRight << (label ? label->text() : QStringLiteral("no label"));
            }
        });
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QVERIFY(seen);
    QCOMPARE(leftToRight, QStringList());
}

void TestUi::gridCellsStartWhereTheirTextStarts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("given"); // the cell's own alignment
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("horizontal"); // as drawn: leading in the text's direction, or centred
    // Both given alignments lean left and set a vertical place, and the delegate must override
    // them.
    const int leftBottom = int(Qt::AlignLeft | Qt::AlignBottom);
    const int absoluteLeft = int(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    // A cell takes its direction from its text and aligns to the leading edge of that text,
    // whatever left alignment it was given; a centred cell stays centred, and the vertical place
    // always becomes centred. In "100% Steel" the digits and percent sign carry no direction, so
    // "Steel" makes the cell left to right.
    QTest::newRow("Persian name") << QStringLiteral("شركت نمونه") << absoluteLeft << int(Qt::RightToLeft) << int(Qt::AlignLeading);
    QTest::newRow("Latin name") << QStringLiteral("Alpha Co") << absoluteLeft << int(Qt::LeftToRight) << int(Qt::AlignLeading);
    QTest::newRow("Latin name after a number") << QStringLiteral("100% Steel") << leftBottom << int(Qt::LeftToRight) << int(Qt::AlignLeading);
    QTest::newRow("Persian note, bottom") << QStringLiteral("يادداشت") << leftBottom << int(Qt::RightToLeft) << int(Qt::AlignLeading);
    QTest::newRow("centred date, top") << QStringLiteral("1391/01/01") << int(Qt::AlignHCenter | Qt::AlignTop) << int(Qt::LeftToRight) << int(Qt::AlignHCenter);
}

void TestUi::gridCellsStartWhereTheirTextStarts()
{
    QFETCH(QString, text);
    QFETCH(int, given);
    QFETCH(int, direction);
    QFETCH(int, horizontal);
    QWidget window;
    // The window is right to left, so a left-to-right cell shows that the delegate follows the
    // text, not the layout.
    window.setLayoutDirection(Qt::RightToLeft);
    QTableWidget *grid = ui::keyedGrid(&window, {QString(), QStringLiteral("a")});
    // The row gets "1" and the text, and an alignment is given only to the second cell.
    ui::appendRow(grid, {QStringLiteral("1"), text}, {{}, Qt::Alignment(given)});
    // The cast fails, and the check stops the slot, unless the grid's delegate is a
    // ReadingStartDelegate.
    auto *delegate = dynamic_cast<ui::ReadingStartDelegate *>(grid->itemDelegate());
    QVERIFY(delegate);
    // cellOption gives the style option the delegate would paint with, so nothing has to be
    // painted.
    const QStyleOptionViewItem option = delegate->cellOption(grid->model()->index(0, 1));
    QCOMPARE(int(option.direction), direction);
    QCOMPARE(int(option.displayAlignment & Qt::AlignHorizontal_Mask), horizontal);
    QCOMPARE(int(option.displayAlignment & Qt::AlignVertical_Mask), int(Qt::AlignVCenter));
}

void TestUi::fileDialogsReadPathsLeftToRight_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("folder chooser") << true;
    QTest::newRow("file chooser") << false;
}

void TestUi::fileDialogsReadPathsLeftToRight()
{
    QFETCH(bool, folder);
    // The application is set right to left so that the path widgets have to override it.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QString title;
    int width = 0, wanted = 0;
    QStringList rightToLeft;
    // As with the message boxes, the timer fires inside the loop of the dialog the chooser opens.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        width = dialog->width();
        // The dialog must be at least 100 average characters of its font wide.
        wanted = 100 * QFontMetrics(dialog->font()).averageCharWidth();
        for (const char *name : {"lookInCombo", "fileNameEdit", "treeView"}) {
            // A missing widget counts as laid out the wrong way, the same as a right-to-left one.
            auto *w = dialog->findChild<QWidget *>(QString::fromLatin1(name));
            if (!w || w->layoutDirection() != Qt::LeftToRight)
                rightToLeft << QString::fromLatin1(name);
        }
        // Rejecting cancels the dialog, so the chooser returns an empty string.
        dialog->reject();
    });
    const QString chosen = folder
        ? platform::dialogs::chooseFolder(nullptr, QDir::tempPath(), QStringLiteral("&Select a directory:"))
        : platform::dialogs::chooseFile(nullptr, QStringLiteral("Open File"), QStringLiteral("MDB Files (*.mdb)"));
    // The direction is restored before any check, so a failure cannot leave it set.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(chosen, QString()); // cancelled
    // The folder chooser's title is the prompt with its '&' removed.
    QCOMPARE(title, folder ? QStringLiteral("Select a directory:") : QStringLiteral("Open File"));
    QVERIFY2(width >= wanted, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(wanted)));
    QCOMPARE(rightToLeft, QStringList());
}

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
