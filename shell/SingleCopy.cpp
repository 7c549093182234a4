#include "shell/SingleCopy.h"

#include "platform/MessageService.h"

#include <QDir>
#include <QLockFile>

#include <memory>

namespace shell {

namespace {
QString &pathOverride()
{
    static QString path;
    return path;
}

std::unique_ptr<QLockFile> &heldLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
} // namespace

QString singleCopyLockPath()
{
    return pathOverride().isEmpty() ? QDir::tempPath() + QStringLiteral("/velmora.lock") : pathOverride();
}

void setSingleCopyLockPath(const QString &path) { pathOverride() = path; }

bool claimSingleCopy()
{
    if (heldLock())
        return true;
    auto lock = std::make_unique<QLockFile>(singleCopyLockPath());
    // A lock left by a copy that died is stale and taken over; a live one refuses.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        msg::show(nullptr, QStringLiteral("نرم افزار در حال اجرا مي باشد"), QStringLiteral("                    اخطار     "));
        return false;
    }
    heldLock() = std::move(lock);
    return true;
}

void releaseSingleCopy() { heldLock().reset(); }

} // namespace shell
