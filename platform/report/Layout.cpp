/*
 * Lays out a report as pages of placed texts and boxes, measured in points. Builder takes the
 * report file, rows and context. Its constructor fixes the margins and splits the width into
 * column spans from right to left. build() then makes either list pages (a table with totals and a
 * row count) or one voucher page per row, and adds footers once the page count is known. Measure
 * caches font metrics for each size and weight at 720 dots per inch, and Total sums column values
 * exactly. pageTexts reads a page's texts back in reading order.
 */
#include "platform/report/Layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace report {

namespace {

// 72 points per inch over 25.4 mm per inch: a 20 mm margin is about 56.69 points.
constexpr double PointsPerMm = 72.0 / 25.4;
// A4 (210 by 297 mm) in points; transposed for landscape.
constexpr QSizeF A4Portrait(595.276, 841.89);
constexpr double Pad = 2.5;       // inside a cell, left and right
constexpr double PadV = 1.5;      // inside a cell, above and below
constexpr double Gap = 6;         // between blocks
constexpr double MinShrink = 0.6; // other left-to-right text too wide for its cell: this small, then wrapped
constexpr double MinFigure = 1;   // points: a figure is never wrapped, only made smaller

const QString PrintDateCaption = QStringLiteral("تاريخ چاپ");
const QString TotalCaption = QStringLiteral("جمع");

// Text measures in points. Fonts are measured on an image of 720 dots per inch, ten dots a
// point, without hinting, so the measures hold on the printer and the PDF alike.
class Measure {
public:
    // A 1 by 1 image serves only as a paint device for its resolution; nothing is ever drawn on
    // it.
    explicit Measure(const QString &family) : m_family(family), m_device(1, 1, QImage::Format_Mono)
    {
        // 720 / 0.0254 is about 28346.46 dots per metre, rounded to 28346. Metrics therefore come
        // back in dots, ten to a point, hence every division by 10 below.
        m_device.setDotsPerMeterX(qRound(720 / 0.0254));
        m_device.setDotsPerMeterY(qRound(720 / 0.0254));
    }

    QFont font(double size, bool bold) const
    {
        QFont f(m_family);
        f.setPointSizeF(size);
        f.setBold(bold);
        // Without hinting, advances scale with the size instead of snapping to the dot grid.
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }

    double lineHeight(double size, bool bold) { return entry(size, bold).lineHeight; }

    // A figure: digits and their punctuation only (an amount, a date, a number).
    static bool figure(const QString &text)
    {
        return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
            // "1,250,000", "(12.5)" and "-3" are figures; a space or any letter makes the text a
            // non-figure.
            return (c >= u'0' && c <= u'9') || QStringView(u",.()-/").contains(c);
        });
    }

    // The size at which `text` fits `width` on one line: `size` itself when it does, else
    // as much smaller as it takes.
    double fitted(const QString &text, double width, double size, bool bold)
    {
        // Example: text 120 wide at size 10 into 100 gives a first guess of 10 × 100 / 120 × 0.98
        // ≈ 8.17. The loop then shrinks by 2% while the text is still too wide. At MinFigure the
        // text is returned even if it still does not fit.
        const double w = this->width(text, size, bold);
        if (w <= width)
            return size;
        double smaller = std::max(MinFigure, size * width / w * 0.98);
        while (smaller > MinFigure && this->width(text, smaller, bold) > width)
            smaller = std::max(MinFigure, smaller * 0.98);
        return smaller;
    }

    double width(const QString &text, double size, bool bold)
    {
        // The reference into m_entries is safe here because nothing is inserted while it is in
        // use.
        Entry &e = entry(size, bold);
        // Digits and their punctuation have fixed advances: add them up without shaping.
        double w = 0;
        for (const QChar c : text) {
            const ushort u = c.unicode();
            // Any character outside the table, such as Persian text or a letter, sends the whole
            // string to QFontMetricsF for shaping. The table sum ignores kerning between the
            // listed characters.
            if (u >= 128 || e.ascii[u] < 0)
                return e.metrics.horizontalAdvance(text) / 10;
            w += e.ascii[u];
        }
        return w;
    }

    // Breaks `text` into lines no wider than `width`: at word boundaries where it can, inside a
    // word where a word alone is too wide.
    QStringList wrap(const QString &text, double width, double size, bool bold, bool ltr)
    {
        // Text that already fits skips QTextLayout entirely.
        if (this->width(text, size, bold) <= width)
            return {text};
        QTextLayout layout(text, font(size, bold), &m_device);
        QTextOption option;
        option.setTextDirection(ltr ? Qt::LeftToRight : Qt::RightToLeft);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // QTextLayout works in device dots, hence width × 10.
            line.setLineWidth(width * 10);
            // Trimming removes the spaces left at break points, which is why empty lines can
            // appear and are removed just after.
            lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        lines.removeAll(QString());
        // At least one line is always returned, so even an empty cell is one line tall.
        return lines.isEmpty() ? QStringList{QString()} : lines;
    }

