// The login window: last user, the login attempt and its messages, Enter and Esc, one copy.
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"
#include "common/Session.h"
#include "common/Ui.h"
#include "platform/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/Password.h"
#include "shell/Form13.h"
#include "shell/FileExist.h"
#include "shell/Form19.h"
#include "shell/LastUser.h"
#include "shell/SingleCopy.h"
#include "support/FifoWatchdog.h"
#include "support/FileBytes.h"

#include <QApplication>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// The messages of the login attempt, as the user reads them.
const QString MissingUsersText = QStringLiteral("خطا در برقراري ارتباط.فايل امنيتي يافت نشد");
// The number at the end of the title tells the two missing-file cases apart: 1 for l.mdb, 2 for
// data.mdb.
const QString MissingUsersTitle = QStringLiteral("                     اخطار 1");
const QString MissingDataText = QStringLiteral("خطا در برقراري ارتباط.فايل مورد نظر يافت نشد");
const QString MissingDataTitle = QStringLiteral("                     اخطار 2");
const QString ReadErrorText = QStringLiteral("خطا در برقراري ارتباط.فايل امنيتي  خوانده نشد ");
const QString ReadErrorTitle = QStringLiteral("                     اخطار");
const QString WrongUserText = QStringLiteral("نام كاربري يا كلمه عبور شما اشتباه است");
const QString WrongUserTitle = QStringLiteral("                     ورود");

// Each setup is one change made to a fresh program folder before the login. The Folder values
// change only the folder's name.
enum Setup { Delivered, EmptyUsers, GarbageUsers, WrongDbPassword, DataAsUsers, NoUsersFile, NoDataFile, NoFiles,
             NoVerifier, FolderSemicolon, FolderEquals, FolderBackslash, FolderPersian, FolderAll };

// Program folders whose names the connection texts must carry whole.
QString folderName(int setup)
{
    // Each name holds characters with a meaning inside a connection text: a separator, a key=value
    // pair, a backslash, non-Latin letters, and for FolderAll a whole connection text with a
    // password key. The login must still open this folder's own files.
    switch (setup) {
    case FolderSemicolon: return QStringLiteral("a;b");
    case FolderEquals: return QStringLiteral("Data Source=x");
    case FolderBackslash: return QStringLiteral("back\\slash");
    case FolderPersian: return QStringLiteral("حسابداري قراردادها");
    case FolderAll: return QStringLiteral("x;Data Source=\\l.mdb;Jet OLEDB:Database Password=1\\");
    default: return {};
    }
}

// Truncates any old content. A failed open fails the test and returns without writing.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The main windows that a login opens are top-level widgets the test does not own, so they are
// found by type.
QList<Form13 *> mainWindows()
{
    QList<Form13 *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *m = qobject_cast<Form13 *>(w))
            found.append(m);
    }
    return found;
}
} // namespace

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAndTexts();
    void fileExist_data();
    void fileExist();
    void lastUserProposed_data();
    void lastUserProposed();
    void attempt_data();
    void attempt();
    void successWritesLastUserAndOpensMainWindow();
    void unwritableLastUserDoesNotStopLogin();
    void fifoAsLastUserNeverWaits();
    void enterInEachBox();
    void enterOnFocusedButton_data();
    void enterOnFocusedButton();
    void escAndExitButtonClose();
    void secondCopyRefused();
    void leftLockFileNeverBlocks_data();
    void leftLockFileNeverBlocks();
    void lockPathIgnoresTmpdir();

private:
    // Holds the last-user file for the whole run, away from any real configuration folder.
    QTemporaryDir m_config;
};

void TestLogin::initTestCase()
{
    testsupport::useBuiltCalendar();
    QVERIFY(m_config.isValid());
}

void TestLogin::init()
{
    // Each test gets a last-user path inside m_config with no file there, plus an empty login
    // state. One test therefore never sets the next one's proposed name or user.
    shell::setLastUserPath(m_config.filePath(QStringLiteral("velmora/user.ini")));
    QFile::remove(shell::lastUserPath());
    session::login() = {};
}

