#include "shell/LastUser.h"

#include "platform/file/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace shell {

namespace {
QString &pathOverride()
{
    static QString path;
    return path;
}
} // namespace

QString lastUserPath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/velmora/user.ini");
}

void setLastUserPath(const QString &path) { pathOverride() = path; }

QString firstField(const QString &line)
{
    int i = 0;
    while (i < line.size() && (line.at(i) == u' ' || line.at(i) == u'\t'))
        ++i;
    if (i < line.size() && line.at(i) == u'"') {
        const int close = line.indexOf(u'"', i + 1);
        return close < 0 ? line.mid(i + 1) : line.mid(i + 1, close - i - 1);
    }
    const int comma = line.indexOf(u',', i);
    return comma < 0 ? line.mid(i) : line.mid(i, comma - i);
}

// A FIFO or device standing in the file's place is never read: opening one could wait for a
// writer forever, and a start must not hang on it.
QString readLastUser()
{
    QFile file;
    if (!platform::file::openForReading(file, lastUserPath()).ok())
        return {};
    QString line = QString::fromUtf8(file.readLine());
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    return firstField(line);
}

bool writeLastUser(const QString &name)
{
    const QString path = lastUserPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Written beside and renamed into place, never opened where it stands: a FIFO there is
    // replaced without waiting on it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(name.toUtf8() + "\r\n");
    return file.commit();
}

} // namespace shell
