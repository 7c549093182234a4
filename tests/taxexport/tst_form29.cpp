// The seasonal report screen: defaults by today's date, the period rule, the date boxes'
// checks, the file choice, and the export run end to end against a tax file read back, with
// its failures, its question before a second export, its progress bar and its timer.
#include "TaxFixture.h"
#include "common/Shamsi.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "platform/registry/Registry.h"
#include "schema/Schema.h"
#include "support/FileBytes.h"
#include "support/ScreenTest.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"
#include "taxexport/Form29.h"
#include "taxexport/Period.h"
#include "taxexport/Texts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace text = taxexport::text;

namespace {

// Drives the seasonal report screen through scripted file dialogs and message boxes, a fixed clock
// and a built calendar, and checks its widgets, its messages and the rows it writes into a tax
// file. Each test makes a TestProgramFolder, fills the ledger through taxfixture where it needs
// data, opens a Screen and reads the outcome back through the message script, the widgets, and the
// bytes or rows of the tax file. The clock is set to Today 10:00 before the run and again after
// every test, because opensOnCurrentSeason moves it. Hooks given to msg::script::onShow capture
// nothing, so they reach the form and report their results through file-scope or static variables.
// ModesBind lets the permission cases mean something when the tests run as root.
const QDate Today(2020, 7, 1); // 1399/04/11
const QString TodayText = QStringLiteral("1399/04/11");

// Owns one shown form; tests reach its widgets directly through f and use the helpers for the
// common steps.
struct Screen {
    Form29 f;
    Screen() { testscreen::showActive(&f); }
    // Picks the year by its text and the season by index 0 to 3; a year missing from Combo1 gives
    // findText -1 and leaves the box with no current item.
    void choose(const QString &year, int season)
    {
        f.Combo1->setCurrentIndex(f.Combo1->findText(year));
        f.Combo2->setCurrentIndex(season);
    }
    // Chooses the file through the file dialog and starts the export.
    void exportTo(const QString &path)
    {
        // An empty path scripts a cancelled dialog, which clears the file label (see fileChoice),
        // so the run then hits the choose-a-file guard.
        platform::dialogs::script::nextFile(path);
        f.Command2->click();
        f.Command1->click();
    }
    // The state every run must return to, whatever its ending: all three buttons usable, the bar
    // at 0, the timer stopped and the form not running.
    bool idle() const
    {
        return f.Command1->isEnabled() && f.Command2->isEnabled() && f.Command3->isEnabled() && f.PB->value() == 0
            && !f.Timer1->isActive() && !f.running();
    }
};

// Titles of every message shown since the script was last cleared, in the order shown; tests
// compare the whole list, so an extra message fails them.
QStringList titles()
{
    QStringList out;
    for (const msg::Shown &s : msg::script::shown())
        out << s.title;
    return out;
}

// Three contracts with statements in spring 1399, one of them without economic number.
void springLedger()
{
    // 1001 and 1004 use the fixture's default owner; 1002 gets type 1 and a national code, and
    // 1003 type 0 with no national code, which makes 1003 the contract the unidentified warning
    // names in exportWritesRows.
    taxfixture::addContract("1001");
    taxfixture::addContract("1002", qint64(1), QStringLiteral("0012345678"));
    taxfixture::addContract("1003", qint64(0), QString());
    taxfixture::addContract("1004");
    taxfixture::addRow("1001", "1399/01/15", 1, 600, 300, 81, 27);
    taxfixture::addRow("1002", "1399/03/31", 1, 1000, 0, 100, 30);
    taxfixture::addRow("1003", "1398/12/30", 4, 50);
    // Outside spring, so a spring export writes three rows and the later summer export adds
    // exactly this one.
    taxfixture::addRow("1004", "1399/04/01", 1, 70); // summer
}

// A test program folder with that ledger and an empty tax file.
struct SpringFolder {
    testsupport::TestProgramFolder folder;
    const QString path = folder.file(QStringLiteral("ttms.mdb"));
    SpringFolder()
    {
        springLedger();
        schema::createTaxAuthority(path);
    }
};

// Lets the capture-free onShow hooks reach the form under test; each test sets it before the hook
// runs and clears it afterwards.
Form29 *openForm = nullptr;

// Makes file and folder modes bind this thread even under root: while it lives, the thread's
// power to write past them is dropped from its effective capabilities (kept in its permitted
// set, so the destructor takes it back).
class ModesBind {
public:
    // A process whose effective user is not root already has its modes enforced, so binding is
    // true at once and nothing is changed.
    ModesBind()
    {
        if (::geteuid() != 0) {
            m_binding = true;
            return;
        }
        // If the capabilities cannot be read, binding stays false and the tests that need it skip.
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        // Version 3 of the capability header uses two data words; both DAC bits lie below 32, so
        // only the first word's effective mask is changed, and the permitted set keeps them for
        // the restore.
        __user_cap_data_struct dropped[2] = {m_saved[0], m_saved[1]};
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &m_header, dropped) == 0;
        // Binding is reported only when the drop took effect.
        m_binding = m_dropped;
    }
    ~ModesBind()
    {
        // Restores exactly the saved sets, and only when the drop succeeded, so a failed capset
        // never writes back.
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    ModesBind(const ModesBind &) = delete;
    ModesBind &operator=(const ModesBind &) = delete;
    bool binding() const { return m_binding; }

private:
    // Pid 0 in the header names the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
    bool m_binding = false;
};

// Read for everyone and no write; used for the tax file itself.
const QFile::Permissions ReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
// Adds execute so a read-only folder can still be entered and its files opened.
const QFile::Permissions ReadOnlyFolder = ReadOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
// Owner write on top, used to undo both of the above.
const QFile::Permissions Writable = ReadOnlyFolder | QFile::WriteOwner;

// Global because the hook lambda captures nothing; it must be set before the hook can fire.
QString lockedFolder; // the folder the question's hook makes read-only

} // namespace

