// The main window: rights and menus, clock and date, notes list and pop-up, title, exit.
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"
#include "common/Screens.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/db/Database.h"
#include "shell/Calculator.h"
#include "shell/Form13.h"
#include "shell/Form37.h"
#include "shell/Login.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The exit question's text, compared character for character with what exitQuestion sees the
// message box show.
const QString ExitText = QStringLiteral("از برنامه خارج مي شويد ؟");
// The leading spaces belong to the expected title and must match exactly.
const QString ExitTitle = QStringLiteral("                   پيام");
// Each character is the object name of one top menu, in menu-bar order. rightsDisableWholeMenus
// walks it to build the string of enabled menus, and menusAndSeparators checks the menu at bar
// position i against character i.
const QString TopMenus = QStringLiteral("Abcdefg");

// "1", "0", "2": numbers; "null": no value; anything in quotes: text.
db::Value right(const QString &code)
{
    // "null" gives a default-constructed db::Value, so the right carries no value at all.
    if (code == QLatin1String("null"))
        return {};
    // Drops the first and last character, so "'yes'" becomes the text yes and "''" becomes empty
    // text; the code is assumed to end with a quote.
    if (code.startsWith(u'\''))
        return code.mid(1, code.size() - 2);
    // Any other code is read as a number, so "-1" gives -1; QString::toLongLong yields 0 for text
    // it cannot read.
    return code.toLongLong();
}

// Replaces the whole session login with this user and the four rights in the order info, pay,
// report, tools; the defaults grant every right with the number 1.
void loginAs(const QString &user, const db::Value &info = qint64(1), const db::Value &pay = qint64(1),
             const db::Value &report = qint64(1), const db::Value &tools = qint64(1))
{
    session::login() = {user, info, pay, report, tools};
}

void moveOver(QWidget *w, const QPoint &pos)
{
    // Builds a buttonless mouse move at pos in w's coordinates, with the global position from
    // mapToGlobal. sendEvent delivers it synchronously, so the window's reaction can be checked as
    // soon as this returns, without moving a real pointer.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void addNote(const QString &date, const QString &note)
{
    // Writes the note straight into table t15 through its own connection, so it is there before
    // the next Form13 is built or refreshed.
    db::Connection c(db::conn::dataSlash());
    c.add(QStringLiteral("t15"), {{QStringLiteral("date"), date}, {QStringLiteral("note"), note}});
}

// Item texts in display order, so a list can be compared with a QStringList in one QCOMPARE.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// A stand-in screen for the menus: records that it ran, and runs `during` while it is open.
std::function<void()> during;
// Counts probe screens that have run; init resets it to zero before each test.
int opened = 0;
// The work is queued on a zero timer parented to the dialog, so it runs from the event loop after
// the dialog has been handed back and opened. An opened count that has risen by the time a menu
// trigger returns therefore shows the screen was run and closed inside that call.
QDialog *probeScreen(QWidget *parent)
{
    auto *d = new QDialog(parent);
    QTimer::singleShot(0, d, [d] {
        ++opened;
        if (during)
            during();
        d->accept();
    });
    return d;
}
} // namespace

// init runs before each slot and cleanup after it, so every test starts with the system clock, an
// Admin login with all rights and a cleared probe.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rightsDisableWholeMenus_data();
    void rightsDisableWholeMenus();
    void menusAndSeparators();
    void screensOpenWhenProvided();
    void menuItems_data();
    void menuItems();
    void clockTicksUnderModalScreen();
    void dateFollowsMidnight();
    void dueNotes_data();
    void dueNotes();
    void notesListAndRefresh();
    void notePopup();
    void notesPanelAndDateBox();
    void titleFromCompany();
    void pictureWindow();
    void minimumSizeAndBackground();
    void calculatorChoice_data();
    void calculatorChoice();
    void exitQuestion();
};

// Runs once for the whole class, so every date conversion below uses the same built calendar.
void TestMainWindow::initTestCase() { testsupport::useBuiltCalendar(); }

// Clears during and opened so that a probe callback or count left by an earlier test cannot leak
// into the next one.
void TestMainWindow::init()
{
    platform::clock::useSystem();
    loginAs(QStringLiteral("Admin"));
    during = nullptr;
    opened = 0;
}

// Some tests fix the time with setNow or advance, so the system clock is restored after each test.
void TestMainWindow::cleanup() { platform::clock::useSystem(); }

