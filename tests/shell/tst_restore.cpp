// The restore screen: only a data file of this program replaces data.mdb, in one step; a wrong
// file, a failed copy or data.mdb itself leaves data.mdb exactly as it was; l.mdb is never touched.
#include "support/DatabaseContent.h"
#include "support/DbError.h"
#include "support/FifoWatchdog.h"
#include "support/FileBytes.h"
#include "support/TestProgramFolder.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "schema/Schema.h"
#include "shell/DataFile.h"
#include "shell/Form14.h"
#include "shell/Notes.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <sqlite3.h>

namespace {

// The last message of a restore that completes.
const QString Success = QStringLiteral("بازيابي اطلاعات با موفقيت انجام شد");
// The confirmation shown before the data file is replaced.
const QString Warning = QStringLiteral(
    "با اين كار تمام اطلاعات فعلي شما حذف شده و اطلاعات فايل انتخاب شده جايگزين آن مي شود");

using testsupport::readBytes;

// A failing QVERIFY returns only from this helper, and the calling test goes on.
void write(const QString &path, const QByteArray &bytes)
{
    QVERIFY(testsupport::writeBytes(path, bytes));
}

// The data layer's reasons for a file that fails as a file.
const QString NotADatabase = QStringLiteral("اين فايل بانك اطلاعات نيست");
// The reason reported for a cut-off copy of data.mdb.
const QString Damaged = QStringLiteral("فايل بانك اطلاعات خراب است");

// A file that is no sound database: a "text", "random" bytes, or a "truncated" copy of data.mdb.
void writeBroken(const QString &kind, const QString &path, const testsupport::TestProgramFolder &program)
{
    QByteArray bytes;
    if (kind == QLatin1String("text")) {
        bytes = "this is a letter, not a database\n";
    } else if (kind == QLatin1String("random")) {
        // 8192 bytes from a fixed seed give the same bytes on every run. fillRange counts quint32
        // words: 8192 / 4 = 2048.
        bytes.resize(8192);
        QRandomGenerator(1403).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    } else {
        const QByteArray whole = readBytes(program.file(QStringLiteral("data.mdb")));
        // Keeps the first half. A file of 40960 bytes becomes 20480 bytes.
        bytes = whole.left(whole.size() / 2);
    }
    write(path, bytes);
}

// A sound SQLite file that uses the table names t1 and t2 with none of the program's columns. It
// is refused by schema, with no file-level reason.
void makeForeignDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    // A failing QCOMPARE returns from this helper only.
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "CREATE TABLE t1(x); CREATE TABLE t2(y); INSERT INTO t1 VALUES(1);", nullptr,
                          nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(db);
}

void addNote(const QString &text)
{
    db::Connection c(db::conn::dataSlash());
    shell::notes::add(c, QStringLiteral("1391/01/01"), text);
}

// Counts notes through a fresh connection, so it reads whatever file now sits at data.mdb.
size_t noteCount()
{
    db::Connection c(db::conn::dataSlash());
    return shell::notes::all(c).size();
}

void choose(Form14 &f, const QString &path)
{
    // The scripted dialog hands this path to the next file request, which Command3 triggers. An
    // empty path stands for Cancel in the dialog.
    platform::dialogs::script::nextFile(path);
    f.Command3->click();
    QCOMPARE(f.Text1->text(), path);
}

int tickToEnd(Form14 &f, int max = 100)
{
    int n = 0;
    // Calls the timer slot directly until the form hides. At most max ticks run, so a form that
    // never closes ends the loop. Returns the number of ticks run.
    while (f.isVisible() && n < max) {
        f.Timer1_Timer();
        ++n;
    }
    return n;
}