class TestForm29 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every test but withoutCalendar relies on this calendar to turn Today into 1399/04/11.
        testsupport::useBuiltCalendar();
        platform::clock::setNow(QDateTime(Today, QTime(10, 0)));
    }
    void init() { platform::dialogs::script::begin(); }
    void cleanup()
    {
        platform::dialogs::script::end();
        // Undoes the clock moves of opensOnCurrentSeason so the next test starts on Today again.
        platform::clock::setNow(QDateTime(Today, QTime(10, 0)));
    }

    void screenAsDesigned();
    void opensOnCurrentSeason_data();
    void opensOnCurrentSeason();
    void periodRule_data();
    void periodRule();
    void choiceOverwritesTypedDates();
    void dateBoxFocusAndEnter();
    void leavingDateBox_data();
    void leavingDateBox();
    void clickLeavingInvalidDateIsDropped();
    void fileChoice();
    void guardAsksForFile();
    void exportWritesRows();
    void invalidPeriodStopsRun_data();
    void invalidPeriodStopsRun();
    void badFileWritesNothing_data();
    void badFileWritesNothing();
    void unwritableFileRefusedFirst_data();
    void unwritableFileRefusedFirst();
    void withoutCalendar_data();
    void withoutCalendar();
    void unreadableLedger_data();
    void unreadableLedger();
    void nothingInPeriod();
    void secondExportAsksFirst_data();
    void secondExportAsksFirst();
    void noClosingDuringRun();
    void progressPerContract();
    void timerTicks_data();
    void timerTicks();
};

void TestForm29::screenAsDesigned()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    QCOMPARE(s.f.windowTitle(), text::Title);
    QCOMPARE(s.f.layoutDirection(), Qt::RightToLeft);
    QCOMPARE(s.f.palette().color(QPalette::Window), QColor(128, 128, 255));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(s.f.minimumSize(), s.f.maximumSize());
    QCOMPARE(s.f.Label7->text(), QStringLiteral("V   4.0.2.5"));
    QCOMPARE(s.f.Frame2->title(), text::PeriodFrame);
    QCOMPARE(s.f.Frame3->title(), text::FileFrame);
    QVERIFY(s.f.Label6->text().isEmpty());
    QCOMPARE(s.f.PB->minimum(), 0);
    QCOMPARE(s.f.PB->maximum(), 100);
    QCOMPARE(s.f.Timer1->interval(), 200);
    // A freshly opened screen is already idle, so tests can rely on idle() for their end state.
    QVERIFY(s.idle());
    QVERIFY(s.f.Combo1->hasFocus());
    QCOMPARE(s.f.Combo2->count(), 4);
    QCOMPARE(s.f.Combo2->itemText(3), text::Winter);
    // Esc closes.
    QTest::keyClick(&s.f, Qt::Key_Escape);
    // Escape hides the form rather than leaving it visible.
    QVERIFY(!s.f.isVisible());
}

void TestForm29::opensOnCurrentSeason_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("yearMonth"); // the calendar's year/month of that day
    QTest::addColumn<int>("season");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("lastYear"); // the year box's last entry

    // The season index is (month - 1) / 3: month 3 gives 0, months 4 and 6 give 1, 7 and 9 give 2,
    // 10 and 12 give 3.
    QTest::newRow("month 3") << QDate(2019, 6, 5) << "1398/03" << 0 << "1398/01/01" << "1398/03/31" << "1400";
    QTest::newRow("month 4") << QDate(2019, 7, 6) << "1398/04" << 1 << "1398/04/01" << "1398/06/31" << "1400";
    QTest::newRow("month 6") << QDate(2019, 9, 6) << "1398/06" << 1 << "1398/04/01" << "1398/06/31" << "1400";
    QTest::newRow("month 7") << QDate(2019, 10, 7) << "1398/07" << 2 << "1398/07/01" << "1398/09/30" << "1400";
    QTest::newRow("month 9") << QDate(2019, 12, 6) << "1398/09" << 2 << "1398/07/01" << "1398/09/30" << "1400";
    QTest::newRow("month 10") << QDate(2020, 1, 5) << "1398/10" << 3 << "1398/10/01" << "1398/12/29" << "1400";
    QTest::newRow("month 12, common year") << QDate(2020, 3, 5) << "1398/12" << 3 << "1398/10/01" << "1398/12/29" << "1400";
    // Winter ends on 12/30 in a leap year and 12/29 in a common one; the year list runs to 1400
    // until the current year passes it, then to the current year, as 1403 and 1405 show.
    QTest::newRow("month 12, leap year") << QDate(2025, 3, 5) << "1403/12" << 3 << "1403/10/01" << "1403/12/30" << "1403";
    QTest::newRow("a year after 1400") << QDate(2026, 8, 6) << "1405/05" << 1 << "1405/04/01" << "1405/06/31" << "1405";
}

