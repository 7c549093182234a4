// Opening a file by name only when it is a regular file: what stands at the name, opened for
// reading or for writing, what the opener says, and what is left there afterwards.
#include "support/FifoWatchdog.h"
#include "support/FileBytes.h"
#include "platform/file/RegularFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using platform::file::Status;

// A single data-driven test places one kind of thing at a name, opens it in one mode, and checks
// the result, the QFile and what is left on disk.
class TestRegularFile : public QObject {
    Q_OBJECT
private slots:
    void open_data();
    void open();
};

// A missing name opened for writing is created and so reports Regular. A name whose folder is
// missing reports Missing.
void TestRegularFile::open_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("forWriting");
    QTest::addColumn<Status>("status");
    QTest::newRow("regular file, read") << "file" << false << Status::Regular;
    QTest::newRow("regular file, write: emptied") << "file" << true << Status::Regular;
    QTest::newRow("missing, read") << "missing" << false << Status::Missing;
    QTest::newRow("missing, write: made") << "missing" << true << Status::Regular;
    QTest::newRow("folder missing, write") << "no folder" << true << Status::Missing;
    // Five non-regular kinds times two modes give ten rows, named like "FIFO, read", and every one
    // of them must be NotRegular.
    for (const char *what : {"FIFO", "held FIFO", "link to a FIFO", "folder", "device"})
        for (const bool forWriting : {false, true})
            QTest::addRow("%s, %s", what, forWriting ? "write" : "read") << what << forWriting << Status::NotRegular;
}

void TestRegularFile::open()
{
    QFETCH(QString, what);
    QFETCH(bool, forWriting);
    QFETCH(Status, status);
    QTemporaryDir dir;
    // The name lies inside the temporary folder, which is removed with everything in it when dir
    // goes out of scope.
    QString path = dir.filePath(QStringLiteral("name"));
    // This owns the FIFO for its row and stays alive until the end, so the check after the open
    // can still ask it.
    std::unique_ptr<testsupport::FifoWatchdog> fifo;
    if (what == QLatin1String("file"))
        QVERIFY(testsupport::writeBytes(path, "kept"));
    else if (what == QLatin1String("no folder"))
        path = dir.filePath(QStringLiteral("none/name"));
    else if (what == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (what == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    else if (what.contains(QLatin1String("FIFO"))) {
        // For "link to a FIFO" the FIFO takes another name and path becomes a link to it. The
        // opener must follow the link and still refuse.
        const QString fifoPath = what == QLatin1String("link to a FIFO") ? dir.filePath(QStringLiteral("fifo")) : path;
        fifo = std::make_unique<testsupport::FifoWatchdog>(fifoPath, what == QLatin1String("held FIFO"));
        QVERIFY(fifo->made());
        if (fifoPath != path)
            QVERIFY(QFile::link(fifoPath, path));
    }

    QFile file;
    const platform::file::Result r =
        forWriting ? platform::file::openForWriting(file, path) : platform::file::openForReading(file, path);
    // Checked straight after the open: the watchdog must report that it was never needed, meaning
    // the open did not wait on the FIFO.
    if (fifo)
        QVERIFY(fifo->neverNeeded());
    QCOMPARE(r.status, status);
    // A result is ok exactly when the QFile is left open, and it carries a reason exactly when it
    // is not ok.
    QCOMPARE(r.ok(), file.isOpen());
    QCOMPARE(r.reason.isEmpty(), r.ok());
    if (status == Status::NotRegular) {
        QCOMPARE(r.reason, QStringLiteral("فايل معمولي نيست"));
        QVERIFY(QFileInfo::exists(path) && !QFileInfo(path).isFile()); // left as it stood
    }
    if (what == QLatin1String("file") && !forWriting)
        QCOMPARE(file.readAll(), QByteArray("kept"));
    // Opening an existing file for writing must truncate it, so "kept" is gone.
    if (what == QLatin1String("file") && forWriting)
        QCOMPARE(file.size(), qint64(0));
    // Three bytes are written and the file is closed, and then the disk must hold exactly "new".
    if (r.ok() && forWriting) { // a plain, blocking file handle that writes
        QCOMPARE(file.write("new"), 3);
        file.close();
        QCOMPARE(testsupport::readBytes(path), QByteArray("new"));
    }
}

QTEST_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
