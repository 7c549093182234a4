#include "shell/DataFile.h"

#include "platform/MessageService.h"
#include "platform/file/RegularFile.h"
#include "platform/db/Database.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace shell::datafile {

namespace {

// What marks a temporary copy as this program's.
const QLatin1String TempMark(".velmora-tmp.");

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

Outcome refused(const db::Error &e) { return {false, e.reason(), e.aboutFile()}; }

using Handle = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;

// The engine's failure to open, as every other, in the data layer's words.
Handle openHandle(const QString &path, int flags)
{
    sqlite3 *h = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &h, flags, nullptr);
    Handle held(h, &sqlite3_close_v2);
    if (rc != SQLITE_OK)
        db::fail(h, path, rc);
    return held;
}

// The snapshot: one read transaction on the source written out as a new database, through
// the online backup (every page copied under one read lock of the source, rolled back first
// where a dead writer left a journal), so the copy is one committed state.
void snapshot(const QString &source, const QString &copyPath, bool readOnlySource)
{
    const Handle src = openHandle(source, readOnlySource ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(src.get(), 5000);
    const Handle dst = openHandle(copyPath, SQLITE_OPEN_READWRITE);
    sqlite3_backup *copy = sqlite3_backup_init(dst.get(), "main", src.get(), "main");
    if (!copy)
        db::fail(dst.get(), copyPath, sqlite3_errcode(dst.get()));
    // A writer holding the file gets the same few seconds a screen's read gets.
    int rc;
    for (int waited = 0; (rc = sqlite3_backup_step(copy, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED; waited += 100) {
        if (waited >= 5000)
            break;
        sqlite3_sleep(100);
    }
    if (rc == SQLITE_DONE)
        rc = SQLITE_OK;
    const int finished = sqlite3_backup_finish(copy);
    if (rc == SQLITE_OK)
        rc = finished;
    // What the source's pages made of the copy is the source's failure.
    if (rc != SQLITE_OK)
        db::fail(dst.get(), source, rc);
}

// The copy must read back whole before it may replace anything; a fault the quick check
// finds in it is the source's damage, copied page for page.
void checkWhole(const QString &copyPath, const QString &source)
{
    const Handle copy = openHandle(copyPath, SQLITE_OPEN_READONLY);
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(copy.get(), "PRAGMA quick_check", -1, &st, nullptr);
    QString check;
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        check = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW)
        db::fail(copy.get(), source, rc);
    if (check != QLatin1String("ok"))
        db::fail(nullptr, source, SQLITE_CORRUPT);
}

// Flushes a folder's entries (a rename) to the disk.
void syncFolder(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

QString backupName(const QString &shamsiDate)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}/\\d{2}/\\d{2}$"));
    if (!form.match(shamsiDate).hasMatch())
        return {};
    return shamsiDate.mid(0, 4) + u'.' + shamsiDate.mid(5, 2) + u'.' + shamsiDate.mid(8, 2) +
           QStringLiteral(".mdb");
}

QString backupPath(const QString &folder, const QString &shamsiDate)
{
    const QString name = backupName(shamsiDate);
    return name.isEmpty() ? QString() : folder + u'/' + name;
}

bool sameFile(const QString &a, const QString &b)
{
    std::error_code ec;
    const bool same = std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                                  QFile::encodeName(b).toStdString(), ec);
    return !ec && same;
}

Outcome checkDataFile(const QString &path)
{
    try {
        const QString difference = schema::dataDifference(path);
        return {difference.isEmpty(), difference};
    } catch (const db::Error &e) {
        return refused(e);
    }
}

void removeLeftovers(const QString &folder)
{
    const QFileInfoList found =
        QDir(folder).entryInfoList({QLatin1String("*") + TempMark + QLatin1String("*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &f : found) {
        if (f.fileName().endsWith(QLatin1String("-journal"))) {
            // Goes with its copy; one whose copy is gone is a dead run's.
            if (!QFileInfo::exists(f.absoluteFilePath().chopped(8)))
                QFile::remove(f.absoluteFilePath());
            continue;
        }
        const int fd = platform::file::openDescriptor(f.absoluteFilePath(), O_RDONLY);
        if (fd < 0)
            continue;
        // A live run holds its lock; a dead one's lock went with its process.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(QFile::encodeName(f.absoluteFilePath()).constData());
        ::close(fd);
    }
}

StagedCopy::StagedCopy(const QString &source, const QString &target, bool readOnlySource) : m_target(target)
{
    // Looked at, not opened: the database opens it by name, and only a regular file.
    if (const platform::file::Result there = platform::file::standing(source); !there.ok()) {
        m_copied = {false,
                    there.status == platform::file::Status::Missing
                        ? QStringLiteral("فايل %1 يافت نشد").arg(msg::name(source))
                        : QStringLiteral("فايل %1 خوانده نشد: %2").arg(msg::name(source), there.reason),
                    true};
        return;
    }
    const QFileInfo targetInfo(target);
    removeLeftovers(targetInfo.absolutePath());
    {
        QTemporaryFile out(targetInfo.absolutePath() + u'/' + targetInfo.fileName() + TempMark + QStringLiteral("XXXXXX"));
        out.setAutoRemove(false);
        if (!out.open()) {
            m_copied = {false, out.errorString()};
            return;
        }
        m_temp = out.fileName();
        platform::file::Result opened;
        m_lock = platform::file::openDescriptor(m_temp, O_RDONLY, &opened);
        if (m_lock < 0) {
            m_copied = {false, opened.reason};
            return;
        }
        if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
            m_copied = {false, systemReason()};
            return;
        }
    }

    try {
        snapshot(source, m_temp, readOnlySource);
        checkWhole(m_temp, source);
    } catch (const db::Error &e) {
        m_copied = refused(e);
        return;
    }

    platform::file::Result opened;
    const int fd = platform::file::openDescriptor(m_temp, O_RDWR, &opened);
    if (fd < 0) {
        m_copied = {false, opened.reason};
        return;
    }
    const bool synced = ::fsync(fd) == 0;
    const QString syncFailure = synced ? QString() : systemReason();
    ::close(fd);
    if (!synced) {
        m_copied = {false, syncFailure};
        return;
    }
    // Keep the target's permissions; a new file gets the usual ones rather than the temp's.
    QFile::setPermissions(m_temp, targetInfo.exists() ? QFile::permissions(target)
                                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                            QFile::ReadOther);
    m_copied = {true, {}};
}

StagedCopy::~StagedCopy()
{
    if (!m_temp.isEmpty()) {
        QFile::remove(m_temp);
        QFile::remove(m_temp + QStringLiteral("-journal"));
    }
    if (m_lock >= 0)
        ::close(m_lock);
}

Outcome StagedCopy::install()
{
    if (!m_copied.ok)
        return m_copied;
    // Only a regular file is replaced: a FIFO, device or folder under the target's name is
    // not an older copy, and is left where it stands.
    if (const platform::file::Result there = platform::file::standing(m_target);
        there.status == platform::file::Status::NotRegular)
        return {false, QStringLiteral("فايل %1 جايگزين نشد: %2").arg(msg::name(m_target), there.reason)};
    if (std::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0)
        return {false, systemReason()};
    m_temp.clear();
    // A journal left beside the replaced file belongs to it, never to the new content.
    for (const char *side : {"-journal", "-wal", "-shm"})
        QFile::remove(m_target + QString::fromLatin1(side));
    syncFolder(QFileInfo(m_target).absolutePath());
    return {true, {}};
}

Outcome copyOver(const QString &source, const QString &target)
{
    StagedCopy staged(source, target);
    return staged.install();
}

} // namespace shell::datafile
