// Contract deletion through its widgets: loading, refusal while the ledger has rows, the
// question, an unreadable ledger, and two rows with one number.
#include "common/ContractNumberBox.h"
#include "contracts/Form3.h"
#include "contracts/Texts.h"
#include "support/ContractRows.h"
#include "support/ScreenTest.h"
#include "support/TestProgramFolder.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace contracts;
using testscreen::shownTexts;

class TestForm3 : public QObject {
    Q_OBJECT
private slots:
    void init();

    void opensEmpty();
    void loads_data();
    void loads();
    void deletion_data();
    void deletion();
    void unreadableLedgerRefusesTheDeletion();
    void twoRowsWithOneNumber();
    void enterPressesDeleteOnlyWithAContract();
    void downSkipsToTheNextNumber();
};

// Each test records picker openings instead of showing the real picker.
void TestForm3::init() { testscreen::useFakePicker(); }

void TestForm3::opensEmpty()
{
    testsupport::TestProgramFolder folder;
    Form3 f;
    QVERIFY(testscreen::showActive(&f));
    QCOMPARE(f.windowTitle(), text::Form3Title);
    QVERIFY(!f.loaded());
    // Command1 is the default button, and the focus starts in Text2.
    QCOMPARE(f.defaultButton(), f.Command1);
    QCOMPARE(QApplication::focusWidget(), f.Text2);
    QCOMPARE(f.Label9->text(), text::LabelSubjectColon);
    f.Command3->click();
    QCOMPARE(testscreen::pickerOpenings(), QStringList{"Form3"});
}

void TestForm3::loads_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("holder"); // "" for nothing loaded
    // A legal holder is shown as the company name after a leading space; a natural person appears
    // as first name, space, surname.
    QTest::newRow("legal person keeps the leading blank") << "1000" << " Alpha Co";
    QTest::newRow("natural person") << "2000" << "Sara Karimi";
    QTest::newRow("three characters") << "100" << "";
    QTest::newRow("unknown") << "1001" << "";
    // "01000" loads nothing, so the lookup compares the typed text and does not drop leading
    // zeros.
    QTest::newRow("leading zero") << "01000" << "";
}

void TestForm3::loads()
{
    QFETCH(QString, typed);
    QFETCH(QString, holder);
    testsupport::TestProgramFolder folder;
    testrows::addContract("1000");
    // The natural person's row is built from contract() with its name column replaced.
    db::Fields natural = testrows::contract("2000", "Karimi", "Design");
    for (auto &[column, value] : natural)
        if (column == "name")
            value = QString("Sara");
    testrows::add("t1", natural);
    Form3 f;
    // Loading "2000" first shows that each typed value replaces or clears the loaded contract.
    f.Text2->setText("2000");
    f.Text2->setText(typed);
    QCOMPARE(f.Text3->text(), holder);
    QCOMPARE(f.loaded(), !holder.isEmpty());
    QCOMPARE(f.Text8->text().isEmpty(), holder.isEmpty());
    QVERIFY(msg::script::shown().isEmpty());
}

void TestForm3::deletion_data()
{
    QTest::addColumn<QString>("ledgerNumber"); // "" for none
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("no ledger row, OK") << "" << int(msg::Answer::Ok)
                                       << QStringList{text::DeleteQuestion, text::Deleted} << true;
    QTest::newRow("no ledger row, Cancel") << "" << int(msg::Answer::Cancel) << QStringList{text::DeleteQuestion}
                                           << false;
    // Any ledger row in t2 with the same number blocks the deletion, even one whose amounts are 0.
    // The refusal carries TitleMsg18.
    QTest::newRow("a ledger row of amounts 0") << "1000" << int(msg::Answer::Ok) << QStringList{text::NotDeletable}
                                               << false;
    // A ledger row for "10000" does not block "1000", so the whole number must match.
    QTest::newRow("ledger rows of another contract") << "10000" << int(msg::Answer::Ok)
                                                     << QStringList{text::DeleteQuestion, text::Deleted} << true;
}

