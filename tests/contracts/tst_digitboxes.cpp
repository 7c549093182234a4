// The digit, number, rate and date boxes of the screens: a paste or a drop goes in whole, cleaned,
// or leaves the box exactly as it was; it is never cut to the box's length or stripped into
// another number.
#include "common/AmountBox.h"
#include "common/Ui.h"
#include "support/LedgerScreens.h"
#include "support/Paste.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

enum class Kind { Number, Amount, Rate, Bound, Date };

struct Box {
    const char *form;
    const char *name;
    Kind kind;
    int length; // what the box holds
};

const Box Boxes[] = {
    {"Form1", "Text1", Kind::Number, 6},        {"Form1", "text4", Kind::Number, 17},
    {"Form1", "Text6", Kind::Number, 15},       {"Form1", "Text7", Kind::Amount, 15},
    {"Form1", "Text2", Kind::Amount, 15},       {"Form1", "MaskEdBox1", Kind::Date, 10},
    {"Form1", "MaskEdBox3", Kind::Date, 10},    {"Form2", "Text1", Kind::Number, 6},
    {"Form2", "Text6", Kind::Number, 15},       {"Form2", "Text7", Kind::Amount, 15},
    {"Form2", "Text2", Kind::Amount, 15},       {"Form4", "Text3", Kind::Number, 5},
    {"Form4", "MaskEdBox1", Kind::Date, 10},    {"Form5", "Text1", Kind::Number, 6},
    {"Form6", "Text3", Kind::Number, 32767},    {"Form6", "MaskEdBox7", Kind::Date, 10},
    {"Form6", "Text6", Kind::Number, 2},        {"Form6", "Text8", Kind::Rate, 5},
    {"Form7", "Text3", Kind::Number, 32767},    {"Form7", "Text14", Kind::Number, 32767},
    {"Form8", "MaskEdBox7", Kind::Date, 10},    {"Form18", "Text1", Kind::Number, 2},
    {"Form18", "Text3", Kind::Rate, 5},         {"Form22", "Text1", Kind::Bound, 6},
    {"Form26", "Mask1", Kind::Date, 10},        {"Form26", "Mask2", Kind::Date, 10},
};

// `form` on the ledger fixture with contract 1234 loaded where the screen takes one (Form1 in
// its Add state, Form7 with its statement 1), and its box `name` focused and wholly selected.
std::unique_ptr<QDialog> opened(const QString &form, const QString &name, QLineEdit *&box)
{
    auto screen = testledger::openedOnContract(form);
    if (!screen)
        return nullptr;
    if (form == QLatin1String("Form1"))
        screen->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    box = screen->findChild<QLineEdit *>(name);
    if (!box || !box->isEnabled() || box->isReadOnly())
        return nullptr;
    testscreen::focusTo(box);
    box->selectAll();
    msg::script::clearShown();
    return screen;
}

QString shown(const QLineEdit *box)
{
    const auto *date = qobject_cast<const ui::DateBox *>(box);
    return date ? date->dateText() : box->text();
}

} // namespace

class TestDigitBoxes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { testledger::setSession(); }

    void pastesGoInWholeOrNotAtAll_data();
    void pastesGoInWholeOrNotAtAll();
    void movedTextIsTakenOnlyWhereItLands_data();
    void movedTextIsTakenOnlyWhereItLands();
};

void TestDigitBoxes::initTestCase()
{
    testsupport::useBuiltCalendar();
    contracts::registerScreens();
    statements::registerScreens();
    payments::registerScreens();
    reports::registerScreens();
}

