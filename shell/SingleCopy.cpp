#include "shell/SingleCopy.h"

#include "platform/MessageService.h"
#include "platform/file/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

namespace {
QString &pathOverride()
{
    static QString path;
    return path;
}

int &heldLock()
{
    static int fd = -1;
    return fd;
}

// Opens the lock file, making it when missing. It may belong to another user: reading is
// enough for a lock, and a new file is made readable by everyone. Anything but a regular file
// in its place (a FIFO would hold up the start) counts as a file that cannot be opened.
int openLockFile(const QString &lockPath)
{
    const QByteArray path = QFile::encodeName(lockPath);
    for (int attempt = 0; attempt < 3; ++attempt) {
        platform::file::Result opened;
        int fd = platform::file::openDescriptor(lockPath, O_RDONLY | O_NOFOLLOW, &opened);
        if (fd >= 0 || opened.status != platform::file::Status::Missing)
            return fd;
        fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd >= 0) {
            ::fchmod(fd, 0644); // whatever the umask, other users can open it to lock
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}
} // namespace

QString singleCopyLockPath()
{
    return pathOverride().isEmpty() ? QStringLiteral("/tmp/velmora.lock") : pathOverride();
}

void setSingleCopyLockPath(const QString &path) { pathOverride() = path; }

bool claimSingleCopy()
{
    if (heldLock() >= 0)
        return true;
    const int fd = openLockFile(singleCopyLockPath());
    // A file that cannot be opened at all cannot tell of another copy: the start goes on.
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        msg::show(nullptr, QStringLiteral("نرم افزار در حال اجرا مي باشد"), QStringLiteral("                    اخطار     "));
        return false;
    }
    heldLock() = fd;
    return true;
}

void releaseSingleCopy()
{
    if (heldLock() >= 0) {
        ::close(heldLock());
        heldLock() = -1;
    }
}

} // namespace shell
