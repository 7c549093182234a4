// The four report screens through their widgets: the menu items, the contract box, Enter,
// the runs (which report file, what t9 and t12 hold when it starts, the activity log), the
// period checks of the report by date, and failures that must stop a run.
#include "common/ContractNumberBox.h"
#include "common/Screens.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "platform/ProgramFolder.h"
#include "platform/report/Layout.h"
#include "platform/report/Painter.h"
#include "platform/report/Report.h"
#include "reports/Form17.h"
#include "reports/Form22.h"
#include "reports/Form26.h"
#include "reports/Form32.h"
#include "reports/Texts.h"
#include "reports/ReportRows.h"
#include "shell/Form13.h"
#include "support/ContractRows.h"
#include "support/ScreenTest.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace reports;
using reportrows::column;
using reportrows::ledger;
using testscreen::shownTexts;

namespace {

// The start of the message shown when the database cannot be reached; the failure tests check only
// this prefix.
const QString DbErrorText = QString::fromUtf8("خطا در دسترسي به بانك اطلاعات");

// The form column of t2 in the users database, in table order, with one entry for each run the
// screens logged.
QStringList logForms()
{
    db::Connection c(db::conn::users());
    QStringList out;
    for (const db::Row &r : c.rows("t2"))
        out << r.text("form");
    return out;
}

// Each run of the report engine: its file and the rows its work table held at that moment.
struct Runs {
    // Report files in the order they were run.
    QStringList files;
    // For each run, a snapshot read when the engine is called: t12's agrin column for r8.rpt, and
    // t9's statdis column for every other file.
    QList<QStringList> rows;
};

// One Runs shared by the hook and the tests. Being static, it lives across tests, and recordRuns
// empties it.
Runs &runs()
{
    static Runs r;
    return r;
}

// Installs a hook that records each report run, with its file and a snapshot of the work table
// taken at that moment.
void recordRuns()
{
    // Clears what a previous test recorded.
    runs() = {};
    report::setTestHook([](const QString &file) {
        runs().files << file;
        // r8.rpt is the contract list, whose rows are in t12; the other reports read t9.
        runs().rows << column(file == "r8.rpt" ? "t12" : "t9", file == "r8.rpt" ? "agrin" : "statdis");
    });
}

// A screen with a contract box, by name.
struct BoxScreen {
    // Owns the screen; the other members point into it.
    std::unique_ptr<ui::Screen> screen;
    ui::ContractNumberBox *Text1 = nullptr;
    QLabel *name = nullptr;
    QPushButton *Command1 = nullptr;
    // The button that opens this screen's contract picker.
    QPushButton *picker = nullptr;
};

// Builds Form26, Form17, or Form32 for any other name, and fills in the box, name label, run
// button and picker button. Form26 uses Label6 and Command5; the others use Label5 and Command3.
BoxScreen make(const QString &form)
{
    BoxScreen s;
    if (form == "Form26") {
        auto *f = new Form26;
        s = {std::unique_ptr<ui::Screen>(f), f->Text1, f->Label6, f->Command1, f->Command5};
    } else if (form == "Form17") {
        auto *f = new Form17;
        s = {std::unique_ptr<ui::Screen>(f), f->Text1, f->Label5, f->Command1, f->Command3};
    } else {
        auto *f = new Form32;
        s = {std::unique_ptr<ui::Screen>(f), f->Text1, f->Label5, f->Command1, f->Command3};
    }
    return s;
}

// l.mdb held by another program for as long as it lives.
class LockedUsers {
public:
    LockedUsers()
    {
        // The users database l.mdb in the program folder.
        const QByteArray path = platform::programFile("l.mdb").toUtf8();
        sqlite3_open(path.constData(), &m_handle);
        // An exclusive transaction keeps other connections from writing l.mdb until it ends, so
        // the screen's log write fails.
        sqlite3_exec(m_handle, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    ~LockedUsers()
    {
        // Ends the transaction without writing anything and frees the lock.
        sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_handle);
    }

private:
    sqlite3 *m_handle = nullptr;
};

} // namespace

class TestReportScreens : public QObject {
    Q_OBJECT
private slots:
    // Once for all tests: uses the built-in calendar and registers the report and contract
    // screens.
    void initTestCase();
    void init();
    void cleanup();

