// The backup screen: the file name from today's Shamsi date, the copy replacing a same-day
// file, and the closing message following the copy's real result.
#include "support/TestCalendar.h"
#include "support/DatabaseContent.h"
#include "support/FifoWatchdog.h"
#include "support/FileBytes.h"
#include "support/TestProgramFolder.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "shell/DataFile.h"
#include "shell/Form15.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString Success = QStringLiteral("فايل پشتيبان با موفقيت تهيه شد");
const QString Failure = QStringLiteral("براي تهيه فايل پشتيبان تمام کاربران بايد از سيستم خارج شوند");

using testsupport::readBytes;

// QVERIFY returns only from this helper, so a failed write is recorded as a failure but the
// calling test goes on running.
void write(const QString &path, const QByteArray &bytes)
{
    QVERIFY(testsupport::writeBytes(path, bytes));
}

// Runs ticks until the screen closes or `max` ticks have passed; returns how many ran.
int tickToEnd(Form15 &f, int max = 100)
{
    // The count lets failedCopyReportedAsFailure check the exact number of ticks. The max bound
    // stops the loop after 100 ticks if the screen never hides, so a stuck screen fails a later
    // check instead of looping forever.
    int n = 0;
    while (f.isVisible() && n < max) {
        f.Timer1_Timer();
        ++n;
    }
    return n;
}

// Runs one backup the way a user would. Command3 takes the scripted folder answer, Text1 must then
// show that folder, and only after that does Command1 start the copy. If the QCOMPARE fails it
// returns from here, so Command1 is never clicked.
void start(Form15 &f, const QString &folder)
{
    platform::dialogs::script::nextFolder(folder);
    f.Command3->click();
    QCOMPARE(f.Text1->text(), folder);
    f.Command1->click();
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    // Every test runs under the built test calendar, which turns the fixed clock into the Shamsi
    // date used in backup file names.
    void initTestCase() { testsupport::useBuiltCalendar(); }
    void init()
    {
        // Each test starts with fresh scripted folder answers and the clock fixed at ten in the
        // morning, so today's backup name is the same, 1391.05.09.mdb, in every test.
        platform::dialogs::script::begin();
        platform::clock::setNow(QDateTime(QDate(2012, 7, 30), QTime(10, 0)));
    }
    // Ends the dialog script begun in init, so no scripted answer carries over into the next test.
    void cleanup() { platform::dialogs::script::end(); }
    void backupName_data();
    void backupName();
    void chooserFillsAndCancelEmpties();
    void emptyPathRefused();
    void backupCopiesDataFile();
    void secondBackupSameDayReplacesFirst();
    void failedCopyReportedAsFailure_data();
    void failedCopyReportedAsFailure();
    void noRegularFileRefused_data();
    void noRegularFileRefused();
    void nameIsKeptAcrossMidnight();
    void escAndEnter();
    void backupWhileDataIsBusy_data();
    void backupWhileDataIsBusy();
    void leftoversOfDeadRunsRemoved();
};

void TestBackup::backupName_data()
{
    // Each row gives backupPath a folder and a Shamsi date text. The expected path is the folder,
    // a slash, the date with its slashes turned into dots, and .mdb.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("path");
    QTest::newRow("example day") << "/b" << "1391/05/09" << "/b/1391.05.09.mdb";
    QTest::newRow("year end") << "/b" << "1399/12/30" << "/b/1399.12.30.mdb";
    // The folder is joined as given and a trailing separator is not trimmed, so "/b/" yields a
    // doubled slash.
    QTest::newRow("folder ending in separator") << "/b/" << "1391/05/09" << "/b//1391.05.09.mdb";
    // A date that is empty, or whose month and day are not two digits, yields an empty path.
    // "1391/5/9" is refused rather than padded.
    QTest::newRow("no date") << "/b" << "" << "";
    QTest::newRow("not padded") << "/b" << "1391/5/9" << "";
}

void TestBackup::backupName()
{
    QFETCH(QString, folder);
    QFETCH(QString, date);
    QFETCH(QString, path);
    QCOMPARE(shell::datafile::backupPath(folder, date), path);
}