void TestForm29::opensOnCurrentSeason()
{
    QFETCH(QDate, today);
    QFETCH(QString, yearMonth);
    QFETCH(int, season);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, lastYear);
    testsupport::TestProgramFolder folder;
    platform::clock::setNow(QDateTime(today, QTime(12, 0)));
    // Checks the calendar itself first, so a failure here points at the date conversion rather
    // than the form.
    QCOMPARE(shamsi::cshamsi().Shamsi().value_or(QString()).left(7), yearMonth);
    Screen s;
    // The year list always starts at 1390, whatever today is.
    QCOMPARE(s.f.Combo1->itemText(0), QStringLiteral("1390"));
    QCOMPARE(s.f.Combo1->itemText(s.f.Combo1->count() - 1), lastYear);
    QCOMPARE(s.f.Combo1->currentText(), yearMonth.left(4));
    QCOMPARE(s.f.Combo2->currentIndex(), season);
    QCOMPARE(s.f.Mask1->dateText(), from);
    QCOMPARE(s.f.Mask2->dateText(), to);
}

void TestForm29::periodRule_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("season");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // Spring and summer months have 31 days, autumn months 30, and the last winter day depends on
    // the leap year: 1395 and 1399 end on 12/30, 1398 on 12/29.
    QTest::newRow("spring 1393") << "1393" << 0 << "1393/01/01" << "1393/03/31";
    QTest::newRow("summer ends on 06/31") << "1399" << 1 << "1399/04/01" << "1399/06/31";
    QTest::newRow("autumn") << "1390" << 2 << "1390/07/01" << "1390/09/30";
    QTest::newRow("winter of a common year") << "1398" << 3 << "1398/10/01" << "1398/12/29";
    QTest::newRow("winter of a leap year") << "1399" << 3 << "1399/10/01" << "1399/12/30";
    QTest::newRow("winter of 1395") << "1395" << 3 << "1395/10/01" << "1395/12/30";
}

void TestForm29::periodRule()
{
    QFETCH(QString, year);
    QFETCH(int, season);
    QFETCH(QString, from);
    QFETCH(QString, to);
    testsupport::TestProgramFolder folder;
    Screen s;
    s.choose(year, season);
    QCOMPARE(s.f.Mask1->dateText(), from);
    QCOMPARE(s.f.Mask2->dateText(), to);
    // The other order of choosing gives the same period.
    s.choose(QStringLiteral("1400"), (season + 1) % 4);
    s.f.Combo2->setCurrentIndex(season);
    s.f.Combo1->setCurrentIndex(s.f.Combo1->findText(year));
    QCOMPARE(s.f.Mask1->dateText(), from);
    QCOMPARE(s.f.Mask2->dateText(), to);
}

// Another year keeps the season, another season keeps the year; both overwrite typed dates.
void TestForm29::choiceOverwritesTypedDates()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    s.f.Mask1->setDateText(QStringLiteral("1391/05/05"));
    s.f.Mask2->setDateText(QStringLiteral("1391/06/06"));
    // With Today in summer the season box holds 1, so choosing 1396 alone gives 1396/04/01 to
    // 1396/06/31.
    s.f.Combo1->setCurrentIndex(s.f.Combo1->findText(QStringLiteral("1396")));
    QCOMPARE(s.f.Mask1->dateText(), QStringLiteral("1396/04/01"));
    QCOMPARE(s.f.Mask2->dateText(), QStringLiteral("1396/06/31"));
    s.f.Mask1->setDateText(QStringLiteral("1391/05/05"));
    // Only the from-date was retyped, yet both dates are rewritten from the chosen year and
    // season.
    s.f.Combo2->setCurrentIndex(0);
    QCOMPARE(s.f.Mask1->dateText(), QStringLiteral("1396/01/01"));
    QCOMPARE(s.f.Mask2->dateText(), QStringLiteral("1396/03/31"));
}

void TestForm29::dateBoxFocusAndEnter()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    testscreen::focusTo(s.f.Mask1, Qt::TabFocusReason);
    // Tab focus selects the whole text, so typing replaces the date.
    QCOMPARE(s.f.Mask1->selectedText(), s.f.Mask1->text());
    QCOMPARE(ui::backColour(s.f.Mask1), ui::FocusColour);
    // Enter moves focus on instead of starting the export: Mask1 goes to Mask2 and Mask2 to
    // Command1.
    QTest::keyClick(s.f.Mask1, Qt::Key_Return);
    // The focus change and colour swap arrive through the event loop, so it is run before
    // checking.
    QCoreApplication::processEvents();
    QVERIFY(s.f.Mask2->hasFocus());
    QCOMPARE(ui::backColour(s.f.Mask1), ui::PlainColour);
    QCOMPARE(ui::backColour(s.f.Mask2), ui::FocusColour);
    QTest::keyClick(s.f.Mask2, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(s.f.Command1->hasFocus());
    QCOMPARE(ui::backColour(s.f.Mask2), ui::PlainColour);
    QVERIFY(msg::script::shown().isEmpty()); // focused, not pressed
}