    void itemsOpenTheirScreens_data();
    void itemsOpenTheirScreens();
    void contractBox_data();
    void contractBox();
    void upOn1000ClearsTheContract();
    void enter_data();
    void enter();
    void escapeClosesAndReopensEmpty();
    void flowRun_data();
    void flowRun();
    void flowPrintsWholeFigures_data();
    void flowPrintsWholeFigures();
    void statementsRun();
    void periodRunLogsEveryClick();
    void periodRefusesAnInvalidDate_data();
    void periodRefusesAnInvalidDate();
    void periodLeaveChecks_data();
    void periodLeaveChecks();
    void periodQuickClickAfterAnInvalidDate_data();
    void periodQuickClickAfterAnInvalidDate();
    void periodDefaultsAndEnterChain();
    void periodBadLedgerDatesGiveOneMessage();
    void failuresKeepThePreviousReport_data();
    void failuresKeepThePreviousReport();
    void missingReportFileIsSaidAfterTheRowsAreKept();
    void twoScreensInARow();
    void contractListBoxes();
    void contractListPaste_data();
    void contractListPaste();
    void periodNumberBoxesReadLeftToRight();
    void contractListRun();
};

void TestReportScreens::initTestCase()
{
    testsupport::useBuiltCalendar();
    reports::registerScreens();
    contracts::registerScreens();
}

// Before each test: a fake contract picker, a fresh run record, and the session's user, date and
// company title; runs write the title as copn.
void TestReportScreens::init()
{
    testscreen::useFakePicker();
    recordRuns();
    session::values().user = "Admin";
    session::values().date = "1403/05/20";
    session::values().setTitle(QString::fromUtf8("شركت نمونه"));
}

// Removes the hook so that no test's recorder outlives the test.
void TestReportScreens::cleanup() { report::setTestHook({}); }

// item names a Form13 menu action; form and title are the object name and window title of the
// screen it opens.
void TestReportScreens::itemsOpenTheirScreens_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::newRow("financial flow") << "ee" << "Form17" << text::Form17Title;
    QTest::newRow("by date") << "eeeeee" << "Form26" << text::Form26Title;
    QTest::newRow("registered statements") << "eeeeeee" << "Form32" << text::Form32Title;
    QTest::newRow("registered contracts") << "eeee" << "Form22" << text::Form22Title;
}

void TestReportScreens::itemsOpenTheirScreens()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    QFETCH(QString, title);
    testsupport::TestProgramFolder folder;
    Form13 w;
    QAction *action = w.item(item);
    QVERIFY(action->isEnabled());
    QString opened, shownTitle;
    // Queued to run once the action's modal screen is showing; it records that screen and rejects
    // it so that trigger() returns.
    QTimer::singleShot(0, [&] {
        if (auto *screen = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            opened = screen->objectName();
            shownTitle = screen->windowTitle();
            screen->reject();
        }
    });
    action->trigger();
    // opened stays empty, and the check fails here, when no modal dialog was active.
    QCOMPARE(opened, form);
    QCOMPARE(shownTitle, title);
}

// name is the name label's text after typing; "" means no contract was loaded and the run button
// is disabled.
void TestReportScreens::contractBox_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name"); // "" while nothing is shown
    for (const char *form : {"Form17", "Form26", "Form32"}) {
        // Names each row in the form "Form17, three characters".
        const auto row = [&](const char *what) -> QTestData & { return QTest::addRow("%s, %s", form, what); };
        row("three characters") << QString(form) << QString("123") << QString();
        row("no such contract") << QString(form) << QString("1001") << QString();
        row("leading zero") << QString(form) << QString("01234") << QString();
        row("first of two, legal person's blank kept") << QString(form) << QString("1234") << QString(" First Co");
        row("inactive, natural person") << QString(form) << QString("2000") << QString("Sara Karimi");
    }
}

void TestReportScreens::contractBox()
{
    QFETCH(QString, form);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234", "First Co");
    testrows::addContract("1234", "Second Co");
    reportrows::addNaturalContract("2000");
    BoxScreen s = make(form);
    // A contract is loaded first, so each case shows that the new text replaces or clears it.
    s.Text1->setText("2000");
    s.Text1->setText(typed);
    QCOMPARE(s.name->text(), name);
    // The run button is enabled exactly when a contract is shown.
    QCOMPARE(s.Command1->isEnabled(), !name.isEmpty());
    // Neither a missing nor an unusable number raises a message.
    QVERIFY(msg::script::shown().isEmpty());
    if (form != "Form26") {
        // Form17 and Form32 also show the contract's end date and its amount grouped by thousands;
        // make() built one of these whenever form is not Form26.
        auto *f = static_cast<ContractReport *>(s.screen.get());
        QCOMPARE(f->MaskEdBox1->displayText(), name.isEmpty() ? ui::DateBox::Empty : QString("1403/02/01"));
        QCOMPARE(f->MaskEdBox2->text(), name.isEmpty() ? QString() : QString("250,000,000"));
    }
}

