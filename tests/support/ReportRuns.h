// Records the reports a screen has the engine present, instead of showing them.
#pragma once

#include "platform/report/Report.h"

#include <QStringList>

namespace testreports {

inline QStringList &runs()
{
    static QStringList list;
    return list;
}

// From now on every report that would be presented is recorded by its file name.
inline void record()
{
    runs().clear();
    report::setTestHook([](const QString &file) { runs() << file; });
}

inline void stop() { report::setTestHook({}); }

} // namespace testreports
