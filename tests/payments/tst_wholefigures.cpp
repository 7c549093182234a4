// Figures on the booking screens that nobody is typing in (balance boxes, an amount box once
// left, the grouped figure under it) are shown whole on one line, up to the 19 digits a
// contract's sums reach; figures that fit, and a box being typed in, keep the screen's font.
#include "common/AmountBox.h"
#include "common/ContractNumberBox.h"
#include "payments/EntryFields.h"
#include "support/LedgerRows.h"
#include "support/LedgerScreens.h"
#include "support/PaymentScreens.h"
#include "support/ScreenTest.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"

#include <QLabel>
#include <QtTest>

namespace {

const QString Huge = QStringLiteral("5000000000000000000");
const QString HugeShown = QStringLiteral("5,000,000,000,000,000,000");

// Contract 7777: every balance a screen shows is 5,000,000,000,000,000,000 rials.
void addHugeContract()
{
    testrows::addContract("7777", "Huge Co");
    testledger::addLedger("7777", "1402/01/10", "statement 1",
                          {{"statn", "1"}, {"statm", Huge}, {"ppay", Huge}, {"apay", Huge}, {"trust", Huge},
                           {"insur", Huge}, {"apayb", Huge}, {"mapay", Huge}});
}

void load(QDialog &screen, const QString &number)
{
    screen.findChild<ui::ContractNumberBox *>("Text1")->setText(number);
    if (screen.objectName() == QLatin1String("Form7"))
        screen.findChild<QLineEdit *>("Text3")->setText("1");
}

// As drawn, the box's first and last characters are both in view, and the text is no wider
// than the box.
bool shownWhole(QLineEdit *box)
{
    box->grab(); // lays the line out as it is drawn
    const int middle = box->height() / 2;
    const QString shown = box->displayText();
    return box->fontMetrics().horizontalAdvance(shown) < box->contentsRect().width() &&
           box->cursorPositionAt({1, middle}) == 0 && box->cursorPositionAt({box->width() - 2, middle}) == shown.size();
}

// As drawn, the label's text stays inside its frame.
bool shownWhole(QLabel *label)
{
    label->grab();
    return label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width();
}

bool ownFont(const QWidget *w) { return w->font() == w->parentWidget()->font(); }

} // namespace

class TestWholeFigures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { testledger::setSession(); }

    void balanceBoxes_data();
    void balanceBoxes();
    void amountBoxOnceLeft_data();
    void amountBoxOnceLeft();
};

void TestWholeFigures::initTestCase()
{
    testsupport::useBuiltCalendar();
    statements::registerScreens();
    payments::registerScreens();
}

void TestWholeFigures::balanceBoxes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("boxes");
    const QStringList payment{"MaskEdBox4", "MaskEdBox6"};
    for (const char *form : {"Form8", "Form9", "Form10", "Form11", "Form12"})
        QTest::newRow(form) << form << payment;
    QTest::newRow("Form23") << "Form23" << QStringList{"MaskEdBox4", "MaskEdBox1", "MaskEdBox6", "MaskEdBox2"};
    QTest::newRow("Form25") << "Form25" << QStringList{"MaskEdBox6", "MaskEdBox2"};
    const QStringList statement{"MaskEdBox3", "MaskEdBox4", "MaskEdBox5", "MaskEdBox6"};
    QTest::newRow("Form6") << "Form6" << statement;
    QTest::newRow("Form7") << "Form7" << statement;
}

// A 19-digit balance shows whole in a smaller type; the next contract's balances, which fit,
// show in the screen's font again.
void TestWholeFigures::balanceBoxes()
{
    QFETCH(QString, form);
    QFETCH(QStringList, boxes);
    testsupport::TestProgramFolder folder;
    testpayments::ProgramLook look;
    auto screen = testledger::openedOnContract(form);
    QVERIFY(screen);
    addHugeContract();
    for (const char *number : {"1234", "7777", "1234"}) {
        load(*screen, number);
        for (const QString &name : boxes) {
            auto *box = screen->findChild<ui::AmountBox *>(name);
            QVERIFY2(box, qPrintable(name));
            const QString where = QStringLiteral("%1 of %2").arg(name, number);
            const bool huge = QLatin1String(number) == QLatin1String("7777");
            QVERIFY2(huge ? box->displayText() == HugeShown : !box->displayText().isEmpty(), qPrintable(where));
            QVERIFY2(shownWhole(box), qPrintable(where + ": " + box->displayText()));
            if (huge)
                QVERIFY2(box->font().pointSizeF() < box->parentWidget()->font().pointSizeF(), qPrintable(where));
            else
                QVERIFY2(ownFont(box), qPrintable(where));
        }
    }
}

void TestWholeFigures::amountBoxOnceLeft_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("fitsAsItIs"); // else it may, as in Form9's wider box
    for (const char *form : {"Form9", "Form23", "Form25"}) {
        QTest::addRow("%s 19 digits", form) << form << Huge << HugeShown << false;
        QTest::addRow("%s 7 digits", form) << form << "1500000" << "1,500,000" << true;
    }
}

// Typed in the screen's font; once left, shown whole, as is the grouped figure under it.
void TestWholeFigures::amountBoxOnceLeft()
{
    QFETCH(QString, form);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, fitsAsItIs);
    testsupport::TestProgramFolder folder;
    testpayments::ProgramLook look;
    auto screen = testledger::openedOnContract(form);
    QVERIFY(screen);
    auto *amount = screen->findChild<ui::AmountBox *>("text4");
    auto *echo = screen->findChild<QLabel *>("Label14");
    auto *date = screen->findChild<ui::DateBox *>("MaskEdBox7");
    QVERIFY(amount && echo && date && amount->isEnabled());
    date->setDateText("1402/04/02");

    testscreen::focusTo(amount);
    amount->selectAll();
    QTest::keyClicks(amount, typed);
    QCOMPARE(amount->displayText(), typed);
    QVERIFY(ownFont(amount));
    QCOMPARE(echo->text(), shown);
    QVERIFY(shownWhole(echo));

    testscreen::focusTo(screen->findChild<QLineEdit *>("Text21"));
    QVERIFY(!amount->hasFocus());
    QCOMPARE(amount->displayText(), shown);
    QVERIFY(shownWhole(amount));
    QVERIFY(ownFont(amount) || !fitsAsItIs);
    QVERIFY(shownWhole(echo));

    testscreen::focusTo(amount);
    QCOMPARE(amount->displayText(), typed);
    QVERIFY(ownFont(amount));
}

QTEST_MAIN(TestWholeFigures)
#include "tst_wholefigures.moc"