void TestLogin::cleanup()
{
    // Deletes the main windows a successful login opened, so mainWindows() starts empty in the
    // next test. The empty path undoes the setting made in init.
    qDeleteAll(mainWindows());
    shell::setLastUserPath(QString());
}

void TestLogin::windowAndTexts()
{
    testsupport::TestProgramFolder folder;
    Form19 login;
    QVERIFY(login.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(login.windowTitle(), QStringLiteral("                                ورود به سيستم"));
    // The title's text must start after exactly 32 blanks; this is checked apart from the whole
    // title so a change in padding is reported plainly.
    QCOMPARE(login.windowTitle().indexOf(QStringLiteral("ورود")), 32);
    QCOMPARE(login.Label1->text(), QStringLiteral(": نام كاربري"));
    QCOMPARE(login.Label2->text(), QStringLiteral(": كلمه عبور"));
    QCOMPARE(login.Text2->echoMode(), QLineEdit::Password);
    QVERIFY(!login.isModal());

    // The name box comes first; Tab goes on to the password and the two buttons.
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    QCOMPARE(QApplication::focusWidget(), login.Text1);
    // Each Tab goes to whichever widget has focus now, so the loop follows the tab order: Text2,
    // then Command1, then Command2.
    for (QWidget *next : {static_cast<QWidget *>(login.Text2), static_cast<QWidget *>(login.Command1),
                          static_cast<QWidget *>(login.Command2)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void TestLogin::fileExist_data()
{
    // %1 is filled with the test folder; the empty row stays empty.
    QTest::addColumn<QString>("path"); // %1: the test folder
    QTest::addColumn<bool>("exists");
    QTest::newRow("plain file") << "%1/l.mdb" << true;
    QTest::newRow("backslash before the name") << "%1\\l.mdb" << true;
    QTest::newRow("read-only file counts") << "%1/readonly.mdb" << true;
    QTest::newRow("hidden file does not") << "%1/.hidden.mdb" << false;
    QTest::newRow("folder does not") << "%1/folder.dir" << false;
    // * and ? act as wildcards, and a match on a regular file counts.
    QTest::newRow("star") << "%1/*.mdb" << true;
    QTest::newRow("question mark") << "%1/l.md?" << true;
    // *.dir matches only folder.dir, and a folder never counts, so the result is false.
    QTest::newRow("star finds only a folder") << "%1/*.dir" << false;
    QTest::newRow("star finds nothing") << "%1/*.xyz" << false;
    QTest::newRow("bracket is part of the name") << "%1/data[1].mdb" << true;
    // If brackets formed a character set, x[1].mdb would match the existing x1.mdb. The expected
    // false shows they are literal characters, which is also why data[1].mdb finds its own file.
    QTest::newRow("bracket is no character set") << "%1/x[1].mdb" << false;
    // Matching is case sensitive.
    QTest::newRow("other letter case") << "%1/L.MDB" << false;
    QTest::newRow("missing file") << "%1/none.mdb" << false;
    QTest::newRow("missing folder") << "%1/nofolder/l.mdb" << false;
    QTest::newRow("the folder itself") << "%1/folder.dir/" << false;
    QTest::newRow("empty path") << "" << false;
}

void TestLogin::fileExist()
{
    QFETCH(QString, path);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    // x1.mdb exists only for the bracket rows.
    for (const char *name : {"l.mdb", "readonly.mdb", ".hidden.mdb", "data[1].mdb", "x1.mdb"})
        writeFile(dir.filePath(QString::fromLatin1(name)), "x");
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("readonly.mdb")), QFileDevice::ReadOwner));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.dir")));
    // arg is skipped for the empty row, since an empty string has no %1 to fill.
    QCOMPARE(shell::FileExist(path.isEmpty() ? path : path.arg(dir.path())), exists);
}

void TestLogin::lastUserProposed_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("proposed");
    // The proposed name falls back to Admin when the file is missing or its first line yields no
    // name.
    QTest::newRow("no file") << false << QByteArray() << "Admin";
    QTest::newRow("empty file") << true << QByteArray() << "Admin";
    QTest::newRow("empty line") << true << QByteArray("\r\n") << "Admin";
    QTest::newRow("blanks only") << true << QByteArray("   \r\n") << "Admin";
    QTest::newRow("plain name") << true << QByteArray("Sara\r\n") << "Sara";
    QTest::newRow("no line end") << true << QByteArray("Sara") << "Sara";
    // The first line is read as comma-separated text: an unquoted comma ends the name, quotes are
    // removed and protect a comma inside them, leading blanks are skipped and trailing blanks are
    // kept.
    QTest::newRow("comma cuts the name") << true << QByteArray("Ali,Reza\r\n") << "Ali";
    QTest::newRow("blanks before skipped") << true << QByteArray("   Bob\r\n") << "Bob";
    QTest::newRow("blank after kept") << true << QByteArray("Bob \r\n") << "Bob ";
    QTest::newRow("quotes removed, comma kept") << true << QByteArray("\"Sa,ra\"\r\n") << "Sa,ra";
    QTest::newRow("first line only") << true << QByteArray("Ann\r\nBen\r\n") << "Ann";
    QTest::newRow("persian name") << true << QString::fromUtf8("مريم\r\n").toUtf8() << QString::fromUtf8("مريم");
}