// The program folder holds nothing but the databases it was given.
QStringList programFiles(const testsupport::TestProgramFolder &program)
{
    // Files only, sorted by name. Compared before and after a restore, it shows that no staged or
    // temporary copy was left.
    return QDir(program.path()).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestRestore : public QObject {
    Q_OBJECT
private slots:
    // Each test function runs between the begin and end of dialog scripting.
    void init() { platform::dialogs::script::begin(); }
    void cleanup() { platform::dialogs::script::end(); }
    void goodBackupRestoresExactly();
    void refusedFileLeavesDataUnchanged_data();
    void refusedFileLeavesDataUnchanged();
    void brokenFileIsNotCopied_data();
    void brokenFileIsNotCopied();
    void dataFileNoRegularFileIsNotReplaced();
    void emptyPathRefused();
    void cancelAtWarningClosesUntouched();
    void otherSchemaRevisionRefused_data();
    void otherSchemaRevisionRefused();
    void missingIndexesAreAdded();
    void checkDataFile_data();
    void checkDataFile();
};

void TestRestore::goodBackupRestoresExactly()
{
    testsupport::TestProgramFolder program;
    QTemporaryDir elsewhere;
    addNote(QStringLiteral("before the backup"));
    // The backup lies outside the program folder.
    const QString backup = elsewhere.filePath(QStringLiteral("1391.05.09.mdb"));
    QVERIFY(shell::datafile::copyOver(program.file(QStringLiteral("data.mdb")), backup).ok);
    const QByteArray backupBytes = readBytes(backup);
    const QStringList backupContent = testsupport::databaseContent(backup);
    // A note added after the backup makes the rollback visible: one note instead of two once the
    // restore is done.
    addNote(QStringLiteral("after the backup"));
    const QByteArray users = readBytes(program.file(QStringLiteral("l.mdb")));
    const QStringList filesBefore = programFiles(program);

    Form14 f;
    f.show();
    choose(f, backup);
    f.Command1->click();

    QCOMPARE(msg::script::last().text, Warning);
    QCOMPARE(msg::script::last().title, QStringLiteral("اخطار"));
    QCOMPARE(msg::script::last().icon, msg::Icon::Critical);
    QCOMPARE(msg::script::last().buttons, msg::Buttons::OkCancel);
    QVERIFY(msg::script::last().rightAligned);
    // With no answer scripted, the warning lets the restore go on. The bar then stands at 6, with
    // every button disabled.
    QCOMPARE(f.PB->value(), 6);
    QVERIFY(!f.Command1->isEnabled() && !f.Command2->isEnabled() && !f.Command3->isEnabled());
    // copied before the bar moves
    QCOMPARE(testsupport::databaseContent(program.file(QStringLiteral("data.mdb"))), backupContent);

    // Each tick adds 5: 6 + 18 × 5 = 96, and still no second message appears.
    for (int i = 0; i < 18; ++i)
        f.Timer1_Timer();
    QCOMPARE(f.PB->value(), 96);
    QCOMPARE(msg::script::shown().size(), 1);
    // The next tick shows the success message and closes the form.
    f.Timer1_Timer(); // the 19th tick ends it
    QCOMPARE(msg::script::last().text, Success);
    QCOMPARE(msg::script::last().title, QStringLiteral("تمام"));
    QVERIFY(!f.isVisible());

    // Only the note from before the backup is left. l.mdb and the backup are byte for byte
    // unchanged, and no new file is in the folder.
    QCOMPARE(noteCount(), size_t(1));
    QCOMPARE(readBytes(program.file(QStringLiteral("l.mdb"))), users);
    QCOMPARE(readBytes(backup), backupBytes);
    QCOMPARE(programFiles(program), filesBefore);
}

void TestRestore::refusedFileLeavesDataUnchanged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    // The reason on the line below, where the chosen file failed as a file; the reasons of
    // a database of another schema are read by otherSchemaRevisionRefused.
    QTest::addColumn<QString>("reason");
    const QString notDataFile = QStringLiteral("فايل انتخاب شده فايل اطلاعات اين برنامه نيست. اطلاعات فعلي تغيير نكرد");
    const QString notFound = QStringLiteral("...فايل مورد نظر يافت نشود. لطفآ مسير فايل را درست انتخاب كنيد");
    QTest::newRow("not a database") << "text" << notDataFile << NotADatabase;
    QTest::newRow("random bytes") << "random" << notDataFile << NotADatabase;
    // The "empty", "foreign", "users", "itself", "missing", "folder" and "fifo" rows have a null
    // reason, so only the first line of their message is checked.
    QTest::newRow("empty file") << "empty" << notDataFile << QString();
    QTest::newRow("foreign database") << "foreign" << notDataFile << QString();
    QTest::newRow("cut-off backup") << "truncated" << notDataFile << Damaged;
    QTest::newRow("the users' file") << "users" << notDataFile << QString();
    // The path is spelled with "/./", so it is refused as the same file even though the text
    // differs.
    QTest::newRow("data.mdb itself") << "itself" << "فايل انتخاب شده همان فايل اطلاعات فعلي برنامه است" << QString();
    QTest::newRow("file not found") << "missing" << notFound << QString();
    QTest::newRow("a folder") << "folder" << notFound << QString();
    // A FIFO at the chosen path is treated like a missing file.
    QTest::newRow("a FIFO") << "fifo" << notFound << QString();
}