void TestForm29::leavingDateBox_data()
{
    QTest::addColumn<bool>("toBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // "" when accepted
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("after");
    // An invalid from-date is reset to the first day of Today's year, 1399/01/01; an invalid
    // to-date is reset to Today's own text. The two use different titles.
    QTest::newRow("from empty") << false << "____/__/__" << text::FromInvalid << text::TitleMsg << "1399/01/01";
    QTest::newRow("from month 13") << false << "1398/13/01" << text::FromInvalid << text::TitleMsg << "1399/01/01";
    // 1398/12/30 is accepted on leaving even though 1398 is a common year whose winter ends on
    // 12/29.
    QTest::newRow("from 12/30") << false << "1398/12/30" << QString() << QString() << "1398/12/30";
    QTest::newRow("to day 32") << true << "1398/06/32" << text::ToInvalid << text::TitleMsg16 << TodayText;
    QTest::newRow("to 07/31") << true << "1399/07/31" << QString() << QString() << "1399/07/31";
}

void TestForm29::leavingDateBox()
{
    QFETCH(bool, toBox);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, after);
    testsupport::TestProgramFolder folder;
    Screen s;
    // Chosen to show that the reset uses Today's year 1399, not the year box's 1395.
    s.choose(QStringLiteral("1395"), 2); // the from-date reset ignores the chosen year
    ui::DateBox *box = toBox ? s.f.Mask2 : s.f.Mask1;
    testscreen::focusTo(box, Qt::TabFocusReason);
    box->setDateText(typed);
    testscreen::focusTo(s.f.Combo2, Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (message.isEmpty()) {
        QVERIFY(msg::script::shown().isEmpty());
        QVERIFY(s.f.Combo2->hasFocus());
    } else {
        QCOMPARE(testscreen::shownTexts(), QStringList{message});
        QCOMPARE(titles(), QStringList{title});
        // A rejected date takes the focus back, so the user stays in the box.
        QVERIFY(box->hasFocus());
    }
    QCOMPARE(box->dateText(), after);
    // Leaving again with the reset date is quiet: no loop of messages.
    msg::script::clearShown();
    testscreen::focusTo(s.f.Combo2, Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(msg::script::shown().isEmpty());
}

// A click on the run button that takes the focus from an invalid date shows the date's
// message only: the run does not start.
void TestForm29::clickLeavingInvalidDateIsDropped()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    testscreen::focusTo(s.f.Mask1, Qt::TabFocusReason);
    s.f.Mask1->setDateText(QStringLiteral("1398/13/01"));
    // The mouse press moves focus away from Mask1 first; the date's message is the only thing
    // shown, and no export message follows.
    QTest::mouseClick(s.f.Command1, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(testscreen::shownTexts(), QStringList{text::FromInvalid});
    QVERIFY(s.f.Mask1->hasFocus());
    QCOMPARE(s.f.Mask1->dateText(), QStringLiteral("1399/01/01"));
}

// The file label shows the chosen path, Persian folder names included; Cancel clears it.
void TestForm29::fileChoice()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    // The folder name is not ASCII, to check that the label shows the path unchanged.
    const QString path = folder.file(QStringLiteral("گزارش ها/ttms.mdb"));
    platform::dialogs::script::nextFile(path);
    s.f.Command2->click();
    QCOMPARE(s.f.Label6->text(), path);
    // An empty scripted file stands for Cancel.
    platform::dialogs::script::nextFile(QString());
    s.f.Command2->click();
    QVERIFY(s.f.Label6->text().isEmpty());
}

void TestForm29::guardAsksForFile()
{
    testsupport::TestProgramFolder folder;
    springLedger();
    Screen s;
    s.exportTo(QString());
    // Exactly one message: the run stops at the guard before any database work.
    QCOMPARE(msg::script::shown().size(), 1);
    const msg::Shown shown = msg::script::last();
    QCOMPARE(shown.text, text::ChooseFile);
    QCOMPARE(shown.title, text::TitleMsg14);
    // This message is shown left to right, unlike the screen itself.
    QVERIFY(shown.leftToRight);
    QCOMPARE(shown.icon, msg::Icon::None);
    QCOMPARE(shown.buttons, msg::Buttons::Ok);
    QVERIFY(s.idle());
}

// Spring 1399 into a tax file made empty, in a Persian folder: one row per contract with
// statements in the period, as stored, and the warnings before the success.
void TestForm29::exportWritesRows()
{
    testsupport::TestProgramFolder folder;
    springLedger();
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("گزارش فصلي")));
    const QString path = folder.file(QStringLiteral("گزارش فصلي/ttms.mdb"));
    schema::createTaxAuthority(path);
    Screen s;
    s.choose(QStringLiteral("1399"), 0);
    s.exportTo(path);

    // One warning, then the success message; the warning comes first and names 1003, the contract
    // with no national code.
    QCOMPARE(titles(), (QStringList{text::TitleMsg, text::TitleMsg17}));
    QCOMPARE(msg::script::last().text, text::Done);
    const QString warning = msg::script::shown().at(0).text;
    QVERIFY(warning.startsWith(text::Unidentified));
    QVERIFY(warning.endsWith(QStringLiteral("1003")));
    QVERIFY(s.idle());
    QCOMPARE(s.f.Label6->text(), path);
    // The dates stay as chosen after the run.
    QCOMPARE(s.f.Mask1->dateText(), QStringLiteral("1399/01/01"));

    using taxfixture::integer;
    using taxfixture::real;
    const auto txt = [](const QString &v) { return taxfixture::textValue(v); };
    const auto rows = taxfixture::taxRows(path);
    // Rows come back in contract order: 1001, 1002, 1003; 1004 falls in summer and is not written.
    QCOMPARE(rows.size(), size_t(3));
    const auto &a = rows[0];
    QCOMPARE(a["GharardadNumber"], txt("1001"));
    QCOMPARE(a["P_LastNameSherkatName"], txt("Alpha Co"));
    QCOMPARE(a["P_EconomicNO"], txt("411122233444"));
    // A value the contract lacks is stored as null, while 1003's empty national code is stored as
    // an empty text.
    QCOMPARE(a["P_NationalCode"], QStringLiteral("null"));
    QCOMPARE(a["P_TypeCode"], integer(2));
    QCOMPARE(a["p_Tabeiat"], integer(1));
    // 900 is 600 + 300 from the fixture row; 54 and 27 split its 81 into six ninths and three
    // ninths, the same split that gives 1002's 100.0 / 9 * 6 and 100.0 / 9 * 3.
    QCOMPARE(a["Nakhales"], real(900));
    QCOMPARE(a["KhalesPrice"], real(900));
    QCOMPARE(a["MaliatArzeshAfzoodeh"], real(54));
    QCOMPARE(a["AvarezArzeshAfzoodeh"], real(27));
    QCOMPARE(a["MaliatMaksooreh"], real(27));
    QCOMPARE(a["SuratVaziatDate"], txt("1399/01/15"));
    QCOMPARE(a["PardakhtDate"], txt("1399/01/15"));
    QCOMPARE(a["SuratVaziatNumber"], integer(1));
    QCOMPARE(a["TotalPrice"], integer(250000000));
    QCOMPARE(a["GharardadSubject"], txt("Road works"));
    QCOMPARE(a["StateCode"], integer(0));
    QCOMPARE(a["SayerAvarez"], integer(0));
    const auto &b = rows[1];
    QCOMPARE(b["GharardadNumber"], txt("1002"));
    QCOMPARE(b["P_LastNameSherkatName"], txt("Alpha Co")); // the surname, not the first name
    QCOMPARE(b["P_NationalCode"], txt("0012345678"));
    QCOMPARE(b["P_EconomicNO"], QStringLiteral("null"));
    QCOMPARE(b["P_TypeCode"], integer(1));
    QCOMPARE(b["MaliatArzeshAfzoodeh"], real(100.0 / 9 * 6));
    QCOMPARE(b["AvarezArzeshAfzoodeh"], real(100.0 / 9 * 3));
    const auto &c = rows[2];
    QCOMPARE(c["GharardadNumber"], txt("1003"));
    QCOMPARE(c["P_NationalCode"], txt(""));
    QCOMPARE(c["SuratVaziatDate"], txt("1398/12/30"));
}