void TestLogin::lastUserProposed()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, proposed);
    if (exists) {
        // The file's folder under m_config does not exist yet, so it is made before writing.
        QVERIFY(QDir().mkpath(QFileInfo(shell::lastUserPath()).absolutePath()));
        writeFile(shell::lastUserPath(), content);
    }
    testsupport::TestProgramFolder folder;
    // The proposed name is read while Form19 is being built, before it is shown.
    Form19 login;
    QCOMPARE(login.Text1->text(), proposed);
}

void TestLogin::attempt_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("pass");
    QTest::addColumn<QString>("text");  // "" : logged in
    QTest::addColumn<QString>("title");

    QTest::newRow("delivered admin") << int(Delivered) << "Admin" << "admin" << QString() << QString();
    QTest::newRow("name in small letters") << int(Delivered) << "admin" << "admin" << WrongUserText << WrongUserTitle;
    QTest::newRow("name with trailing blank") << int(Delivered) << "Admin " << "admin" << WrongUserText << WrongUserTitle;
    QTest::newRow("name with leading blank") << int(Delivered) << " Admin" << "admin" << WrongUserText << WrongUserTitle;
    QTest::newRow("password case") << int(Delivered) << "Admin" << "Admin" << WrongUserText << WrongUserTitle;
    QTest::newRow("password trailing blank") << int(Delivered) << "Admin" << "admin " << WrongUserText << WrongUserTitle;
    QTest::newRow("empty boxes") << int(Delivered) << "" << "" << WrongUserText << WrongUserTitle;
    // An empty users table reads fine but finds no match, so it gives the wrong-name message, not
    // a read error.
    QTest::newRow("empty user table") << int(EmptyUsers) << "Admin" << "admin" << WrongUserText << WrongUserTitle;
    QTest::newRow("l.mdb is no database") << int(GarbageUsers) << "Admin" << "admin" << ReadErrorText << ReadErrorTitle;
    QTest::newRow("wrong database password") << int(WrongDbPassword) << "Admin" << "admin" << ReadErrorText << ReadErrorTitle;
    QTest::newRow("l.mdb without user table") << int(DataAsUsers) << "Admin" << "admin" << ReadErrorText << ReadErrorTitle;
    QTest::newRow("l.mdb missing") << int(NoUsersFile) << "Admin" << "admin" << MissingUsersText << MissingUsersTitle;
    QTest::newRow("data.mdb missing") << int(NoDataFile) << "Admin" << "admin" << MissingDataText << MissingDataTitle;
    // With both files missing, l.mdb is reported: the users file is checked before data.mdb.
    QTest::newRow("both missing") << int(NoFiles) << "Admin" << "admin" << MissingUsersText << MissingUsersTitle;
    QTest::newRow("l.mdb without its password") << int(NoVerifier) << "Admin" << "admin" << ReadErrorText << ReadErrorTitle;
    QTest::newRow("folder with ;") << int(FolderSemicolon) << "Admin" << "admin" << QString() << QString();
    QTest::newRow("folder with =") << int(FolderEquals) << "Admin" << "admin" << QString() << QString();
    QTest::newRow("folder with \\") << int(FolderBackslash) << "Admin" << "admin" << QString() << QString();
    QTest::newRow("Persian folder") << int(FolderPersian) << "Admin" << "admin" << QString() << QString();
    QTest::newRow("folder with all of them") << int(FolderAll) << "Admin" << "admin" << QString() << QString();
}