// In the rows, info governs menu A, pay governs b, c and d, report governs e, and tools governs f;
// g stays open in every row. A right closes its menus when it is 0, has no value, or is text that
// does not read as a nonzero number: "'yes'", "''" and "'0'" close them, while "'1'", 2, -1 and 7
// keep them open.
void TestMainWindow::rightsDisableWholeMenus_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("pay");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("tools");
    QTest::addColumn<QString>("enabled"); // the top menus left enabled

    QTest::newRow("all rights") << "1" << "1" << "1" << "1" << "Abcdefg";
    QTest::newRow("no rights") << "0" << "0" << "0" << "0" << "g";
    QTest::newRow("info 0") << "0" << "1" << "1" << "1" << "bcdefg";
    QTest::newRow("pay 0 closes b c d") << "1" << "0" << "1" << "1" << "Aefg";
    QTest::newRow("report 0") << "1" << "1" << "0" << "1" << "Abcdfg";
    QTest::newRow("tools 0") << "1" << "1" << "1" << "0" << "Abcdeg";
    QTest::newRow("other numbers grant") << "2" << "-1" << "1" << "7" << "Abcdefg";
    // Mended: a right without a value used to leave its menus open.
    QTest::newRow("null info") << "null" << "1" << "1" << "1" << "bcdefg";
    QTest::newRow("null everything") << "null" << "null" << "null" << "null" << "g";
    QTest::newRow("text that is no number") << "1" << "'yes'" << "1" << "1" << "Aefg";
    QTest::newRow("empty text") << "1" << "1" << "''" << "1" << "Abcdfg";
    QTest::newRow("number text") << "'1'" << "1" << "1" << "'0'" << "Abcdeg";
}

// Each menu and its menu-bar action must agree on being enabled. The session's toolsMenuEnabled
// flag must mirror whether menu f ended up enabled.
void TestMainWindow::rightsDisableWholeMenus()
{
    QFETCH(QString, info);
    QFETCH(QString, pay);
    QFETCH(QString, report);
    QFETCH(QString, tools);
    QFETCH(QString, enabled);
    testsupport::TestProgramFolder folder;
    loginAs(QStringLiteral("u"), right(info), right(pay), right(report), right(tools));
    Form13 w;
    QString actual;
    // The order of TopMenus decides the order of actual, which is compared as a string with the
    // row's enabled column.
    for (const QChar m : TopMenus) {
        QMenu *menu = w.topMenu(QString(m));
        QVERIFY(menu);
        QCOMPARE(menu->isEnabled(), menu->menuAction()->isEnabled());
        if (menu->menuAction()->isEnabled())
            actual.append(m);
    }
    QCOMPARE(actual, enabled);
    QCOMPARE(session::values().toolsMenuEnabled, enabled.contains(u'f'));
}

// With items and separators alternating, n actions hold (n + 1) / 2 items; for example, 5 actions
// hold 3 items. The total of 30 matches the 30 rows of menuItems_data: A 9, b 3, c 2, d 4, e 4, f
// 6, g 2.
void TestMainWindow::menusAndSeparators()
{
    testsupport::TestProgramFolder folder;
    Form13 w;
    const QList<QAction *> bar = w.menuBar()->actions();
    QCOMPARE(bar.size(), 7);
    int itemCount = 0;
    for (int i = 0; i < bar.size(); ++i) {
        QMenu *menu = bar.at(i)->menu();
        QCOMPARE(menu->objectName(), QString(TopMenus.at(i)));
        const QList<QAction *> actions = menu->actions();
        // Items and separators alternate, starting and ending with an item.
        QVERIFY(actions.size() % 2 == 1);
        for (int k = 0; k < actions.size(); ++k)
            QCOMPARE(actions.at(k)->isSeparator(), k % 2 == 1);
        itemCount += (actions.size() + 1) / 2;
    }
    QCOMPARE(itemCount, 30);
    // The notes item starts ticked, matching the notes panel being shown when the window opens.
    QVERIFY(w.item(QStringLiteral("fff"))->isChecked());
    QCOMPARE(w.topMenu(QStringLiteral("A"))->title(), QStringLiteral("     اطلاعـات اولــيه    "));
}

