#include "shell/FileExist.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

bool FileExist(const QString &fname)
{
    if (fname.isEmpty())
        return false;
    const QString path = platform::readPath(fname);
    const QFileInfo info(path);
    QString pattern = info.fileName();
    if (pattern.isEmpty())
        return false;
    // Only * and ? are wildcards: a "[" is part of the name (a backup file "data[1].mdb").
    pattern.replace(QStringLiteral("["), QStringLiteral("[[]"));
    QDir dir = info.dir();
    if (!dir.exists())
        return false;
    // Names differ by case here: "L.MDB" is not the l.mdb the program then opens.
    const QFileInfoList found =
        dir.entryInfoList({pattern}, QDir::Files | QDir::NoDotAndDotDot | QDir::CaseSensitive);
    for (const QFileInfo &f : found) {
        if (f.isFile() && !f.isHidden())
            return true;
    }
    return false;
}

} // namespace shell