void TestRestore::refusedFileLeavesDataUnchanged()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    testsupport::TestProgramFolder program;
    QTemporaryDir elsewhere;
    addNote(QStringLiteral("current"));
    QString chosen = elsewhere.filePath(QStringLiteral("chosen.mdb"));
    if (kind == QLatin1String("text") || kind == QLatin1String("random") || kind == QLatin1String("truncated"))
        writeBroken(kind, chosen, program);
    else if (kind == QLatin1String("empty"))
        write(chosen, "");
    else if (kind == QLatin1String("foreign"))
        makeForeignDatabase(chosen);
    else if (kind == QLatin1String("users"))
        QVERIFY(QFile::copy(program.file(QStringLiteral("l.mdb")), chosen));
    else if (kind == QLatin1String("itself"))
        chosen = program.path() + QStringLiteral("/./data.mdb");
    else if (kind == QLatin1String("folder"))
        chosen = elsewhere.path();
    // The watchdog exists only for the FIFO case. neverNeeded confirms that the refusal came
    // without anything opening the FIFO.
    std::unique_ptr<testsupport::FifoWatchdog> fifo;
    if (kind == QLatin1String("fifo"))
        fifo = std::make_unique<testsupport::FifoWatchdog>(chosen);
    const QByteArray data = readBytes(program.file(QStringLiteral("data.mdb")));
    const QByteArray users = readBytes(program.file(QStringLiteral("l.mdb")));
    const QStringList filesBefore = programFiles(program);

    Form14 f;
    f.show();
    choose(f, chosen);
    f.Command1->click();
    if (fifo)
        QVERIFY(fifo->neverNeeded());

    QCOMPARE(msg::script::shown().size(), 1); // no warning, no success
    // section 0 is the first line. section from 1 is everything after the first newline, which is
    // the reason.
    QCOMPARE(msg::script::last().text.section(u'\n', 0, 0), message); // the reason follows
    // The check uses isNull rather than isEmpty, so only rows given an actual reason compare it.
    if (!reason.isNull())
        QCOMPARE(msg::script::last().text.section(u'\n', 1), reason);
    QCOMPARE(msg::script::last().title, QStringLiteral("اخطار"));
    QCOMPARE(msg::script::last().icon, msg::Icon::Critical);
    QVERIFY(msg::script::last().rightAligned);
    QVERIFY(f.isVisible());
    QVERIFY(f.Command1->isEnabled());
    // The timer never started, so the restore never began.
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(readBytes(program.file(QStringLiteral("data.mdb"))), data);
    QCOMPARE(readBytes(program.file(QStringLiteral("l.mdb"))), users);
    QCOMPARE(programFiles(program), filesBefore);
    QCOMPARE(noteCount(), size_t(1));
}