// The first window is built before any screen is added; the second is built after Form27 and
// Form28 are added, which enables ma1 and Command2.
void TestMainWindow::screensOpenWhenProvided()
{
    testsupport::TestProgramFolder folder;
    {
        // No module provides these screens in this test: present, but not to be chosen.
        Form13 w;
        QVERIFY(!w.item(QStringLiteral("ma1"))->isEnabled());
        QCOMPARE(w.item(QStringLiteral("ma1"))->text(), QStringLiteral("تعريف مشخصات شركت"));
        QVERIFY(!w.item(QStringLiteral("gg"))->isEnabled());
        QVERIFY(!w.Command2->isEnabled());
        // ff and ggg have no form in menuItems_data; they are the main window's own actions and
        // stay enabled without any screen.
        QVERIFY(w.item(QStringLiteral("ff"))->isEnabled());
        QVERIFY(w.item(QStringLiteral("ggg"))->isEnabled());
    }
    screens::add(QStringLiteral("Form27"), probeScreen);
    screens::add(QStringLiteral("Form28"), probeScreen);
    Form13 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Command1 must hold the focus even on the window's first activation, before any screen has
    // been opened.
    QCOMPARE(w.focusWidget(), w.Command1); // on first activation too
    QVERIFY(w.item(QStringLiteral("ma1"))->isEnabled());
    // List1 takes the focus before each opening, so the later check shows the focus was moved back
    // to Command1 rather than merely left there.
    w.List1->setFocus();
    w.item(QStringLiteral("ma1"))->trigger();
    // trigger has returned, and the probe has already run and closed, so the screen was run to its
    // end within the call.
    QCOMPARE(opened, 1);
    QCOMPARE(w.focusWidget(), w.Command1); // no control keeps the focus after a screen

    QVERIFY(w.Command2->isEnabled());
    w.List1->setFocus();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(opened, 2);
    QCOMPARE(w.focusWidget(), w.Command1);
}

// One row per menu item: its top menu, its object name, its exact caption, and the screen name it
// opens.
void TestMainWindow::menuItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("form"); // "": an action of the main window's own

    // Names are plain ASCII and go through fromLatin1; captions are UTF-8 literals and go through
    // fromUtf8.
    const struct { const char *menu, *item; const char *caption; const char *form; } rows[] = {
        {"A", "ma1", "تعريف مشخصات شركت", "Form27"},
        {"A", "AA", "تعريف قرارداد", "Form1"},
        {"A", "AAA", "ويرايش قرارداد", "Form2"},
        {"A", "AAAA", "حذف قرارداد", "Form3"},
        {"A", "i1", "تغيير وضعيت", "Form33"},
        {"A", "AAAAA", "الحاقيه مبلغ", "Form5"},
        {"A", "AAAAAA", "الحاقيه تاريخ", "Form4"},
        {"A", "AAAAAAAAAA", "الحاق فايـل", "Form24"},
        {"A", "AAAAAAAA", "تعريف ضريب", "Form18"},
        {"b", "bb", "پيش پرداخت", "Form8"},
        {"b", "bbb", "علي الحساب", "Form9"},
        {"b", "bbbbb", "تعديل بدهکاران", "Form25"},
        {"c", "cc", "صورت وضعيت", "Form6"},
        {"c", "ccc", "ويرايش صورت وضعيت", "Form7"},
        {"d", "dd", "سپرده حسن انجام کار", "Form10"},
        {"d", "ddd", "سپرده بيمه", "Form12"},
        {"d", "dddd", "حسابهاي پرداختني", "Form11"},
        {"d", "dddddd", "انتقال سپرده ها", "Form23"},
        {"e", "ee", "گزارش کلي قرارداد", "Form17"},
        {"e", "eeeeee", "گزارش بر اساس تاريخ", "Form26"},
        {"e", "eeeeeee", "گزارش صورت وضعيت", "Form32"},
        {"e", "eeee", "قراردادهاي ثبت شده", "Form22"},
        {"f", "ff", "ماشين حساب", ""},
        {"f", "fff", "ياداشت روزانه", ""},
        {"f", "fffffff", "سيستم امنيتي", "Form20"},
        {"f", "ffff", "تهيه فايل پشتيبان", "Form15"},
        {"f", "fffff", "بازيابي اطلاعات", "Form14"},
        {"f", "lf2", "گزارش فصلي", "Form29"},
        {"g", "gg", "درباره ما", "Form16"},
        {"g", "ggg", "خروج", ""},
    };
    // Each row is named after its item's object name, which is unique across the table.
    for (const auto &r : rows)
        QTest::newRow(r.item) << QString::fromLatin1(r.menu) << QString::fromLatin1(r.item)
                              << QString::fromUtf8(r.caption) << QString::fromLatin1(r.form);
}

