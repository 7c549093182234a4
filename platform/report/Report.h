// The report engine: runs a report file rN.rpt of the program folder on its work table and
// presents it (print preview, print, PDF).
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace report {

struct Document;

// Runs `fileName` ("r7.rpt"): reads the file's work table from data.mdb in table order, lays
// it out and presents it. A report that cannot run shows its message and presents nothing;
// returns whether it was presented. Screens commit their work table before they call.
bool run(QWidget *parent, const QString &fileName);

// Tests: while set, a report that would be presented is handed to `hook` instead of the
// preview (its file name). An empty hook brings the preview back.
using TestHook = std::function<void(const QString &fileName)>;
void setTestHook(TestHook hook);

// Tests: while set, a report that would be presented is handed to `presenter` (after the
// test hook, if any) instead of the preview; it may write the PDF (Painter.h, writePdf).
using Presenter = std::function<void(QWidget *parent, const Document &doc)>;
void setPresenter(Presenter presenter);

// Everything run() does before presenting: finds, reads and checks the file, reads its table
// and lays it out. A report that cannot run shows its message and gives nullopt.
std::optional<Document> prepare(QWidget *parent, const QString &fileName);

} // namespace report
