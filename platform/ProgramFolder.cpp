/*
 * Finds the program folder, from a test's override when one is set and otherwise from the
 * executable's folder; programFile and readPath both build on programFolder, so an override moves
 * them too.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    QString folder = overrideFolder().isEmpty() ? QCoreApplication::applicationDirPath() : overrideFolder();
    // Trailing slashes go, but a lone "/" stays.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

void setProgramFolder(const QString &folder)
{
    overrideFolder() = folder;
}

QString programFile(const QString &name)
{
    return programFolder() + u'/' + name;
}

QString readPath(const QString &text)
{
    const QString folder = programFolder();
    // With folder "/p\q" and text "/p\q\r\s.txt" the result is "/p\q/r/s.txt": only the rest's "\"
    // turn to "/".
    if (text.size() > folder.size() && text.startsWith(folder) &&
        (text.at(folder.size()) == u'/' || text.at(folder.size()) == u'\\'))
        return folder + u'/' + text.mid(folder.size() + 1).replace(u'\\', u'/');
    return QString(text).replace(u'\\', u'/');
}

} // namespace platform
