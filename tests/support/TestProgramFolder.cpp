/*
 * Builds a program folder for one test: the constructor registers the built calendar, makes the
 * folder inside the temporary directory, creates both databases, copies the report files, points
 * the program at the folder and starts message scripting. The destructor reverses the last two
 * steps, and the QTemporaryDir member removes the whole tree when the object goes.
 */
#include "TestProgramFolder.h"

#include "TestCalendar.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace testsupport {

// Delegates with an empty name, which makes the temporary directory itself the program folder.
TestProgramFolder::TestProgramFolder() : TestProgramFolder(QString()) {}

TestProgramFolder::TestProgramFolder(const QString &folderName)
{
    useBuiltCalendar();
    if (!m_dir.isValid())
        qFatal("cannot make a temporary program folder: %s", qPrintable(m_dir.errorString()));
    // With a name, the folder is one level below the temporary directory, and mkpath creates it.
    m_path = folderName.isEmpty() ? m_dir.path() : m_dir.path() + u'/' + folderName;
    if (!QDir().mkpath(m_path))
        qFatal("cannot make the program folder %s", qPrintable(m_path));
    schema::createData(file(QStringLiteral("data.mdb")));
    schema::createUsers(file(QStringLiteral("l.mdb")));
    // The report files, as every build copies them beside the program.
    const QDir reports(QStringLiteral(VELMORA_REPORT_FILES));
    for (const QString &name : reports.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        QFile::copy(reports.filePath(name), file(name));
    platform::setProgramFolder(m_path);
    msg::script::begin();
}

TestProgramFolder::~TestProgramFolder()
{
    // The destructor body runs before m_dir is destroyed, so the program stops pointing at the
    // folder before the folder is removed.
    platform::setProgramFolder(QString());
    msg::script::end();
}

QString TestProgramFolder::path() const
{
    return m_path;
}

QString TestProgramFolder::file(const QString &name) const
{
    return m_path + u'/' + name;
}

} // namespace testsupport