// Up on 1000 steps the number to 999, which no contract has, so the screen drops the loaded
// contract while the box keeps focus.
void TestReportScreens::upOn1000ClearsTheContract()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1000");
    Form17 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1000");
    QVERIFY(f.Command1->isEnabled());
    QTest::keyClick(f.Text1, Qt::Key_Up);
    QCOMPARE(f.Text1->text(), QString("999"));
    QVERIFY(!f.Command1->isEnabled());
    QCOMPARE(f.Label5->text(), QString());
    QCOMPARE(ui::backColour(f.Text1), ui::FocusColour);
}

// pickers lists the screens whose contract picker opened, reports lists the files run, and focus
// names the widget focused after Enter.
void TestReportScreens::enter_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("pickers");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QString>("focus"); // object name of the focused widget afterwards
    QTest::newRow("Form17, no contract") << "Form17" << false << QStringList{"Form17"} << QStringList{} << "Text1";
    QTest::newRow("Form17, a contract") << "Form17" << true << QStringList{} << QStringList{"r7.rpt"} << "Text1";
    QTest::newRow("Form32, no contract") << "Form32" << false << QStringList{"Form32"} << QStringList{} << "Text1";
    QTest::newRow("Form32, a contract") << "Form32" << true << QStringList{} << QStringList{"r10.rpt"} << "Text1";
    // On the report by date Enter never runs the report and ends in the start date box; without a
    // contract it opens the picker first.
    QTest::newRow("Form26, no contract") << "Form26" << false << QStringList{"Form26"} << QStringList{} << "Mask1";
    QTest::newRow("Form26, a contract") << "Form26" << true << QStringList{} << QStringList{} << "Mask1";
}

void TestReportScreens::enter()
{
    QFETCH(QString, form);
    QFETCH(bool, loaded);
    QFETCH(QStringList, pickers);
    QFETCH(QStringList, reports);
    QFETCH(QString, focus);
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    BoxScreen s = make(form);
    QVERIFY(testscreen::showActive(s.screen.get()));
    QCOMPARE(QApplication::focusWidget(), s.Text1);
    // No contract is numbered 1233, so Enter opens the picker.
    s.Text1->setText(loaded ? "1234" : "1233");
    QTest::keyClick(s.Text1, Qt::Key_Return);
    QCOMPARE(testscreen::pickerOpenings(), pickers);
    QCOMPARE(runs().files, reports);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // The picker button opens the picker in every case.
    s.picker->click();
    QCOMPARE(testscreen::pickerOpenings().last(), form);
}

// Escape hides each screen, and a new screen of the same form starts with an empty box and a
// disabled run button.
void TestReportScreens::escapeClosesAndReopensEmpty()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    for (const QString &form : {"Form17", "Form26", "Form32"}) {
        BoxScreen s = make(form);
        QVERIFY(testscreen::showActive(s.screen.get()));
        s.Text1->setText("1234");
        QTest::keyClick(s.Text1, Qt::Key_Escape);
        QVERIFY(!s.screen->isVisible());
        BoxScreen again = make(form);
        QCOMPARE(again.Text1->text(), QString());
        QVERIFY(!again.Command1->isEnabled());
    }
}

// statm is t9's statm column: the statement, then the payment's 0; in currency mode "12.50" reads
// back as "12.5".
void TestReportScreens::flowRun_data()
{
    QTest::addColumn<bool>("currency");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("statm");
    QTest::newRow("rial") << false << "r7.rpt" << QStringList{"300", "0"};
    QTest::newRow("currency") << true << "r11.rpt" << QStringList{"12.5", "0"};
}

void TestReportScreens::flowRun()
{
    QFETCH(bool, currency);
    QFETCH(QString, file);
    QFETCH(QStringList, statm);
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    ledger("1234", "1402/01/01", "statement", {{"statn", "1"}, {"statm", "300"}, {"statmcur", "12.50"}});
    ledger("1234", "1402/01/02", "payment", {{"ppay", "300"}});
    Form17 f;
    f.Text1->setText("1234");
    // Option2 picks the currency report.
    f.Option2->setChecked(currency);
    f.Command1->click();
    // A second click runs the report again and logs it again.
    f.Command1->click();
    QCOMPARE(runs().files, QStringList({file, file}));
    // The rows are committed before the report starts.
    QCOMPARE(runs().rows.front(), QStringList({"statement", "payment"}));
    QCOMPARE(column("t9", "statm"), statm);
    QCOMPARE(column("t9", "copn"), QStringList(2, QString::fromUtf8("شركت نمونه")));
    // datec is today's Shamsi date.
    QCOMPARE(column("t9", "datec"), QStringList(2, shamsi::today()));
    QCOMPARE(logForms(), QStringList({"Form17", "Form17"}));
    QVERIFY(msg::script::shown().isEmpty());
}

