// The restore screen: only a data file of this program replaces data.mdb, in one step; a wrong
// file, a failed copy or data.mdb itself leaves data.mdb exactly as it was; l.mdb is never touched.
#include "support/DatabaseContent.h"
#include "support/FifoWatchdog.h"
#include "support/FileBytes.h"
#include "support/TestProgramFolder.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "shell/DataFile.h"
#include "shell/Form14.h"
#include "shell/Notes.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <sqlite3.h>

namespace {

const QString Success = QStringLiteral("بازيابي اطلاعات با موفقيت انجام شد");
const QString Warning = QStringLiteral(
    "با اين كار تمام اطلاعات فعلي شما حذف شده و اطلاعات فايل انتخاب شده جايگزين آن مي شود");

using testsupport::readBytes;

void write(const QString &path, const QByteArray &bytes)
{
    QVERIFY(testsupport::writeBytes(path, bytes));
}

void makeForeignDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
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

size_t noteCount()
{
    db::Connection c(db::conn::dataSlash());
    return shell::notes::all(c).size();
}

void choose(Form14 &f, const QString &path)
{
    platform::dialogs::script::nextFile(path);
    f.Command3->click();
    QCOMPARE(f.Text1->text(), path);
}

int tickToEnd(Form14 &f, int max = 100)
{
    int n = 0;
    while (f.isVisible() && n < max) {
        f.Timer1_Timer();
        ++n;
    }
    return n;
}

// The program folder holds nothing but the databases it was given.
QStringList programFiles(const testsupport::TestProgramFolder &program)
{
    return QDir(program.path()).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestRestore : public QObject {
    Q_OBJECT
private slots:
    void init() { platform::dialogs::script::begin(); }
    void cleanup() { platform::dialogs::script::end(); }
    void goodBackupRestoresExactly();
    void refusedFileLeavesDataUnchanged_data();
    void refusedFileLeavesDataUnchanged();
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
    const QString backup = elsewhere.filePath(QStringLiteral("1391.05.09.mdb"));
    QVERIFY(shell::datafile::copyOver(program.file(QStringLiteral("data.mdb")), backup).ok);
    const QByteArray backupBytes = readBytes(backup);
    const QStringList backupContent = testsupport::databaseContent(backup);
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
    QCOMPARE(f.PB->value(), 6);
    QVERIFY(!f.Command1->isEnabled() && !f.Command2->isEnabled() && !f.Command3->isEnabled());
    // copied before the bar moves
    QCOMPARE(testsupport::databaseContent(program.file(QStringLiteral("data.mdb"))), backupContent);

    for (int i = 0; i < 18; ++i)
        f.Timer1_Timer();
    QCOMPARE(f.PB->value(), 96);
    QCOMPARE(msg::script::shown().size(), 1);
    f.Timer1_Timer(); // the 19th tick ends it
    QCOMPARE(msg::script::last().text, Success);
    QCOMPARE(msg::script::last().title, QStringLiteral("تمام"));
    QVERIFY(!f.isVisible());

    QCOMPARE(noteCount(), size_t(1));
    QCOMPARE(readBytes(program.file(QStringLiteral("l.mdb"))), users);
    QCOMPARE(readBytes(backup), backupBytes);
    QCOMPARE(programFiles(program), filesBefore);
}

void TestRestore::refusedFileLeavesDataUnchanged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a database") << "text" << "فايل انتخاب شده فايل اطلاعات اين برنامه نيست. اطلاعات فعلي تغيير نكرد";
    QTest::newRow("empty file") << "empty" << "فايل انتخاب شده فايل اطلاعات اين برنامه نيست. اطلاعات فعلي تغيير نكرد";
    QTest::newRow("foreign database") << "foreign" << "فايل انتخاب شده فايل اطلاعات اين برنامه نيست. اطلاعات فعلي تغيير نكرد";
    QTest::newRow("cut-off backup") << "truncated" << "فايل انتخاب شده فايل اطلاعات اين برنامه نيست. اطلاعات فعلي تغيير نكرد";
    QTest::newRow("the users' file") << "users" << "فايل انتخاب شده فايل اطلاعات اين برنامه نيست. اطلاعات فعلي تغيير نكرد";
    QTest::newRow("data.mdb itself") << "itself" << "فايل انتخاب شده همان فايل اطلاعات فعلي برنامه است";
    QTest::newRow("file not found") << "missing" << "...فايل مورد نظر يافت نشود. لطفآ مسير فايل را درست انتخاب كنيد";
    QTest::newRow("a folder") << "folder" << "...فايل مورد نظر يافت نشود. لطفآ مسير فايل را درست انتخاب كنيد";
    QTest::newRow("a FIFO") << "fifo" << "...فايل مورد نظر يافت نشود. لطفآ مسير فايل را درست انتخاب كنيد";
}

void TestRestore::refusedFileLeavesDataUnchanged()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    testsupport::TestProgramFolder program;
    QTemporaryDir elsewhere;
    addNote(QStringLiteral("current"));
    QString chosen = elsewhere.filePath(QStringLiteral("chosen.mdb"));
    if (kind == QLatin1String("text"))
        write(chosen, "this is a letter, not a database\n");
    else if (kind == QLatin1String("empty"))
        write(chosen, "");
    else if (kind == QLatin1String("foreign"))
        makeForeignDatabase(chosen);
    else if (kind == QLatin1String("users"))
        QVERIFY(QFile::copy(program.file(QStringLiteral("l.mdb")), chosen));
    else if (kind == QLatin1String("truncated")) {
        const QByteArray whole = readBytes(program.file(QStringLiteral("data.mdb")));
        write(chosen, whole.left(whole.size() / 2));
    } else if (kind == QLatin1String("itself"))
        chosen = program.path() + QStringLiteral("/./data.mdb");
    else if (kind == QLatin1String("folder"))
        chosen = elsewhere.path();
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
    QCOMPARE(msg::script::last().text.section(u'\n', 0, 0), message); // the reason follows
    QCOMPARE(msg::script::last().title, QStringLiteral("اخطار"));
    QCOMPARE(msg::script::last().icon, msg::Icon::Critical);
    QVERIFY(msg::script::last().rightAligned);
    QVERIFY(f.isVisible());
    QVERIFY(f.Command1->isEnabled());
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(readBytes(program.file(QStringLiteral("data.mdb"))), data);
    QCOMPARE(readBytes(program.file(QStringLiteral("l.mdb"))), users);
    QCOMPARE(programFiles(program), filesBefore);
    QCOMPARE(noteCount(), size_t(1));
}

