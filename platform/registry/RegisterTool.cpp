// Registers or unregisters an in-process server library in the class registry by calling its
// own entry points:  shamsi-register [-u] LIBRARY
#include "platform/registry/Registry.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // -u may stand anywhere and more than once. removeAll drops every copy, so only the library
    // path should remain.
    const bool unregister = args.removeAll(QStringLiteral("-u")) > 0;
    // Exactly one argument besides -u is needed. Any other argument starting with a dash is taken
    // as an unknown option: usage error, exit code 2.
    if (args.size() != 1 || args.first().startsWith(u'-')) {
        std::fprintf(stderr, "usage: shamsi-register [-u] LIBRARY\n");
        return 2;
    }
    // Resolved against the current directory before it is handed to the loader.
    const QString library = QFileInfo(args.first()).absoluteFilePath();
    const com::Result r = unregister ? registry::unregisterLibrary(library)
                                     : registry::registerLibrary(library);
    // Exit code 1, printing the negative status that the loader or the library's own entry point
    // returned.
    if (com::failed(r)) {
        std::fprintf(stderr, "shamsi-register: %s of %s failed (status %d)\n",
                     unregister ? "unregistering" : "registering", qPrintable(library), int(r));
        return 1;
    }
    std::printf("%s %s in %s\n", unregister ? "Unregistered" : "Registered", qPrintable(library),
                qPrintable(registry::location()));
    return 0;
}
