/*
 * Keeps the class registry as a small text file that is read whole on every lookup and rewritten
 * whole through QSaveFile on every change. Registration functions read the store, replace or
 * remove sections and write it back. findClass and classIdFromProgId only read. Creating objects
 * goes findClass, then loadModule, then the library's class-object entry point, then its factory.
 * Loaded libraries are cached by absolute path in one process-wide map and are never closed, so
 * every later lookup of the same path reuses the first handle.
 */
#include "platform/registry/Registry.h"

#include "platform/file/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

#include <dlfcn.h>

#include <map>

namespace registry {

namespace {

// ---- the store ------------------------------------------------------------------------------

struct Section {
    // The full section name, such as "CLSID/{…}", without the brackets.
    QString name;
    // Kept in file order as a list: duplicate keys survive a read, and value() returns the first
    // of them.
    QList<std::pair<QString, QString>> values;

    // A missing key and a key with an empty value both give an empty string.
    QString value(const QString &key) const
    {
        for (const auto &[k, v] : values)
            if (k == key)
                return v;
        return {};
    }
};
using Store = QList<Section>;

// Anything but a regular file in the store's place reads as an empty store, at once: the store
// is read at the start, before the login window, and by a server library's register entry
// point, and a FIFO there must hold up neither.
Store readStore()
{
    Store store;
    QFile f;
    // Missing, non-regular and unopenable files all leave the store empty, so a following
    // writeStore starts from nothing.
    if (!platform::file::openForReading(f, location()).ok())
        return store;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Comment lines are dropped, so the header line that writeStore emits is never read back
        // as data.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Repeated section names become separate entries. findSection and putSection then act on
        // the first of them.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            store.append(Section{line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // eq <= 0 skips lines without '=' and lines with an empty key; pairs before any section
        // header are dropped too. "Name=a=b" gives key Name and value "a=b".
        if (eq <= 0 || store.isEmpty())
            continue;
        store.last().values.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return store;
}

bool writeStore(const Store &store)
{
    const QString file = location();
    // Creates the folder on the first write to a fresh configuration place.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile writes a temporary file and commit() renames it over the store, so readers see
    // either the old file or the new one, never a half-written one.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out.setEncoding(QStringConverter::Utf8);
    out << "# Velmora class registry: classes of in-process server libraries.\n";
    for (const Section &s : store) {
        out << "\n[" << s.name << "]\n";
        for (const auto &[k, v] : s.values)
            out << k << '=' << v << '\n';
    }
    out.flush();
    // False when any write or the final rename failed; the old file is then left in place.
    return f.commit();
}

void removeSection(Store &store, const QString &name)
{
    // Removes every section of that name, not just the first.
    store.removeIf([&](const Section &s) { return s.name == name; });
}

void putSection(Store &store, Section section)
{
    // Replaces the first match in place, so sections keep their file order; only a new name is
    // appended.
    for (Section &s : store)
        if (s.name == section.name) {
            s = std::move(section);
            return;
        }
    store.append(std::move(section));
}

// Points into `store`: any removal or append afterwards may leave it dangling, so callers copy the
// values they need first.
const Section *findSection(const Store &store, const QString &name)
{
    for (const Section &s : store)
        if (s.name == name)
            return &s;
    return nullptr;
}

// toString upper-cases, so one identifier always maps to the same section name whatever case it
// was given in.
QString classSection(const com::Guid &id) { return QStringLiteral("CLSID/") + id.toString(); }
QString progIdSection(const QString &progId) { return QStringLiteral("ProgID/") + progId; }
QString interfaceSection(const com::Guid &id) { return QStringLiteral("Interface/") + id.toString(); }
QString typeLibSection(const com::Guid &id) { return QStringLiteral("TypeLib/") + id.toString(); }

// ---- loaded libraries -----------------------------------------------------------------------

std::map<QString, void *> &loadedModules()
{
    // Function-local static, built on first use. Handles are never dlclosed, which is what keeps
    // libraries loaded for the run.
    static std::map<QString, void *> modules;
    return modules;
}

void *loadModule(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    // An absolute key lets relative and absolute spellings of one path share a handle. A cached
    // path is returned without checking the file again.
    const QString key = QFileInfo(path).absoluteFilePath();
    auto &modules = loadedModules();
    if (auto it = modules.find(key); it != modules.end())
        return it->second;
    // dlopen would wait on a FIFO named here: anything but a regular file counts as missing.
    if (!platform::file::standing(key).ok())
        return nullptr;
    // RTLD_NOW resolves every symbol at load, so a library with a missing dependency fails here
    // rather than at its first call. RTLD_LOCAL keeps its symbols out of global lookup. Failed
    // loads are not cached and are tried again next time.
    void *handle = dlopen(QFile::encodeName(key).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle)
        modules.emplace(key, handle);
    return handle;
}

template <typename Fn>
Fn entryPoint(void *module, const char *name)
{
    // A null module gives null, so callers may pass loadModule's result unchecked, as symbol()
    // does.
    return module ? reinterpret_cast<Fn>(dlsym(module, name)) : nullptr;
}

// Register and unregister entry points share the signature Result(*)(), so RegisterServerFn serves
// for either name.
com::Result callRegistration(const QString &path, const char *name)
{
    void *module = loadModule(path);
    if (!module)
        return com::ModuleNotFound;
    auto fn = entryPoint<com::RegisterServerFn>(module, name);
    if (!fn)
        return com::EntryPointNotFound;
    return fn();
}

} // namespace

QString location()
{
    // A non-empty variable wins. setLocation changes it, so this process and the processes it
    // starts agree on the file.
    const QString set = qEnvironmentVariable(LocationVariable);
    if (!set.isEmpty())
        return set;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/velmora/classes.ini");
}

void setLocation(const QString &file)
{
    if (file.isEmpty())
        qunsetenv(LocationVariable);
    else
        qputenv(LocationVariable, QFile::encodeName(QFileInfo(file).absoluteFilePath()));
}

// Each of the four sections is replaced whole, so keys that an earlier registration wrote under
// the same names but this entry lacks are gone. Empty fields are still written as empty values.
com::Result registerServer(const ServerEntry &e)
{
    Store store = readStore();
    putSection(store, Section{classSection(e.clsid),
                              {{QStringLiteral("Name"), e.className},
                               {QStringLiteral("ProgID"), e.progId},
                               {QStringLiteral("InprocServer"), e.library},
                               {QStringLiteral("ThreadingModel"), e.threadingModel},
                               {QStringLiteral("TypeLib"), e.typeLib.toString()},
                               {QStringLiteral("Interface"), e.interfaceId.toString()},
                               {QStringLiteral("Version"), e.typeLibVersion}}});
    // A later class registering the same progId takes the name over, since putSection overwrites
    // the section.
    putSection(store, Section{progIdSection(e.progId), {{QStringLiteral("CLSID"), e.clsid.toString()}}});
    putSection(store, Section{interfaceSection(e.interfaceId),
                              {{QStringLiteral("Name"), e.interfaceName},
                               {QStringLiteral("TypeLib"), e.typeLib.toString()},
                               {QStringLiteral("Version"), e.typeLibVersion}}});
    putSection(store, Section{typeLibSection(e.typeLib),
                              {{QStringLiteral("Name"), e.typeLibName},
                               {QStringLiteral("Version"), e.typeLibVersion},
                               {QStringLiteral("Description"), e.typeLibDescription},
                               {QStringLiteral("Library"), e.library}}});
    return writeStore(store) ? com::Ok : com::RegistryWriteFailed;
}

// Not registered: returns Ok without rewriting the file.
com::Result unregisterServer(const com::Guid &clsid)
{
    Store store = readStore();
    const Section *cls = findSection(store, classSection(clsid));
    if (!cls)
        return com::Ok;
    const QString progId = cls->value(QStringLiteral("ProgID"));
    const auto typeLib = com::Guid::fromString(cls->value(QStringLiteral("TypeLib")));
    const auto iface = com::Guid::fromString(cls->value(QStringLiteral("Interface")));
    // The programmatic name is dropped only while it still points at this class, so a class that
    // took the name over keeps it.
    if (const Section *p = findSection(store, progIdSection(progId));
        p && com::Guid::fromString(p->value(QStringLiteral("CLSID"))) == clsid)
        removeSection(store, progIdSection(progId));
    // Interface and type library sections are removed only when the class entry's text parses as a
    // Guid.
    if (iface)
        removeSection(store, interfaceSection(*iface));
    if (typeLib)
        removeSection(store, typeLibSection(*typeLib));
    removeSection(store, classSection(clsid));
    return writeStore(store) ? com::Ok : com::RegistryWriteFailed;
}

std::optional<ServerEntry> findClass(const com::Guid &clsid)
{
    const Store store = readStore();
    const Section *cls = findSection(store, classSection(clsid));
    if (!cls)
        return std::nullopt;
    ServerEntry e;
    e.clsid = clsid;
    e.className = cls->value(QStringLiteral("Name"));
    e.progId = cls->value(QStringLiteral("ProgID"));
    e.library = cls->value(QStringLiteral("InprocServer"));
    e.threadingModel = cls->value(QStringLiteral("ThreadingModel"));
    // An unparsable TypeLib or Interface value becomes a default Guid rather than failing the
    // lookup.
    e.typeLib = com::Guid::fromString(cls->value(QStringLiteral("TypeLib"))).value_or(com::Guid{});
    e.interfaceId = com::Guid::fromString(cls->value(QStringLiteral("Interface"))).value_or(com::Guid{});
    // Version is read from the class section; the TypeLib section's own Version is not consulted.
    e.typeLibVersion = cls->value(QStringLiteral("Version"));
    // interfaceName and typeLibName stay empty when those sections are absent.
    if (const Section *i = findSection(store, interfaceSection(e.interfaceId)))
        e.interfaceName = i->value(QStringLiteral("Name"));
    if (const Section *t = findSection(store, typeLibSection(e.typeLib))) {
        e.typeLibName = t->value(QStringLiteral("Name"));
        e.typeLibDescription = t->value(QStringLiteral("Description"));
    }
    return e;
}

std::optional<com::Guid> classIdFromProgId(const QString &progId)
{
    const Store store = readStore();
    if (const Section *p = findSection(store, progIdSection(progId)))
        return com::Guid::fromString(p->value(QStringLiteral("CLSID")));
    return std::nullopt;
}

com::Result registerLibrary(const QString &path) { return callRegistration(path, com::RegisterServerName); }
com::Result unregisterLibrary(const QString &path) { return callRegistration(path, com::UnregisterServerName); }

com::Result getClassObject(const com::Guid &clsid, const com::Guid &iid, void **out)
{
    if (!out)
        return com::InvalidPointer;
    *out = nullptr;
    const auto entry = findClass(clsid);
    // An entry without a library path counts as not registered rather than as a module that cannot
    // be found.
    if (!entry || entry->library.isEmpty())
        return com::ClassNotRegistered;
    void *module = loadModule(entry->library);
    if (!module)
        return com::ModuleNotFound;
    auto fn = entryPoint<com::GetClassObjectFn>(module, com::GetClassObjectName);
    if (!fn)
        return com::EntryPointNotFound;
    // From here the library decides: its status, and whatever it writes to `out`, go straight back
    // to the caller.
    return fn(&clsid, &iid, out);
}

com::Result createInstance(const com::Guid &clsid, const com::Guid &iid, void **out)
{
    if (!out)
        return com::InvalidPointer;
    *out = nullptr;
    void *f = nullptr;
    // The static_cast below relies on the library returning a ClassFactory pointer when asked for
    // iidClassFactory.
    const com::Result r = getClassObject(clsid, com::iidClassFactory, &f);
    if (com::failed(r))
        return r;
    auto *factory = static_cast<com::ClassFactory *>(f);
    const com::Result created = factory->CreateInstance(nullptr, iid, out);
    // The factory is released whether creation succeeded or not. The caller holds only the
    // reference on the new object.
    factory->Release();
    return created;
}

void *symbol(const com::Guid &clsid, const char *name)
{
    // A registered entry with an empty library path makes loadModule return null, and entryPoint
    // then gives nullptr.
    const auto entry = findClass(clsid);
    if (!entry)
        return nullptr;
    return entryPoint<void *>(loadModule(entry->library), name);
}

} // namespace registry
