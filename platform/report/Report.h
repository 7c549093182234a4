// The report engine: runs a report file rN.rpt of the program folder on its work table and
// presents it (print preview, print, PDF).
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace report {

// Runs `fileName` ("r7.rpt"): reads the file's work table from data.mdb in table order, lays
// it out and presents it. A report that cannot run shows its message and presents nothing;
// returns whether it was presented. Screens commit their work table before they call.
bool run(QWidget *parent, const QString &fileName);

// Tests: while set, a report that would be presented is handed to `hook` instead of the
// preview (its file name). An empty hook brings the preview back.
using TestHook = std::function<void(const QString &fileName)>;
void setTestHook(TestHook hook);

} // namespace report