private:
    struct Entry {
        QFontMetricsF metrics;
        double lineHeight;
        std::array<double, 128> ascii;
    };

    Entry &entry(double size, bool bold)
    {
        // The size in hundredths of a point, doubled, plus a bold bit: 9 pt bold gives 900 × 2 + 1
        // = 1801. Sizes that round to the same hundredth share an entry.
        const int key = qRound(size * 100) * 2 + (bold ? 1 : 0);
        auto it = m_entries.find(key);
        if (it == m_entries.end()) {
            QFontMetricsF m(font(size, bold), &m_device);
            // lineSpacing includes the leading, so consecutive lines do not touch.
            Entry e{m, m.lineSpacing() / 10, {}};
            e.ascii.fill(-1);
            // The space is in the table so that figures containing spaces still take the fast path
            // in width().
            for (const char c : QByteArrayView("0123456789,.()-/ ")) {
                e.ascii[uchar(c)] = m.horizontalAdvance(QChar(c)) / 10;
            }
            it = m_entries.insert(key, e);
        }
        return *it;
    }

    QString m_family;
    QImage m_device;
    // Never evicted; it lives only as long as one Builder.
    QHash<int, Entry> m_entries;
};

// Exact totals of a column: ten-thousandths in 128 bits, so 15-digit rials over any number
// of rows cannot overflow before they are shown.
struct Total {
    __int128 units = 0;

    void add(const db::Value &v, Format format)
    {
        __int128 u = 0;
        // A qint64 is scaled up, a Decimal is taken as is, and text is parsed. Any other value, or
        // text that does not parse, adds nothing.
        if (const auto *i = std::get_if<qint64>(&v))
            u = __int128(*i) * db::Decimal::Scale;
        else if (const auto *d = std::get_if<db::Decimal>(&v))
            u = d->units;
        else if (const auto *t = std::get_if<QString>(&v)) {
            const auto parsed = db::Decimal::parse(*t);
            if (!parsed)
                return;
            u = parsed->units;
        } else
            return;
        // RialAbs sums magnitudes: -5 and 3 total 8.
        units += (format == Format::RialAbs && u < 0) ? -u : u;
    }

    QString text(Format format) const
    {
        constexpr __int128 Max = std::numeric_limits<qint64>::max();
        // Currency, or a Number with a fraction, is shown through Decimal, which needs the units
        // to fit a qint64; otherwise "#" is shown.
        if (format == Format::Currency || (format == Format::Number && units % db::Decimal::Scale)) {
            if (units > Max || units < -Max)
                return QStringLiteral("#");
            return formatValue(format, db::Decimal::fromUnits(qint64(units)));
        }
        // Whole rials, half to even.
        __int128 whole = units / db::Decimal::Scale;
        const __int128 rest = units % db::Decimal::Scale;
        const __int128 twice = (rest < 0 ? -rest : rest) * 2;
        if (twice > db::Decimal::Scale || (twice == db::Decimal::Scale && (whole % 2) != 0))
            whole += rest < 0 ? -1 : 1;
        // A total whose whole part leaves the qint64 range shows as "#".
        if (whole > Max || whole < -Max)
            return QStringLiteral("#");
        return formatValue(format, qint64(whole));
    }
};

