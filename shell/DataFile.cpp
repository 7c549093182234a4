#include "shell/DataFile.h"

#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace shell::datafile {

namespace {

// Every table data.mdb is delivered with.
const QStringList DataTables{
    QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3"), QStringLiteral("t4"),
    QStringLiteral("t5"), QStringLiteral("t6"), QStringLiteral("t7"), QStringLiteral("t8"),
    QStringLiteral("t9"), QStringLiteral("t10"), QStringLiteral("t12"), QStringLiteral("t14"),
    QStringLiteral("t15")};

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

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
        db::Connection c(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path +
                         QStringLiteral(";Persist Security Info=False"));
        for (const QString &table : DataTables)
            c.count(table);
    } catch (const db::Error &e) {
        return {false, e.reason()};
    }
    return {true, {}};
}

StagedCopy::StagedCopy(const QString &source, const QString &target) : m_target(target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        m_copied = {false, in.errorString()};
        return;
    }
    const QFileInfo targetInfo(target);
    QTemporaryFile out(targetInfo.absolutePath() + u'/' + targetInfo.fileName() + QStringLiteral(".XXXXXX"));
    out.setAutoRemove(false);
    if (!out.open()) {
        m_copied = {false, out.errorString()};
        return;
    }
    m_temp = out.fileName();
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            m_copied = {false, out.errorString()};
            return;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        m_copied = {false, in.errorString()};
        return;
    }
    if (!out.flush()) {
        m_copied = {false, out.errorString()};
        return;
    }
    if (::fsync(out.handle()) != 0) {
        m_copied = {false, systemReason()};
        return;
    }
    out.close();
    // Keep the target's permissions; a new file gets the usual ones rather than the temp's.
    out.setPermissions(targetInfo.exists() ? QFile::permissions(target)
                                           : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                 QFile::ReadOther);
    m_copied = {true, {}};
}

StagedCopy::~StagedCopy()
{
    if (!m_temp.isEmpty())
        QFile::remove(m_temp);
}

Outcome StagedCopy::install()
{
    if (!m_copied.ok)
        return m_copied;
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