// A chosen file that fails as a file is refused by the copy itself, in the data layer's words
// and as a failure of the file; nothing is installed.
void TestRestore::brokenFileIsNotCopied_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("random bytes") << "random" << NotADatabase;
    QTest::newRow("cut-off backup") << "truncated" << Damaged;
}

void TestRestore::brokenFileIsNotCopied()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    testsupport::TestProgramFolder program;
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("chosen.mdb"));
    writeBroken(kind, chosen, program);
    const QString data = program.file(QStringLiteral("data.mdb"));
    const QByteArray before = readBytes(data);
    const QStringList filesBefore = programFiles(program);

    {
        // The copy is tried at construction. copied() already reports the failure with aboutFile
        // set, and install() repeats the same reason. The block ends the StagedCopy before
        // data.mdb and the folder are checked, so anything it cleans up on destruction is covered
        // too.
        shell::datafile::StagedCopy staged(chosen, data, true);
        QVERIFY(!staged.copied().ok);
        QCOMPARE(staged.copied().reason, reason);
        QVERIFY(staged.copied().aboutFile);
        const shell::datafile::Outcome installed = staged.install();
        QVERIFY(!installed.ok);
        QCOMPARE(installed.reason, reason);
    }
    QCOMPARE(readBytes(data), before);
    QCOMPARE(programFiles(program), filesBefore);
}

// A FIFO in data.mdb's place is not replaced by the restore: the failure names it.
void TestRestore::dataFileNoRegularFileIsNotReplaced()
{
    testsupport::TestProgramFolder program;
    QTemporaryDir elsewhere;
    const QString backup = elsewhere.filePath(QStringLiteral("b.mdb"));
    const QString data = program.file(QStringLiteral("data.mdb"));
    // The backup is taken first. Then data.mdb is replaced by a FIFO.
    QVERIFY(shell::datafile::copyOver(data, backup).ok);
    QVERIFY(QFile::remove(data));
    testsupport::FifoWatchdog fifo(data);
    QVERIFY(fifo.made());
    const QStringList filesBefore = programFiles(program);

    Form14 f;
    f.show();
    choose(f, backup);
    f.Command1->click();
    QCOMPARE(msg::script::last().text, Warning);
    // After the warning the ticks run to the end. The second message names the path and gives the
    // reason, and the FIFO is never opened.
    tickToEnd(f);
    QVERIFY(fifo.neverNeeded());
    QCOMPARE(msg::script::shown().size(), 2);
    QCOMPARE(msg::script::last().text,
             QStringLiteral("بازيابي اطلاعات انجام نشد. اطلاعات فعلي تغيير نكرد\nفايل %1 جايگزين نشد: فايل معمولي نيست")
                 .arg(data));
    // The FIFO is still in place and is not a regular file.
    QVERIFY(QFileInfo::exists(data) && !QFileInfo(data).isFile());
    QCOMPARE(programFiles(program), filesBefore); // no copy left
}

void TestRestore::emptyPathRefused()
{
    testsupport::TestProgramFolder program;
    Form14 f;
    f.show();
    choose(f, QString()); // Cancel in the dialog
    // Return on the form, not a click, is expected to reach the restore action and refuse the
    // empty path.
    QTest::keyClick(&f, Qt::Key_Return);
    QCOMPARE(msg::script::last().text, QStringLiteral("مسير فايل را انتخاب كنيد"));
    // The title, with its leading spaces, is compared exactly.
    QCOMPARE(msg::script::last().title, QStringLiteral("               پيام"));
    QVERIFY(f.isVisible());
    QCOMPARE(f.windowTitle(), QStringLiteral(" بازيابي اطلاعات"));
}

