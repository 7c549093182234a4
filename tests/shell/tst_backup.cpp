// The backup screen: the file name from today's Shamsi date, the copy replacing a same-day
// file, and the closing message following the copy's real result.
#include "support/TestCalendar.h"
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

namespace {

const QString Success = QStringLiteral("فايل پشتيبان با موفقيت تهيه شد");
const QString Failure = QStringLiteral("براي تهيه فايل پشتيبان تمام کاربران بايد از سيستم خارج شوند");

using testsupport::readBytes;

void write(const QString &path, const QByteArray &bytes)
{
    QVERIFY(testsupport::writeBytes(path, bytes));
}

// Runs ticks until the screen closes or `max` ticks have passed; returns how many ran.
int tickToEnd(Form15 &f, int max = 100)
{
    int n = 0;
    while (f.isVisible() && n < max) {
        f.Timer1_Timer();
        ++n;
    }
    return n;
}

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
    void initTestCase() { testsupport::useBuiltCalendar(); }
    void init()
    {
        platform::dialogs::script::begin();
        platform::clock::setNow(QDateTime(QDate(2012, 7, 30), QTime(10, 0)));
    }
    void cleanup() { platform::dialogs::script::end(); }
    void backupName_data();
    void backupName();
    void chooserFillsAndCancelEmpties();
    void emptyPathRefused();
    void backupCopiesDataFile();
    void secondBackupSameDayReplacesFirst();
    void failedCopyReportedAsFailure_data();
    void failedCopyReportedAsFailure();
    void nameIsKeptAcrossMidnight();
    void escAndEnter();
};

void TestBackup::backupName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("path");
    QTest::newRow("example day") << "/b" << "1391/05/09" << "/b/1391.05.09.mdb";
    QTest::newRow("year end") << "/b" << "1399/12/30" << "/b/1399.12.30.mdb";
    QTest::newRow("folder ending in separator") << "/b/" << "1391/05/09" << "/b//1391.05.09.mdb";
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
    platform::dialogs::script::nextFolder(QStringLiteral("/tmp"));
    f.Command3->click();
    QCOMPARE(f.Text1->text(), QStringLiteral("/tmp"));
    platform::dialogs::script::nextFolder(QString()); // Cancel
    f.Command3->click();
    QVERIFY(f.Text1->text().isEmpty());
    QCOMPARE(f.windowTitle(), QStringLiteral(" تهيه نسخه پشتيبان "));
}

void TestBackup::emptyPathRefused()
{
    testsupport::TestProgramFolder program;
    Form15 f;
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
    QCOMPARE(readBytes(expected), readBytes(program.file(QStringLiteral("data.mdb"))));
    QCOMPARE(f.PB->value(), 6);
    QVERIFY(f.Timer1->isActive());
    QCOMPARE(f.Timer1->interval(), 200);
    QVERIFY(!f.Command1->isEnabled() && !f.Command2->isEnabled() && !f.Command3->isEnabled());

    for (int i = 0; i < 30; ++i)
        f.Timer1_Timer();
    QCOMPARE(f.PB->value(), 96);
    QVERIFY(msg::script::shown().isEmpty());
    f.Timer1_Timer(); // the 31st tick ends it
    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().text, Success);
    QCOMPARE(msg::script::last().title, QStringLiteral("            پيام"));
    QVERIFY(!f.isVisible());
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("1391.05.09.mdb")});
}

void TestBackup::secondBackupSameDayReplacesFirst()
{
    testsupport::TestProgramFolder program;
    QTemporaryDir target;
    const QString file = target.filePath(QStringLiteral("1391.05.09.mdb"));
    write(file, "an older backup of today");
    Form15 f;
    f.show();
    start(f, target.path());
    tickToEnd(f);
    QCOMPARE(msg::script::last().text, Success);
    QCOMPARE(readBytes(file), readBytes(program.file(QStringLiteral("data.mdb"))));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files).size(), 1);
}

// A copy that fails is reported as a failure, also when a file of today's name is already
// there; that file is left as it was.
void TestBackup::failedCopyReportedAsFailure_data()
{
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
    const QString old = target.filePath(QStringLiteral("1391.05.09.mdb"));
    write(old, "an older backup of today");
    if (dataMissing)
        QVERIFY(QFile::rename(program.file(QStringLiteral("data.mdb")), program.file(QStringLiteral("gone"))));
    Form15 f;
    f.show();
    start(f, folderMissing ? target.filePath(QStringLiteral("no/such/folder")) : target.path());
    QCOMPARE(tickToEnd(f), 31);

    QCOMPARE(msg::script::shown().size(), 1);
    QVERIFY(msg::script::last().text.startsWith(Failure));
    QCOMPARE(msg::script::last().title, QStringLiteral("اخطار"));
    QCOMPARE(msg::script::last().icon, msg::Icon::Critical);
    QVERIFY(msg::script::last().rightAligned);
    QCOMPARE(readBytes(old), QByteArray("an older backup of today"));
    QCOMPARE(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("1391.05.09.mdb")});
}

// A backup started just before midnight is reported by the name it was written under.
void TestBackup::nameIsKeptAcrossMidnight()
{
    testsupport::TestProgramFolder program;
    QTemporaryDir target;
    platform::clock::setNow(QDateTime(QDate(2012, 7, 30), QTime(23, 59, 58)));
    Form15 f;
    f.show();
    start(f, target.path());
    platform::clock::advance(10);
    tickToEnd(f);
    QCOMPARE(msg::script::last().text, Success);
    QCOMPARE(f.target(), target.filePath(QStringLiteral("1391.05.09.mdb")));
    QVERIFY(QFile::exists(f.target()));
}

void TestBackup::escAndEnter()
{
    testsupport::TestProgramFolder program;
    Form15 f;
    f.show();
    QCOMPARE(f.defaultButton(), f.Command1);
    QTest::keyClick(&f, Qt::Key_Return);
    QCOMPARE(msg::script::last().text, QStringLiteral("لطفأ مسير ذخيره فايل را انتخاب نماييد"));
    QTest::keyClick(&f, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
