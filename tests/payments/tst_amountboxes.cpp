// The amount boxes of every booking screen family (addendum, statement entry and edit,
// payments, transfers): what a paste, a drop or typing leaves in them.
#include "common/AmountBox.h"
#include "support/LedgerScreens.h"
#include "support/Paste.h"
#include "support/ScreenTest.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"

#include <QDialog>
#include <QtTest>

#include <memory>

namespace {

// `form` on the ledger fixture with contract 1234 shown (Form7: its statement 1 loaded), and
// its box `name` focused and emptied.
std::unique_ptr<QDialog> opened(const QString &form, const QString &name, ui::AmountBox *&box)
{
    // Returns null, failing the case, when the screen does not open or the box is missing or
    // disabled.
    auto screen = testledger::openedOnContract(form);
    if (!screen)
        return nullptr;
    box = screen->findChild<ui::AmountBox *>(name);
    if (!box || !box->isEnabled())
        return nullptr;
    testscreen::focusTo(box);
    // Empties the box and forgets earlier messages, so the checks see only what the paste leaves.
    box->setValue(QString());
    msg::script::clearShown();
    return screen;
}

// One amount box on one screen. Pasted text whose clean form is longer than length is dropped
// whole.
struct Box {
    const char *form;
    const char *name;
    int length; // what can be typed
};

// Fourteen boxes; each one is tried with every text below.
const Box Boxes[] = {
    {"Form5", "text4", 15},  {"Form6", "text4", 15},  {"Form6", "text5", 15},  {"Form6", "text17", 64},
    {"Form6", "Text2", 64},  {"Form7", "text4", 64},  {"Form7", "text5", 64},  {"Form7", "text17", 64},
    {"Form7", "text18", 64}, {"Form7", "Text2", 64},  {"Form8", "text4", 15},  {"Form10", "text4", 64},
    {"Form23", "text4", 64}, {"Form25", "text4", 64},
};

} // namespace

class TestAmountBoxes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { testledger::setSession(); }

    void whatArrivesGoesInWholeOrNotAtAll_data();
    void whatArrivesGoesInWholeOrNotAtAll();
};

void TestAmountBoxes::initTestCase()
{
    testsupport::useBuiltCalendar();
    contracts::registerScreens();
    statements::registerScreens();
    payments::registerScreens();
}

void TestAmountBoxes::whatArrivesGoesInWholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how"); // a way of pasting, or "typed" key by key
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected"); // "" when the box stays empty

    const QString digits24 = "123456789012345678901234";
    struct Text {
        const char *name;
        QString pasted;
        QString clean;
    };
    // Each pasted text with the characters the box should keep. Grouping marks, surrounding
    // blanks, embedding marks and the byte order mark go; the minus sign stays; Persian digits
    // become 1234567.
    const Text texts[] = {
        {"24 digits", digits24, digits24},
        {"10,000 digits", QString(10000, u'9'), QString(10000, u'9')},
        {"grouped 15 digits", "123,456,789,012,345", "123456789012345"},
        {"Persian grouped", QString::fromUtf8("۱٬۲۳۴٬۵۶۷"), "1234567"},
        {"negative 15 digits, grouped, blanks around", " -123,456,789,012,345\n", "-123456789012345"},
        {"in an embedding, a byte order mark after", QString::fromUtf8("\u202B1250000\uFEFF\u202C"), "1250000"},
    };
    const char *ways[] = {"ctrl+v", "context menu", "move drop", "shift+insert", "drop"};
    int way = 0;
    for (const Box &b : Boxes) {
        for (const Text &t : texts) {
            // way keeps counting across all boxes, so with 6 texts and 5 ways the ways shift from
            // one box to the next.
            const char *how = ways[way++ % std::size(ways)];
            // Whole or nothing. Grouped 15 digits clean to 15 and fit a 15-long box, while 24
            // digits, or the 16-character negative text, leave it empty.
            const QString expected = t.clean.size() <= b.length ? t.clean : QString();
            QTest::addRow("%s %s, %s by %s", b.form, b.name, t.name, how) << b.form << b.name << how << t.pasted
                                                                           << expected;
        }
    }
    // Typing still stops at the box's length.
    QTest::newRow("Form6 text4 typed") << "Form6" << "text4" << "typed" << "-123456789012345" << "-12345678901234";
    // A 64-long box takes all 16 typed characters.
    QTest::newRow("Form7 text4 typed") << "Form7" << "text4" << "typed" << "-123456789012345" << "-123456789012345";
    QTest::newRow("Form7 text5 typed") << "Form7" << "text5" << "typed" << "-123456789012345" << "-123456789012345";
    // The 16th digit is dropped in the 15-long Form8 box.
    QTest::newRow("Form8 text4 typed") << "Form8" << "text4" << "typed" << "1234567890123456" << "123456789012345";
}

void TestAmountBoxes::whatArrivesGoesInWholeOrNotAtAll()
{
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    testsupport::TestProgramFolder folder;
    ui::AmountBox *amount = nullptr;
    const auto screen = opened(form, box, amount);
    QVERIFY(screen);
    if (how == "typed")
        QTest::keyClicks(amount, pasted);
    else
        testsupport::pasteInto(amount, pasted, how);
    // Both the stored value and the shown text must match.
    QCOMPARE(amount->value(), expected);
    QCOMPARE(amount->text(), expected);
    // A refused paste is silent; no message is shown.
    QVERIFY(msg::script::shown().isEmpty());
}

QTEST_MAIN(TestAmountBoxes)
#include "tst_amountboxes.moc"