void TestLogin::attempt()
{
    QFETCH(int, setup);
    QFETCH(QString, user);
    QFETCH(QString, pass);
    QFETCH(QString, text);
    QFETCH(QString, title);

    testsupport::TestProgramFolder folder(folderName(setup));
    const QString users = folder.file(QStringLiteral("l.mdb"));
    const QString data = folder.file(QStringLiteral("data.mdb"));
    switch (setup) {
    case NoVerifier: {
        // The same users table, without the password's verifier.
        sqlite3 *h = nullptr;
        // Opened with SQLite directly, so only the _dbpass table is dropped and the users table
        // stays.
        QCOMPARE(sqlite3_open(QFile::encodeName(users).constData(), &h), SQLITE_OK);
        QCOMPARE(sqlite3_exec(h, "DROP TABLE _dbpass", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
        break;
    }
    case EmptyUsers: {
        db::Connection c(db::conn::users());
        c.removeAll(QStringLiteral("t1"));
        break;
    }
    case GarbageUsers:
        // The text is repeated 50 times, about 2,200 bytes: long enough to be read, yet not a
        // database.
        writeFile(users, QByteArray("this is not a database file, only some text").repeated(50));
        break;
    case WrongDbPassword:
        db::setDatabasePassword(users, QStringLiteral("another"));
        break;
    case DataAsUsers:
        QVERIFY(QFile::remove(users));
        // data.mdb is a database but has no t1 users table.
        QVERIFY(QFile::copy(data, users));
        break;
    case NoUsersFile:
        QVERIFY(QFile::remove(users));
        break;
    case NoDataFile:
        QVERIFY(QFile::remove(data));
        break;
    case NoFiles:
        QVERIFY(QFile::remove(users));
        QVERIFY(QFile::remove(data));
        break;
    default:
        break;
    }

    Form19 login;
    login.show();
    QVERIFY(QTest::qWaitForWindowExposed(&login));
    login.Text1->setText(user);
    login.Text2->setText(pass);
    // Focus is put on Command2 before the mouse click on Command1. Focus on Text1 after a wrong
    // name therefore comes from the failure path.
    login.Command2->setFocus();
    QTest::mouseClick(login.Command1, Qt::LeftButton);

    if (text.isEmpty()) {
        QVERIFY(msg::script::shown().isEmpty());
        QVERIFY(!login.isVisible());
        QCOMPARE(mainWindows().size(), 1);
        QCOMPARE(session::login().curuser, user);
        QVERIFY(QFile::exists(users)); // the files of this folder, no other
        return;
    }
    QCOMPARE(msg::script::shown().size(), 1); // only the first failing test speaks
    const msg::Shown shown = msg::script::last();
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.title, title);
    QCOMPARE(shown.buttons, msg::Buttons::Ok);
    QCOMPARE(shown.icon, msg::Icon::None);
    QVERIFY(login.isVisible());
    QVERIFY(mainWindows().isEmpty());
    QCOMPARE(login.Text2->text(), pass); // the password box keeps its text
    QVERIFY(session::login().curuser.isEmpty());
    // A failed login writes no last-user file.
    QVERIFY(!QFile::exists(shell::lastUserPath()));
    if (text == WrongUserText)
        QCOMPARE(login.focusWidget(), login.Text1);
}

void TestLogin::successWritesLastUserAndOpensMainWindow()
{
    testsupport::TestProgramFolder folder;
    {
        db::Connection c(db::conn::users());
        // A name containing a comma, to test how the last-user file writes it and reads it back.
        c.add(QStringLiteral("t1"), {{QStringLiteral("user"), QStringLiteral("Ali,Reza")},
                                     {QStringLiteral("pass"), QStringLiteral("pw")},
                                     {QStringLiteral("info"), qint64(1)},
                                     {QStringLiteral("pay"), qint64(0)},
                                     {QStringLiteral("report"), qint64(1)},
                                     {QStringLiteral("tools"), qint64(0)}});
    }
    Form19 login;
    login.Text1->setText(QStringLiteral("Ali,Reza"));
    login.Text2->setText(QStringLiteral("pw"));
    // Called directly on a hidden window; the slot performs the whole login.
    login.Command1_Click();

    QFile file(shell::lastUserPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Written as the plain name and CRLF with no quotes, which is why the next start cuts it at
    // the comma.
    QCOMPARE(file.readAll(), QByteArray("Ali,Reza\r\n"));

    const session::LoginState &state = session::login();
    QCOMPARE(state.curuser, QStringLiteral("Ali,Reza"));
    // The permission columns of the user's t1 row are copied into the session as db::Value.
    QCOMPARE(state.curinfo, db::Value(qint64(1)));
    QCOMPARE(state.curpay, db::Value(qint64(0)));
    QCOMPARE(state.curreport, db::Value(qint64(1)));
    QCOMPARE(state.curtools, db::Value(qint64(0)));

    const QList<Form13 *> windows = mainWindows();
    QCOMPARE(windows.size(), 1);
    QVERIFY(windows.first()->isVisible());
    QCOMPARE(windows.first()->Label5->text(), QStringLiteral("Ali,Reza"));
    // The main window deletes itself on close; cleanup deletes any that are still open.
    QVERIFY(windows.first()->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!login.isVisible());

    // The next start proposes the name up to its comma.
    Form19 next;
    QCOMPARE(next.Text1->text(), QStringLiteral("Ali"));
}

void TestLogin::unwritableLastUserDoesNotStopLogin()
{
    testsupport::TestProgramFolder folder;
    // The file's folder cannot be made: a plain file stands where it would be.
    writeFile(folder.file(QStringLiteral("blocker")), "x");
    shell::setLastUserPath(folder.file(QStringLiteral("blocker/velmora/user.ini")));
    Form19 login;
    // With no last-user file, Text1 keeps the proposed Admin, so only the password is typed.
    login.Text2->setText(QStringLiteral("admin"));
    login.Command1_Click();
    // The failed write shows no message and the login goes on.
    QVERIFY(msg::script::shown().isEmpty());
    QCOMPARE(mainWindows().size(), 1);
    QCOMPARE(session::login().curuser, QStringLiteral("Admin"));
}

// A FIFO in the last-user file's place: the start proposes "Admin" at once and the login
// replaces the FIFO with the file.
void TestLogin::fifoAsLastUserNeverWaits()
{
    testsupport::TestProgramFolder folder;
    const QString path = shell::lastUserPath();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The FIFO takes the exact path where Form19 reads the last user and where the login writes
    // it.
    testsupport::FifoWatchdog fifo(path);
    QVERIFY(fifo.made());
    QElapsedTimer clock;
    clock.start();
    {
        Form19 login;
        QCOMPARE(login.Text1->text(), QStringLiteral("Admin"));
        login.Text2->setText(QStringLiteral("admin"));
        login.Command1_Click();
    }
    const qint64 took = clock.elapsed();
    QVERIFY(fifo.neverNeeded());
    // Five seconds is the bound; on failure the elapsed milliseconds are printed.
    QVERIFY2(took < 5000, qPrintable(QString::number(took)));
    QCOMPARE(mainWindows().size(), 1);
    // After the login the path holds a regular file again, and its name reads back as Admin.
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(shell::readLastUser(), QStringLiteral("Admin"));
}

void TestLogin::enterInEachBox()
{
    testsupport::TestProgramFolder folder;
    Form19 login;
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    QCOMPARE(QApplication::focusWidget(), login.Text1);
    // On show, Text1 has focus with its whole text selected.
    QCOMPARE(login.Text1->selectedText(), QStringLiteral("Admin"));
    QVERIFY(ui::backColour(login.Text1) != ui::FocusColour); // the login only selects

    // Enter in the name box only moves on, even with the right password typed.
    login.Text2->setText(QStringLiteral("admin"));
    // Return in Text1 only moves focus on and selects Text2's text; the correct password typed
    // there is not used.
    QTest::keyClick(login.Text1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), login.Text2);
    QCOMPARE(login.Text2->selectedText(), QStringLiteral("admin"));
    QVERIFY(msg::script::shown().isEmpty());
    QVERIFY(mainWindows().isEmpty());

    // Enter in the password box logs in.
    login.Text2->setText(QStringLiteral("wrong"));
    // Keypad Enter logs in from Text2 just as Return does. The wrong password sends focus back to
    // Text1.
    QTest::keyClick(login.Text2, Qt::Key_Enter);
    QCOMPARE(msg::script::last().text, WrongUserText);
    QCOMPARE(QApplication::focusWidget(), login.Text1);

    // Focus is put back in Text2, because the failure moved it to Text1.
    login.Text2->setFocus();
    login.Text2->setText(QStringLiteral("admin"));
    QTest::keyClick(login.Text2, Qt::Key_Return);
    QCOMPARE(mainWindows().size(), 1);
    QVERIFY(!login.isVisible());
}

void TestLogin::enterOnFocusedButton_data()
{
    QTest::addColumn<bool>("loginButton"); // else the exit button
    QTest::newRow("login button logs in") << true;
    QTest::newRow("exit button leaves") << false;
}

void TestLogin::enterOnFocusedButton()
{
    QFETCH(bool, loginButton);
    testsupport::TestProgramFolder folder;
    Form19 login;
    login.show();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    login.Text2->setText(QStringLiteral("admin"));
    QPushButton *button = loginButton ? login.Command1 : login.Command2;
    button->setFocus();
    // Return on a focused button presses it: Command1 logs in and hides the window, while Command2
    // closes it without opening a main window.
    QTest::keyClick(button, Qt::Key_Return);
    QVERIFY(!login.isVisible());
    QCOMPARE(mainWindows().size(), loginButton ? 1 : 0);
}

void TestLogin::escAndExitButtonClose()
{
    testsupport::TestProgramFolder folder;
    {
        // Each way of closing gets its own window, destroyed at the end of its scope.
        Form19 login;
        login.show();
        QVERIFY(QTest::qWaitForWindowActive(&login));
        QTest::keyClick(login.Text1, Qt::Key_Escape);
        QVERIFY(!login.isVisible());
    }
    {
        Form19 login;
        login.show();
        QVERIFY(QTest::qWaitForWindowExposed(&login));
        QTest::mouseClick(login.Command2, Qt::LeftButton);
        QVERIFY(!login.isVisible());
    }
    QVERIFY(msg::script::shown().isEmpty());
    QVERIFY(mainWindows().isEmpty());
    QVERIFY(session::login().curuser.isEmpty());
}

void TestLogin::secondCopyRefused()
{
    // The message script is begun and ended inside this test, around both claims.
    msg::script::begin();
    QTemporaryDir dir;
    // The lock file sits in a temporary folder, so the test never meets a real running copy.
    shell::setSingleCopyLockPath(dir.filePath(QStringLiteral("velmora.lock")));

    // A running copy holds the lock through its own open file.
    const int running = ::open(QFile::encodeName(shell::singleCopyLockPath()).constData(), O_RDONLY | O_CREAT, 0644);
    QVERIFY(running >= 0 && ::flock(running, LOCK_EX | LOCK_NB) == 0);
    // A refused claim returns false and shows one message with a plain Ok button and no icon.
    QVERIFY(!shell::claimSingleCopy());
    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().text, QStringLiteral("نرم افزار در حال اجرا مي باشد"));
    QCOMPARE(msg::script::last().title, QStringLiteral("                    اخطار     "));
    QCOMPARE(msg::script::last().icon, msg::Icon::None);
    QCOMPARE(msg::script::last().buttons, msg::Buttons::Ok);

    // Once the first copy ends, a new start runs.
    ::close(running);
    // Clears the refusal message, so the next check sees only what the second claim shows.
    msg::script::clearShown();
    QVERIFY(shell::claimSingleCopy());
    QVERIFY(msg::script::shown().isEmpty());
    // Release, then an empty path restores the default lock path.
    shell::releaseSingleCopy();
    shell::setSingleCopyLockPath(QString());
    msg::script::end();
}

