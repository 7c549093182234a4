// Opening the databases: connection strings, the files' failures, the users' password,
// locks, the delivered databases and a moved program folder.
#include "support/DbError.h"
#include "support/FileBytes.h"
#include "support/TestProgramFolder.h"
#include "platform/ProgramFolder.h"
#include "platform/db/Database.h"
#include "schema/Schema.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <sys/stat.h>

#include <sqlite3.h>

using db::Connection;

namespace {

using testsupport::dbErrorOf;

// The exact reason texts the data layer's errors carry; the tests compare error->reason() with
// them character for character, so any change in their wording makes those tests fail.
const QString Missing = QStringLiteral("فايل بانك اطلاعات پيدا نشد");
const QString NotADatabase = QStringLiteral("اين فايل بانك اطلاعات نيست");
const QString WrongPassword = QStringLiteral("كلمه عبور بانك اطلاعات درست نيست");
const QString Locked = QStringLiteral("فايل بانك اطلاعات در دست برنامه ديگري است (قفل است)");
const QString Damaged = QStringLiteral("فايل بانك اطلاعات خراب است");

// Another program's hold on a file, through its own connection.
class OtherProgram {
public:
    // Opens its own sqlite3 handle, apart from db::Connection, so the locks and transactions it
    // takes act on the file as another process's would; the open's result is not checked, and a
    // failure shows only as exec returning an error code.
    explicit OtherProgram(const QString &path) { sqlite3_open(QFile::encodeName(path).constData(), &m_db); }
    ~OtherProgram() { sqlite3_close(m_db); }
    // sqlite3_exec runs each statement in sql in turn and returns the SQLite result code; with no
    // callback the rows of a SELECT are stepped through and dropped, so "BEGIN; SELECT ..." leaves
    // the read transaction open.
    int exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }

private:
    // Starts null, so the destructor's sqlite3_close is given null if sqlite3_open never set it,
    // and SQLite treats closing null as doing nothing.
    sqlite3 *m_db = nullptr;
};

} // namespace

