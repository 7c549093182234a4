#include "platform/report/Painter.h"

#include "platform/file/RegularFile.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QGlyphRun>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <vector>

namespace report {

namespace {
QPageLayout pageLayout(const Document &doc)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Whether a recorded preview page plays `t` back as it was drawn. A picture keeps a drawn text
// as strings, one for each run of one direction, and shapes and orders each again on its own
// when played back, without the text's direction: a neutral at a run's edge (a blank, a
// bracket, a colon) lands on the wrong side, so brackets turn round and blanks beside digits
// vanish. Left-to-right texts without right-to-left letters, and right-to-left words joined by
// single blanks, have no such edges.
bool replaysAsDrawn(const PlacedText &t)
{
    const int n = int(t.text.size());
    for (int i = 0; i < n; ++i) {
        const QChar::Direction d = t.text.at(i).direction();
        if (t.leftToRight) {
            if (d == QChar::DirR || d == QChar::DirAL || d == QChar::DirAN || d == QChar::DirRLE ||
                d == QChar::DirRLO || d == QChar::DirRLI)
                return false;
            continue;
        }
        if (d == QChar::DirR || d == QChar::DirAL || d == QChar::DirNSM || d == QChar::DirBN)
            continue;
        const bool inner = i > 0 && i < n - 1 && t.text.at(i - 1).direction() != QChar::DirWS &&
                           t.text.at(i + 1).direction() != QChar::DirWS;
        if (d != QChar::DirWS || !inner)
            return false;
    }
    return true;
}

bool hasRightToLeft(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
}

// Any other text is shaped and ordered here, as one line, and each of its words is drawn on
// its own where the line put it: a word alone plays back as drawn. A text with a word that
// does not (an Arabic comma, digits glued to letters) is drawn as positioned glyphs, which a
// picture keeps as they are but slowly. So the preview, the printer and the PDF show the same.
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

    struct Word {
        int start;
        PlacedText text;
    };
    std::vector<Word> words;
    bool wordsReplay = true;
    for (int i = 0, n = int(t.text.size()); i < n && wordsReplay;) {
        if (t.text.at(i).direction() == QChar::DirWS) {
            ++i;
            continue;
        }
        int end = i;
        while (end < n && t.text.at(end).direction() != QChar::DirWS)
            ++end;
        Word w{i, t};
        w.text.text = t.text.mid(i, end - i);
        w.text.leftToRight = !hasRightToLeft(w.text.text);
        wordsReplay = replaysAsDrawn(w.text);
        words.push_back(std::move(w));
        i = end;
    }
    if (!wordsReplay) {
        for (const QGlyphRun &run : layout.glyphRuns())
            painter.drawGlyphRun(QPointF(rect.left(), y), run);
        return;
    }
    painter.setFont(font);
    QTextOption wordOption;
    wordOption.setWrapMode(QTextOption::NoWrap);
    for (const Word &w : words) {
        // Where the line put the word: from its leftmost glyph to the end of its rightmost. Drawn
        // alone, a word may take other glyphs (brackets of the Latin font, not mirrored ones of
        // the Arabic font), so it is centred there.
        double left = std::numeric_limits<double>::max(), right = std::numeric_limits<double>::lowest();
        for (const QGlyphRun &run : layout.glyphRuns(w.start, int(w.text.text.size()))) {
            const QList<QPointF> positions = run.positions();
            const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
            for (qsizetype g = 0; g < positions.size(); ++g) {
                left = std::min(left, positions[g].x());
                right = std::max(right, positions[g].x() + (g < advances.size() ? advances[g].x() : 0));
            }
        }
        if (left > right)
            continue;
        const Qt::LayoutDirection direction = w.text.leftToRight ? Qt::LeftToRight : Qt::RightToLeft;
        wordOption.setTextDirection(direction);
        wordOption.setAlignment(Qt::AlignHCenter | Qt::AlignTop | Qt::AlignAbsolute);
        painter.setLayoutDirection(direction);
        painter.drawText(QRectF(rect.left() + left, y, right - left, line.height()), w.text.text, wordOption);
    }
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
        if (!replaysAsDrawn(t)) {
            drawLine(painter, toDevice(t.rect), t, font);
            continue;
        }
        painter.setFont(font);
        option.setTextDirection(t.leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
        option.setAlignment(t.align | Qt::AlignAbsolute);
        painter.setLayoutDirection(t.leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
        painter.drawText(toDevice(t.rect), t.text, option);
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
    // Opened once, here, and handed to the writer: a FIFO or device under the chosen name is
    // refused without waiting for a reader, and nothing is emptied before it is known to be
    // a regular file.
    QFile target;
    if (!platform::file::openForWriting(target, path).ok())
        return false;
    QPdfWriter writer(&target);
    writer.setPageLayout(pageLayout(doc));
    writer.setTitle(doc.title.trimmed());
    writer.setCreator(QStringLiteral("Velmora"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paintAll(painter, writer, doc, writer.resolution());
    const bool painted = painter.end();
    target.close(); // the device is ours: what is still buffered is written, or the error shows
    return painted && target.error() == QFileDevice::NoError;
}

} // namespace report
