/*
 * Wraps the library's Shamsi calendar class behind one lazily created object, whose calls return
 * std::nullopt when the class is missing or a call fails. The first successful creation also
 * installs the library's message and today hooks. With those hooks in place, the library's
 * messages go through the program's message service and its today follows the program's clock.
 * today and isValid give plain defaults on failure. registerBesideProgram registers the library
 * file next to the program when the class cannot yet be made.
 */
#include "common/Shamsi.h"

#include "calendar/ClassShamsi.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace shamsi {

namespace {

// The library's message box goes through the program's message service.
void showLibraryMessage(const QString *text, const QString *caption, int32_t style)
{
    // Only the critical flag of `style` is read; every other style shows with no icon and an OK
    // button alone.
    const msg::Icon icon = (style & ravendix::MessageCritical) ? msg::Icon::Critical : msg::Icon::None;
    msg::show(nullptr, *text, *caption, msg::Buttons::Ok, icon);
}

// The library's today is the program's clock, so tests can set the date.
void clockToday(int32_t *year, int32_t *month, int32_t *day, int32_t *weekday)
{
    // QDate::dayOfWeek counts Monday as 1 through Sunday as 7, and that number goes to the library
    // as is.
    const QDate d = platform::clock::now().date();
    *year = d.year();
    *month = d.month();
    *day = d.day();
    *weekday = d.dayOfWeek();
}

void installHooks()
{
    // A hook whose entry point the library does not export is left uninstalled, without any error.
    if (auto set = reinterpret_cast<ShamsiSetMessageHookFn>(
            registry::symbol(ravendix::clsidClassShamsi, ShamsiSetMessageHookName)))
        set(&showLibraryMessage);
    if (auto set = reinterpret_cast<ShamsiSetTodayHookFn>(
            registry::symbol(ravendix::clsidClassShamsi, ShamsiSetTodayHookName)))
        set(&clockToday);
}

template <typename T, typename Call>
std::optional<T> ask(_ClassShamsi *obj, Call call)
{
    if (!obj)
        return std::nullopt;
    // The result starts value-initialised and is returned only when the call reports success.
    T value{};
    if (com::failed(call(obj, &value)))
        return std::nullopt;
    return value;
}

std::optional<bool> asBool(std::optional<com::VariantBool> v)
{
    if (!v)
        return std::nullopt;
    // Any value other than the false constant counts as true.
    return *v != com::VariantFalse;
}

} // namespace

Object::Object() = default;

Object::~Object()
{
    // The single reference taken at creation is released here.
    if (m_obj)
        m_obj->Release();
}

_ClassShamsi *Object::instance()
{
    // The created object is kept and reused; a failed creation leaves m_obj null, so the next call
    // tries again.
    if (m_obj)
        return m_obj;
    void *p = nullptr;
    if (com::failed(registry::createInstance(ravendix::clsidClassShamsi, ravendix::iidClassShamsi, &p)))
        return nullptr;
    m_obj = static_cast<_ClassShamsi *>(p);
    // The hooks are installed once, right after the first successful creation.
    installHooks();
    return m_obj;
}