void TestReportScreens::flowPrintsWholeFigures_data()
{
    QTest::addColumn<bool>("currency");
    QTest::newRow("rial") << false;
    QTest::newRow("currency") << true;
}

// A 19-digit on-account payment, in its row and in the total, is printed on one line: laid out
// whole, and read back whole from the PDF.
void TestReportScreens::flowPrintsWholeFigures()
{
    QFETCH(bool, currency);
    // 5000000000000000000, grouped by thousands.
    const QString figure = "5,000,000,000,000,000,000";
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    ledger("1234", "1402/01/01", "statement", {{"statn", "1"}, {"statm", "300"}, {"statmcur", "12.50"}});
    ledger("1234", "1402/01/02", "on account", {{"apay", "5000000000000000000"}});
    // With the recording hook removed, the run goes to the presenter set below.
    report::setTestHook({});
    QStringList figures;
    const QString pdf = folder.path() + "/flow.pdf";
    bool written = false;
    // Collects every laid-out text that holds a long run of groups, then writes the document to a
    // PDF.
    report::setPresenter([&](QWidget *, const report::Document &doc) {
        for (const report::Page &page : doc.pages)
            for (const report::PlacedText &t : page.texts)
                if (t.text.contains("000,000,000,000"))
                    figures << t.text;
        written = report::writePdf(doc, pdf);
    });
    // Removes the presenter when the test ends, even after a failed check.
    const auto noPresenter = qScopeGuard([] { report::setPresenter({}); });
    Form17 f;
    f.Text1->setText("1234");
    f.Option2->setChecked(currency);
    f.Command1->click();
    QCOMPARE(figures, QStringList({figure, figure})); // the row and the total
    QVERIFY(written);
    QProcess text;
    // pdftotext in layout mode writes the PDF's text to standard output.
    text.start("pdftotext", {"-layout", pdf, "-"});
    // Waits up to 60 seconds; fails when the tool is missing or cannot read the file.
    QVERIFY2(text.waitForFinished(60000) && text.exitCode() == 0, "pdftotext (poppler-utils) did not read the PDF");
    // Drops the direction marks and embedding characters (U+200E, U+200F, U+202A to U+202E) that
    // the extracted right-to-left text may carry, so the figure compares as plain text.
    const QString printed = QString::fromUtf8(text.readAllStandardOutput())
                                .remove(QRegularExpression(QStringLiteral("[\u200e\u200f\u202a-\u202e]")));
    // The figure is read back whole, once in its row and once in the total.
    QCOMPARE(printed.count(figure), 2);
}

// The statements report runs r10.rpt over only the statements that have an amount, and writes no
// log entry.
void TestReportScreens::statementsRun()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    ledger("1234", "1402/01/01", "300", {{"statn", "1"}, {"statm", "300"}});
    ledger("1234", "1402/01/02", "payment", {{"ppay", "300"}});
    ledger("1234", "1402/01/03", "zero", {{"statn", "2"}});
    ledger("1234", "1402/01/04", "-100", {{"statn", "3"}, {"statm", "-100"}});
    Form32 f;
    f.Text1->setText("1234");
    f.Command1->click();
    QCOMPARE(runs().files, QStringList{"r10.rpt"});
    QCOMPARE(runs().rows.front(), QStringList({"300", "-100"}));
    // statt runs 300, then 300 - 100 = 200.
    QCOMPARE(column("t9", "statt"), QStringList({"300", "200"}));
    QVERIFY(logForms().isEmpty());
}

