// The daily notes screen: the date box's focus rules, adding with its checks, choosing a note
// in the grid and deleting it, against t15 of a test program folder.
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "shell/Form28.h"
#include "shell/Notes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// The date the clock is set to in initTestCase, in the form the date box shows it. Tests expect it
// wherever the focus rule fills the date box.
const QString Today = QStringLiteral("1391/05/09"); // 30 July 2012
// Caption of Command1 while the screen is idle, when a click starts a new entry.
const QString New = QStringLiteral("جديد");
// Caption of Command1 during an entry, when a click saves it.
const QString Store = QStringLiteral("ذخيره");
// Shown when the focus leaves the date box with an invalid date. It differs from the message that
// a refused save shows.
const QString LeaveMessage = QStringLiteral("تاريخ را بصورت صحيح وارد کنيد");

// Opens its own connection on every call, so checks read the stored rows rather than the form's
// widgets.
std::vector<shell::notes::Note> notes()
{
    db::Connection c(db::conn::dataSlash());
    return shell::notes::all(c);
}

// Returns the id from notes::add as text, so it can be compared with what Text2 shows for a
// selected row.
QString addNote(const QString &date, const QString &text)
{
    db::Connection c(db::conn::dataSlash());
    return QString::number(shell::notes::add(c, date, text));
}

// Wraps one Form28 that is shown and activated before any test step runs.
struct Screen {
    Form28 f;
    Screen()
    {
        f.show();
        f.activateWindow();
        // Focus checks such as hasFocus only hold in the active window, so the constructor waits
        // for activation. A failure only warns, and the test's own checks then fail.
        if (!QTest::qWaitForWindowActive(&f))
            qWarning("notes screen not active");
    }
    void clickRow(int row)
    {
        // Column 1 is used because column 0 is hidden, and a hidden column's visual rectangle is
        // empty.
        const QRect rect = f.df->visualRect(f.df->model()->index(row, 1));
        // The click goes to the viewport, since that is where an item view receives mouse events.
        QTest::mouseClick(f.df->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Starts an entry with Command1, then fills both boxes without moving the focus. The focus
    // therefore stays in the date box, where New put it.
    void enter(const QString &date, const QString &text)
    {
        f.Command1->click(); // New
        f.ms->setDateText(date);
        f.Text1->setText(text);
    }
};

} // namespace

class TestNotes : public QObject {
    Q_OBJECT
private slots:
    // The built calendar and the fixed clock make "today" equal Today in every test.
    void initTestCase()
    {
        testsupport::useBuiltCalendar();
        platform::clock::setNow(QDateTime(QDate(2012, 7, 30), QTime(10, 0)));
    }
    void opensIdleWithEveryNote();
    void newStartsInEmptyDateBox();
    void saveAddsNoteAndReturnsToIdle();
    void incompleteEntry_data();
    void incompleteEntry();
    void invalidDateRefusedAtSave_data();
    void invalidDateRefusedAtSave();
    void leavingDateBoxWithInvalidDate();
    void windowSwitchDoesNotCheckDate();
    void noteBoxTakesAtMost99Characters();
    void selectShowsNoteFromTable();
    void clickDuringEntryEndsEntryWithoutSaving();
    void deleteWithConfirmation_data();
    void deleteWithConfirmation();
    void deleteDoesNothingWithoutSelectionOrDuringEntry();
    void deleteAfterSaveRemovesNoteChosenBefore();
    void failedWriteKeepsEntry();
};

// Notes are added before the Screen is built, so they are already stored when the form first fills
// its grid.
void TestNotes::opensIdleWithEveryNote()
{
    testsupport::TestProgramFolder folder;
    addNote(QStringLiteral("1391/05/10"), QStringLiteral("فردا"));
    addNote(QStringLiteral("1390/01/01"), QStringLiteral("قديمي"));
    Screen s;
    QCOMPARE(s.f.windowTitle(), QStringLiteral("ياداشت روزانه"));
    QCOMPARE(s.f.df->rowCount(), 2);
    QVERIFY(s.f.df->isColumnHidden(0));
    // The first note added, with the later date, is expected in row 0, and the older one in row 1.
    QCOMPARE(s.f.df->item(0, 1)->text(), QStringLiteral("1391/05/10"));
    QCOMPARE(s.f.df->item(1, 2)->text(), QStringLiteral("قديمي"));
    QCOMPARE(s.f.Command1->text(), New);
    // Command1 is the default button while idle, so Return starts a new entry.
    QCOMPARE(s.f.defaultButton(), s.f.Command1);
    QVERIFY(s.f.Text1->isReadOnly());
    // At opening the date box is enabled but empty. After a save it is disabled instead.
    QVERIFY(s.f.ms->isEnabled());
    QVERIFY(s.f.ms->isEmptyDate());
}

void TestNotes::newStartsInEmptyDateBox()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    s.f.Command1->click();
    QCOMPARE(s.f.Command1->text(), Store);
    // No button is the default during an entry, so Return in the boxes moves the focus instead of
    // saving.
    QCOMPARE(s.f.defaultButton(), nullptr);
    QVERIFY(s.f.ms->hasFocus());
    QVERIFY(s.f.ms->isEmptyDate());
    QVERIFY(!s.f.Text1->isReadOnly());

