// The rates screen through its widgets: saving, refusing what the table cannot hold, the
// missing row, the insurance leave check, keys, and statement screens opened afterwards.
#include "statements/Form18.h"
#include "statements/Form6.h"
#include "statements/Texts.h"
#include "support/ContractRows.h"
#include "support/ScreenTest.h"
#include "support/TestProgramFolder.h"

#include <QPushButton>
#include <QtTest>

using namespace statements;
using testscreen::shownTexts;

namespace {
// Reads the first t10 row through the data connection and returns its four rates as text in screen
// order: vat, trust, insur, tax. With no row it returns an empty list, which is what missingRow
// expects after a save.
QStringList storedRates()
{
    db::Connection c(db::conn::dataSlash());
    const auto row = c.first("t10");
    if (!row)
        return {};
    return {row->text("vat"), row->text("trust"), row->text("insur"), row->text("tax")};
}
} // namespace

// Each slot builds its own TestProgramFolder, so every case starts from the rates a fresh folder
// holds, 9, 10, 5 and 3, unless it removes them.
class TestForm18 : public QObject {
    Q_OBJECT
private slots:
    void opens();
    void save_data();
    void save();
    void missingRow();
    void insuranceLeaveCheck_data();
    void insuranceLeaveCheck();
    void keys();
};

// The boxes map to the columns in the order storedRates uses: Text1 VAT, Text2 trust, Text3
// insurance, text4 tax.
void TestForm18::opens()
{
    testsupport::TestProgramFolder folder;
    Form18 f;
    QCOMPARE(f.windowTitle(), text::Form18Title);
    QCOMPARE((QStringList{f.Text1->text(), f.Text2->text(), f.Text3->text(), f.text4->text()}),
             (QStringList{"9", "10", "5", "3"}));
}

// Each row gives the four typed texts, the answer scripted for the confirmation, the messages
// expected in order, the rates then in t10, and the box expected to hold focus. A refused row
// leaves the delivered rates stored and keeps the screen open on the offending box.
void TestForm18::save_data()
{
    QTest::addColumn<QStringList>("typed"); // Text1, Text2, Text3, text4
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("focus"); // "" when the screen closed
    // What storedRates returns whenever the save wrote nothing.
    const QStringList delivered{"9", "10", "5", "3"};
    QTest::newRow("changed rates") << QStringList{"8", "7", "6", "4"} << int(msg::Answer::Ok)
                                   << QStringList{text::RatesQuestion, text::RatesSaved}
                                   << QStringList{"8", "7", "6", "4"} << "";
    QTest::newRow("an emptied box stores 0") << QStringList{"9", "", "5", "3"} << int(msg::Answer::Ok)
                                             << QStringList{text::RatesQuestion, text::RatesSaved}
                                             << QStringList{"9", "0", "5", "3"} << "";
    QTest::newRow("fractional insurance") << QStringList{"9", "10", "16.67", "3"} << int(msg::Answer::Ok)
                                          << QStringList{text::RatesQuestion, text::RatesSaved}
                                          << QStringList{"9", "10", "16.67", "3"} << "";
    // Cancel at the question writes nothing but still closes the screen, so focus is "" even
    // though the rates stay as delivered.
    QTest::newRow("Cancel closes, nothing stored") << QStringList{"1", "1", "1", "1"} << int(msg::Answer::Cancel)
                                                   << QStringList{text::RatesQuestion} << delivered << "";
    // A lone point and five decimals fail the number check before the question is asked, so
    // NumberInvalid is the only message and Text3 keeps focus.
    QTest::newRow("a lone point") << QStringList{"9", "10", ".", "3"} << int(msg::Answer::Ok)
                                  << QStringList{text::NumberInvalid} << delivered << "Text3";
    QTest::newRow("insurance with five decimals") << QStringList{"9", "10", "1.12345", "3"} << int(msg::Answer::Ok)
                                                  << QStringList{text::NumberInvalid} << delivered << "Text3";
    // The keys case shows Text1 takes only two typed digits, so 100 can only reach it in code; the
    // save refuses it all the same.
    QTest::newRow("VAT set in code beyond 99") << QStringList{"100", "10", "5", "3"} << int(msg::Answer::Ok)
                                               << QStringList{text::NumberInvalid} << delivered << "Text1";
}

