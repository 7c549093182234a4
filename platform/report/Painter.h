// The one painter of laid-out reports: preview, printer and PDF all draw through it.
#pragma once

#include "platform/report/Layout.h"

#include <utility>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace report {

// Draws page `index` of `doc` with `painter`, whose device has `dotsPerInch`; the page's
// points are mapped from the paper's top left corner.
void paintPage(QPainter &painter, const Document &doc, int index, double dotsPerInch);

// Draws pages `first` to `last` (from 0; -1 for the last page) on a device already begun by
// `painter` (QPrinter, QPdfWriter).
void paintAll(QPainter &painter, QPagedPaintDevice &device, const Document &doc, double dotsPerInch,
              int first = 0, int last = -1);

// The pages (from 0, both ends included) of a document of `pageCount` pages that the print
// dialog chose on `printer`: every page, or the typed range kept inside the document.
std::pair<int, int> chosenPages(const QPrinter &printer, int pageCount);

// Sets the printer's paper, orientation and full-page mode for `doc`.
void preparePrinter(QPrinter &printer, const Document &doc);

// Writes `doc` as a PDF file at `path`; false when the file cannot be written.
bool writePdf(const Document &doc, const QString &path);

} // namespace report