    // Enter moves from the date box to the note and on to Save; every focus of the date box
    // puts today's date in.
    s.f.ms->setDateText(QStringLiteral("1391/06/01"));
    // The date is valid, so Return leaves the date box without a message.
    QTest::keyClick(s.f.ms, Qt::Key_Return);
    QVERIFY(s.f.Text1->hasFocus());
    QTest::keyClick(s.f.Text1, Qt::Key_Return);
    QVERIFY(s.f.Command1->hasFocus());
    // Refocusing replaces the typed 1391/06/01 with Today.
    s.f.ms->setFocus();
    QCOMPARE(s.f.ms->dateText(), Today);
    // The selection is checked only after pending events run, so it may be applied by a queued
    // step.
    QCoreApplication::processEvents();
    QCOMPARE(s.f.ms->selectedText(), Today);
    // No message at all means that each date left the box quietly.
    QVERIFY(msg::script::shown().isEmpty());
}

void TestNotes::saveAddsNoteAndReturnsToIdle()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    s.enter(QStringLiteral("1391/06/01"), QStringLiteral("تمديد قرارداد"));
    s.f.Command1->click();

    const auto rows = notes();
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows.at(0).date, QStringLiteral("1391/06/01"));
    QCOMPARE(rows.at(0).note, QStringLiteral("تمديد قرارداد"));
    QCOMPARE(s.f.df->rowCount(), 1);
    QCOMPARE(s.f.Command1->text(), New);
    QCOMPARE(s.f.defaultButton(), s.f.Command1);
    QVERIFY(s.f.Text1->isReadOnly());
    // After a save the date box is disabled and emptied, unlike at opening when it is enabled.
    QVERIFY(!s.f.ms->isEnabled());
    QVERIFY(s.f.ms->isEmptyDate());
    QVERIFY(s.f.Text1->text().isEmpty());
    QVERIFY(msg::script::shown().isEmpty());
}

// Four cases: a valid date with an empty note, or an empty date with a note, each answered OK or
// Cancel.
void TestNotes::incompleteEntry_data()
{
    QTest::addColumn<bool>("emptyDate");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty note, OK") << false << true;
    QTest::newRow("empty note, Cancel") << false << false;
    QTest::newRow("empty date, OK") << true << true;
    QTest::newRow("empty date, Cancel") << true << false;
}

void TestNotes::incompleteEntry()
{
    QFETCH(bool, emptyDate);
    QFETCH(bool, ok);
    testsupport::TestProgramFolder folder;
    Screen s;
    // ui::DateBox::Empty is the text of a box with no date typed.
    s.enter(emptyDate ? ui::DateBox::Empty : QStringLiteral("1391/06/01"),
            emptyDate ? QStringLiteral("note") : QString());
    // Only the empty-note case takes the focus out of the date box. In the empty-date case the
    // focus stays there, and still only the completeness message appears.
    if (!emptyDate)
        s.f.Command1->setFocus(); // as after Enter in the note box
    msg::script::answer(ok ? msg::Answer::Ok : msg::Answer::Cancel);
    s.f.Command1->click();

    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().text, QStringLiteral("لطفآ اطلاعات را كامل وارد كنيد"));
    QCOMPARE(msg::script::last().title, QStringLiteral("ياداشت"));
    QCOMPARE(msg::script::last().buttons, msg::Buttons::OkCancel);
    QVERIFY(notes().empty());
    // OK keeps the entry open in the date box. Cancel ends it and clears both boxes.
    if (ok) {
        QCOMPARE(s.f.Command1->text(), Store);
        QVERIFY(s.f.ms->hasFocus());
        if (!emptyDate)
            QCOMPARE(s.f.ms->dateText(), Today); // the focus rule filled it in again
    } else {
        QCOMPARE(s.f.Command1->text(), New);
        QVERIFY(s.f.ms->isEmptyDate());
        QVERIFY(s.f.Text1->text().isEmpty());
        QVERIFY(s.f.Text1->isReadOnly());
    }
}

