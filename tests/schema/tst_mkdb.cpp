// The delivering tool's command line: what it makes for each way of calling it, and that a
// call it does not understand makes nothing.
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestMkdb : public QObject {
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
};

// Each row names the arguments, whether the tool should exit with code 0, whether its output
// should start with the usage line, and the sorted relative paths it should leave behind; every
// failing row also expects the usage text and no files at all.
void TestMkdb::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<bool>("usage"); // the usage is printed (on stdout when asked for)
    QTest::addColumn<QStringList>("made"); // every path in the working folder afterwards

    // An empty list means the working folder must still be empty, so a call that is refused may
    // not leave partial files behind.
    const QStringList nothing;
    QTest::newRow("help") << QStringList{"--help"} << true << true << nothing;
    QTest::newRow("unknown option") << QStringList{"--force"} << false << true << nothing;
    QTest::newRow("unknown short option") << QStringList{"-h"} << false << true << nothing;
    QTest::newRow("tax without a file") << QStringList{"--tax"} << false << true << nothing;
    QTest::newRow("tax with an option for a file") << QStringList{"--tax", "--help"} << false << true << nothing;
    QTest::newRow("empty folder name") << QStringList{""} << false << true << nothing;
    QTest::newRow("two folders") << QStringList{"a", "b"} << false << true << nothing;
    QTest::newRow("no argument") << QStringList{} << false << true << nothing;
    QTest::newRow("program folder") << QStringList{"prog"} << true << false
                                    << QStringList{"prog", "prog/data.mdb", "prog/l.mdb"};
    // With --tax the next argument is taken as a file name, and only that one file appears, with
    // no folder around it.
    QTest::newRow("tax file") << QStringList{"--tax", "ttms.mdb"} << true << false << QStringList{"ttms.mdb"};
}

void TestMkdb::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(bool, succeeds);
    QFETCH(bool, usage);
    QFETCH(QStringList, made);

    // A fresh temporary folder per row makes the tool's relative paths land there, so no row sees
    // another's output; the folder goes when dir leaves scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess tool;
    tool.setWorkingDirectory(dir.path());
    // VELMORA_MKDB has to expand to a string literal, because QStringLiteral needs one.
    tool.start(QStringLiteral(VELMORA_MKDB), args);
    // The 30 second limit fails a row whose tool hangs instead of blocking the whole run.
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode() == 0, succeeds);
    const QByteArray out = tool.readAllStandardOutput(), err = tool.readAllStandardError();
    // The usage goes to stdout only when the call succeeds (--help); for example, --force exits
    // non-zero, so stderr must start with the usage line.
    const QByteArray &usageStream = succeeds ? out : err;
    QCOMPARE(usageStream.startsWith("usage: velmora-mkdb"), usage);

    QStringList found;
    // The walk is recursive and includes hidden entries, so any stray file fails the check; paths
    // come out relative, such as "prog/data.mdb".
    QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(dir.path()).relativeFilePath(it.next()));
    // The iterator gives no fixed order, so the list is sorted to match the sorted lists in the
    // table.
    found.sort();
    QCOMPARE(found, made);
}

QTEST_GUILESS_MAIN(TestMkdb)
#include "tst_mkdb.moc"