// The first block checks placement and caption only. It returns early for the main window's own
// actions and for screens already available, where the greyed-out rule does not apply.
void TestMainWindow::menuItems()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    {
        Form13 w;
        QAction *action = w.item(item);
        QVERIFY(action);
        QVERIFY(w.topMenu(menu)->actions().contains(action));
        QCOMPARE(action->text(), caption);
        if (form.isEmpty() || screens::available(form))
            return;
        // Until a module provides its screen the item stands in the menu, greyed out.
        QVERIFY(!action->isEnabled());
    }
    // Provided, it opens exactly its own screen.
    static QString lastOpened;
    lastOpened.clear();
    screens::add(form, [form](QWidget *parent) {
        lastOpened = form;
        return probeScreen(parent);
    });
    Form13 w;
    QVERIFY(w.item(item)->isEnabled());
    w.item(item)->trigger();
    QCOMPARE(lastOpened, form);
}

// The clock is fixed at 10:00:00, so the label and the session's clock both read that once the
// window is shown.
void TestMainWindow::clockTicksUnderModalScreen()
{
    testsupport::TestProgramFolder folder;
    screens::add(QStringLiteral("Form16"), probeScreen);
    platform::clock::setNow(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));
    Form13 w;
    w.show();
    QCOMPARE(w.Label3->text(), QStringLiteral("10:00:00"));
    QCOMPARE(session::values().clock, QStringLiteral("10:00:00"));

    QString seen, seenSession;
    // during runs while the probe screen is open, so the waits of over two seconds happen under
    // that screen and the values read show the main window's timer firing.
    during = [&] {
        platform::clock::setNow(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 7)));
        QTest::qWait(2100); // the main window's timer keeps running under the screen
        seen = w.Label3->text();
        seenSession = session::values().clock;
    };
    w.item(QStringLiteral("gg"))->trigger();
    QCOMPARE(opened, 1);
    QCOMPARE(seen, QStringLiteral("10:00:07"));
    QCOMPARE(seenSession, QStringLiteral("10:00:07"));
    // The date-and-clock box hidden: the clock still runs for the audit stamps.
    w.Command7->click();
    platform::clock::setNow(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 9)));
    QTest::qWait(2100);
    QCOMPARE(session::values().clock, QStringLiteral("10:00:09"));
}

// 2024-05-01 converts to 1403/02/12 under the built calendar, and the clock starts two seconds
// before midnight.
void TestMainWindow::dateFollowsMidnight()
{
    testsupport::TestProgramFolder folder;
    platform::clock::setNow(QDateTime(QDate(2024, 5, 1), QTime(23, 59, 58)));
    Form13 w;
    QCOMPARE(w.Label2->text(), QStringLiteral("1403/02/12"));
    QCOMPARE(w.Label1->text(), QStringLiteral("چهارشنبه"));
    QCOMPARE(session::values().date, QStringLiteral("1403/02/12"));

    // Before midnight the date as loaded stays; a stale text marks whether it is read again.
    const QString stale = QStringLiteral("1300/01/01");
    // The stale value goes into both the label and the session, so a re-read of the date shows in
    // either one.
    w.Label2->setText(stale);
    session::values().date = stale;
    // Timer1_Timer is called directly instead of waiting on the timer. After advance(1) the time
    // is 23:59:59 and the date must not be reloaded yet.
    platform::clock::advance(1);
    w.Timer1_Timer();
    QCOMPARE(w.Label3->text(), QStringLiteral("23:59:59"));
    QCOMPARE(w.Label2->text(), stale);

    // Mended: past midnight the date is read again, so stamps carry the new day.
    platform::clock::advance(1);
    w.Timer1_Timer();
    QCOMPARE(w.Label3->text(), QStringLiteral("00:00:00"));
    QCOMPARE(w.Label2->text(), QStringLiteral("1403/02/13"));
    QCOMPARE(w.Label1->text(), QStringLiteral("پنجشنبه"));
    QCOMPARE(session::values().date, QStringLiteral("1403/02/13"));
    QCOMPARE(session::auditStamp(QStringLiteral("x"))[2].second, db::Value(QStringLiteral("1403/02/13")));
    QCOMPARE(session::auditStamp(QStringLiteral("x"))[1].second, db::Value(QStringLiteral("00:00:00")));
}