// Out-of-range months and days, and a date only partly typed, are refused. The last row shows that
// the check accepts day 31 even in month 12.
void TestNotes::invalidDateRefusedAtSave_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("saved");
    QTest::newRow("month 13") << "1391/13/01" << false;
    QTest::newRow("month 0") << "1391/00/10" << false;
    QTest::newRow("day 32") << "1391/01/32" << false;
    QTest::newRow("day 0") << "1391/01/00" << false;
    QTest::newRow("half typed") << "1391/0_/__" << false;
    QTest::newRow("day 31 of month 12 passes") << "1391/12/31" << true;
}

void TestNotes::invalidDateRefusedAtSave()
{
    QFETCH(QString, date);
    QFETCH(bool, saved);
    testsupport::TestProgramFolder folder;
    Screen s;
    s.enter(date, QStringLiteral("note")); // the focus stays in the date box
    s.f.Command1->click();

    // Nothing is stored unless the date passed the check.
    QCOMPARE(notes().size(), size_t(saved ? 1 : 0));
    if (saved) {
        QCOMPARE(notes().at(0).date, date);
        QVERIFY(msg::script::shown().isEmpty());
    } else {
        QCOMPARE(msg::script::shown().size(), 1);
        QCOMPARE(msg::script::last().text, QStringLiteral("لطفأ تاريخ را درست وارد كنيد"));
        QCOMPARE(msg::script::last().title, QStringLiteral("ياداشت"));
        QCOMPARE(msg::script::last().buttons, msg::Buttons::Ok);
        // A refused save keeps the entry open and keeps the typed note.
        QCOMPARE(s.f.Command1->text(), Store);
        QVERIFY(s.f.ms->hasFocus());
        QCOMPARE(s.f.Text1->text(), QStringLiteral("note"));
    }
}

void TestNotes::leavingDateBoxWithInvalidDate()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    s.f.Command1->click(); // New: the focus is in the empty date box
    // Tab from the empty date box runs the leave check. Pending events are processed before the
    // message is counted.
    QTest::keyClick(s.f.ms, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().text, LeaveMessage);
    QCOMPARE(msg::script::last().title, QStringLiteral("پيام"));
    QVERIFY(s.f.ms->hasFocus());
    // After the message the focus is back in the box, so the focus rule has filled in Today.
    QCOMPARE(s.f.ms->dateText(), Today);
    // Nothing repeats by itself, and a valid date leaves quietly.
    QTest::qWait(20);
    QCOMPARE(msg::script::shown().size(), 1);
    // Today is valid, so Return moves on to the note without a second message.
    QTest::keyClick(s.f.ms, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(s.f.Text1->hasFocus());
    QCOMPARE(msg::script::shown().size(), 1);

    // A click on Save that takes the focus from an invalid date shows the date message only.
    s.f.ms->setFocus();
    s.f.ms->setDateText(QStringLiteral("1391/99/99"));
    s.f.Text1->setText(QStringLiteral("note"));
    // A real mouse press moves the focus to the button, which runs the leave check.
    // Command1->click() would not take the focus.
    QTest::mouseClick(s.f.Command1, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The second message is the leave message. Neither the completeness message nor the save-time
    // date message appears, and nothing is stored.
    QCOMPARE(msg::script::shown().size(), 2);
    QCOMPARE(msg::script::last().text, LeaveMessage);
    QVERIFY(s.f.ms->hasFocus());
    QVERIFY(notes().empty());
}

// Another window takes the activation while the focus is in the empty date box. No message may
// follow, even after a short wait.
void TestNotes::windowSwitchDoesNotCheckDate()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    s.f.Command1->click();
    QVERIFY(s.f.ms->hasFocus());
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTest::qWait(20);
    QVERIFY(msg::script::shown().isEmpty());
}

void TestNotes::noteBoxTakesAtMost99Characters()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    s.f.Command1->click();
    s.f.Text1->setFocus();
    // 120 copies of one character are inserted. insert respects the box's length limit, so only 99
    // remain.
    s.f.Text1->insert(QString(120, QChar(0x0628)));
    QCOMPARE(s.f.Text1->text().size(), 99);
}

// The two notes are identical, so only the id in Text2 shows which row was taken. Row 1 is
// expected to hold the second note added.
void TestNotes::selectShowsNoteFromTable()
{
    testsupport::TestProgramFolder folder;
    addNote(QStringLiteral("1391/01/01"), QStringLiteral("same"));
    const QString second = addNote(QStringLiteral("1391/01/01"), QStringLiteral("same"));
    Screen s;
    s.clickRow(1);
    QCOMPARE(s.f.ms->dateText(), QStringLiteral("1391/01/01"));
    QCOMPARE(s.f.Text1->text(), QStringLiteral("same"));
    QCOMPARE(s.f.Text2->text(), second);
    QVERIFY(msg::script::shown().isEmpty());
}