void TestDigitBoxes::pastesGoInWholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected"); // "" when the box must stay exactly as it was

    struct Paste {
        const char *name;
        QString pasted;
        QString expected;
        const char *how;
    };
    int i = 0;
    for (const Box &b : Boxes) {
        // Form7's number boxes lock at any key but a digit, a key paste too: the menu pastes there.
        const char *fits = i++ % 2 && QByteArray(b.form) != "Form7" ? "shift+insert" : "context menu";
        // One digit more than the box holds: cut, it would be another number.
        QString tooLong;
        for (int d = 0; d <= b.length; ++d)
            tooLong += QChar(u'1' + (d % 9));
        QList<Paste> pastes;
        switch (b.kind) {
        case Kind::Number: {
            const int n = std::min(b.length, 3);
            pastes = {{"Persian digits, blanks around", QStringLiteral(" ") + QString::fromUtf8("۱۲۳").left(n) + QStringLiteral(" "),
                       QStringLiteral("123").left(n), fits},
                      {"too long", tooLong, "", "ctrl+v"},
                      {"a query", "1 OR 1=1", "", "drop"},
                      {"a sign", "-1", "", "ctrl+v"},
                      {"a thousands separator", "1,2", "", "context menu"}};
            break;
        }
        case Kind::Amount:
            pastes = {{"Persian grouped", QString::fromUtf8("۱٬۲۳۴٬۵۶۷"), "1234567", fits},
                      {"24 digits", "987654321098765432109876", "", "ctrl+v"},
                      {"a sign", "-1,234", "", "drop"},
                      {"a fraction", "12.5", "", "shift+insert"}};
            break;
        case Kind::Rate:
            pastes = {{"the Persian point", QString::fromUtf8(" ۲٫۵ "), "2.5", fits},
                      {"too long", "12.345", "", "ctrl+v"},
                      {"a sign", "-1", "", "drop"},
                      {"a comma", "1,5", "", "ctrl+v"}};
            break;
        case Kind::Bound:
            pastes = {{"Persian digits and a slash", QString::fromUtf8("۱۲/34"), "12/34", fits},
                      {"too long", tooLong, "", "ctrl+v"},
                      {"separators and letters", QString::fromUtf8("1,4۰3 / x9"), "", "drop"}};
            break;
        case Kind::Date:
            pastes = {{"a Persian date, blanks around", QString::fromUtf8(" ۱۴۰۳/۰۱/۱۵ "), "1403/01/15", fits},
                      {"a digit too many", "1403/01/159", "", "ctrl+v"},
                      {"another separator", "1403-01-15", "", "drop"},
                      {"a slash on a digit place", "1403/1/15", "", "ctrl+v"}};
            break;
        }
        // Invisible marks copied with the figure are no characters of it.
        const QString marked =
            QString::fromUtf8("\u200F") + pastes.first().pasted.trimmed() + QString::fromUtf8("\u200E\uFEFF");
        pastes.append({"in direction marks", marked, pastes.first().expected, fits});
        for (const Paste &p : pastes)
            QTest::addRow("%s %s, %s by %s", b.form, b.name, p.name, p.how)
                << b.form << b.name << p.how << p.pasted << p.expected;
    }
}

void TestDigitBoxes::pastesGoInWholeOrNotAtAll()
{
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    testsupport::TestProgramFolder folder;
    QLineEdit *edit = nullptr;
    const auto screen = opened(form, box, edit);
    QVERIFY(screen);
    const QString before = shown(edit);
    const QString selected = edit->selectedText();
    testsupport::pasteInto(edit, pasted, how);
    if (expected.isEmpty()) {
        QCOMPARE(shown(edit), before);
        QCOMPARE(edit->selectedText(), selected);
    } else {
        QCOMPARE(shown(edit), expected);
    }
}

// Text dragged with Shift (a move) from another box or program: the source deletes it only
// when told it was moved, so a box that refuses it must say so, and one that takes it must
// report the move.
void TestDigitBoxes::movedTextIsTakenOnlyWhereItLands_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("expected"); // "" when refused
    struct Case {
        const char *form, *box, *kind;
        QString taken, expected, refused;
    };
    const Case cases[] = {
        {"Form1", "Text1", "number", "1234", "1234", "12-34"},
        {"Form1", "Text7", "amount", "1,234", "1234", "12-34"},
        {"Form6", "Text8", "rate", QString::fromUtf8("۲٫۵"), "2.5", "2.5.1"},
        {"Form22", "Text1", "bound", "12/34", "12/34", "12-34"},
        {"Form26", "Mask1", "date", "1403/01/15", "1403/01/15", "1403-01-15"},
        {"Form25", "text4", "amount box", "1,234", "1234", QString(65, u'9')},
    };
    for (const Case &c : cases) {
        QTest::addRow("%s %s (%s), taken", c.form, c.box, c.kind) << c.form << c.box << c.taken << c.expected;
        QTest::addRow("%s %s (%s), refused", c.form, c.box, c.kind) << c.form << c.box << c.refused << QString();
    }
}

void TestDigitBoxes::movedTextIsTakenOnlyWhereItLands()
{
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QString, dragged);
    QFETCH(QString, expected);
    testsupport::TestProgramFolder folder;
    QLineEdit *edit = nullptr;
    const auto screen = opened(form, box, edit);
    QVERIFY(screen);
    if (auto *date = qobject_cast<ui::DateBox *>(edit))
        date->setDateText(QString());
    else if (auto *amount = qobject_cast<ui::AmountBox *>(edit))
        amount->setValue(QString());
    else
        edit->clear();
    const QString before = shown(edit);
    const auto told = testsupport::dropInto(edit, dragged, Qt::MoveAction);
    QCOMPARE(shown(edit), expected.isEmpty() ? before : expected);
    const Qt::DropAction done = expected.isEmpty() ? Qt::IgnoreAction : Qt::MoveAction;
    QCOMPARE(told.whileOver, done);
    QCOMPARE(told.onDrop, done);
}

QTEST_MAIN(TestDigitBoxes)
#include "tst_digitboxes.moc"