// The report by date runs r12.rpt in currency mode and r9.rpt in rial mode; each click logs
// "Form26 " with its trailing blank.
void TestReportScreens::periodRunLogsEveryClick()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    ledger("1234", "1402/01/01", "in", {{"statn", "5"}, {"statm", "1"}, {"statmcur", "2.5"}});
    ledger("1234", "1402/06/01", "out");
    Form26 f;
    f.Text1->setText("1234");
    f.Mask1->setDateText("1402/01/01");
    f.Mask2->setDateText("1402/03/31");
    f.Option2->setChecked(true);
    f.Command1->click();
    QCOMPARE(runs().files, QStringList{"r12.rpt"});
    // Only the row dated inside the period is taken.
    QCOMPARE(runs().rows.front(), QStringList{"in"});
    // In currency mode statm holds statmcur.
    QCOMPARE(column("t9", "statm"), QStringList{"2.5"});
    QCOMPARE(column("t9", "startr"), QStringList{"1402/01/01"});
    QCOMPARE(column("t9", "endr"), QStringList{"1402/03/31"});
    f.Option1->setChecked(true);
    // Statement numbers 6 to 9 exclude the only row in the period (numbered 5), so the rial report
    // runs over an empty table.
    f.Text2->setText("6");
    f.Text3->setText("9");
    f.Command1->click();
    QCOMPARE(runs().files, QStringList({"r12.rpt", "r9.rpt"}));
    QVERIFY(runs().rows.last().isEmpty());
    QCOMPARE(logForms(), QStringList({"Form26 ", "Form26 "}));
    QVERIFY(msg::script::shown().isEmpty());
}

// focus names the box that gets focus back: the one with the bad date, or the start box when both
// are bad.
void TestReportScreens::periodRefusesAnInvalidDate_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("focus");
    QTest::newRow("empty start") << ui::DateBox::Empty << "1402/03/31" << "Mask1";
    QTest::newRow("month 13 at the end") << "1402/01/01" << "1402/13/01" << "Mask2";
    QTest::newRow("both: the start first") << "1300/01/01" << "1402/00/01" << "Mask1";
}

void TestReportScreens::periodRefusesAnInvalidDate()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, focus);
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    ledger("1234", "1402/01/01", "in");
    // A previous report's row, which a refused run must keep.
    testrows::add("t9", {{"statdis", "previous report"}});
    Form26 f;
    QVERIFY(testscreen::showActive(&f));
    f.Text1->setText("1234");
    f.Mask1->setDateText(from);
    f.Mask2->setDateText(to);
    // Focus moves to the run button and events are processed first, so the click meets no pending
    // focus change.
    f.Command1->setFocus();
    QCoreApplication::processEvents();
    f.Command1->click();
    QCoreApplication::processEvents();
    // One message, with the DateInvalid text under the TitleMsg16 title.
    QCOMPARE(shownTexts(), QStringList{text::DateInvalid});
    QCOMPARE(msg::script::last().title, text::TitleMsg16);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(runs().files.isEmpty());
    QCOMPARE(column("t9", "statdis"), QStringList{"previous report"});
    // The click is logged even though the run is refused.
    QCOMPARE(logForms(), QStringList{"Form26 "});
}

// box is the date box that focus leaves for Text2; fromAfter and toAfter are either a text or the
// box's default when the screen is shown.
void TestReportScreens::periodLeaveChecks_data()
{
    QTest::addColumn<QString>("box");  // the box left
    QTest::addColumn<QString>("from"); // Mask1's text
    QTest::addColumn<QString>("to");   // Mask2's text
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("fromAfter"); // "year start", "today" or the text
    QTest::addColumn<QString>("toAfter");
    QTest::newRow("empty start") << "Mask1" << ui::DateBox::Empty << "1402/03/31" << QStringList{text::DateInvalid}
                                 << "Mask1" << "year start" << "1402/03/31";
    QTest::newRow("month 13 at the end") << "Mask2" << "1402/01/01" << "1402/13/01"
                                         << QStringList{text::DateInvalid} << "Mask2" << "1402/01/01" << "today";
    // Leaving the end box while the start is wrong raises no message but sends focus back to the
    // start box.
    QTest::newRow("end left while the start is wrong") << "Mask2" << "1402/13/01" << "1402/03/31" << QStringList{}
                                                       << "Mask1" << "1402/13/01" << "1402/03/31";
    // 1399/07/31 passes the end box's check and stays as typed.
    QTest::newRow("31st of month 7 passes") << "Mask2" << "1402/01/01" << "1399/07/31" << QStringList{} << "Text2"
                                            << "1402/01/01" << "1399/07/31";
}

