// Delivers data.mdb and l.mdb into a program folder; a file that is already there is kept,
// and gains the indexes it lacks (its rows untouched). With --tax FILE it makes an empty
// tax-authority file for the seasonal export instead, and never over an existing file.
#include "schema/Schema.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {
const char Usage[] = "usage: velmora-mkdb <program folder>\n"
                     "       velmora-mkdb --tax <file>\n"
                     "       velmora-mkdb --help\n";

// An option the tool does not know (or an empty word) in a path's place makes nothing: a
// typo must not leave a folder or a file named after it.
bool isPath(const QString &arg) { return !arg.isEmpty() && !arg.startsWith(u'-'); }
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 2 && args[1] == QStringLiteral("--help")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    const bool tax = args.size() == 3 && args[1] == QStringLiteral("--tax") && isPath(args[2]);
    const bool folderOnly = args.size() == 2 && isPath(args[1]);
    if (!tax && !folderOnly) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if (tax) {
        try {
            schema::createTaxAuthority(args[2]);
        } catch (const db::Error &e) {
            std::fprintf(stderr, "velmora-mkdb: %s\n", e.what());
            return 1;
        }
        std::printf("velmora-mkdb: made %s\n", qPrintable(args[2]));
        return 0;
    }
    const QDir folder(args[1]);
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "velmora-mkdb: cannot make %s\n", qPrintable(folder.path()));
        return 1;
    }
    try {
        const struct {
            const char *name;
            void (*make)(const QString &);
            int (*addIndexes)(const QString &);
        } files[] = {{"data.mdb", schema::createData, schema::addMissingDataIndexes},
                     {"l.mdb", schema::createUsers, schema::addMissingUserIndexes}};
        for (const auto &f : files) {
            const QString path = folder.filePath(QString::fromLatin1(f.name));
            if (QFileInfo::exists(path)) { // a user's data is never replaced
                if (const int added = f.addIndexes(path))
                    std::printf("velmora-mkdb: %d index(es) added to %s\n", added, qPrintable(path));
                continue;
            }
            f.make(path);
            std::printf("velmora-mkdb: made %s\n", qPrintable(path));
        }
    } catch (const db::Error &e) {
        std::fprintf(stderr, "velmora-mkdb: %s\n", e.what());
        return 1;
    }
    return 0;
}
