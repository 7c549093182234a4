#include "TestCalendar.h"

#include "platform/registry/Registry.h"

#include <QTemporaryDir>

namespace testsupport {

void useBuiltCalendar()
{
    // One registry file per test process, removed when the process ends.
    static QTemporaryDir dir;
    registry::setLocation(dir.filePath(QStringLiteral("classes.ini")));
    registry::registerLibrary(QStringLiteral(VELMORA_SHAMSI_LIBRARY));
}

} // namespace testsupport