void TestRestore::cancelAtWarningClosesUntouched()
{
    testsupport::TestProgramFolder program;
    QTemporaryDir elsewhere;
    const QString backup = elsewhere.filePath(QStringLiteral("b.mdb"));
    QVERIFY(shell::datafile::copyOver(program.file(QStringLiteral("data.mdb")), backup).ok);
    addNote(QStringLiteral("kept"));
    const QByteArray data = readBytes(program.file(QStringLiteral("data.mdb")));
    const QStringList filesBefore = programFiles(program);

    Form14 f;
    f.show();
    choose(f, backup);
    // Cancel at the warning closes the form without any further message and leaves every byte as
    // it was.
    msg::script::answer(msg::Answer::Cancel);
    f.Command1->click();
    QCOMPARE(msg::script::last().text, Warning);
    QVERIFY(!f.isVisible());
    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(readBytes(program.file(QStringLiteral("data.mdb"))), data);
    QCOMPARE(programFiles(program), filesBefore);
}

namespace {
void sqlOn(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // The error text is copied before sqlite3_free releases it. Freeing a null pointer does
    // nothing.
    const QString reason = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    // The check runs after the database is closed, so a failed statement still closes it.
    QVERIFY2(rc == SQLITE_OK, qPrintable(reason));
}
} // namespace

// A data file of another revision of the program is refused with its reason; data.mdb stays.
void TestRestore::otherSchemaRevisionRefused_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QString>("reason"); // a word the reason names
    // Each change is applied to a copy of data.mdb. The second column is a word the refusal's
    // reason must contain.
    QTest::newRow("other revision") << QByteArray("PRAGMA user_version = 7;") << "7";
    QTest::newRow("table missing") << QByteArray("DROP TABLE t15;") << "t15";
    QTest::newRow("column missing") << QByteArray("ALTER TABLE t14 DROP COLUMN telha;") << "telha";
    QTest::newRow("extra column") << QByteArray("ALTER TABLE t14 ADD COLUMN fax TEXT;") << "t14";
    QTest::newRow("column of another type")
        << QByteArray("DROP TABLE t14; CREATE TABLE t14 (pn TEXT, cmeli TEXT, tel INTEGER, telha TEXT, addr TEXT) STRICT;")
        << "tel";
    QTest::newRow("table not STRICT")
        << QByteArray("DROP TABLE t14; CREATE TABLE t14 (pn TEXT, cmeli TEXT, tel TEXT, telha TEXT, addr TEXT);")
        << "t14";
    // An empty word is contained in any text, so this row only requires a non-empty reason.
    QTest::newRow("decimal list differs") << QByteArray("DELETE FROM _decimals WHERE tbl = 't2';") << "";
}

void TestRestore::otherSchemaRevisionRefused()
{
    QFETCH(QByteArray, change);
    QFETCH(QString, reason);
    testsupport::TestProgramFolder program;
    QTemporaryDir elsewhere;
    addNote(QStringLiteral("current"));
    const QString chosen = elsewhere.filePath(QStringLiteral("other.mdb"));
    QVERIFY(QFile::copy(program.file(QStringLiteral("data.mdb")), chosen));
    sqlOn(chosen, change.constData());
    const QByteArray data = readBytes(program.file(QStringLiteral("data.mdb")));
    const QStringList filesBefore = programFiles(program);

    Form14 f;
    f.show();
    choose(f, chosen);
    f.Command1->click();
    QCOMPARE(msg::script::shown().size(), 1); // no warning, no success
    const QString shown = msg::script::last().text;
    QCOMPARE(shown.section(u'\n', 0, 0),
             QStringLiteral("فايل انتخاب شده فايل اطلاعات اين برنامه نيست. اطلاعات فعلي تغيير نكرد"));
    // A second line must be present and must name the changed item.
    QVERIFY2(!shown.section(u'\n', 1).isEmpty() && shown.section(u'\n', 1).contains(reason), qPrintable(shown));
    QVERIFY(f.isVisible());
    QCOMPARE(readBytes(program.file(QStringLiteral("data.mdb"))), data);
    QCOMPARE(programFiles(program), filesBefore);
}