void TestLogin::leftLockFileNeverBlocks_data()
{
    QTest::addColumn<QString>("left");
    QTest::newRow("empty file") << "empty";
    QTest::newRow("garbage") << "garbage";
    QTest::newRow("left by a killed copy") << "killed";
    QTest::newRow("FIFO in its place") << "fifo";
}

// Whatever a lock file holds, only a live copy refuses a start; a FIFO in its place is never
// waited on (it cannot tell of another copy either).
void TestLogin::leftLockFileNeverBlocks()
{
    QFETCH(QString, left);
    msg::script::begin();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velmora.lock"));
    shell::setSingleCopyLockPath(path);
    std::unique_ptr<testsupport::FifoWatchdog> fifo;
    // The content is never what decides: an empty file and one of garbage bytes both allow the
    // claim, since only a held lock refuses.
    if (left == "empty") {
        QVERIFY(testsupport::writeBytes(path, QByteArray()));
    } else if (left == "garbage") {
        QVERIFY(testsupport::writeBytes(path, QByteArray("\x01\xff not a lock \n 99999999\n")));
    } else if (left == "fifo") {
        fifo = std::make_unique<testsupport::FifoWatchdog>(path);
        QVERIFY(fifo->made());
    } else {
        QProcess copy;
        // The holder is the process itself (exec keeps the pid), so killing it ends the lock.
        copy.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exec 9<>\"$0\" && flock -n 9 && exec sleep 60"), path});
        QVERIFY(copy.waitForStarted());
        // The file appears once the shell opens it. The short wait gives flock time to take the
        // lock before the claim.
        QTRY_VERIFY(QFile::exists(path));
        QTest::qWait(200);
        QVERIFY(!shell::claimSingleCopy()); // alive: refused
        copy.kill();
        QVERIFY(copy.waitForFinished());
        // Drops the refusal message from the live check.
        msg::script::clearShown();
    }
    // With no live holder, every kind of leftover lets the claim succeed without a message.
    QVERIFY(shell::claimSingleCopy());
    QVERIFY(msg::script::shown().isEmpty());
    if (fifo)
        QVERIFY(fifo->neverNeeded());
    shell::releaseSingleCopy();
    shell::setSingleCopyLockPath(QString());
    msg::script::end();
}

// Copies started with different temp folders still see each other.
void TestLogin::lockPathIgnoresTmpdir()
{
    // before is computed under the current TMPDIR.
    const QString before = shell::singleCopyLockPath();
    QTemporaryDir other;
    const QByteArray saved = qgetenv("TMPDIR");
    // A different TMPDIR must not move the lock path, so copies started with different temp
    // folders still share one lock file.
    qputenv("TMPDIR", QFile::encodeName(other.path()));
    QCOMPARE(shell::singleCopyLockPath(), before);
    QVERIFY(!before.startsWith(other.path()));
    // An empty saved value is restored by unsetting TMPDIR.
    if (saved.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved);
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