// due lists the note texts whose date is on or before today, in row order. For example, 1403/05/11
// is tomorrow and is left out; 1402/12/29 and 1403/04/31 fall before today across year and month
// boundaries, and 1404/01/01 and 1403/06/01 fall after it. A row with no date is never due.
void TestMainWindow::dueNotes_data()
{
    QTest::addColumn<QStringList>("dates"); // "null": no date
    QTest::addColumn<QStringList>("due");
    // Today is 1403/05/10.
    QTest::newRow("today, overdue, tomorrow")
        << QStringList{"1403/05/11", "1403/05/10", "1403/05/09"} << QStringList{"n2", "n3"};
    QTest::newRow("year and month boundaries")
        << QStringList{"1402/12/29", "1404/01/01", "1403/04/31", "1403/06/01"} << QStringList{"n1", "n3"};
    QTest::newRow("table order kept") << QStringList{"1403/01/01", "1390/01/01"} << QStringList{"n1", "n2"};
    QTest::newRow("no date") << QStringList{"null", "1403/05/10"} << QStringList{"n2"};
    QTest::newRow("no rows") << QStringList{} << QStringList{};
}

// Builds rows with id i + 1 and note "n" plus i + 1, then calls shell::dueNotes directly, with no
// window or database involved.
void TestMainWindow::dueNotes()
{
    QFETCH(QStringList, dates);
    QFETCH(QStringList, due);
    std::vector<db::Row> rows;
    for (int i = 0; i < dates.size(); ++i) {
        const db::Value date = dates.at(i) == QLatin1String("null") ? db::Value() : db::Value(dates.at(i));
        rows.emplace_back(i + 1, std::vector<std::pair<QString, db::Value>>{
                                     {QStringLiteral("id"), qint64(i + 1)},
                                     {QStringLiteral("date"), date},
                                     {QStringLiteral("note"), QStringLiteral("n%1").arg(i + 1)}});
    }
    QCOMPARE(shell::dueNotes(rows, QStringLiteral("1403/05/10")), due);
}

// 1499/12/29 lies after today and is not listed. The listed notes keep the order in which they
// were added.
void TestMainWindow::notesListAndRefresh()
{
    testsupport::TestProgramFolder folder;
    const QString today = shamsi::today();
    QVERIFY(!today.isEmpty());
    addNote(QStringLiteral("1499/12/29"), QStringLiteral("later"));
    addNote(today, QStringLiteral("today"));
    addNote(QStringLiteral("1300/01/01"), QStringLiteral("overdue"));
    Form13 w;
    QCOMPARE(items(w.List1), (QStringList{"today", "overdue"}));

    // A note added meanwhile shows only after the refresh button.
    addNote(today, QStringLiteral("new"));
    QCOMPARE(items(w.List1), (QStringList{"today", "overdue"}));
    w.Command3->click();
    QCOMPARE(items(w.List1), (QStringList{"today", "overdue", "new"}));

    // The data file gone: the list keeps what it showed, and nothing is said.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("data.mdb"))));
    w.Command3->click();
    QCOMPARE(items(w.List1), (QStringList{"today", "overdue", "new"}));
    QVERIFY(msg::script::shown().isEmpty());
}

void TestMainWindow::notePopup()
{
    testsupport::TestProgramFolder folder;
    // The note is repeated seven times so that it runs far wider than a list row.
    const QString longNote = QString::fromUtf8("يادداشت بلند ").repeated(7);
    addNote(QStringLiteral("1300/01/01"), QStringLiteral("short"));
    addNote(QStringLiteral("1300/01/02"), longNote);
    Form13 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.Frame3->isHidden());

    // A click shows the clicked note in full.
    const QRect second = w.List1->visualItemRect(w.List1->item(1));
    QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, second.center());
    QVERIFY(w.Frame3->isVisible());
    QCOMPARE(w.Text1->toPlainText(), longNote);

    // It follows the pointer over the list: 450 and 2800 twips from the pointer.
    const QPoint at(20, 6);
    moveOver(w.List1->viewport(), at);
    // The pointer position is converted from viewport to List1 coordinates before the offset is
    // added.
    const QPoint inList = w.List1->viewport()->mapTo(w.List1, at);
    QCOMPARE(w.Frame3->pos(), inList + QPoint(30, 187));
    QVERIFY(w.Frame3->isVisible());

    // Over a control of the panel other than the list it stays; over the panel itself it goes.
    moveOver(w.Frame10, w.Label5->geometry().center());
    QVERIFY(w.Frame3->isVisible());
    moveOver(w.Frame10, QPoint(w.Frame10->width() - 3, w.Frame10->height() - 3));
    QVERIFY(w.Frame3->isHidden());

    const auto showAgain = [&] {
        QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, second.center());
        QVERIFY(w.Frame3->isVisible());
    };
    // The pop-up is reopened before each case, so every hide check starts visible: over Label4,
    // near Image1's right edge, at the central widget's corner, and after a click inside Text1
    // itself.
    showAgain();
    moveOver(w.Label4, QPoint(2, 2));
    QVERIFY(w.Frame3->isHidden());
    showAgain();
    moveOver(w.Image1, QPoint(w.Image1->width() - 5, w.Image1->height() / 2));
    QVERIFY(w.Frame3->isHidden());
    showAgain();
    moveOver(w.centralWidget(), QPoint(1, 1));
    QVERIFY(w.Frame3->isHidden());
    showAgain();
    QTest::mouseClick(w.Text1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(w.Frame3->isHidden());
}