void TestNotes::clickDuringEntryEndsEntryWithoutSaving()
{
    testsupport::TestProgramFolder folder;
    const QString id = addNote(QStringLiteral("1391/02/02"), QStringLiteral("stored"));
    Screen s;
    s.enter(Today, QStringLiteral("typed"));
    // With the focus in the note box, the click on the grid does not take the focus from the date
    // box.
    s.f.Text1->setFocus();
    s.clickRow(0);
    QCoreApplication::processEvents();
    QCOMPARE(s.f.Command1->text(), New);
    QCOMPARE(s.f.Text1->text(), QStringLiteral("stored"));
    QCOMPARE(s.f.Text2->text(), id);
    // The typed note was never saved. Only the stored note remains.
    QCOMPARE(notes().size(), size_t(1));
}

void TestNotes::deleteWithConfirmation_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

void TestNotes::deleteWithConfirmation()
{
    QFETCH(bool, ok);
    testsupport::TestProgramFolder folder;
    addNote(QStringLiteral("1391/01/01"), QStringLiteral("keep"));
    addNote(QStringLiteral("1391/03/03"), QStringLiteral("go"));
    Screen s;
    // Row 1 holds "go", as the Cancel branch confirms.
    s.clickRow(1);
    msg::script::answer(ok ? msg::Answer::Ok : msg::Answer::Cancel);
    s.f.Command2->click();

    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().text, QStringLiteral("آيا اين ياداشت حذف شود ؟"));
    QCOMPARE(msg::script::last().title, QStringLiteral("ياداشت"));
    QCOMPARE(msg::script::last().buttons, msg::Buttons::OkCancel);
    if (ok) {
        QCOMPARE(notes().size(), size_t(1));
        QCOMPARE(notes().at(0).note, QStringLiteral("keep"));
        QCOMPARE(s.f.df->rowCount(), 1);
        QVERIFY(s.f.Text1->text().isEmpty());
        QVERIFY(s.f.Text2->text().isEmpty());
        // Deleting clears both texts, but the date box keeps the deleted note's date.
        QCOMPARE(s.f.ms->dateText(), QStringLiteral("1391/03/03")); // the date stays
    } else {
        QCOMPARE(notes().size(), size_t(2));
        QCOMPARE(s.f.Text1->text(), QStringLiteral("go"));
    }
}

void TestNotes::deleteDoesNothingWithoutSelectionOrDuringEntry()
{
    testsupport::TestProgramFolder folder;
    addNote(QStringLiteral("1391/01/01"), QStringLiteral("n"));
    Screen s;
    // Neither a click with no selection nor a click during an entry asks for confirmation or
    // deletes anything.
    s.f.Command2->click(); // no selection
    s.clickRow(0);
    s.f.Command1->click(); // New
    s.f.Command2->click(); // during entry
    QVERIFY(msg::script::shown().isEmpty());
    QCOMPARE(notes().size(), size_t(1));
}

// The row chosen before New stays chosen through the save, and Delete then removes that note, not
// the one just added.
void TestNotes::deleteAfterSaveRemovesNoteChosenBefore()
{
    testsupport::TestProgramFolder folder;
    addNote(QStringLiteral("1391/01/01"), QStringLiteral("chosen"));
    Screen s;
    s.clickRow(0);
    s.enter(QStringLiteral("1391/07/07"), QStringLiteral("added"));
    s.f.Command1->click();
    QCOMPARE(notes().size(), size_t(2));
    s.f.Command2->click();
    QCOMPARE(notes().size(), size_t(1));
    QCOMPARE(notes().at(0).note, QStringLiteral("added"));
}

// A note that cannot be written is reported and the entry stays, texts and all.
void TestNotes::failedWriteKeepsEntry()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    s.enter(QStringLiteral("1391/06/01"), QStringLiteral("lost?"));
    // The data file is moved away after the entry starts, so only the save's write fails.
    QVERIFY(QFile::rename(folder.file(QStringLiteral("data.mdb")), folder.file(QStringLiteral("away.mdb"))));
    s.f.Command1->click();

    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().title, QStringLiteral("پيام خطا"));
    // Only the start of the message is fixed; the rest is not checked.
    QVERIFY(msg::script::last().text.startsWith(QStringLiteral("خطا در دسترسي به بانك اطلاعات")));
    QCOMPARE(s.f.Command1->text(), Store);
    QCOMPARE(s.f.ms->dateText(), QStringLiteral("1391/06/01"));
    QCOMPARE(s.f.Text1->text(), QStringLiteral("lost?"));
}

QTEST_MAIN(TestNotes)
#include "tst_notes.moc"