// A FIFO in data.mdb's place is not replaced by the restore: the failure names it.
void TestRestore::dataFileNoRegularFileIsNotReplaced()
{
    testsupport::TestProgramFolder program;
    QTemporaryDir elsewhere;
    const QString backup = elsewhere.filePath(QStringLiteral("b.mdb"));
    const QString data = program.file(QStringLiteral("data.mdb"));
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
    tickToEnd(f);
    QVERIFY(fifo.neverNeeded());
    QCOMPARE(msg::script::shown().size(), 2);
    QCOMPARE(msg::script::last().text,
             QStringLiteral("بازيابي اطلاعات انجام نشد. اطلاعات فعلي تغيير نكرد\nفايل %1 جايگزين نشد: فايل معمولي نيست")
                 .arg(data));
    QVERIFY(QFileInfo::exists(data) && !QFileInfo(data).isFile());
    QCOMPARE(programFiles(program), filesBefore); // no copy left
}

void TestRestore::emptyPathRefused()
{
    testsupport::TestProgramFolder program;
    Form14 f;
    f.show();
    choose(f, QString()); // Cancel in the dialog
    QTest::keyClick(&f, Qt::Key_Return);
    QCOMPARE(msg::script::last().text, QStringLiteral("مسير فايل را انتخاب كنيد"));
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
    const QString reason = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(reason));
}
} // namespace

// A data file of another revision of the program is refused with its reason; data.mdb stays.
void TestRestore::otherSchemaRevisionRefused_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QString>("reason"); // a word the reason names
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
    sqlOn(chosen, "DROP INDEX t1_agrin; DROP INDEX t2_balances;");
    const QStringList chosenContent = testsupport::databaseContent(chosen);

    Form14 f;
    f.show();
    choose(f, chosen);
    f.Command1->click();
    while (f.isVisible())
        f.Timer1_Timer();
    QCOMPARE(msg::script::last().text, Success);
    const QString data = program.file(QStringLiteral("data.mdb"));
    QCOMPARE(noteCount(), size_t(1));
    const QStringList restored = testsupport::databaseContent(data);
    QVERIFY(restored.filter(QStringLiteral("index|t1_agrin|")).size() == 1);
    QVERIFY(restored.filter(QStringLiteral("index|t2_balances|")).size() == 1);
    QCOMPARE(testsupport::databaseContent(chosen), chosenContent); // the chosen file is not changed
}

void TestRestore::checkDataFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("ok");
    QTest::newRow("delivered data.mdb") << "data" << true;
    QTest::newRow("l.mdb") << "users" << false;
    QTest::newRow("foreign database") << "foreign" << false;
    QTest::newRow("text") << "text" << false;
}

void TestRestore::checkDataFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, ok);
    testsupport::TestProgramFolder program;
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath(QStringLiteral("f.mdb"));
    if (kind == QLatin1String("data"))
        QVERIFY(QFile::copy(program.file(QStringLiteral("data.mdb")), path));
    else if (kind == QLatin1String("users"))
        QVERIFY(QFile::copy(program.file(QStringLiteral("l.mdb")), path));
    else if (kind == QLatin1String("foreign"))
        makeForeignDatabase(path);
    else
        write(path, "text");
    QCOMPARE(shell::datafile::checkDataFile(path).ok, ok);
}

QTEST_MAIN(TestRestore)
#include "tst_restore.moc"