void TestForm29::invalidPeriodStopsRun_data()
{
    QTest::addColumn<bool>("toBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("from empty") << false << "____/__/__" << text::FromInvalid;
    QTest::newRow("to month 13") << true << "1398/13/01" << text::ToInvalid;
}

// Dates set without leaving their box are checked when the run starts; nothing is written.
void TestForm29::invalidPeriodStopsRun()
{
    QFETCH(bool, toBox);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const SpringFolder folder;
    const QString &path = folder.path;
    // The raw bytes before and after prove that nothing was written, down to the file header.
    const QByteArray before = testsupport::readBytes(path);
    Screen s;
    (toBox ? s.f.Mask2 : s.f.Mask1)->setDateText(typed);
    s.exportTo(path);
    QCOMPARE(testscreen::shownTexts(), QStringList{message});
    QVERIFY(s.idle());
    QCOMPARE(testsupport::readBytes(path), before);
}

void TestForm29::badFileWritesNothing_data()
{
    QTest::addColumn<QString>("kind");
    // Each kind builds one way for the tax file to fail: absent, not a database, a program file
    // chosen as target, a missing table or column, held by another connection, or a read-only
    // file.
    for (const char *k : {"missing", "text file", "data.mdb", "l.mdb", "no table", "a column short", "locked", "read-only"})
        QTest::newRow(k) << QString::fromLatin1(k);
}

// A file that cannot take the rows ends in the database message naming it; nothing is
// written, no success is claimed and the screen is idle again.
void TestForm29::badFileWritesNothing()
{
    QFETCH(QString, kind);
    // Held for the whole test so the read-only case stays read-only even for root; the other kinds
    // do not need it.
    const ModesBind modes;
    if (kind == QStringLiteral("read-only") && !modes.binding())
        QSKIP("file modes do not bind this process");
    testsupport::TestProgramFolder folder;
    springLedger();
    QString path = folder.file("ttms.mdb");
    sqlite3 *holder = nullptr;
    if (kind == QStringLiteral("text file")) {
        testsupport::writeBytes(path, "Pardakht_Detail\n");
    } else if (kind == QStringLiteral("data.mdb") || kind == QStringLiteral("l.mdb")) {
        // Points the export at the program folder's own data.mdb or l.mdb instead of ttms.mdb.
        path = folder.file(kind);
    } else if (kind == QStringLiteral("no table") || kind == QStringLiteral("a column short")) {
        schema::createTaxAuthority(path);
        sqlite3 *h = nullptr;
        sqlite3_open(path.toUtf8().constData(), &h);
        // The schema is created whole and then damaged, so only the dropped table or column is
        // wrong.
        sqlite3_exec(h, kind == QStringLiteral("no table") ? "DROP TABLE Pardakht_Detail"
                                                           : "ALTER TABLE Pardakht_Detail DROP COLUMN CityCode",
                     nullptr, nullptr, nullptr);
        sqlite3_close(h);
    } else if (kind != QStringLiteral("missing")) {
        schema::createTaxAuthority(path);
        if (kind == QStringLiteral("read-only"))
            QFile::setPermissions(path, ReadOnly);
        if (kind == QStringLiteral("locked")) {
            sqlite3_open(path.toUtf8().constData(), &holder);
            // An exclusive transaction keeps the export from reading or writing the file until it
            // is rolled back below.
            sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        }
    }
    const QByteArray before = testsupport::readBytes(path);
    Screen s;
    s.exportTo(path);
    // The hold is released only after the run, so the export meets the lock throughout.
    if (holder) {
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    }
    // A single message with the database-error title: no warning or success comes before it.
    QCOMPARE(titles(), QStringList{QStringLiteral("پيام خطا")});
    const msg::Shown shown = msg::script::last();
    QVERIFY(shown.text.startsWith(QStringLiteral("خطا در دسترسي به بانك اطلاعات")));
    // The message names the file it failed on, which for data.mdb and l.mdb is that file, not
    // ttms.mdb.
    QVERIFY2(shown.text.contains(QFileInfo(path).fileName()), qPrintable(shown.text));
    QVERIFY(s.idle());
    QCOMPARE(testsupport::readBytes(path), before);
    // A missing file must still be missing, so the failed run did not create it.
    QCOMPARE(QFileInfo::exists(path), kind != QStringLiteral("missing"));
}

void TestForm29::unwritableFileRefusedFirst_data()
{
    QTest::addColumn<QString>("kind");
    // True means the file is still writable when the run starts and the hook makes the folder
    // read-only only once the already-exported question is shown.
    QTest::addColumn<bool>("asked"); // the file turns unwritable while the question is open
    QTest::addColumn<QString>("reason");
    const QString readOnly = QStringLiteral("فايل بانك اطلاعات فقط خواندني است");
    QTest::newRow("read-only file") << "file" << false << readOnly;
    QTest::newRow("read-only folder") << "folder" << false << readOnly;
    QTest::newRow("another program writing") << "writer" << false
                                             << QStringLiteral("فايل بانك اطلاعات در دست برنامه ديگري است (قفل است)");
    // The refusal then comes after the question was answered, so the question's title comes first
    // in the list.
    QTest::newRow("folder read-only once asked") << "folder" << true << readOnly;
}

// A second export of a season into a file that cannot be written: the database message says
// so about the file, before the question of rows already exported; nothing is written.
void TestForm29::unwritableFileRefusedFirst()
{
    QFETCH(QString, kind);
    QFETCH(bool, asked);
    QFETCH(QString, reason);
    const ModesBind modes;
    // The writer case uses a database lock, not file modes, so it runs even when modes do not
    // bind.
    if (kind != QStringLiteral("writer") && !modes.binding())
        QSKIP("file modes do not bind this process");
    testsupport::TestProgramFolder folder;
    springLedger();
    const QString dir = folder.file(QStringLiteral("TTMS"));
    QVERIFY(QDir().mkdir(dir));
    const QString path = dir + QStringLiteral("/ttms.mdb");
    schema::createTaxAuthority(path);
    Screen s;
    s.choose(QStringLiteral("1399"), 0);
    // The first export of spring succeeds, so the next click on the same season meets rows already
    // exported.
    s.exportTo(path);
    QCOMPARE(msg::script::last().text, text::Done);
    msg::script::clearShown();

    sqlite3 *writer = nullptr;
    // Declared after folder, so it runs first and gives back write permission before the test
    // folder is removed; the final sqlite3_close is a no-op when no writer was opened.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(path, Writable);
        QFile::setPermissions(dir, Writable);
        sqlite3_close(writer);
    });
    if (asked) {
        lockedFolder = dir;
        // Changes the folder only when the OK/Cancel question appears, so the file checks before
        // the question still pass.
        msg::script::onShow([](const msg::Shown &shown) {
            if (shown.buttons == msg::Buttons::OkCancel)
                QFile::setPermissions(lockedFolder, ReadOnlyFolder);
        });
    } else if (kind == QStringLiteral("file")) {
        QVERIFY(QFile::setPermissions(path, ReadOnly));
    } else if (kind == QStringLiteral("folder")) {
        QVERIFY(QFile::setPermissions(dir, ReadOnlyFolder));
    } else {
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &writer), SQLITE_OK);
        // An immediate transaction holds the write lock, so the export cannot begin writing.
        QCOMPARE(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const QByteArray before = testsupport::readBytes(path);
    s.f.Command1->click();
    // Removes the hook so later tests are not affected.
    msg::script::onShow(nullptr);

    QStringList expected{QStringLiteral("پيام خطا")};
    if (asked)
        expected.prepend(text::TitleMsg);
    QCOMPARE(titles(), expected);
    const QString shown = msg::script::last().text;
    QVERIFY2(shown.startsWith(QStringLiteral("خطا در دسترسي به بانك اطلاعات\n")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("ttms.mdb")) && shown.endsWith(reason), qPrintable(shown));
    // The message is only about the file; it must not carry text about a contract.
    QVERIFY2(!shown.contains(QStringLiteral("قرارداد")), qPrintable(shown));
    QVERIFY(s.idle());
    QCOMPARE(testsupport::readBytes(path), before);
    // A leftover journal would show that a write was begun.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
}