void TestBackup::chooserFillsAndCancelEmpties()
{
    testsupport::TestProgramFolder program;
    Form15 f;
    // The chooser behind Command3 returns the scripted answer.
    platform::dialogs::script::nextFolder(QStringLiteral("/tmp"));
    f.Command3->click();
    QCOMPARE(f.Text1->text(), QStringLiteral("/tmp"));
    // A null QString is what the chooser returns on Cancel. The box is cleared rather than keeping
    // the earlier folder.
    platform::dialogs::script::nextFolder(QString()); // Cancel
    f.Command3->click();
    QVERIFY(f.Text1->text().isEmpty());
    QCOMPARE(f.windowTitle(), QStringLiteral(" تهيه نسخه پشتيبان "));
}

void TestBackup::emptyPathRefused()
{
    testsupport::TestProgramFolder program;
    Form15 f;
    // With no folder chosen, Command1 must refuse before doing any work: a message asks for the
    // path, the button stays enabled, the bar stays at zero and the timer never starts.
    f.show();
    f.Command1->click();
    QCOMPARE(msg::script::last().text, QStringLiteral("لطفأ مسير ذخيره فايل را انتخاب نماييد"));
    QCOMPARE(msg::script::last().title, QStringLiteral("                    پيام"));
    QVERIFY(f.Command1->isEnabled());
    QCOMPARE(f.PB->value(), 0);
    QVERIFY(!f.Timer1->isActive());
}

void TestBackup::backupCopiesDataFile()
{
    testsupport::TestProgramFolder program;
    QTemporaryDir target;
    Form15 f;
    f.show();
    start(f, target.path());

    // The copy is done before the bar moves; the buttons stay disabled until the end.
    const QString expected = target.filePath(QStringLiteral("1391.05.09.mdb"));
    // The two files are compared through databaseContent rather than as raw bytes, so the check is
    // on the data the backup holds.
    QCOMPARE(testsupport::databaseContent(expected), testsupport::databaseContent(program.file(QStringLiteral("data.mdb"))));
    // The bar already shows 6 once the copy is done. Each tick then adds 3, so 30 ticks reach 6 +
    // 30 × 3 = 96, and the next tick closes the screen.
    QCOMPARE(f.PB->value(), 6);
    QVERIFY(f.Timer1->isActive());
    QCOMPARE(f.Timer1->interval(), 200);
    QVERIFY(!f.Command1->isEnabled() && !f.Command2->isEnabled() && !f.Command3->isEnabled());

    // The ticks are called directly instead of waiting on the 200 ms timer, so the test never
    // sleeps.
    for (int i = 0; i < 30; ++i)
        f.Timer1_Timer();
    QCOMPARE(f.PB->value(), 96);
    // No message may appear before the bar's run is over.
    QVERIFY(msg::script::shown().isEmpty());
    f.Timer1_Timer(); // the 31st tick ends it
    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().text, Success);
    QCOMPARE(msg::script::last().title, QStringLiteral("            پيام"));
    QVERIFY(!f.isVisible());
    QVERIFY(!f.Timer1->isActive());
    // Only the backup is in the folder afterwards, so no temporary file of the copy is left
    // behind.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("1391.05.09.mdb")});
}

void TestBackup::secondBackupSameDayReplacesFirst()
{
    testsupport::TestProgramFolder program;
    QTemporaryDir target;
    const QString file = target.filePath(QStringLiteral("1391.05.09.mdb"));
    // A file with today's name is put in place first. The backup must overwrite it rather than add
    // a second file beside it.
    write(file, "an older backup of today");
    Form15 f;
    f.show();
    start(f, target.path());
    tickToEnd(f);
    QCOMPARE(msg::script::last().text, Success);
    QCOMPARE(testsupport::databaseContent(file), testsupport::databaseContent(program.file(QStringLiteral("data.mdb"))));
    // A single file means the older one was replaced, not kept under another name.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files).size(), 1);
}

// A copy that fails is reported as a failure, also when a file of today's name is already
// there; that file is left as it was.
void TestBackup::failedCopyReportedAsFailure_data()
{
    // Each row breaks one side of the copy: either the source is renamed away, or the target
    // folder does not exist.
    QTest::addColumn<bool>("dataMissing");
    QTest::addColumn<bool>("folderMissing");
    QTest::newRow("data.mdb cannot be read") << true << false;
    QTest::newRow("folder does not exist") << false << true;
}

