#include "platform/report/Painter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextOption>

namespace report {

namespace {
QPageLayout pageLayout(const Document &doc)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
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
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    for (const PlacedText &t : page.texts) {
        if (t.text.isEmpty())
            continue;
        font.setPointSizeF(t.size);
        font.setBold(t.bold);
        painter.setFont(font);
        const Qt::LayoutDirection direction = t.leftToRight ? Qt::LeftToRight : Qt::RightToLeft;
        option.setTextDirection(direction);
        option.setAlignment(t.align | Qt::AlignAbsolute);
        painter.setLayoutDirection(direction);
        // The preview records pages as pictures, which keep no text direction: a leading mark
        // gives each text its direction wherever it is played back.
        const QChar mark = t.leftToRight ? QChar(0x200E) : QChar(0x200F);
        painter.drawText(toDevice(t.rect), mark + t.text, option);
    }
    painter.restore();
}

void paintAll(QPainter &painter, QPagedPaintDevice &device, const Document &doc, double dotsPerInch)
{
    for (int i = 0; i < int(doc.pages.size()); ++i) {
        if (i > 0)
            device.newPage();
        paintPage(painter, doc, i, dotsPerInch);
    }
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
