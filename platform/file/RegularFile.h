// Files opened by name are opened only when they are regular files, and never wait for
// anything: a FIFO, a device, a socket or a folder standing in a file's place is refused at
// once. The open itself does not block, and the check is made on the open handle, so nothing
// can be swapped in between the check and the use.
#pragma once

#include <QString>

class QFile;

namespace platform::file {

enum class Status {
    Regular,    // a regular file (opened, where the call opens)
    Missing,    // nothing by that name, or its folder is missing
    NotRegular, // a FIFO, device, socket or folder stands in its place
    Failed,     // it could not be opened (rights, too many files, ...)
};

struct Result {
    Status status = Status::Failed;
    QString reason; // in words a user can read; empty for a regular file

    bool ok() const { return status == Status::Regular; }
};

// Opens `path` for reading into `file`.
Result openForReading(QFile &file, const QString &path);

// Opens `path` for writing into `file`: a missing file is made, an existing regular file is
// emptied, only once the open handle shows it is one.
Result openForWriting(QFile &file, const QString &path);

// The descriptor itself, for a caller that locks it or needs open flags of its own
// (O_RDONLY, O_RDWR, O_NOFOLLOW, ...): -1 when not opened, `result` (may be null) saying why.
// The descriptor is blocking again once known to be a regular file.
int openDescriptor(const QString &path, int flags, Result *result = nullptr);

// What stands at `path`, for a name that is replaced (renamed over) rather than opened.
Result standing(const QString &path);

} // namespace platform::file