class TestDbConnection : public QObject {
    Q_OBJECT
private slots:
    void connectionStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dataSource");
        QTest::addColumn<bool>("hasPassword");
        QTest::addColumn<QString>("password");
        // The conn:: strings are built from the program folder, so it is set before they are made
        // and cleared after, leaving later tests with no folder; the folder's space must survive
        // parsing into dataSource.
        platform::setProgramFolder(QStringLiteral("/opt/vel mora"));
        QTest::newRow("data, slash") << db::conn::dataSlash() << "/opt/vel mora/data.mdb" << false << "";
        QTest::newRow("data, backslash") << db::conn::dataBackslash() << "/opt/vel mora/data.mdb" << false << "";
        // The string carries a password entry with nothing after "=", so parsed.password holds an
        // empty string rather than being absent, which hasPassword tells apart.
        QTest::newRow("data, empty password") << db::conn::dataEmptyPassword() << "/opt/vel mora/data.mdb" << true << "";
        // users() puts a backslash between the folder and l.mdb (see the exact text below), yet
        // the parsed path comes out with a slash.
        QTest::newRow("users") << db::conn::users() << "/opt/vel mora/l.mdb" << true << "5926!%&";
        QTest::newRow("outside") << db::conn::outside(QStringLiteral("/home/u/ttms.mdb")) << "/home/u/ttms.mdb" << true << "";
        // Every backslash in the path, not only the one before the file name, comes out as a
        // slash.
        QTest::newRow("backslashes throughout")
            << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\\srv\\share\\data.mdb;Persist Security Info=False"
            << "/srv/share/data.mdb" << false << "";
        // The parser must not split the path at the semicolon inside it: the expected path keeps
        // "a;b" whole.
        QTest::newRow("semicolon in the folder")
            << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/tmp/a;b/data.mdb;Persist Security Info=False"
            << "/tmp/a;b/data.mdb" << false << "";
        // Keys are matched whatever their letter case, and the closing semicolon adds no empty
        // entry that would disturb the password.
        QTest::newRow("trailing semicolon, other letter case")
            << "data source=/x/l.mdb;jet oledb:database password=abc;" << "/x/l.mdb" << true << "abc";
        // Surrounding double quotes are taken off, and the space inside them is kept.
        QTest::newRow("quoted path") << "Data Source=\"/x/y z.mdb\"" << "/x/y z.mdb" << false << "";
        platform::setProgramFolder(QString());
    }
    // QTEST compares with the named data column directly; the password is compared only when one
    // is expected, since an empty optional must not be dereferenced.
    void connectionStrings()
    {
        QFETCH(QString, text);
        QFETCH(bool, hasPassword);
        const auto parsed = db::ConnectionString::parse(text);
        QTEST(parsed.dataSource, "dataSource");
        QCOMPARE(parsed.password.has_value(), hasPassword);
        if (hasPassword)
            QTEST(*parsed.password, "password");
    }

    // Pins the exact texts: users() joins folder and file with a backslash and carries Persist
    // Security Info=True and the password, unlike dataSlash().
    void connectionStringsAreTheProgramsTexts()
    {
        platform::setProgramFolder(QStringLiteral("/p"));
        QCOMPARE(db::conn::dataSlash(), QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p/data.mdb;Persist Security Info=False"));
        QCOMPARE(db::conn::users(), QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/p\\l.mdb;Persist Security Info=True;Jet OLEDB:Database Password=5926!%&"));
        platform::setProgramFolder(QString());
    }

    // "/" and "\" name the same file: a write through one form is read through the others.
    void separatorsNameTheSameFile()
    {
        testsupport::TestProgramFolder folder;
        // The temporary Connection is destroyed at the end of this statement, so the row is
        // written and the file closed before the other two forms open it; a count of 1 shows they
        // read the same file.
        Connection(db::conn::dataSlash()).add(QStringLiteral("t15"), {{QStringLiteral("note"), QStringLiteral("x")}});
        for (const QString &text : {db::conn::dataBackslash(), db::conn::dataEmptyPassword()}) {
            Connection c(text);
            // c.file() is the resolved path, equal to the slash form whichever separator the
            // string used.
            QCOMPARE(c.file(), folder.file(QStringLiteral("data.mdb")));
            QCOMPARE(c.count(QStringLiteral("t15")), qint64(1));
        }
    }

    void openFailures_data()
    {
        // setup picks how the file is spoiled in the branches below; reason is the text the error
        // must carry.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("aboutFile"); // the file failed, not what was asked of it
        QTest::newRow("missing file") << "missing" << Missing << true;
        QTest::newRow("a path through a file") << "through a file" << Missing << true;
        QTest::newRow("text file") << "text" << NotADatabase << true;
        QTest::newRow("empty file") << "empty" << NotADatabase << true;
        QTest::newRow("folder") << "folder" << NotADatabase << true;
        QTest::newRow("FIFO") << "fifo" << NotADatabase << true;
        QTest::newRow("cut short (a broken copy)") << "damaged" << Damaged << true;
        QTest::newRow("l.mdb, wrong password") << "wrong password" << WrongPassword << false;
        QTest::newRow("l.mdb, empty password") << "empty password" << WrongPassword << false;
        QTest::newRow("l.mdb, no password") << "no password" << WrongPassword << false;
    }
    void openFailures()
    {
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        QFETCH(bool, aboutFile);
        testsupport::TestProgramFolder folder;
        QString path = folder.file(QStringLiteral("data.mdb"));
        QString text = db::conn::dataSlash();
        // Each branch leaves path as the file the error must name and text as the string that is
        // opened.
        if (setup == u"missing") {
            QFile::remove(path);
        } else if (setup == u"through a file") {
            path += QStringLiteral("/data.mdb");
            text = db::conn::outside(path);
        } else if (setup == u"fifo") {
            QFile::remove(path);
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (setup == u"text" || setup == u"empty") {
            QFile::remove(path);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (setup == u"text")
                f.write(QByteArray("Standard Jet DB, or so it claims\n").repeated(200));
        } else if (setup == u"folder") {
            QFile::remove(path);
            QVERIFY(QDir().mkdir(path));
        } else if (setup == u"damaged") {
            {
                Connection c(text);
                c.transaction([&] {
                    for (int i = 0; i < 500; ++i)
                        c.add(QStringLiteral("t2"), {{QStringLiteral("agrin"), QStringLiteral("1234")},
                                                     {QStringLiteral("statdis"), QString(200, u'x')}});
                });
            }
            const QByteArray whole = testsupport::readBytes(path);
            QVERIFY(testsupport::writeBytes(path, whole.left(whole.size() / 2)));
        } else {
            // The three password cases use l.mdb, which has a password: outside(path) ends in the
            // password key, so appending text gives the users' password short of its last
            // character, nothing after it gives an empty one, and the bare Data Source form gives
            // none.
            path = folder.file(QStringLiteral("l.mdb"));
            text = setup == u"wrong password" ? db::conn::outside(path) + QStringLiteral("5926!%")
                 : setup == u"empty password" ? db::conn::outside(path)
                                              : QStringLiteral("Data Source=") + path;
        }
        // Snapshot only of a regular file: a missing path, a folder or a FIFO gives an empty
        // array, as does the empty file, and then no comparison is made after the failure.
        const QByteArray before = QFile::exists(path) && QFileInfo(path).isFile() ? [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }() : QByteArray();

        // A broken file may open and fail only at its first read.
        const auto error = dbErrorOf([&] { Connection(text).count(QStringLiteral("t2")); });
        QVERIFY(error);
        QCOMPARE(error->reason(), reason);
        // The error names the file tried, such as the path ending data.mdb/data.mdb in the
        // "through a file" case.
        QCOMPARE(error->file(), path);
        // True for the file's own faults, false for the three password cases, where the file
        // itself is sound.
        QCOMPARE(error->aboutFile(), aboutFile);
        if (!before.isEmpty()) { // the failed open changed nothing
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
    }

    void usersPasswordOpens()
    {
        testsupport::TestProgramFolder folder;
        Connection users(db::conn::users());
        QCOMPARE(users.file(), folder.file(QStringLiteral("l.mdb")));
        QVERIFY(users.first(QStringLiteral("t1"), {{QStringLiteral("user"), QStringLiteral("Admin")}}));
        // A file without a password opens whatever password the string carries.
        Connection data(db::conn::outside(folder.file(QStringLiteral("data.mdb"))) + QStringLiteral("anything"));
        // t14 is delivered with its single company row (see deliveredRows), so the extra password
        // text did not stop the read.
        QCOMPARE(data.count(QStringLiteral("t14")), qint64(1));
    }

    // Another program holding the file: a clear error after a short wait, nothing written.
    void lockedFile_data()
    {
        // true: the other side holds an exclusive write transaction, so even reading is blocked;
        // false: it holds only a shared read lock, so opening works and the write is what fails.
        QTest::addColumn<bool>("atOpen");
        QTest::newRow("held exclusively: open") << true;
        QTest::newRow("being read: write") << false;
    }
    void lockedFile()
    {
        QFETCH(bool, atOpen);
        testsupport::TestProgramFolder folder;
        const QString path = folder.file(QStringLiteral("data.mdb"));
        OtherProgram other(path);
        if (atOpen) {
            // The uncommitted insert keeps the exclusive lock until the ROLLBACK further down.
            QCOMPARE(other.exec("BEGIN EXCLUSIVE; INSERT INTO t15 (note) VALUES ('held')"), SQLITE_OK);
        } else {
            QCOMPARE(other.exec("BEGIN; SELECT count(*) FROM t15"), SQLITE_OK); // holds its read lock
        }
        // The elapsed time shows the layer retries for at least 1.5 s before reporting Locked,
        // rather than failing at once.
        QElapsedTimer clock;
        clock.start();
        const auto error = dbErrorOf([&] {
            Connection c(db::conn::dataSlash());
            c.add(QStringLiteral("t15"), {{QStringLiteral("note"), QStringLiteral("mine")}});
        });
        QVERIFY(error);
        QCOMPARE(error->reason(), Locked);
        QCOMPARE(error->file(), path);
        QVERIFY(clock.elapsed() >= 1500);
        // Rolling back frees the lock and discards the other side's "held" row, so a count of 0
        // shows "mine" was not written either.
        other.exec("ROLLBACK");
        QCOMPARE(Connection(db::conn::dataSlash()).count(QStringLiteral("t15")), qint64(0));
    }

    void deliveredRows()
    {
        testsupport::TestProgramFolder folder;
        Connection users(db::conn::users());
        const auto rows = users.rows(QStringLiteral("t1"));
        // Exactly one user is delivered; the rights columns read as the integer 1 and id is
        // present and not null.
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].text(QStringLiteral("user")), QStringLiteral("Admin"));
        QCOMPARE(rows[0].text(QStringLiteral("pass")), QStringLiteral("admin"));
        for (const char *right : {"info", "pay", "report", "tools"})
            QCOMPARE(rows[0].integer(QLatin1String(right)), std::optional<qint64>(1));
        QVERIFY(rows[0].integer(QStringLiteral("id")));
        // The users file starts with no rows in t2.
        QCOMPARE(users.count(QStringLiteral("t2")), qint64(0));

        Connection data(db::conn::dataSlash());
        // The rates are read back as text, one row of them.
        const auto rates = data.rows(QStringLiteral("t10"));
        QCOMPARE(rates.size(), size_t(1));
        QCOMPARE(rates[0].text(QStringLiteral("vat")), QStringLiteral("9"));
        QCOMPARE(rates[0].text(QStringLiteral("trust")), QStringLiteral("10"));
        QCOMPARE(rates[0].text(QStringLiteral("insur")), QStringLiteral("5"));
        QCOMPARE(rates[0].text(QStringLiteral("tax")), QStringLiteral("3"));
        const auto company = data.rows(QStringLiteral("t14"));
        QCOMPARE(company.size(), size_t(1));
        QCOMPARE(company[0].text(QStringLiteral("pn")), QStringLiteral("شركت")); // Arabic kaf
        for (const char *column : {"cmeli", "tel", "telha", "addr"})
            QCOMPARE(company[0].text(QLatin1String(column)), QStringLiteral("-"));
        // Tables not in this list, among them t10 and t14 checked above, are not asserted empty
        // here.
        for (const char *table : {"t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t12", "t15"})
            QCOMPARE(data.count(QLatin1String(table)), qint64(0));
    }

    void emptyCompanyTable()
    {
        testsupport::TestProgramFolder folder;
        Connection data(db::conn::dataSlash());
        // removeAll returns the number of rows removed, 1 for the delivered company row;
        // afterwards an empty table gives an empty optional and an empty vector, not an error.
        QCOMPARE(data.removeAll(QStringLiteral("t14")), 1);
        QVERIFY(!data.first(QStringLiteral("t14")));
        QVERIFY(data.rows(QStringLiteral("t14")).empty());
    }

    // No path to the program's files is stored: both files copied elsewhere keep working.
    void movedProgramFolder()
    {
        // The temporary dir outlives the inner scope, while the TestProgramFolder and its files go
        // at the scope's end, leaving the copies the only files the rest of the test can use.
        QTemporaryDir elsewhere;
        {
            testsupport::TestProgramFolder folder;
            Connection(db::conn::dataSlash()).add(QStringLiteral("t1"), {{QStringLiteral("agrin"), QStringLiteral("1234")}});
            for (const char *name : {"data.mdb", "l.mdb"})
                QVERIFY(QFile::copy(folder.file(QLatin1String(name)), elsewhere.filePath(QLatin1String(name))));
        }
        // From here both files are found only through the new folder; the data file opens through
        // the backslash form and the users file with its password.
        platform::setProgramFolder(elsewhere.path());
        QVERIFY(Connection(db::conn::dataBackslash()).first(QStringLiteral("t1"), {{QStringLiteral("agrin"), QStringLiteral("1234")}}));
        Connection users(db::conn::users());
        QVERIFY(users.first(QStringLiteral("t1"), {{QStringLiteral("user"), QStringLiteral("Admin")}, {QStringLiteral("pass"), QStringLiteral("admin")}}));
        // Writing to the copied users file shows it is writable in its new place, not only
        // readable.
        users.add(QStringLiteral("t2"), {{QStringLiteral("user"), QStringLiteral("Admin")}, {QStringLiteral("agri"), QStringLiteral("1234")}});
        platform::setProgramFolder(QString());
    }

    // Table and column names come from the program, yet a name that is no plain identifier
    // is refused before any query is made of it.
    void namesAreValidated_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("statement in table name") << "t2; DROP TABLE t1" << "agrin";
        QTest::newRow("quote in table name") << "t2\"" << "agrin";
        // A table of the layer itself, present in the file and still refused.
        QTest::newRow("layer's own table") << "_dbpass" << "salt";
        // Present in every SQLite file and still refused.
        QTest::newRow("engine's table") << "sqlite_master" << "sql";
        // A well-formed name that is not one of the program's tables.
        QTest::newRow("unknown table") << "t11" << "agrin";
        QTest::newRow("statement in column name") << "t2" << "agrin = agrin OR 1 = 1 --";
        QTest::newRow("unknown column") << "t2" << "agrinn";
    }
    void namesAreValidated()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        testsupport::TestProgramFolder folder;
        Connection data(db::conn::dataSlash());
        // rows, add and rowsLike each must throw; dbErrorOf returns the error only when one was
        // thrown.
        QVERIFY(dbErrorOf([&] { data.rows(table, {{column, QStringLiteral("1")}}); }));
        QVERIFY(dbErrorOf([&] { data.add(table, {{column, QStringLiteral("1")}}); }));
        QVERIFY(dbErrorOf([&] { data.rowsLike(table, column, QStringLiteral("*")); }));
        // t1 still exists and is empty and t2 gained no row, so neither the DROP nor any insert
        // ran.
        QCOMPARE(data.count(QStringLiteral("t1")), qint64(0));
        QCOMPARE(data.count(QStringLiteral("t2")), qint64(0));
    }

    // What the layer remembers of a file follows the file: another file put in its place
    // (a restored backup, another database) is read as what it is.
    void fileReplacedInPlace()
    {
        testsupport::TestProgramFolder folder;
        const QString data = folder.file(QStringLiteral("data.mdb"));
        Connection(db::conn::dataSlash()).add(QStringLiteral("t1"), {{QStringLiteral("agrin"), QStringLiteral("1234")}});
        QVERIFY(QFile::remove(data));
        // l.mdb has a password and dataSlash carries none, so the open fails with WrongPassword:
        // nothing the layer learned from the earlier data.mdb is reused.
        QVERIFY(QFile::copy(folder.file(QStringLiteral("l.mdb")), data));
        const auto error = dbErrorOf([&] { Connection c(db::conn::dataSlash()); });
        QVERIFY(error);
        QCOMPARE(error->reason(), WrongPassword);
        QVERIFY(QFile::remove(data));
        // The tax-authority file has no t1, so counting it must fail.
        schema::createTaxAuthority(data);
        QVERIFY(dbErrorOf([&] { Connection(db::conn::dataSlash()).count(QStringLiteral("t1")); }));
        QVERIFY(QFile::remove(data));
        // A fresh data file with an empty t1 shows the row added at the start went with the
        // removed file.
        schema::createData(data);
        QCOMPARE(Connection(db::conn::dataSlash()).count(QStringLiteral("t1")), qint64(0));
    }

    // A file of an earlier revision copied over data.mdb in place (same file, same schema
    // version) keeps the meaning of its own columns: its foreign amounts were decimals.
    void earlierRevisionCopiedInPlace()
    {
        testsupport::TestProgramFolder folder;
        const QString data = folder.file(QStringLiteral("data.mdb"));
        const QString earlier = folder.file(QStringLiteral("earlier.mdb"));
        QVERIFY(QFile::copy(data, earlier));
        {
            OtherProgram old(earlier);
            // user_version 0 marks the earlier revision, and the _decimals row lists agriamocur as
            // a decimal column of t1, so its raw 12000000 reads back as 12000000 / 10000 = 1200.
            QCOMPARE(old.exec("PRAGMA user_version = 0;"
                              "INSERT INTO _decimals VALUES ('t1', 'agriamocur');"
                              "INSERT INTO t1 (agrin, agriamocur) VALUES ('1234', 12000000)"), SQLITE_OK);
        }
        // Writing through the layer first lets it learn data.mdb as the current revision; the
        // bytes are then overwritten in place, not removed and remade, so only the content tells
        // the revision.
        Connection(db::conn::dataSlash()).add(QStringLiteral("t1"), {{QStringLiteral("agrin"), QStringLiteral("1000")},
                                                                     {QStringLiteral("agriamocur"), QStringLiteral("7")}});
        QVERIFY(testsupport::writeBytes(data, testsupport::readBytes(earlier)));
        // The first row is the earlier file's 1234; the 1000 row went with the overwritten bytes.
        const auto row = Connection(db::conn::dataSlash()).first(QStringLiteral("t1"));
        QCOMPARE(row->text(QStringLiteral("agrin")), QStringLiteral("1234"));
        QCOMPARE(row->text(QStringLiteral("agriamocur")), QStringLiteral("1200"));
    }

    void schemaNeverReplacesAFile()
    {
        testsupport::TestProgramFolder folder;
        Connection(db::conn::dataSlash()).add(QStringLiteral("t1"), {{QStringLiteral("agrin"), QStringLiteral("1234")}});
        // Both makers throw on a file that exists instead of replacing it, and the count shows
        // data.mdb's row survived.
        QVERIFY(dbErrorOf([&] { schema::createData(folder.file(QStringLiteral("data.mdb"))); }));
        QVERIFY(dbErrorOf([&] { schema::createUsers(folder.file(QStringLiteral("l.mdb"))); }));
        QCOMPARE(Connection(db::conn::dataSlash()).count(QStringLiteral("t1")), qint64(1));
    }

