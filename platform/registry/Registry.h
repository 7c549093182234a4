// Our class registry: where in-process server libraries record their classes, and how callers
// create objects of a class by its identifier.
//
// The store is a small text file of sections ("[Kind/Id]") and key=value lines:
//   [CLSID/{…}]      Name, ProgID, InprocServer (library path), ThreadingModel, TypeLib, Version
//   [ProgID/Name]    CLSID
//   [Interface/{…}]  Name, TypeLib, Version
//   [TypeLib/{…}]    Name, Version, Description, Library
// Its default place is $XDG_CONFIG_HOME/velmora/classes.ini (~/.config/velmora/classes.ini).
// setLocation() moves it for the whole process and for the processes it starts (it sets the
// environment variable VELMORA_CLASS_REGISTRY, which every copy of this code reads, including
// the one linked into a server library's register entry points).
#pragma once

#include "platform/registry/Com.h"

#include <QString>

#include <optional>

namespace registry {

inline constexpr char LocationVariable[] = "VELMORA_CLASS_REGISTRY";

QString location();
void setLocation(const QString &file); // empty: back to the default place

// What a server library writes about itself.
struct ServerEntry {
    com::Guid clsid;
    QString className;
    QString progId;
    QString library;           // absolute path of the server library file
    QString threadingModel;
    com::Guid typeLib;
    QString typeLibName;
    QString typeLibVersion;
    QString typeLibDescription;
    com::Guid interfaceId;
    QString interfaceName;
};

com::Result registerServer(const ServerEntry &entry);
// Removes the class, its programmatic name (when it names this class), the interface and the
// type library sections the class entry refers to. Not registered is not an error.
com::Result unregisterServer(const com::Guid &clsid);

std::optional<ServerEntry> findClass(const com::Guid &clsid);
std::optional<com::Guid> classIdFromProgId(const QString &progId);

// Self-registration: loads the library file and calls its register/unregister entry point.
com::Result registerLibrary(const QString &path);
com::Result unregisterLibrary(const QString &path);

// The class factory of a registered class, and one new object of it. A class that is not
// registered, whose library cannot be loaded, or whose library does not serve it, fails.
com::Result getClassObject(const com::Guid &clsid, const com::Guid &iid, void **out);
com::Result createInstance(const com::Guid &clsid, const com::Guid &iid, void **out);

// An exported symbol of the registered class's library (loading it when needed); nullptr
// when the class or the symbol is not there. Loaded libraries stay loaded for the run.
void *symbol(const com::Guid &clsid, const char *name);

} // namespace registry