void TestReportScreens::periodLeaveChecks()
{
    QFETCH(QString, box);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, messages);
    QFETCH(QString, focus);
    QFETCH(QString, fromAfter);
    QFETCH(QString, toAfter);
    testsupport::TestProgramFolder folder;
    Form26 f;
    QVERIFY(testscreen::showActive(&f));
    // The defaults the screen opens with, read before any text is set.
    const QString yearStart = f.Mask1->dateText();
    const QString today = f.Mask2->dateText();
    ui::DateBox *left = box == "Mask1" ? f.Mask1 : f.Mask2;
    // Focus goes into the box first, so moving to Text2 afterwards runs its leave check.
    testscreen::focusTo(left);
    f.Mask1->setDateText(from);
    f.Mask2->setDateText(to);
    testscreen::focusTo(f.Text2, Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(shownTexts(), messages);
    if (!messages.isEmpty())
        QCOMPARE(msg::script::last().title, text::TitleMsg16);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QCOMPARE(f.Mask1->dateText(), fromAfter == "year start" ? yearStart : fromAfter);
    QCOMPARE(f.Mask2->dateText(), toAfter == "today" ? today : toAfter);
    // The left box keeps the focus colour unless focus got away to Text2.
    QCOMPARE(ui::backColour(left), focus == "Text2" ? ui::PlainColour : ui::FocusColour);
}

// Typed into a date box and the run button tapped at once: the box's check comes before the
// click, which is dropped, and the box gets its fresh value instead of the bad text.
void TestReportScreens::periodQuickClickAfterAnInvalidDate_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after"); // "year start", "today"
    QTest::newRow("start, month 13") << "Mask1" << "1402/13/01" << "year start";
    QTest::newRow("start, half typed") << "Mask1" << "1402/0" << "year start";
    QTest::newRow("end, day 40") << "Mask2" << "1402/01/40" << "today";
}

void TestReportScreens::periodQuickClickAfterAnInvalidDate()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    ledger("1234", "1402/01/01", "in");
    Form26 f;
    QVERIFY(testscreen::showActive(&f));
    const QString yearStart = f.Mask1->dateText();
    const QString today = f.Mask2->dateText();
    f.Text1->setText("1234");
    ui::DateBox *date = box == "Mask1" ? f.Mask1 : f.Mask2;
    testscreen::focusTo(date);
    // The box is emptied, then its digits are typed without slashes.
    date->clear();
    date->setCursorPosition(0);
    QTest::keyClicks(date, QString(typed).remove(u'/'));
    // The click moves focus off the box; the box's check runs first and drops the click.
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(shownTexts(), QStringList{text::DateInvalid});
    QCOMPARE(QApplication::focusWidget(), date);
    QCOMPARE(date->dateText(), after == "year start" ? yearStart : today);
    QVERIFY(runs().files.isEmpty());
    // Unlike a refused click, the dropped click writes no log entry.
    QCOMPARE(logForms(), QStringList{});
}

void TestReportScreens::periodDefaultsAndEnterChain()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    Form26 f;
    QVERIFY(testscreen::showActive(&f));
    const QString today = shamsi::today();
    // The start defaults to the first day of this year and the end to today, with empty number
    // boxes and the rial option on.
    QCOMPARE(f.Mask1->dateText(), today.left(4) + "/01/01");
    QCOMPARE(f.Mask2->dateText(), today);
    QVERIFY(f.Text2->text().isEmpty() && f.Text3->text().isEmpty());
    QVERIFY(f.Option1->isChecked());
    QCOMPARE(ui::backColour(f.Text1), ui::FocusColour);
    // Without a contract the chain stops in Text3.
    testscreen::focusTo(f.Text2);
    QTest::keyClick(f.Text2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.Text3);
    // Without a contract, Enter in Text3 keeps focus there.
    QTest::keyClick(f.Text3, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.Text3);
    f.Text1->setText("1234");
    testscreen::focusTo(f.Mask1);
    // Focusing a date box selects all its text.
    QCOMPARE(f.Mask1->selectedText(), f.Mask1->text());
    // With a contract, Enter walks from Mask1 to Mask2, Text2, Text3 and then the run button.
    for (QWidget *next : {static_cast<QWidget *>(f.Mask2), static_cast<QWidget *>(f.Text2),
                          static_cast<QWidget *>(f.Text3), static_cast<QWidget *>(f.Command1)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Enter on the run button runs the rial report by date, r9.rpt.
    QTest::keyClick(f.Command1, Qt::Key_Return);
    QCOMPARE(runs().files, QStringList{"r9.rpt"});
}

// The month-13 date, 1399/99/99 and the empty date make three bad rows. One message counts them
// under TitleMsg rather than TitleMsg16, and the run still goes ahead with the good row alone.
void TestReportScreens::periodBadLedgerDatesGiveOneMessage()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    ledger("1234", "1402/01/01", "good");
    ledger("1234", "1402/13/01", "bad");
    ledger("1234", "1399/99/99", "bad");
    ledger("1234", "", "none");
    Form26 f;
    f.Text1->setText("1234");
    f.Mask1->setDateText("1402/01/01");
    f.Mask2->setDateText("1402/01/31");
    f.Command1->click();
    QCOMPARE(shownTexts(), QStringList{text::InvalidRows.arg(3)});
    QCOMPARE(msg::script::last().title, text::TitleMsg);
    QCOMPARE(runs().rows, QList<QStringList>{{"good"}});
}