void TestBackup::failedCopyReportedAsFailure()
{
    QFETCH(bool, dataMissing);
    QFETCH(bool, folderMissing);
    testsupport::TestProgramFolder program;
    QTemporaryDir target;
    // The older file with today's name must survive a failed copy byte for byte, so a failure
    // never destroys the last good backup.
    const QString old = target.filePath(QStringLiteral("1391.05.09.mdb"));
    write(old, "an older backup of today");
    if (dataMissing)
        QVERIFY(QFile::rename(program.file(QStringLiteral("data.mdb")), program.file(QStringLiteral("gone"))));
    Form15 f;
    f.show();
    start(f, folderMissing ? target.filePath(QStringLiteral("no/such/folder")) : target.path());
    // A failed copy still runs all 31 ticks before its message, the same count as a success.
    QCOMPARE(tickToEnd(f), 31);

    QCOMPARE(msg::script::shown().size(), 1);
    // startsWith is used because a line giving the reason may follow the failure text.
    QVERIFY(msg::script::last().text.startsWith(Failure));
    QCOMPARE(msg::script::last().title, QStringLiteral("اخطار"));
    QCOMPARE(msg::script::last().icon, msg::Icon::Critical);
    QVERIFY(msg::script::last().rightAligned);
    QCOMPARE(readBytes(old), QByteArray("an older backup of today"));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("1391.05.09.mdb")});
}

// A FIFO or a folder in the backup's place, or in data.mdb's: nothing waits on it or replaces
// it, and the failure names the file and says why.
void TestBackup::noRegularFileRefused_data()
{
    // false puts the file that is not regular at data.mdb's path, which tests the read side
    // instead of the write side.
    QTest::addColumn<bool>("atTarget"); // else data.mdb
    QTest::addColumn<QString>("what");
    QTest::newRow("today's backup is a FIFO") << true << "FIFO";
    QTest::newRow("today's backup is a FIFO held open") << true << "held FIFO";
    QTest::newRow("today's backup is a folder") << true << "folder";
    QTest::newRow("data.mdb is a FIFO") << false << "FIFO";
    QTest::newRow("data.mdb is a FIFO held open") << false << "held FIFO";
}

void TestBackup::noRegularFileRefused()
{
    QFETCH(bool, atTarget);
    QFETCH(QString, what);
    testsupport::TestProgramFolder program;
    QTemporaryDir target;
    const QString path = atTarget ? target.filePath(QStringLiteral("1391.05.09.mdb"))
                                  : program.file(QStringLiteral("data.mdb"));
    // data.mdb already exists in the program folder, so it is removed before a FIFO or folder can
    // be made at its path.
    if (!atTarget)
        QVERIFY(QFile::remove(path));
    // Stays null for the folder row, so the watchdog checks below run only when a FIFO was made.
    std::unique_ptr<testsupport::FifoWatchdog> fifo;
    if (what == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else
        fifo = std::make_unique<testsupport::FifoWatchdog>(path, what == QLatin1String("held FIFO"));
    QVERIFY(!fifo || fifo->made());
    Form15 f;
    f.show();
    start(f, target.path());
    // tickToEnd is bounded, so the loop ends even if the screen never closes.
    tickToEnd(f);
    if (fifo)
        QVERIFY(fifo->neverNeeded());

    QCOMPARE(msg::script::shown().size(), 1);
    // The reason line carries the path and one word chosen by atTarget. The message therefore says
    // whether the file could not be replaced or could not be read.
    QCOMPARE(msg::script::last().text,
             Failure + u'\n' + QStringLiteral("فايل %1 %2 نشد: فايل معمولي نيست")
                                      .arg(path, atTarget ? QStringLiteral("جايگزين") : QStringLiteral("خوانده")));
    // The FIFO or folder is still there and still not a regular file, so the backup neither
    // removed nor replaced it.
    QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile());
    // Hidden entries are listed too, so a leftover temporary copy of either kind would fail this
    // check.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList()); // no copy left
}