class Builder {
public:
    Builder(const QString &fileName, const ReportFile &file, const std::vector<db::Row> &rows,
            const Context &context)
        : m_file(file), m_rows(rows), m_measure(file.fontFamily)
    {
        m_doc.fileName = fileName;
        m_doc.title = file.title;
        m_doc.fontFamily = file.fontFamily;
        m_doc.landscape = file.landscape;
        m_doc.paper = file.landscape ? A4Portrait.transposed() : A4Portrait;
        m_left = file.marginLeft * PointsPerMm;
        // m_right is the x of the right margin, measured from the paper's left edge.
        m_right = m_doc.paper.width() - file.marginRight * PointsPerMm;
        m_top = file.marginTop * PointsPerMm;
        m_size = file.fontSize;
        m_line = m_measure.lineHeight(m_size, false);
        // The footer is one base line tall and sits on the bottom margin; m_bottom keeps a Gap
        // above it for content.
        m_footerTop = m_doc.paper.height() - file.marginBottom * PointsPerMm - m_line;
        m_bottom = m_footerTop - Gap;
        m_company = context.companyName;
        // A non-empty "copn" value in the first row overrides the company name from the context.
        if (!rows.empty() && !rows.front().text(QStringLiteral("copn")).isEmpty())
            m_company = rows.front().text(QStringLiteral("copn"));
        m_printDate = context.printDate;

        double sum = 0;
        for (const Field &f : file.columns)
            sum += f.width;
        // Column widths are relative weights, laid out from the right edge. Weights 1, 2 and 1 on
        // 400 points give spans of 100, 200 and 100, and the first column ends at m_right.
        double x = m_right;
        for (const Field &f : file.columns) {
            const double w = (m_right - m_left) * f.width / sum;
            m_columnX.push_back({x - w, w});
            x -= w;
        }
    }

    Document build()
    {
        if (m_file.layout == Layout::List)
            list();
        else
            voucher();
        // Footers come last because each one shows the total page count. m_doc is moved out, so
        // build() gives a whole document only once.
        footers();
        return std::move(m_doc);
    }

private:
    struct Span {
        double x;
        double w;
    };

    // Valid only after pageTop has added a page; every layout path calls it first.
    Page &page() { return m_doc.pages.back(); }

    void text(double x, double y, double w, double h, const QString &t, double size, bool bold,
              bool ltr, Qt::Alignment align)
    {
        page().texts.push_back({QRectF(x, y, w, h), t, size, bold, ltr, align | Qt::AlignVCenter});
    }

    // A caption ending at `right` and its colon to the left of it, as a separate text, so the
    // colon's place does not hang on how a neutral at a text's end is ordered. Returns the
    // width both take.
    double caption(Page &p, double right, double y, const QString &t, double size, bool bold)
    {
        // Example: a caption 40 wide with a colon 2 wide takes 40 + 2 + 2.5 = 44.5, and the colon
        // sits left-to-right in its own box left of the caption.
        const double lh = m_measure.lineHeight(size, bold);
        const double cw = m_measure.width(t, size, bold);
        const double colon = m_measure.width(QStringLiteral(":"), size, bold) + Pad;
        p.texts.push_back({QRectF(right - cw, y, cw, lh), t, size, bold, false, Qt::AlignRight | Qt::AlignVCenter});
        p.texts.push_back({QRectF(right - cw - colon, y, colon, lh), QStringLiteral(":"), size, bold, true, Qt::AlignHCenter | Qt::AlignVCenter});
        return cw + colon;
    }

    // A cell's lines, wrapped to its width; returns the cell's height (padding included).
    struct Cell {
        QStringList lines;
        double size;
        bool bold;
        bool ltr;
        Qt::Alignment align;
        double height;
    };

    Cell cell(const QString &t, double width, Format format, bool bold)
    {
        const bool ltr = leftToRight(format);
        // At least one point, so a column narrower than its padding still gets a usable width.
        const double inner = std::max(1.0, width - 2 * Pad);
        double size = m_size;
        Qt::Alignment align = Qt::AlignRight;
        // Dates and numbers are centred; everything else is right-aligned, the start of
        // right-to-left text.
        if (format == Format::Date || format == Format::Number)
            align = Qt::AlignHCenter;
        QStringList lines;
        if (ltr && Measure::figure(t)) {
            // A figure broken over lines reads as other numbers: it is made as small as it must be.
            size = m_measure.fitted(t, inner, size, bold);
            lines = QStringList{t};
        } else {
            const double w = m_measure.width(t, size, bold);
            if (ltr && w > inner)
                size = std::max(m_size * MinShrink, m_size * inner / w * 0.98);
            lines = m_measure.wrap(t, inner, size, bold, ltr);
        }
        const double lh = m_measure.lineHeight(size, bold);
        return {lines, size, bold, ltr, align, lines.size() * lh + 2 * PadV};
    }

