#include "platform/report/Painter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>

namespace report {

namespace {
QPageLayout pageLayout(const Document &doc)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// One text, shaped and ordered here and drawn as positioned glyphs. The preview records its
// pages as pictures, and a picture keeps a drawn text as strings that are shaped and ordered
// again when played back, without the text's direction: brackets around a left-to-right run
// turned round and spaces beside digits shrank. Glyphs are kept as they are, so the preview,
// the printer and the PDF show the same thing.
void drawLine(QPainter &painter, const QRectF &rect, const PlacedText &t, const QFont &font)
{
    QTextLayout layout(t.text, font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(t.leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    option.setAlignment((t.align & Qt::AlignHorizontal_Mask) | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(rect.width());
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    double y = rect.top();
    if (t.align & Qt::AlignVCenter)
        y += (rect.height() - line.height()) / 2;
    else if (t.align & Qt::AlignBottom)
        y += rect.height() - line.height();
    for (const QGlyphRun &run : layout.glyphRuns())
        painter.drawGlyphRun(QPointF(rect.left(), y), run);
}
} // namespace

void paintPage(QPainter &painter, const Document &doc, int index, double dotsPerInch)
{
    const Page &page = doc.pages.at(index);
    const double k = dotsPerInch / 72.0;
    const auto toDevice = [k](const QRectF &r) {
        return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
    };

    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.6 * k);
    painter.setPen(pen);
    const QBrush shade(QColor(230, 230, 230));
    for (const PlacedBox &b : page.boxes) {
        painter.setBrush(b.shaded ? shade : Qt::NoBrush);
        painter.drawRect(toDevice(b.rect));
    }

    QFont font(doc.fontFamily);
    font.setHintingPreference(QFont::PreferNoHinting);
    for (const PlacedText &t : page.texts) {
        if (t.text.isEmpty())
            continue;
        font.setPointSizeF(t.size);
        font.setBold(t.bold);
        drawLine(painter, toDevice(t.rect), t, font);
    }
    painter.restore();
}

void paintAll(QPainter &painter, QPagedPaintDevice &device, const Document &doc, double dotsPerInch,
              int first, int last)
{
    if (last < 0)
        last = int(doc.pages.size()) - 1;
    for (int i = first; i <= last; ++i) {
        if (i > first)
            device.newPage();
        paintPage(painter, doc, i, dotsPerInch);
    }
}

std::pair<int, int> chosenPages(const QPrinter &printer, int pageCount)
{
    const int last = pageCount - 1;
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1)
        return {0, last};
    const int from = std::clamp(printer.fromPage() - 1, 0, last);
    const int to = printer.toPage() < 1 ? last : std::clamp(printer.toPage() - 1, from, last);
    return {from, to};
}

void preparePrinter(QPrinter &printer, const Document &doc)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(doc));
    printer.setDocName(doc.title.trimmed());
}

bool writePdf(const Document &doc, const QString &path)
{
    {
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter writer(path);
    writer.setPageLayout(pageLayout(doc));
    writer.setTitle(doc.title.trimmed());
    writer.setCreator(QStringLiteral("Velmora"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paintAll(painter, writer, doc, writer.resolution());
    return painter.end();
}

} // namespace report