void TestForm29::withoutCalendar_data()
{
    QTest::addColumn<bool>("yearChosen");
    QTest::newRow("as opened") << false;
    QTest::newRow("a year and season chosen") << true;
}

// Without the calendar the screen opens with no year and no dates, and an export is refused
// with the from-date's message: the period cannot be told. Nothing is written.
void TestForm29::withoutCalendar()
{
    QFETCH(bool, yearChosen);
    const SpringFolder folder;
    QTemporaryDir empty;
    // Points the registry at a file that does not exist, so the calendar cannot be found.
    registry::setLocation(empty.filePath(QStringLiteral("classes.ini")));
    // Puts the built calendar back even if a check below fails and ends the test early.
    const auto calendarBack = qScopeGuard([] { testsupport::useBuiltCalendar(); });
    const QByteArray before = testsupport::readBytes(folder.path);
    Screen s;
    QCOMPARE(s.f.Combo1->currentIndex(), -1);
    // Without the calendar no year is chosen and the season box falls to winter.
    QCOMPARE(s.f.Combo2->currentIndex(), int(taxexport::Winter));
    QCOMPARE(s.f.Mask1->dateText(), ui::DateBox::Empty);
    QCOMPARE(s.f.Mask2->dateText(), ui::DateBox::Empty);
    if (yearChosen) {
        // Choosing fills the from-date, yet the run still refuses with the from-date message: the
        // check depends on the calendar as well.
        s.choose(QStringLiteral("1399"), 0);
        QCOMPARE(s.f.Mask1->dateText(), QStringLiteral("1399/01/01"));
    }
    s.exportTo(folder.path);
    QCOMPARE(testscreen::shownTexts(), QStringList{text::FromInvalid});
    QCOMPARE(titles(), QStringList{text::TitleMsg});
    QVERIFY(s.f.Mask1->hasFocus());
    QVERIFY(s.idle());
    QCOMPARE(testsupport::readBytes(folder.path), before);
}