std::optional<QString> Object::Shamsi()
{
    return ask<QString>(instance(), [](_ClassShamsi *o, QString *r) { return o->Shamsi(r); });
}
std::optional<int16_t> Object::ShamsiDay(QString &shdate)
{
    return ask<int16_t>(instance(), [&](_ClassShamsi *o, int16_t *r) { return o->ShamsiDay(&shdate, r); });
}
std::optional<int16_t> Object::ShamsiCurrentDay()
{
    return ask<int16_t>(instance(), [](_ClassShamsi *o, int16_t *r) { return o->ShamsiCurrentDay(r); });
}
std::optional<int16_t> Object::ShamsiMonth(QString &shdate)
{
    return ask<int16_t>(instance(), [&](_ClassShamsi *o, int16_t *r) { return o->ShamsiMonth(&shdate, r); });
}
std::optional<int16_t> Object::ShamsiCurrentMonth()
{
    return ask<int16_t>(instance(), [](_ClassShamsi *o, int16_t *r) { return o->ShamsiCurrentMonth(r); });
}
std::optional<int16_t> Object::ShamsiYear(QString &shdate)
{
    return ask<int16_t>(instance(), [&](_ClassShamsi *o, int16_t *r) { return o->ShamsiYear(&shdate, r); });
}
std::optional<int16_t> Object::ShamsiCurrentYear()
{
    return ask<int16_t>(instance(), [](_ClassShamsi *o, int16_t *r) { return o->ShamsiCurrentYear(r); });
}
std::optional<int16_t> Object::ShamsiWeekDay()
{
    return ask<int16_t>(instance(), [](_ClassShamsi *o, int16_t *r) { return o->ShamsiWeekDay(r); });
}
std::optional<QString> Object::ShamsiWeekDayName()
{
    return ask<QString>(instance(), [](_ClassShamsi *o, QString *r) { return o->ShamsiWeekDayName(r); });
}
std::optional<bool> Object::IsShamsi(QString &expression)
{
    return asBool(ask<com::VariantBool>(
        instance(), [&](_ClassShamsi *o, com::VariantBool *r) { return o->IsShamsi(&expression, r); }));
}
std::optional<QString> Object::ShamsiMonthName(QString &shdate)
{
    return ask<QString>(instance(), [&](_ClassShamsi *o, QString *r) { return o->ShamsiMonthName(&shdate, r); });
}
std::optional<QString> Object::ShamsiCurrentMonthName()
{
    return ask<QString>(instance(), [](_ClassShamsi *o, QString *r) { return o->ShamsiCurrentMonthName(r); });
}
std::optional<bool> Object::IsKabiseh(QString &shdate)
{
    return asBool(ask<com::VariantBool>(
        instance(), [&](_ClassShamsi *o, com::VariantBool *r) { return o->IsKabiseh(&shdate, r); }));
}
std::optional<bool> Object::IsKabisehYear(int16_t &shyear)
{
    return asBool(ask<com::VariantBool>(
        instance(), [&](_ClassShamsi *o, com::VariantBool *r) { return o->IsKabisehYear(&shyear, r); }));
}
std::optional<int32_t> Object::Shamsi2Day(QString &shdate)
{
    return ask<int32_t>(instance(), [&](_ClassShamsi *o, int32_t *r) { return o->Shamsi2Day(&shdate, r); });
}
std::optional<int32_t> Object::ShamsiDiff(QString &shdate1, QString &shdate2)
{
    return ask<int32_t>(instance(),
                        [&](_ClassShamsi *o, int32_t *r) { return o->ShamsiDiff(&shdate1, &shdate2, r); });
}
std::optional<QString> Object::Day2Name(int16_t &daynum)
{
    return ask<QString>(instance(), [&](_ClassShamsi *o, QString *r) { return o->Day2Name(&daynum, r); });
}
std::optional<QString> Object::MiladiMonthName(int16_t &monthnum)
{
    return ask<QString>(instance(), [&](_ClassShamsi *o, QString *r) { return o->MiladiMonthName(&monthnum, r); });
}

Object &cshamsi()
{
    // One Object is shared by the whole program and created on first use.
    static Object object;
    return object;
}

QString today() { return cshamsi().Shamsi().value_or(QString()); }

bool isValid(const QString &dateText)
{
    // IsShamsi takes a non-const reference, so the caller's text is passed as a copy; an
    // unavailable class or a failed call reads as not valid.
    QString copy = dateText;
    return cshamsi().IsShamsi(copy).value_or(false);
}

bool classWorks()
{
    void *factory = nullptr;
    // Only asks the registry for the class factory and releases it at once; no instance is
    // created.
    if (com::failed(registry::getClassObject(ravendix::clsidClassShamsi, com::iidClassFactory, &factory)))
        return false;
    static_cast<com::ClassFactory *>(factory)->Release();
    return true;
}

bool registerBesideProgram(const QString &folder)
{
    if (classWorks())
        return true;
    // An empty folder means the program's own folder, so the path becomes the application
    // directory plus "/" plus the library file name.
    const QString library = (folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder)
                            + QStringLiteral("/") + QLatin1String(LibraryFileName);
    if (!QFileInfo::exists(library))
        return false;
    // Success needs both the registration and a class factory that can be obtained afterwards.
    return com::succeeded(registry::registerLibrary(library)) && classWorks();
}

} // namespace shamsi