void TestReportScreens::failuresKeepThePreviousReport_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("lockLog");
    QTest::addColumn<QStringList>("logged");
    // With lockLog, l.mdb stays locked during the click and the amount fits; logged is what the
    // log holds afterwards.
    QTest::newRow("Form17, l.mdb locked") << "Form17" << true << QStringList{};
    QTest::newRow("Form26, l.mdb locked") << "Form26" << true << QStringList{};
    // A 15-digit amount makes the fill fail, yet Form17 and Form26 have already logged the click;
    // Form32 logs nothing.
    QTest::newRow("Form17, 15-digit amount") << "Form17" << false << QStringList{"Form17"};
    QTest::newRow("Form26, 15-digit amount") << "Form26" << false << QStringList{"Form26 "};
    QTest::newRow("Form32, 15-digit amount") << "Form32" << false << QStringList{};
}

void TestReportScreens::failuresKeepThePreviousReport()
{
    QFETCH(QString, form);
    QFETCH(bool, lockLog);
    QFETCH(QStringList, logged);
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    ledger("1234", "1402/01/01", "huge", {{"statn", "1"}, {"statm", lockLog ? "10" : "999999999999999"}});
    testrows::add("t9", {{"statdis", "previous report"}});
    BoxScreen s = make(form);
    // Form26 needs a period that holds the ledger row's date.
    if (auto *f = qobject_cast<Form26 *>(s.screen.get())) {
        f->Mask1->setDateText("1402/01/01");
        f->Mask2->setDateText("1402/01/01");
    }
    s.Text1->setText("1234");
    {
        // The lock lasts only for the click.
        std::unique_ptr<LockedUsers> lock(lockLog ? new LockedUsers : nullptr);
        s.Command1->click();
    }
    const QStringList texts = shownTexts();
    QCOMPARE(texts.size(), 1);
    // Exactly one message is shown, and it is the database-error text.
    QVERIFY(texts.front().startsWith(DbErrorText));
    QVERIFY(runs().files.isEmpty());
    // t9 still holds the previous report's row.
    QCOMPARE(column("t9", "statdis"), QStringList{"previous report"});
    QCOMPARE(logForms(), logged);
}

void TestReportScreens::missingReportFileIsSaidAfterTheRowsAreKept()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    ledger("1234", "1402/01/01", "statement", {{"statn", "1"}, {"statm", "5"}});
    // With r11.rpt removed, the currency flow report's rows are still written to t9, the engine
    // shows its own message, and the hook records no run.
    QVERIFY(QFile::remove(folder.file("r11.rpt")));
    Form17 f;
    f.Text1->setText("1234");
    f.Option2->setChecked(true);
    f.Command1->click();
    QCOMPARE(shownTexts().size(), 1); // the engine's own message
    QVERIFY(runs().files.isEmpty());
    QCOMPARE(column("t9", "statdis"), QStringList{"statement"});
}

// Two screens in turn; each run replaces t9 with its own contract's rows.
void TestReportScreens::twoScreensInARow()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    testrows::addContract("5678");
    ledger("1234", "1402/01/01", "first contract", {{"statn", "1"}, {"statm", "5"}});
    ledger("5678", "1402/01/01", "second contract", {{"statn", "1"}, {"statm", "5"}});
    Form17 a;
    a.Text1->setText("1234");
    a.Command1->click();
    Form32 b;
    b.Text1->setText("5678");
    b.Command1->click();
    QCOMPARE(runs().rows, QList<QStringList>({{"first contract"}, {"second contract"}}));
    QCOMPARE(column("t9", "statdis"), QStringList{"second contract"});
}

