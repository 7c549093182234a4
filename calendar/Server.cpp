// The library as an in-process server: its entry points, class factory, object count, hooks
// and version texts.
#include "calendar/Server.h"

#include "calendar/ClassShamsiImpl.h"
#include "platform/registry/Registry.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <dlfcn.h>

// Keeps the entry points under unmangled C names and visible even when the library hides its
// symbols by default.
#define SHAMSI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// These two counts together decide DllCanUnloadNow.
std::atomic<int> liveObjects{0};
std::atomic<int> factoryLocks{0};
// The hooks are atomic so a host can set them while another thread reads them; readers load once
// and call that copy.
std::atomic<ShamsiMessageHook> messageHook{nullptr};
std::atomic<ShamsiTodayHook> todayHook{nullptr};

// One factory for the whole library; it lives as long as the library.
class Factory final : public com::ClassFactory {
public:
    com::Result QueryInterface(const com::Guid &iid, void **out) override
    {
        if (!out)
            return com::InvalidPointer;
        if (iid == com::iidUnknown || iid == com::iidClassFactory) {
            *out = static_cast<com::ClassFactory *>(this);
            return com::Ok;
        }
        *out = nullptr;
        return com::NoInterface;
    }
    // The factory is a static object that lives as long as the library, so the counts it returns
    // are fixed and it is never deleted.
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }

    com::Result CreateInstance(com::Unknown *outer, const com::Guid &iid, void **out) override
    {
        if (!out)
            return com::InvalidPointer;
        *out = nullptr;
        // Aggregation is refused, and *out was already cleared for that answer.
        if (outer)
            return com::NoAggregation;
        auto *object = new ClassShamsi;
        const com::Result r = object->QueryInterface(iid, out);
        object->Release(); // the caller's reference is the only one left (none on failure)
        return r;
    }
    com::Result LockServer(bool lock) override
    {
        // An unlock at zero is ignored, so the count never goes negative.
        if (lock)
            ++factoryLocks;
        else if (factoryLocks > 0)
            --factoryLocks;
        return com::Ok;
    }
};
Factory factory;

QString libraryPath()
{
    Dl_info info{};
    // An address inside this library (server::today) lets dladdr find the file it was loaded from;
    // the canonical path resolves links, and an empty path makes DllRegisterServer fail.
    if (!dladdr(reinterpret_cast<void *>(&server::today), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

} // namespace

namespace server {

void objectCreated() { ++liveObjects; }
void objectDestroyed() { --liveObjects; }

void showMessage(const QString &text)
{
    const QString caption = QStringLiteral("Ravendix");
    // With a hook, the host shows the message and the standard error stream is not written.
    if (ShamsiMessageHook hook = messageHook.load()) {
        hook(&text, &caption, ravendix::MessageCritical | ravendix::MessageOkOnly);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption.toUtf8().constData(), text.toUtf8().constData());
}

Today today()
{
    Today t;
    // A today hook fills all four fields itself; otherwise the local clock is read.
    if (ShamsiTodayHook hook = todayHook.load()) {
        hook(&t.year, &t.month, &t.day, &t.weekday);
        return t;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    // tm_wday counts Sunday as 0, so it becomes 7 and the range is 1 Monday to 7 Sunday: Wednesday
    // (3) stays 3.
    t.weekday = local.tm_wday == 0 ? 7 : local.tm_wday;
    return t;
}

} // namespace server

SHAMSI_EXPORT com::Result DllRegisterServer()
{
    registry::ServerEntry e;
    e.clsid = ravendix::clsidClassShamsi;
    e.className = QLatin1String(ravendix::className);
    e.progId = QLatin1String(ravendix::progId);
    e.library = libraryPath();
    e.threadingModel = QLatin1String(ravendix::threadingModel);
    e.typeLib = ravendix::libid;
    e.typeLibName = QLatin1String(ravendix::typeLibName);
    e.typeLibVersion = QLatin1String(ravendix::typeLibVersion);
    e.typeLibDescription = QStringLiteral("Hijri Shamsi Calendar Functions");
    e.interfaceId = ravendix::iidClassShamsi;
    e.interfaceName = QLatin1String(ravendix::interfaceName);
    // Checked after the entry is filled: without a library path nothing is registered.
    if (e.library.isEmpty())
        return com::Failed;
    return registry::registerServer(e);
}

SHAMSI_EXPORT com::Result DllUnregisterServer()
{
    return registry::unregisterServer(ravendix::clsidClassShamsi);
}

SHAMSI_EXPORT com::Result DllGetClassObject(const com::Guid *clsid, const com::Guid *iid, void **out)
{
    if (!clsid || !iid || !out)
        return com::InvalidPointer;
    *out = nullptr;
    if (!(*clsid == ravendix::clsidClassShamsi))
        return com::ClassNotAvailable;
    return factory.QueryInterface(*iid, out);
}

SHAMSI_EXPORT com::Result DllCanUnloadNow()
{
    // Anything alive or locked answers com::False, keeping the library loaded.
    return liveObjects == 0 && factoryLocks == 0 ? com::Ok : com::False;
}

// Passing null brings back the built-in behaviour, since showMessage and today test the hook
// before calling it.
SHAMSI_EXPORT void ShamsiSetMessageHook(ShamsiMessageHook hook) { messageHook = hook; }
SHAMSI_EXPORT void ShamsiSetTodayHook(ShamsiTodayHook hook) { todayHook = hook; }

SHAMSI_EXPORT const char *ShamsiVersionInfo(const char *key)
{
    static const struct {
        const char *key, *value;
    } texts[] = {
        {"FileVersion", "1.01.0004"},
        {"ProductVersion", "1.01.0004"},
        {"FileDescription", "Hijri Shamsi Calendar Functions"},
        {"InternalName", "Shamsi"},
        {"OriginalFilename", "Shamsi.dll"},
        {"OLESelfRegister", ""},
    };
    if (!key)
        return nullptr;
    // The key must match exactly, case included; an unknown or null key gives nullptr.
    for (const auto &t : texts)
        if (std::strcmp(t.key, key) == 0)
            return t.value;
    return nullptr;
}
