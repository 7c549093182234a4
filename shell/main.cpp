// Starts the program: Persian right-to-left application, the screens' table, the login window.
#include "common/Screens.h"
#include "common/Shamsi.h"
#include "platform/ProgramFolder.h"
#include "shell/DataFile.h"
#include "shell/Form19.h"
#include "shell/SingleCopy.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    app.setFont(QFont(QStringLiteral("Noto Naskh Arabic"), 10));

    QTranslator qtbase;
    if (qtbase.load(QStringLiteral("qtbase_fa"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtbase);

    // A second copy on this machine is refused before any window shows.
    if (!shell::claimSingleCopy())
        return 0;

    // Temporary copies of backups and restores that a killed run left behind.
    shell::datafile::removeLeftovers(platform::programFolder());

    // The calendar library beside the executable registers itself when the registry lacks it.
    shamsi::registerBesideProgram();

    shell::registerScreens();
    contracts::registerScreens();
    statements::registerScreens();
    payments::registerScreens();
    reports::registerScreens();
    taxexport::registerScreens();

    Form19 login;
    login.show();
    return app.exec();
}