// The contract list's lower box drops letters and blanks, turns Persian digits into Latin ones,
// holds at most six characters and is mirrored into the upper box, which is not mirrored back.
void TestReportScreens::contractListBoxes()
{
    testsupport::TestProgramFolder folder;
    Form22 f;
    QVERIFY(testscreen::showActive(&f));
    QCOMPARE(QApplication::focusWidget(), f.Text1);
    // "1a2 /" keeps "12/".
    QTest::keyClicks(f.Text1, "1a2 /");
    testscreen::typeText(f.Text1, QString::fromUtf8("۳"));
    QCOMPARE(f.Text1->text(), QString("12/3"));
    QCOMPARE(f.Text2->text(), QString("12/3"));
    QTest::keyClick(f.Text1, Qt::Key_Backspace);
    QTest::keyClick(f.Text1, Qt::Key_Backspace);
    // After "12", typing "34567" stops at six characters: "123456".
    QTest::keyClicks(f.Text1, "34567");
    QCOMPARE(f.Text1->text(), QString("123456"));
    QTest::keyClick(f.Text1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.Text2);
    // Enter moves to the upper box with its text selected.
    QCOMPARE(f.Text2->selectedText(), QString("123456"));
    QCOMPARE(ui::backColour(f.Text2), ui::FocusColour);
    QCOMPARE(ui::backColour(f.Text1), ui::PlainColour);
    // Typing replaces the selected upper text and leaves the lower box alone.
    QTest::keyClicks(f.Text2, "2");
    QCOMPARE(f.Text1->text(), QString("123456"));
    QCOMPARE(f.Text2->text(), QString("2"));
    QTest::keyClick(f.Text2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.Command1);
}

void TestReportScreens::contractListPaste_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("bound"); // "" when the paste is refused
    // Blanks around the text are trimmed, and Persian digits read as Latin ones.
    QTest::newRow("Persian digits and a slash, blanks around") << QString::fromUtf8(" ۱۴۰۳/9 ") << "1403/9";
    // Separators and letters inside the text refuse the paste.
    QTest::newRow("separators and letters") << QString::fromUtf8("1,4۰3 / x9") << "";
    // Seven digits exceed the six-character limit.
    QTest::newRow("one digit too many") << "1234567" << "";
}

// A pasted bound goes in whole, mirrored into the upper bound, or not at all: never cut or
// stripped into another bound.
void TestReportScreens::contractListPaste()
{
    QFETCH(QString, pasted);
    QFETCH(QString, bound);
    testsupport::TestProgramFolder folder;
    Form22 f;
    QVERIFY(testscreen::showActive(&f));
    QApplication::clipboard()->setText(pasted);
    QTest::keySequence(f.Text1, QKeySequence::Paste);
    QCOMPARE(f.Text1->text(), bound);
    QCOMPARE(f.Text2->text(), bound);
}

// In the right-to-left program the statement-number boxes are laid out left to right, as the
// amount and date boxes are, so "+1" reads as typed, the sign first on the left.
void TestReportScreens::periodNumberBoxesReadLeftToRight()
{
    // The application is right-to-left for this test; the guard restores left-to-right when the
    // test ends.
    qApp->setLayoutDirection(Qt::RightToLeft);
    const auto leftToRightAgain = qScopeGuard([] { qApp->setLayoutDirection(Qt::LeftToRight); });
    testsupport::TestProgramFolder folder;
    Form26 f;
    QVERIFY(testscreen::showActive(&f));
    for (QLineEdit *box : {f.Text2, f.Text3}) {
        QCOMPARE(box->layoutDirection(), Qt::LeftToRight);
        testscreen::focusTo(box);
        QTest::keyClicks(box, "+1");
        QList<int> x;
        // The cursor rectangles at positions 0, 1 and 2 of "+1" must move rightwards, so the sign
        // sits on the left.
        for (int position : {0, 1, 2}) {
            box->setCursorPosition(position);
            x << box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        }
        QVERIFY2(x[0] < x[1] && x[1] < x[2], qPrintable(box->objectName()));
    }
}

// The contract list runs r8.rpt over t12 filled from 1000 to 1999: 1999 and 1000 in table order,
// the stale row gone, and each row stamped with the session title.
void TestReportScreens::contractListRun()
{
    testsupport::TestProgramFolder folder;
    for (const char *n : {"1999", "120000", "19900", "10000", "1000", "2000"})
        testrows::addContract(QString::fromLatin1(n));
    testrows::add("t12", {{"agrin", "stale"}});
    Form22 f;
    QVERIFY(testscreen::showActive(&f));
    QTest::keyClicks(f.Text1, "1000");
    testscreen::focusTo(f.Text2);
    QTest::keyClicks(f.Text2, "1999");
    f.Command1->click();
    QCOMPARE(runs().files, QStringList{"r8.rpt"});
    QCOMPARE(runs().rows.front(), QStringList({"1999", "1000"}));
    QCOMPARE(column("t12", "copn"), QStringList(2, QString::fromUtf8("شركت نمونه")));
    QVERIFY(msg::script::shown().isEmpty());
}

QTEST_MAIN(TestReportScreens)
#include "tst_reportscreens.moc"