    void place(const Cell &c, double x, double y, double w, double h)
    {
        const double lh = m_measure.lineHeight(c.size, c.bold);
        // The block of lines is centred in the row height, so shorter cells in a tall row sit in
        // its middle.
        double ty = y + (h - c.lines.size() * lh) / 2;
        for (const QString &l : c.lines) {
            text(x + Pad, ty, w - 2 * Pad, lh, l, c.size, c.bold, c.ltr, c.align);
            ty += lh;
        }
    }

    // Company, title and header fields; returns the y below them.
    double pageTop(const db::Row *first)
    {
        // Every call starts a new page, so each caller that moves on to a fresh page gets the
        // company, title and header again.
        m_doc.pages.emplace_back();
        double y = m_top;
        const double width = m_right - m_left;
        const double companySize = m_size + 4, titleSize = m_size + 3;
        // Both are wrapped over the full width and centred. An empty company still takes one line,
        // since wrap returns one empty line.
        for (const auto &[t, size] : {std::pair{m_company, companySize}, std::pair{m_file.title.trimmed(), titleSize}}) {
            const double lh = m_measure.lineHeight(size, true);
            for (const QString &l : m_measure.wrap(t, width, size, true, false)) {
                text(m_left, y, width, lh, l, size, true, false, Qt::AlignHCenter);
                y += lh;
            }
        }
        y += Gap;
        if (m_file.header.empty())
            return y;
        // Header fields fill a grid from the right: three slots per line in portrait, four in
        // landscape.
        const int perLine = m_doc.landscape ? 4 : 3;
        const double slot = width / perLine;
        double lineHeight = 0;
        for (size_t i = 0; i < m_file.header.size(); ++i) {
            const Field &f = m_file.header[i];
            // Starting a new grid line moves down by the tallest field of the line before.
            if (i % perLine == 0 && i > 0) {
                y += lineHeight;
                lineHeight = 0;
            }
            const double slotRight = m_right - slot * (i % perLine);
            const double cw = caption(page(), slotRight, y, f.caption, m_size, true);
            // Values come from the first row only. Without rows, the captions are shown with empty
            // values.
            const QString value = first ? formatValue(f.format, first->value(f.column)) : QString();
            const double vw = std::max(1.0, slot - cw - Pad);
            const bool ltr = leftToRight(f.format);
            const bool figure = ltr && Measure::figure(value);
            const double size = figure ? m_measure.fitted(value, vw, m_size, false) : m_size;
            const QStringList lines = figure ? QStringList{value} : m_measure.wrap(value, vw, m_size, false, ltr);
            double ly = y;
            for (const QString &l : lines) {
                // Lines advance by the base line height even when a figure was shrunk.
                text(slotRight - cw - vw - Pad, ly, vw, m_line, l, size, false, ltr, Qt::AlignRight);
                ly += m_line;
            }
            lineHeight = std::max(lineHeight, lines.size() * m_line);
        }
        return y + lineHeight + Gap;
    }

    double headings(double y)
    {
        std::vector<Cell> cells;
        double h = 0;
        for (size_t i = 0; i < m_file.columns.size(); ++i) {
            cells.push_back(cell(m_file.columns[i].caption, m_columnX[i].w, Format::Text, true));
            // Headings are centred and shaded, whatever their column's format.
            cells.back().align = Qt::AlignHCenter;
            h = std::max(h, cells.back().height);
        }
        rowCells(cells, y, h, true);
        // A page holding only headings counts as having no rows, so the next row stays on it even
        // if it overflows.
        m_pageHasRows = false;
        return y + h;
    }