// A backup started just before midnight is reported by the name it was written under.
void TestBackup::nameIsKeptAcrossMidnight()
{
    testsupport::TestProgramFolder program;
    QTemporaryDir target;
    // Two seconds before midnight; the backup's name is taken from this clock when it starts.
    platform::clock::setNow(QDateTime(QDate(2012, 7, 30), QTime(23, 59, 58)));
    Form15 f;
    f.show();
    start(f, target.path());
    // Moves the clock on before the ticks run. Any name worked out again at the end would then
    // come from the later clock.
    platform::clock::advance(10);
    tickToEnd(f);
    QCOMPARE(msg::script::last().text, Success);
    // target() keeps the path fixed at start, and a file must exist under that name.
    QCOMPARE(f.target(), target.filePath(QStringLiteral("1391.05.09.mdb")));
    QVERIFY(QFile::exists(f.target()));
}

void TestBackup::escAndEnter()
{
    testsupport::TestProgramFolder program;
    Form15 f;
    f.show();
    // Command1 is the default button, so Return presses it. With no folder chosen, that gives the
    // refusal message.
    QCOMPARE(f.defaultButton(), f.Command1);
    QTest::keyClick(&f, Qt::Key_Return);
    QCOMPARE(msg::script::last().text, QStringLiteral("لطفأ مسير ذخيره فايل را انتخاب نماييد"));
    QTest::keyClick(&f, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
}

namespace {

// Opens read-write without SQLITE_OPEN_CREATE, so a missing file fails instead of becoming a new
// empty database.
sqlite3 *openRaw(const QString &path)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
    return h;
}

// Returns the first column of the first row, or SQLite's error text when prepare or step fails. A
// failed QCOMPARE then prints the reason instead of an empty string.
QString firstCell(sqlite3 *h, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    QString out;
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else
        out = QString::fromUtf8(sqlite3_errmsg(h));
    // sqlite3_finalize accepts a null statement, so this line is also correct when prepare failed.
    sqlite3_finalize(st);
    return out;
}

// A writer in the middle of a large transaction: its cache is too small, so changed pages
// are already written into data.mdb, and the old ones sit in the journal.
sqlite3 *spillingWriter(const QString &data)
{
    sqlite3 *w = openRaw(data);
    // A cache of two pages cannot hold the transaction's changes. SQLite therefore writes changed
    // pages into data.mdb before any commit and keeps the original pages in the rollback journal.
    sqlite3_exec(w, "PRAGMA cache_size = 2; BEGIN;", nullptr, nullptr, nullptr);
    // 400 rows, each with a note of 90 repeated characters: about 36 KB, far more than two pages.
    for (int i = 0; i < 400; ++i)
        sqlite3_exec(w, "INSERT INTO t15 (date, note) VALUES ('1391/01/01', printf('%.90c', 'x'));", nullptr,
                     nullptr, nullptr);
    // Returned with its transaction still open and its locks held; the caller must roll it back
    // and close it.
    return w;
}

} // namespace

void TestBackup::backupWhileDataIsBusy_data()
{
    QTest::addColumn<bool>("hotJournal"); // else: the writer is still at work during the backup
    QTest::newRow("writer with spilled pages") << false;
    QTest::newRow("hot journal left by a killed writer") << true;
}