void TestForm29::unreadableLedger_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("contracts") << "t1";
    QTest::newRow("ledger") << "t2";
}

// A data.mdb whose tables cannot be read ends the run with the database message, idle.
void TestForm29::unreadableLedger()
{
    QFETCH(QString, table);
    const SpringFolder folder;
    // Makes t1, the contracts, or t2, the ledger, unreadable; either one ends the run before the
    // tax file is touched.
    testrows::makeUnreadable(table);
    const QByteArray before = testsupport::readBytes(folder.path);
    Screen s;
    s.exportTo(folder.path);
    QCOMPARE(titles(), QStringList{QStringLiteral("پيام خطا")});
    // The message names data.mdb, the file that failed, not the tax file.
    QVERIFY(msg::script::last().text.contains(QStringLiteral("data.mdb")));
    QVERIFY(s.idle());
    QCOMPARE(testsupport::readBytes(folder.path), before);
}

void TestForm29::nothingInPeriod()
{
    const SpringFolder folder;
    const QString &path = folder.path;
    const QByteArray before = testsupport::readBytes(path);
    Screen s;
    // The fixture has no statement in 1397, so the run ends with the nothing-to-report message and
    // writes nothing.
    s.choose(QStringLiteral("1397"), 0);
    s.exportTo(path);
    QCOMPARE(testscreen::shownTexts(), QStringList{text::NothingToReport});
    QVERIFY(s.idle());
    QCOMPARE(testsupport::readBytes(path), before);
}

void TestForm29::secondExportAsksFirst_data()
{
    QTest::addColumn<bool>("again");
    QTest::newRow("OK adds the rows again") << true;
    QTest::newRow("Cancel writes nothing") << false;
}