    void list()
    {
        const db::Row *first = m_rows.empty() ? nullptr : &m_rows.front();
        double y = headings(pageTop(first));
        if (m_rows.empty()) {
            y += Gap;
            text(m_left, y, m_right - m_left, m_line, m_file.emptyText, m_size, false, false, Qt::AlignHCenter);
            return;
        }
        std::vector<Total> totals(m_file.columns.size());
        std::vector<Cell> cells;
        for (size_t r = 0; r < m_rows.size(); ++r) {
            const db::Row &row = m_rows[r];
            cells.clear();
            double h = 0;
            for (size_t i = 0; i < m_file.columns.size(); ++i) {
                const Field &f = m_file.columns[i];
                // Row-number columns get the 1-based row index, and totals add that same value.
                const db::Value v = f.rowNumber() ? db::Value(qint64(r + 1)) : row.value(f.column);
                if (f.total)
                    totals[i].add(v, f.format);
                cells.push_back(cell(formatValue(f.format, v), m_columnX[i].w, f.format, false));
                h = std::max(h, cells.back().height);
            }
            // A row never splits: it goes whole onto the next page.
            if (y + h > m_bottom && m_pageHasRows)
                y = headings(pageTop(first));
            rowCells(cells, y, h, false);
            // Only a page that already holds rows is left: a row too tall for any page is placed
            // once under fresh headings instead of starting page after page.
            m_pageHasRows = true;
            y += h;
        }
        bool anyTotal = std::any_of(m_file.columns.begin(), m_file.columns.end(), [](const Field &f) { return f.total; });
        // The count line needs one line plus a Gap below the last row.
        const double countHeight = m_file.countCaption.isEmpty() ? 0 : m_line + Gap;
        if (anyTotal) {
            cells.clear();
            double h = 0;
            size_t firstTotal = 0;
            // anyTotal guarantees some column has a total, so this loop stops.
            while (!m_file.columns[firstTotal].total)
                ++firstTotal;
            for (size_t i = 0; i < m_file.columns.size(); ++i) {
                const Field &f = m_file.columns[i];
                cells.push_back(cell(f.total ? totals[i].text(f.format) : QString(), m_columnX[i].w, f.format, true));
                h = std::max(h, cells.back().height);
            }
            // The totals row and the count line move to a new page together, which repeats the
            // headings.
            if (y + h + countHeight > m_bottom)
                y = headings(pageTop(first));
            // The caption spans the columns before the first total.
            double spanRight = m_columnX[0].x + m_columnX[0].w;
            double spanLeft = firstTotal > 0 ? m_columnX[firstTotal - 1].x : spanRight;
            if (firstTotal > 0) {
                page().boxes.push_back({QRectF(spanLeft, y, spanRight - spanLeft, h), true});
                text(spanLeft + Pad, y, spanRight - spanLeft - 2 * Pad, h, TotalCaption, m_size, true, false, Qt::AlignHCenter);
            }
            // Cells before firstTotal are not drawn; the caption box takes their place.
            for (size_t i = firstTotal; i < cells.size(); ++i) {
                page().boxes.push_back({QRectF(m_columnX[i].x, y, m_columnX[i].w, h), true});
                place(cells[i], m_columnX[i].x, y, m_columnX[i].w, h);
            }
            y += h;
        } else if (y + countHeight > m_bottom) {
            y = headings(pageTop(first));
        }
        if (!m_file.countCaption.isEmpty()) {
            y += Gap;
            const double cw = caption(page(), m_right, y, m_file.countCaption, m_size, true);
            const QString count = QString::number(m_rows.size());
            // The count goes immediately left of its caption and colon.
            const double nw = m_measure.width(count, m_size, false) + Pad;
            text(m_right - cw - nw, y, nw, m_line, count, m_size, false, true, Qt::AlignRight);
        }
    }

    void rowCells(const std::vector<Cell> &cells, double y, double h, bool shaded)
    {
        for (size_t i = 0; i < cells.size(); ++i) {
            // Cell i is drawn in column span i, so `cells` must hold one cell per column, in
            // column order.
            page().boxes.push_back({QRectF(m_columnX[i].x, y, m_columnX[i].w, h), shaded});
            place(cells[i], m_columnX[i].x, y, m_columnX[i].w, h);
        }
    }