// A backup is a sound database of the last committed state, or it is refused; never a torn copy
// reported as a success.
void TestBackup::backupWhileDataIsBusy()
{
    QFETCH(bool, hotJournal);
    testsupport::TestProgramFolder program;
    QTemporaryDir target;
    const QString data = program.file(QStringLiteral("data.mdb"));
    // One committed row is the state the backup must show. A sound copy counts exactly this row
    // and none of the 400 uncommitted ones.
    sqlite3 *committed = openRaw(data);
    QCOMPARE(sqlite3_exec(committed, "INSERT INTO t15 (date, note) VALUES ('1391/01/01', 'kept');", nullptr, nullptr,
                          nullptr),
             SQLITE_OK);
    sqlite3_close(committed);

    // before is the file as committed; the inequality below proves that the spilled pages reached
    // the file.
    const QByteArray before = readBytes(data);
    sqlite3 *writer = spillingWriter(data);
    QVERIFY(QFile::exists(data + QStringLiteral("-journal")));
    QVERIFY(readBytes(data) != before); // uncommitted pages are in the file already
    if (hotJournal) {
        // The state a killed writer leaves: its half-written file and its journal.
        const QByteArray torn = readBytes(data);
        const QByteArray journal = readBytes(data + QStringLiteral("-journal"));
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
        // A null writer marks that no writer is alive, so the rollback after the backup is
        // skipped.
        writer = nullptr;
        write(data, torn);
        write(data + QStringLiteral("-journal"), journal);
    }
    Form15 f;
    f.show();
    start(f, target.path());
    tickToEnd(f);
    // The rollback comes only after the backup, so the writer's open transaction was present for
    // the whole run.
    if (writer) {
        sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
    }

    const QString backup = target.filePath(QStringLiteral("1391.05.09.mdb"));
    // Either outcome may pass, but each has its own rules. A success must open as a database that
    // passes integrity_check and holds only the committed row.
    if (msg::script::last().text == Success) {
        sqlite3 *copy = openRaw(backup);
        QCOMPARE(firstCell(copy, "PRAGMA integrity_check"), QStringLiteral("ok"));
        QCOMPARE(firstCell(copy, "SELECT count(*) FROM t15"), QStringLiteral("1"));
        sqlite3_close(copy);
    } else {
        // Refusing is allowed only while a live writer holds the file.
        QVERIFY(!hotJournal); // a journal left by a dead writer is no reason to refuse
        QVERIFY(msg::script::last().text.startsWith(Failure));
        QVERIFY(!QFile::exists(backup));
    }
    // With hidden files counted, the folder holds exactly the backup when it exists and nothing
    // otherwise, so no temporary copy or journal is left.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).size(), QFile::exists(backup) ? 1 : 0);
}

// Temporary copies of killed runs go at the next backup; a live run's copy and the user's own
// files stay.
void TestBackup::leftoversOfDeadRunsRemoved()
{
    testsupport::TestProgramFolder program;
    QTemporaryDir target;
    // A name carrying the temporary suffix marks a copy from an earlier run. This one and its
    // journal have no live holder.
    const QString dead = target.filePath(QStringLiteral("1391.05.09.mdb.velmora-tmp.AbC123"));
    const QString deadJournal = dead + QStringLiteral("-journal");
    // This copy is held by the flock taken below, which marks a run still at work.
    const QString live = target.filePath(QStringLiteral("1391.05.08.mdb.velmora-tmp.XyZ789"));
    // A .tmp name without the temporary suffix is the user's own file and must stay.
    const QString own = target.filePath(QStringLiteral("1391.05.08.mdb.tmp"));
    for (const QString &path : {dead, deadJournal, live, own})
        write(path, QByteArray(4096, 'x'));
    // flock works on a read-only descriptor. The exclusive lock is held until the close after the
    // backup.
    const int liveLock = ::open(QFile::encodeName(live).constData(), O_RDONLY);
    QVERIFY(liveLock >= 0 && ::flock(liveLock, LOCK_EX | LOCK_NB) == 0);

    Form15 f;
    f.show();
    start(f, target.path());
    tickToEnd(f);
    QCOMPARE(msg::script::last().text, Success);
    // Listed in name order: the live copy and the user's file remain beside the new backup, while
    // the dead copy and its journal are gone.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{QStringLiteral("1391.05.08.mdb.tmp"), QStringLiteral("1391.05.08.mdb.velmora-tmp.XyZ789"),
                          QStringLiteral("1391.05.09.mdb")}));
    ::close(liveLock);

    // At start the program folder is cleaned the same way.
    const QString programLeftover = program.file(QStringLiteral("data.mdb.velmora-tmp.Q1w2E3"));
    write(programLeftover, "x");
    // removeLeftovers applies the same rule to a given folder. Here it runs on the program folder,
    // where data.mdb itself must remain.
    shell::datafile::removeLeftovers(program.path());
    QVERIFY(!QFile::exists(programLeftover));
    QVERIFY(QFile::exists(program.file(QStringLiteral("data.mdb"))));
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