void TestForm29::secondExportAsksFirst()
{
    QFETCH(bool, again);
    const SpringFolder folder;
    const QString &path = folder.path;
    Screen s;
    s.choose(QStringLiteral("1399"), 0);
    s.exportTo(path);
    QCOMPARE(msg::script::last().text, text::Done);
    // Three rows after spring, four after adding summer's 1004, and seven once spring is written
    // again with OK.
    QCOMPARE(taxfixture::taxRows(path).size(), size_t(3));

    // Another season's export does not ask.
    msg::script::clearShown();
    // A different season has no rows yet, so the run writes at once with no question.
    s.choose(QStringLiteral("1399"), 1);
    s.f.Command1->click();
    QCOMPARE(testscreen::shownTexts(), QStringList{text::Done});
    QCOMPARE(taxfixture::taxRows(path).size(), size_t(4));

    msg::script::clearShown();
    s.choose(QStringLiteral("1399"), 0);
    // Scripts the answer to the already-exported question that the next click raises.
    msg::script::answer(again ? msg::Answer::Ok : msg::Answer::Cancel);
    const QByteArray before = testsupport::readBytes(path);
    s.f.Command1->click();
    const msg::Shown question = msg::script::shown().at(0);
    QCOMPARE(question.text, text::AlreadyExported);
    QCOMPARE(question.title, text::TitleMsg);
    QCOMPARE(question.buttons, msg::Buttons::OkCancel);
    QCOMPARE(msg::script::last().text == text::Done, again);
    QCOMPARE(taxfixture::taxRows(path).size(), size_t(again ? 7 : 4));
    if (!again) {
        QCOMPARE(msg::script::shown().size(), 1);
        // With Cancel the question is the only message and the file is byte for byte as before.
        QCOMPARE(testsupport::readBytes(path), before);
    }
    QVERIFY(s.idle());
}

// While a question of the run is open, neither Esc nor the close box closes the screen.
void TestForm29::noClosingDuringRun()
{
    const SpringFolder folder;
    const QString &path = folder.path;
    Screen s;
    s.choose(QStringLiteral("1399"), 0);
    s.exportTo(path);
    openForm = &s.f;
    // Static so the capture-free hook can set it and the test can read it afterwards.
    static bool stayedOpen = false;
    msg::script::onShow([](const msg::Shown &shown) {
        if (shown.buttons != msg::Buttons::OkCancel)
            return;
        // Tries all three ways to close while the question is open; the form must stay visible and
        // running, with Command3 disabled and the timer active.
        QTest::keyClick(openForm, Qt::Key_Escape);
        openForm->close();
        openForm->reject();
        stayedOpen = openForm->isVisible() && openForm->running() && !openForm->Command3->isEnabled()
                     && openForm->Timer1->isActive();
    });
    s.f.Command1->click();
    QVERIFY(stayedOpen);
    QVERIFY(s.f.isVisible());
    // Once the question is answered the run finishes and the screen is idle again.
    QVERIFY(s.idle());
    openForm = nullptr;
}

// The bar climbs by 5 from 6 for each contract, falls back to 5 after 90, is full once the rows
// are written, and ends at 0.
void TestForm29::progressPerContract()
{
    testsupport::TestProgramFolder folder;
    // Twenty contracts but only 2019 has a statement in spring 1399.
    for (int i = 0; i < 20; ++i)
        taxfixture::addContract(QString::number(2000 + i));
    taxfixture::addRow("2019", "1399/02/01", 1, 10);
    const QString path = folder.file("ttms.mdb");
    schema::createTaxAuthority(path);
    Screen s;
    s.choose(QStringLiteral("1399"), 0);
    QList<int> values;
    connect(s.f.PB, &QProgressBar::valueChanged, this, [&](int v) { values << v; });
    openForm = &s.f;
    static int atSuccess = -1;
    // Reads the bar at the moment the success message is shown, before the bar is reset.
    msg::script::onShow([](const msg::Shown &shown) {
        if (shown.text == text::Done)
            atSuccess = openForm->PB->value();
    });
    s.exportTo(path);
    msg::script::onShow(nullptr);
    openForm = nullptr;
    // 6 when the run starts, then one step of 5 for each of the twenty contracts, whether or not
    // it has a statement: 11 to 91 is seventeen steps, and the next three wrap to 5, 10 and 15.
    // Then 100 when the rows are written and 0 at the end.
    QList<int> expected{6};
    for (int v = 11; v <= 91; v += 5)
        expected << v;
    expected << 5 << 10 << 15 << 100 << 0;
    QCOMPARE(values, expected);
    QCOMPARE(msg::script::last().text, text::Done);
    QCOMPARE(atSuccess, 100); // the rows are written: the bar stands full under the message
}

void TestForm29::timerTicks_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // A tick adds 5 while the value is below 95 (94 gives 99) and wraps to 15 from 95 up,
    // including 100; 0 gives 5.
    QTest::newRow("94") << 94 << 99;
    QTest::newRow("95") << 95 << 15;
    QTest::newRow("100") << 100 << 15;
    QTest::newRow("0") << 0 << 5;
}

void TestForm29::timerTicks()
{
    QFETCH(int, before);
    QFETCH(int, after);
    testsupport::TestProgramFolder folder;
    Screen s;
    s.f.PB->setValue(before);
    QSignalSpy ticked(s.f.Timer1, &QTimer::timeout);
    s.f.Timer1->start();
    // The timer fires every 200 ms, so one tick is expected well within a second; it is stopped at
    // once so the value is read after a single tick.
    QVERIFY(ticked.wait(1000));
    s.f.Timer1->stop();
    QCOMPARE(s.f.PB->value(), after);
}

QTEST_MAIN(TestForm29)
#include "tst_form29.moc"
