// The layout step: a report file and its rows become pages of positioned texts and boxes,
// in points from the paper's top left corner. Tests read these pages without painting.
#pragma once

#include "platform/db/Database.h"
#include "platform/report/ReportFile.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace report {

struct PlacedText {
    QRectF rect;           // one line of text (wrapped texts are several)
    QString text;
    double size = 9;       // points
    bool bold = false;
    bool leftToRight = false;
    Qt::Alignment align = Qt::AlignRight; // inside rect, absolute (not mirrored)
};

struct PlacedBox {
    QRectF rect;
    bool shaded = false; // heading and total cells
};

struct Page {
    std::vector<PlacedBox> boxes;
    std::vector<PlacedText> texts;
};

struct Document {
    QString fileName;   // "r7.rpt"
    QString title;      // the file's title as it stands
    QString fontFamily;
    bool landscape = false;
    QSizeF paper;       // points
    std::vector<Page> pages;
};

// What the pages show besides the rows.
struct Context {
    QString printDate;   // Shamsi date text of today
    QString companyName; // used when the table has no rows (rows carry copn)
};

// Lays out `rows` (in table order) by `file`.
Document layout(const QString &fileName, const ReportFile &file, const std::vector<db::Row> &rows,
                const Context &context);

// Texts of a page in reading order (top to bottom, right to left), for tests and checks.
QStringList pageTexts(const Page &page);

} // namespace report
