/*
 * Opens a path only when its descriptor shows a regular file, so FIFOs and devices are neither
 * blocked on nor emptied. openDescriptor opens non-blocking, checks with fstat, then restores
 * blocking mode; openInto hands the descriptor to a QFile, truncating first when writing; standing
 * reports what a path currently is.
 */
#include "platform/file/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::file {

namespace {

Result missing() { return {Status::Missing, QStringLiteral("فايل يافت نشد")}; }
Result notRegular() { return {Status::NotRegular, QStringLiteral("فايل معمولي نيست")}; }
Result failed(int error) { return {Status::Failed, QString::fromLocal8Bit(std::strerror(error))}; }

// Why an open failed: nothing there, something that is no regular file (a FIFO without a
// reader refuses a non-blocking open for writing), or the system's reason.
Result whyNotOpened(const QString &path, int error)
{
    // errno arrives as a parameter, captured before standing can change it.
    if (error == ENOENT || error == ENOTDIR)
        return missing();
    const Result there = standing(path);
    // A non-regular file turns an open error into NotRegular; otherwise the system's text is kept.
    return there.status == Status::NotRegular ? there : failed(error);
}

Result openInto(QFile &file, const QString &path, int flags, QIODevice::OpenMode mode)
{
    Result result;
    const int fd = openDescriptor(path, flags, &result);
    if (fd < 0)
        return result;
    // Truncation happens only after openDescriptor has found a regular file.
    if ((flags & O_ACCMODE) != O_RDONLY && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(error);
    }
    // After a successful open the QFile owns and closes the descriptor; on failure it is closed
    // here.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {Status::Failed, file.errorString()};
    }
    return result;
}

} // namespace

int openDescriptor(const QString &path, int flags, Result *result)
{
    Result ignored;
    // Callers may pass null when they need only the descriptor.
    Result &r = result ? *result : ignored;
    const QByteArray name = QFile::encodeName(path);
    // New files get mode 0666 less the process umask; O_CLOEXEC keeps the descriptor out of child
    // processes.
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        r = whyNotOpened(path, errno);
        return -1;
    }
    struct stat st {};
    // fstat on the descriptor checks the object actually opened, not whatever the path names
    // later.
    if (::fstat(fd, &st) != 0) {
        r = failed(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        r = notRegular();
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    r = {Status::Regular, {}};
    return fd;
}

Result openForReading(QFile &file, const QString &path)
{
    return openInto(file, path, O_RDONLY, QIODevice::ReadOnly);
}

Result openForWriting(QFile &file, const QString &path)
{
    // Never O_TRUNC: a file is emptied only after its handle shows it is a regular one.
    return openInto(file, path, O_WRONLY | O_CREAT, QIODevice::WriteOnly);
}

Result standing(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? missing() : failed(errno);
    return S_ISREG(st.st_mode) ? Result{Status::Regular, {}} : notRegular();
}

} // namespace platform::file