void TestForm18::save()
{
    QFETCH(QStringList, typed);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, stored);
    QFETCH(QString, focus);
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    Form18 f;
    // The screen must be shown and active for the focus widget to be compared.
    QVERIFY(testscreen::showActive(&f));
    const QList<QLineEdit *> boxes{f.Text1, f.Text2, f.Text3, f.text4};
    for (int k = 0; k < 4; ++k) {
        // A length limit would cut what setText places, such as "100" or "1.12345". Lifting it
        // means the save's own checks are the ones exercised.
        boxes[k]->setMaxLength(32767);
        boxes[k]->setText(typed[k]);
    }
    // The scripted answer is taken by the RatesQuestion confirmation. Rows refused before the
    // question never consume it.
    msg::script::answer(msg::Answer(answer));
    f.Command1->click();
    QCOMPARE(shownTexts(), messages);
    if (messages.contains(text::RatesQuestion))
        QCOMPARE(msg::script::shown().front().title, text::TitleMsg16);
    QCOMPARE(storedRates(), stored);
    // A save or a Cancel closes the screen. A refusal keeps it visible with focus on the bad box.
    QCOMPARE(f.isVisible(), !focus.isEmpty());
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // An emptied box is rewritten as "0" on the screen as well as stored as 0.
    if (typed[1].isEmpty())
        QCOMPARE(f.Text2->text(), QString("0"));
    // A statement screen opened afterwards starts from what is stored.
    Form6 entry;
    // Form6 shows the insurance rate in both rates[2] and rates[6], the second set mirroring the
    // first, so both must follow what was saved.
    QCOMPARE(entry.rates[2]->text(), stored[2]);
    QCOMPARE(entry.rates[6]->text(), stored[2]);
}

void TestForm18::missingRow()
{
    testsupport::TestProgramFolder folder;
    // With t10 empty the boxes open blank and the save has no row to update.
    testrows::rawSql("DELETE FROM t10");
    Form18 f;
    QCOMPARE(f.Text1->text(), QString());
    // No answer is scripted, yet the question is followed by RatesNotFound under TitleError. No
    // row is inserted in place of the missing one.
    f.Command1->click();
    QCOMPARE(shownTexts(), (QStringList{text::RatesQuestion, text::RatesNotFound}));
    QCOMPARE(msg::script::last().title, text::TitleError);
    QVERIFY(storedRates().isEmpty());
}

// Only the insurance box refuses an empty value or a lone point when focus leaves it. An emptied
// VAT box passes the leave check; the save turns it to 0 instead.
void TestForm18::insuranceLeaveCheck_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("insurance emptied") << "Text3" << "" << true;
    QTest::newRow("insurance lone point") << "Text3" << "." << true;
    QTest::newRow("insurance 16.67") << "Text3" << "16.67" << false;
    QTest::newRow("VAT emptied") << "Text1" << "" << false;
}

void TestForm18::insuranceLeaveCheck()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    testsupport::TestProgramFolder folder;
    Form18 f;
    QVERIFY(testscreen::showActive(&f));
    auto *w = f.findChild<QLineEdit *>(box);
    testscreen::focusTo(w);
    w->setText(typed);
    // Moving focus to text4 makes the box under test run its leave check.
    testscreen::focusTo(f.text4);
    // Gives the event loop time to process whatever the focus change set off before the messages
    // are read.
    QTest::qWait(20);
    QCOMPARE(shownTexts(), refused ? QStringList{text::NumberInvalid} : QStringList{});
    QCOMPARE(w->hasFocus(), refused);
    // A refused value is replaced by "0" and focus is handed back to the box. An accepted one is
    // kept as typed.
    QCOMPARE(w->text(), refused ? QString("0") : typed);
    QCOMPARE(ui::backColour(w), ui::FocusColour); // stays pink once focused
}

// Text1 ignores letters and holds at most two digits. Text3 takes a single decimal point, so
// "1.2.5" becomes "1.25". Return walks Text1, Text2, Text3 and text4 to the save button.
void TestForm18::keys()
{
    testsupport::TestProgramFolder folder;
    Form18 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setFocus();
    QTest::keyClicks(f.Text1, "a");
    QCOMPARE(f.Text1->text(), QString("9"));
    f.Text1->clear();
    QTest::keyClicks(f.Text1, "123");
    QCOMPARE(f.Text1->text(), QString("12"));
    f.Text3->clear();
    QTest::keyClicks(f.Text3, "1.2.5");
    QCOMPARE(f.Text3->text(), QString("1.25"));
    QWidget *from = f.Text1;
    for (QWidget *to : QList<QWidget *>{f.Text2, f.Text3, f.text4, f.Command1}) {
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), to);
        from = to;
    }
}

QTEST_MAIN(TestForm18)
#include "tst_form18.moc"