#ifdef VELMORA_MKDB
    // The delivery tool makes what is missing and keeps what is there.
    void deliveryToolKeepsUserData()
    {
        // VELMORA_MKDB is the delivery tool's path given at build time; without it this test is
        // not compiled.
        QTemporaryDir dir;
        const auto run = [&] {
            QProcess tool;
            tool.start(QStringLiteral(VELMORA_MKDB), {dir.path()});
            // A run counts only if the tool exits with code 0 within 30 s; one that hangs or
            // crashes fails.
            return tool.waitForFinished(30000) && tool.exitCode() == 0;
        };
        QVERIFY(run());
        platform::setProgramFolder(dir.path());
        Connection(db::conn::dataSlash()).add(QStringLiteral("t1"), {{QStringLiteral("agrin"), QStringLiteral("1234")}});
        // The second run must remake only l.mdb, with its one delivered user, and leave data.mdb's
        // row.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("l.mdb"))));
        QVERIFY(run());
        QCOMPARE(Connection(db::conn::dataSlash()).count(QStringLiteral("t1")), qint64(1));
        QCOMPARE(Connection(db::conn::users()).count(QStringLiteral("t1")), qint64(1));

        // An existing file made before an index was added gains it, its rows untouched.
        const QString data = dir.filePath(QStringLiteral("data.mdb"));
        // Lists the indexes made by SQL (sql IS NOT NULL leaves out automatic ones) by name, then
        // drops t2_balances, so each call reports the file's indexes and takes that one away.
        const auto indexes = [&] {
            sqlite3 *h = nullptr;
            sqlite3_open(QFile::encodeName(data).constData(), &h);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(h, "SELECT name FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL ORDER BY name",
                               -1, &st, nullptr);
            QStringList names;
            while (sqlite3_step(st) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            sqlite3_exec(h, "DROP INDEX t2_balances", nullptr, nullptr, nullptr);
            sqlite3_close(h);
            return names;
        };
        const QStringList delivered = indexes(); // and drops one
        QVERIFY(delivered.contains(QStringLiteral("t2_balances")));
        QVERIFY(run());
        // Equal lists show the run rebuilt t2_balances in the existing file; this second call
        // drops it again, and nothing checks after that.
        QCOMPARE(indexes(), delivered);
        QCOMPARE(Connection(db::conn::dataSlash()).count(QStringLiteral("t1")), qint64(1));
        platform::setProgramFolder(QString());
    }
#endif

    void taxAuthorityDatabase()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ttms.mdb"));
        schema::createTaxAuthority(path);
        Connection tax(db::conn::outside(path));
        // P_LastNameSherkatName is given twice in the same row, the national code as text with its
        // leading zeros, and the share as a double printed to 17 significant digits so it reads
        // back exactly.
        tax.add(QStringLiteral("Pardakht_Detail"),
                {{QStringLiteral("P_LastNameSherkatName"), QStringLiteral("x")},
                 {QStringLiteral("P_NationalCode"), QStringLiteral("0012345678")},
                 {QStringLiteral("p_Tabeiat"), qint64(1)},
                 {QStringLiteral("Nakhales"), qint64(900)},
                 {QStringLiteral("MaliatArzeshAfzoodeh"), QString::number(100.0 / 9 * 6, 'g', 17)},
                 {QStringLiteral("P_LastNameSherkatName"), QStringLiteral("y")}});
        // The second row stores the national code as the integer 0; each row keeps the type it was
        // written with.
        tax.add(QStringLiteral("Pardakht_Detail"), {{QStringLiteral("P_NationalCode"), qint64(0)}});
        const auto rows = tax.rows(QStringLiteral("Pardakht_Detail"));
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].value(QStringLiteral("P_NationalCode")), db::Value(QStringLiteral("0012345678")));
        QCOMPARE(rows[1].value(QStringLiteral("P_NationalCode")), db::Value(qint64(0)));
        QCOMPARE(rows[0].text(QStringLiteral("P_LastNameSherkatName")), QStringLiteral("y")); // the later write wins
        // Nakhales was written as the integer 900 and reads back as a Decimal of 900.
        QCOMPARE(rows[0].value(QStringLiteral("Nakhales")), db::Value(db::Decimal::fromInt(900)));
        // A double-precision share reads back exactly, not rounded to four places.
        QCOMPARE(rows[0].text(QStringLiteral("MaliatArzeshAfzoodeh")).toDouble(), 100.0 / 9 * 6);
        // P_EconomicNO was never written, so it reads as null.
        QVERIFY(rows[0].isNull(QStringLiteral("P_EconomicNO")));
    }
};

// QTEST_MAIN supplies main, and the .moc include is needed because this Q_OBJECT class is declared
// in the .cpp.
QTEST_MAIN(TestDbConnection)
#include "tst_dbconnection.moc"