void TestForm3::deletion()
{
    QFETCH(QString, ledgerNumber);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, deleted);
    testsupport::TestProgramFolder folder;
    testrows::addContract("1000");
    if (!ledgerNumber.isEmpty())
        testrows::add("t2", {{"agrin", ledgerNumber}});
    Form3 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text2->setText("1000");
    msg::script::answer(msg::Answer(answer));
    f.Command1->click();
    QCOMPARE(shownTexts(), messages);
    if (messages.contains(text::NotDeletable))
        QCOMPARE(msg::script::shown().front().title, text::TitleMsg18);
    if (messages.contains(text::DeleteQuestion))
        QCOMPARE(msg::script::shown().front().title, text::TitleMsg16);
    // After a deletion the row is gone, the screen is cleared and Text2 keeps the focus; otherwise
    // the contract stays loaded.
    QCOMPARE(testrows::contracts("1000").empty(), deleted);
    QCOMPARE(f.loaded(), !deleted);
    QCOMPARE(f.Text2->text(), deleted ? QString() : QString("1000"));
    QCOMPARE(f.Text3->text().isEmpty(), deleted);
    QVERIFY(f.Text2->hasFocus());
}

void TestForm3::unreadableLedgerRefusesTheDeletion()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1000");
    Form3 f;
    f.Text2->setText("1000");
    // The ledger becomes unreadable after the load, so only the deletion check fails. It shows one
    // error, titled TitleError, and the row stays.
    testrows::makeUnreadable("t2");
    f.Command1->click();
    const QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 1);
    QVERIFY(texts.front().startsWith(QString::fromUtf8("خطا در دسترسي به بانك اطلاعات")));
    QCOMPARE(msg::script::last().title, text::TitleError);
    QCOMPARE(testrows::contracts("1000").size(), size_t(1));
    QVERIFY(f.loaded());
}

void TestForm3::twoRowsWithOneNumber()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1000", "First Co");
    // Two rows share "1000". Deleting removes only the shown first row, and typing the number
    // again then loads the second.
    testrows::addContract("1000", "Second Co");
    Form3 f;
    f.Text2->setText("1000");
    QCOMPARE(f.Text3->text(), QString(" First Co"));
    f.Command1->click();
    QCOMPARE(f.Text2->text(), QString());
    f.Text2->setText("1000");
    QCOMPARE(f.Text3->text(), QString(" Second Co"));
    QCOMPARE(testrows::contracts("1000").size(), size_t(1));
}

void TestForm3::enterPressesDeleteOnlyWithAContract()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1000");
    Form3 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text2->setFocus();
    // Enter with an unknown number does nothing: no message and no picker.
    QTest::keyClicks(f.Text2, "1001");
    QTest::keyClick(f.Text2, Qt::Key_Return);
    QVERIFY(msg::script::shown().isEmpty());
    QVERIFY(testscreen::pickerOpenings().isEmpty()); // no picker from Enter on this screen
    f.Text2->setText("1000");
    msg::script::answer(msg::Answer::Cancel);
    // With a contract loaded, Enter presses Command1 and brings up the question; Cancel keeps the
    // contract.
    QTest::keyClick(f.Text2, Qt::Key_Return);
    QCOMPARE(shownTexts(), QStringList{text::DeleteQuestion});
    QVERIFY(f.loaded());
    QTest::keyClick(f.Text2, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
}

void TestForm3::downSkipsToTheNextNumber()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1235", "Next Co");
    testrows::addContract("1234");
    Form3 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text2->setFocus();
    // "01234" loads nothing. Down still reads it as 1234 and moves to the next stored number above
    // it, 1235, so "1234" itself is skipped.
    f.Text2->setText("01234");
    QVERIFY(!f.loaded());
    QTest::keyClick(f.Text2, Qt::Key_Down);
    QCOMPARE(f.Text2->text(), QString("1235"));
    QCOMPARE(f.Text3->text(), QString(" Next Co"));
}

QTEST_MAIN(TestForm3)
#include "tst_form3.moc"