// Command7 hides all five widgets of the date-and-clock box but leaves the notes panel Frame10 and
// Label5 shown.
void TestMainWindow::notesPanelAndDateBox()
{
    testsupport::TestProgramFolder folder;
    Form13 w;
    w.show();
    const QList<QWidget *> dateBox = {w.Label1, w.Label2, w.Label3, w.Command7, w.Shape1};
    QTest::mouseClick(w.Command7, Qt::LeftButton);
    for (QWidget *c : dateBox)
        QVERIFY(c->isHidden());
    QVERIFY(w.Frame10->isVisible());
    QVERIFY(w.Label5->isVisible());

    QAction *fff = w.item(QStringLiteral("fff"));
    fff->trigger();
    QVERIFY(!fff->isChecked());
    QVERIFY(w.Frame10->isHidden());

    // Ticking it again brings the date-and-clock box back as well.
    fff->trigger();
    QVERIFY(fff->isChecked());
    QVERIFY(w.Frame10->isVisible());
    for (QWidget *c : dateBox)
        QVERIFY(c->isVisible());
}

// Each block uses its own fresh folder: the stored data as set up, t14 with every row removed, and
// the data file removed.
void TestMainWindow::titleFromCompany()
{
    {
        testsupport::TestProgramFolder folder;
        Form13 w;
        QCOMPARE(w.windowTitle(), QStringLiteral("شركت"));
        QCOMPARE(session::values().title(), QStringLiteral("شركت"));
        // The company screen's save retitles the window at once.
        session::values().setTitle(QStringLiteral("  Acme  "));
        QCOMPARE(w.windowTitle(), QStringLiteral("  Acme  "));
    }
    {
        testsupport::TestProgramFolder folder;
        db::Connection(db::conn::dataSlash()).removeAll(QStringLiteral("t14"));
        Form13 w;
        QCOMPARE(w.windowTitle(), QString());
        QCOMPARE(session::values().title(), QString());
    }
    {
        testsupport::TestProgramFolder folder;
        QVERIFY(QFile::remove(folder.file(QStringLiteral("data.mdb"))));
        Form13 w;
        QCOMPARE(w.windowTitle(), QString());
        // A missing data file leaves the title empty, and no message box is shown.
        QVERIFY(msg::script::shown().isEmpty());
    }
}

// The timer is queued before the click, so it fires only once an event loop runs. If Image2 opens
// Form37 modally, that happens inside Form37's own loop, where the timer finds it as the active
// modal widget and closes it.
void TestMainWindow::pictureWindow()
{
    testsupport::TestProgramFolder folder;
    Form13 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    bool wasModal = false;
    QTimer::singleShot(0, &w, [&] {
        auto *shown = qobject_cast<Form37 *>(QApplication::activeModalWidget());
        wasModal = shown != nullptr;
        if (shown)
            shown->close();
    });
    w.List1->setFocus();
    QTest::mouseClick(w.Image2, Qt::LeftButton);
    QVERIFY(wasModal);
    QCOMPARE(w.focusWidget(), w.Command1);
}