// A file of the same revision that lacks indexes added since is restored, with the indexes.
void TestRestore::missingIndexesAreAdded()
{
    testsupport::TestProgramFolder program;
    QTemporaryDir elsewhere;
    addNote(QStringLiteral("in the backup"));
    const QString chosen = elsewhere.filePath(QStringLiteral("older.mdb"));
    QVERIFY(QFile::copy(program.file(QStringLiteral("data.mdb")), chosen));
    // Two indexes are dropped from the copy only. The restore must succeed regardless and install
    // a file that has both indexes again.
    sqlOn(chosen, "DROP INDEX t1_agrin; DROP INDEX t2_balances;");
    const QStringList chosenContent = testsupport::databaseContent(chosen);

    Form14 f;
    f.show();
    choose(f, chosen);
    f.Command1->click();
    // This loop has no cap, unlike tickToEnd.
    while (f.isVisible())
        f.Timer1_Timer();
    QCOMPARE(msg::script::last().text, Success);
    const QString data = program.file(QStringLiteral("data.mdb"));
    QCOMPARE(noteCount(), size_t(1));
    const QStringList restored = testsupport::databaseContent(data);
    // Each index appears exactly once in the content lines, under an "index|<name>|" prefix.
    QVERIFY(restored.filter(QStringLiteral("index|t1_agrin|")).size() == 1);
    QVERIFY(restored.filter(QStringLiteral("index|t2_balances|")).size() == 1);
    // The indexes are added to the installed copy. The chosen file stays as it was.
    QCOMPARE(testsupport::databaseContent(chosen), chosenContent); // the chosen file is not changed
}

void TestRestore::checkDataFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reason"); // where the file fails as a file; a database of another schema has its own
    QTest::newRow("delivered data.mdb") << "data" << true << QString();
    QTest::newRow("l.mdb") << "users" << false << QString();
    QTest::newRow("foreign database") << "foreign" << false << QString();
    QTest::newRow("text") << "text" << false << NotADatabase;
    QTest::newRow("random bytes") << "random" << false << NotADatabase;
    QTest::newRow("missing") << "missing" << false << QStringLiteral("فايل بانك اطلاعات پيدا نشد");
}

void TestRestore::checkDataFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, ok);
    QFETCH(QString, reason);
    testsupport::TestProgramFolder program;
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(QStringLiteral("f.mdb"));
    if (kind == QLatin1String("data"))
        QVERIFY(QFile::copy(program.file(QStringLiteral("data.mdb")), path));
    else if (kind == QLatin1String("users"))
        QVERIFY(QFile::copy(program.file(QStringLiteral("l.mdb")), path));
    else if (kind == QLatin1String("foreign"))
        makeForeignDatabase(path);
    else if (kind != QLatin1String("missing"))
        writeBroken(kind, path, program);
    const shell::datafile::Outcome checked = shell::datafile::checkDataFile(path);
    QCOMPARE(checked.ok, ok);
    // aboutFile is set exactly when a file-level reason is expected.
    QCOMPARE(checked.aboutFile, !reason.isEmpty());
    // The schema check itself refuses such a file as the data layer does.
    const auto error = testsupport::dbErrorOf([&] { schema::dataDifference(path); });
    // The schema check raises a database error only in the cases that fail as a file.
    QCOMPARE(error.has_value(), !reason.isEmpty());
    // When it does, the checker and the schema check give the same reason, and the error names the
    // checked path.
    if (error) {
        QCOMPARE(checked.reason, reason);
        QCOMPARE(error->reason(), reason);
        QVERIFY(error->aboutFile());
        QCOMPARE(error->file(), path);
    }
}

QTEST_MAIN(TestRestore)
#include "tst_restore.moc"