    void voucher()
    {
        // One page for each row; a table without rows gives one page of blank fields.
        const size_t pages = std::max<size_t>(1, m_rows.size());
        const double width = m_right - m_left;
        // Captions take the right 35% of the width and values the left 65%.
        const double captionWidth = width * 0.35;
        const double valueWidth = width - captionWidth;
        for (size_t p = 0; p < pages; ++p) {
            // `pages` equals the row count whenever rows exist, so `p` always indexes a real row.
            const db::Row *row = m_rows.empty() ? nullptr : &m_rows[p];
            double y = pageTop(row);
            for (const Field &f : m_file.columns) {
                const Cell caption = cell(f.caption, captionWidth, Format::Text, true);
                // Without a row every value is empty. A row-number field shows the page's 1-based
                // index.
                const db::Value v = !row ? db::Value() : f.rowNumber() ? db::Value(qint64(p + 1)) : row->value(f.column);
                Cell value = cell(formatValue(f.format, v), valueWidth, f.format, false);
                // Values are right-aligned here, overriding the centring that cell() gives dates
                // and numbers.
                value.align = Qt::AlignRight;
                const double h = std::max(caption.height, value.height);
                // A field that does not fit goes onto a new page, which repeats the same row's
                // header fields.
                if (y + h > m_bottom)
                    y = pageTop(row);
                page().boxes.push_back({QRectF(m_right - captionWidth, y, captionWidth, h), true});
                place(caption, m_right - captionWidth, y, captionWidth, h);
                page().boxes.push_back({QRectF(m_left, y, valueWidth, h), false});
                place(value, m_left, y, valueWidth, h);
                y += h;
            }
            if (!row) {
                y += Gap;
                text(m_left, y, width, m_line, m_file.emptyText, m_size, false, false, Qt::AlignHCenter);
                y += m_line;
            }
            if (m_file.signatures.isEmpty())
                continue;
            y += 4 * Gap;
            // Signatures need room for four lines; otherwise they go onto a fresh page.
            if (y + 4 * m_line > m_bottom)
                y = pageTop(row);
            // Signatures share the width in equal slots, the first at the right.
            const double slot = width / m_file.signatures.size();
            for (int i = 0; i < m_file.signatures.size(); ++i)
                text(m_right - slot * (i + 1), y, slot, m_line, m_file.signatures[i], m_size, true, false, Qt::AlignHCenter);
        }
    }

    void footers()
    {
        // The page count, so each footer can show its page number and the total.
        const int m = int(m_doc.pages.size());
        for (int n = 0; n < m; ++n) {
            Page &p = m_doc.pages[n];
            const QString number = QStringLiteral("صفحه %1 از %2").arg(n + 1).arg(m);
            const double size = m_size - 1;
            const double lh = m_measure.lineHeight(size, false);
            // The print date fills the left half, left-to-right. Its caption is then placed with
            // its right edge just right of the date's measured width.
            p.texts.push_back({QRectF(m_left, m_footerTop, (m_right - m_left) / 2, lh), m_printDate, size, false, true, Qt::AlignLeft | Qt::AlignVCenter});
            const double dw = m_measure.width(m_printDate, size, false) + Pad;
            // caption() adds one Pad to the colon itself, so the extra Pads here leave space
            // between the colon and the date.
            const double cw = m_measure.width(PrintDateCaption + QStringLiteral(":"), size, false) + 2 * Pad;
            caption(p, m_left + dw + cw, m_footerTop, PrintDateCaption, size, false);
            // The page number fills the right half, right-to-left.
            p.texts.push_back({QRectF(m_right - (m_right - m_left) / 2, m_footerTop, (m_right - m_left) / 2, lh), number, size, false, false, Qt::AlignRight | Qt::AlignVCenter});
        }
    }

    const ReportFile &m_file;
    const std::vector<db::Row> &m_rows;
    Measure m_measure;
    Document m_doc;
    std::vector<Span> m_columnX;
    double m_left = 0, m_right = 0, m_top = 0, m_bottom = 0, m_footerTop = 0;
    // Placeholders only; the constructor sets both from the report file.
    double m_size = 9, m_line = 12;
    // True once the current page holds a data row; headings() clears it.
    bool m_pageHasRows = false;
    QString m_company, m_printDate;
};

} // namespace

Document layout(const QString &fileName, const ReportFile &file, const std::vector<db::Row> &rows,
                const Context &context)
{
    return Builder(fileName, file, rows, context).build();
}

QStringList pageTexts(const Page &page)
{
    std::vector<const PlacedText *> order;
    for (const PlacedText &t : page.texts)
        order.push_back(&t);
    // Reading order: texts by their top edge, rounded to whole points, then right edge first
    // within a line. The sort is stable, so texts at the same place keep the order they were added
    // in.
    std::stable_sort(order.begin(), order.end(), [](const PlacedText *a, const PlacedText *b) {
        const long ay = std::lround(a->rect.top()), by = std::lround(b->rect.top());
        if (ay != by)
            return ay < by;
        return a->rect.right() > b->rect.right();
    });
    QStringList out;
    for (const PlacedText *t : order)
        out.append(t->text);
    return out;
}

} // namespace report