// At 15 twips per pixel, 12585 twips is 839 px and 5500 twips is about 366.7 px, rounded to 367.
void TestMainWindow::minimumSizeAndBackground()
{
    testsupport::TestProgramFolder folder;
    Form13 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // Smaller than 12585 by 5500 twips snaps back to that size.
    w.resize(300, 200);
    QCOMPARE(w.size(), QSize(839, 367));

    // The background keeps 100 twips from the left and top, 100 from the right, and
    // 450 less than the inner height, which reaches down over the status bar.
    w.resize(1000, 700);
    // Lets the resize and the background's repositioning run before the geometry is read.
    QCoreApplication::processEvents();
    const QWidget *surface = w.centralWidget();
    const int inner = surface->height() + w.statusBar()->height();
    // 100 twips is about 6.7 px, giving 7. Both 100-twip margins together make 200 twips, about
    // 13.3 px, giving 13. The 450 twips taken from the inner height give 30 px.
    QCOMPARE(w.Image1->geometry(), QRect(7, 7, surface->width() - 13, inner - 30));
    QCOMPARE(surface->width(), 1000);

    // Maximising is not hindered.
    w.showMaximized();
    // QTRY_VERIFY polls, because maximising completes asynchronously through the window system.
    QTRY_VERIFY(w.isMaximized());
}

// The rows fix parts of the preference order: gnome-calculator comes before mate-calc, kcalc comes
// before galculator and xcalc, and xcalc is chosen when it is the only one present.
void TestMainWindow::calculatorChoice_data()
{
    QTest::addColumn<QStringList>("installed"); // a trailing "-" : present but not executable
    QTest::addColumn<QString>("chosen");
    QTest::newRow("first of the list wins") << QStringList{"xcalc", "kcalc", "galculator"} << "kcalc";
    QTest::newRow("gnome before all") << QStringList{"mate-calc", "gnome-calculator"} << "gnome-calculator";
    QTest::newRow("last resort") << QStringList{"xcalc"} << "xcalc";
    QTest::newRow("not executable skipped") << QStringList{"gnome-calculator-", "galculator"} << "galculator";
    QTest::newRow("none") << QStringList{} << "";
}

// Each installed name becomes a tiny shell script in a temporary directory. A trailing "-" is
// chopped off and marks that script as readable but not executable.
void TestMainWindow::calculatorChoice()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, chosen);
    QTemporaryDir bin;
    for (QString name : installed) {
        const bool executable = !name.endsWith(u'-');
        if (!executable)
            name.chop(1);
        QFile f(bin.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        QVERIFY(f.setPermissions(executable ? QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ExeUser
                                            : QFileDevice::ReadOwner));
    }
    const QByteArray path = qgetenv("PATH");
    // PATH holds only the temporary directory during the call. It is restored before the QCOMPARE,
    // so a failing comparison cannot leave later tests with the wrong PATH.
    qputenv("PATH", bin.path().toLocal8Bit());
    const QString found = shell::calculatorProgram();
    qputenv("PATH", path);
    QCOMPARE(found, chosen.isEmpty() ? QString() : bin.filePath(chosen));
}

// Command7 hides the clock first, so Label3 still being hidden after Cancel shows the window state
// was left untouched.
void TestMainWindow::exitQuestion()
{
    testsupport::TestProgramFolder folder;
    Form13 w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.Command7->click();

    // The scripted answer decides the reply to the next message box; shown grows by one for each
    // box raised.
    msg::script::answer(msg::Answer::Cancel);
    w.item(QStringLiteral("ggg"))->trigger();
    QCOMPARE(msg::script::shown().size(), 1);
    const msg::Shown asked = msg::script::last();
    QCOMPARE(asked.text, ExitText);
    QCOMPARE(asked.title, ExitTitle);
    QCOMPARE(asked.icon, msg::Icon::Information);
    QCOMPARE(asked.buttons, msg::Buttons::OkCancel);
    // Cancel keeps the window as it was.
    QVERIFY(w.isVisible());
    QVERIFY(w.Label3->isHidden());
    // Label5 still shows Admin, the user logged in by init, and the timer keeps running.
    QCOMPARE(w.Label5->text(), QStringLiteral("Admin"));
    QVERIFY(w.Timer1->isActive());

    msg::script::answer(msg::Answer::Cancel);
    // With Cancel scripted, close returns false, so the close request is refused and the window
    // stays visible.
    QVERIFY(!w.close()); // the close box asks the same
    QCOMPARE(msg::script::shown().size(), 2);
    QVERIFY(w.isVisible());

    msg::script::answer(msg::Answer::Ok);
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
