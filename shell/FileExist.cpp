#include "shell/FileExist.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

bool FileExist(const QString &fname)
{
    if (fname.isEmpty())
        return false;
    QString path = fname;
    path.replace(u'\\', u'/');
    const QFileInfo info(path);
    const QString pattern = info.fileName();
    if (pattern.isEmpty())
        return false;
    QDir dir = info.dir();
    if (!dir.exists())
        return false;
    const QFileInfoList found = dir.entryInfoList({pattern}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &f : found) {
        if (f.isFile() && !f.isHidden())
            return true;
    }
    return false;
}

} // namespace shell
