#include "payments/ScreenLayout.h"

#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "payments/Texts.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace payments::layout {

namespace {

// Columns from 4 on hold amounts; each is sized for the widest figure a box can take.
constexpr int FirstAmountColumn = 4;
const QString WidestFigure = QStringLiteral("(999,999,999,999,999)");

// A column width that shows `text` whole in `view`'s cells: the style's text margins on both
// sides, the grid line, and a little air.
int cellWidth(const QWidget *view, const QString &text)
{
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return view->fontMetrics().horizontalAdvance(text) + 2 * margin + 1 + 6;
}

int keyWidth(const QWidget *view) { return view->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16; }

// Column `column` (1 on) as wide as its heading; an amount column also as the widest figure.
int columnWidth(const QWidget *view, const QString &heading, int column)
{
    const int width = std::max(80, view->fontMetrics().horizontalAdvance(heading) + 24);
    return column >= FirstAmountColumn ? std::max(width, cellWidth(view, WidestFigure)) : width;
}

} // namespace

QLabel *caption(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

ui::AmountBox *displayAmount(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = new ui::AmountBox(parent, ui::AmountBox::Format::Grouped, 32);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Text, QColor(0, 0, 255));
    p.setColor(QPalette::Base, Qt::white);
    box->setPalette(p);
    return box;
}

void colourBackground(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 255));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QGroupBox *frame(QWidget *parent, const QString &title, const QRect &geometry)
{
    auto *box = new QGroupBox(title, parent);
    box->setGeometry(geometry);
    colourBackground(box);
    return box;
}

ContractRow contractRow(QWidget *frame, const QString &formName)
{
    const int right = frame->width() - 20;
    ContractRow row;
    caption(text::NumberCaption, {right - 120, 22, 120, 20}, frame);
    row.Text1 = new ui::ContractNumberBox(formName, QStringLiteral("Command5"), frame);
    row.Text1->setObjectName(QStringLiteral("Text1"));
    row.Text1->setGeometry(right - 120, 44, 120, BoxHeight);
    row.Command5 = row.Text1->pickerButton();
    row.Command5->setGeometry(right - 150, 44, 26, BoxHeight);
    row.Command5->setFocusPolicy(Qt::NoFocus);

    caption(text::PartyCaption, {right - 460, 22, 280, 20}, frame);
    row.Label5 = new QLabel(frame);
    row.Label5->setObjectName(QStringLiteral("Label5"));
    row.Label5->setGeometry(right - 460, 44, 280, BoxHeight);
    row.Label5->setFrameShape(QFrame::Box);
    row.Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.Label5->setStyleSheet(QStringLiteral("QLabel { background: white; color: red; font-weight: bold; }"));
    return row;
}

QTableWidget *grid(QWidget *parent, const QStringList &headings, bool keyShown)
{
    QTableWidget *df = ui::keyedGrid(parent, headings);
    df->setObjectName(QStringLiteral("df"));
    df->setColumnHidden(0, !keyShown);
    // Never measured by its cells, so thousands of rows fill at once.
    QHeaderView *header = df->horizontalHeader();
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(40); // the description gives way to wide figures
    for (int c = 1; c < df->columnCount(); ++c)
        header->resizeSection(c, columnWidth(df, headings.at(c), c));
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    // A shown key column is a narrow fixed one, wide enough for a seven-digit id.
    if (keyShown) {
        header->resizeSection(0, keyWidth(df));
        header->setSectionResizeMode(0, QHeaderView::Fixed);
    }
    df->verticalHeader()->setDefaultSectionSize(24);
    df->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return df;
}

int gridWidth(const QWidget *view, const QStringList &headings, bool keyShown, int description)
{
    int width = 2 * view->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, view)
                + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view) + description;
    if (keyShown)
        width += keyWidth(view);
    for (int c = 1; c < headings.size(); ++c)
        if (c != 3)
            width += columnWidth(view, headings.at(c), c);
    return width;
}

void fillRow(QTableWidget *df, int row, const QStringList &cells)
{
    QHeaderView *header = df->horizontalHeader();
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        item->setTextAlignment(c == 0 || c >= FirstAmountColumn ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        df->setItem(row, c, item);
        // A running total can outgrow the figure the column was sized for. A figure of at most
        // 15 characters is narrower than that figure, so only longer ones are measured: a grid of
        // thousands of rows fills without measuring each cell.
        if (c >= FirstAmountColumn && cells.at(c).size() > 15) {
            const int width = cellWidth(df, cells.at(c));
            if (width > header->sectionSize(c))
                header->resizeSection(c, width);
        }
    }
}

void buttonRow(const QList<QPushButton *> &buttons, const QStringList &names, int x, int y, int step)
{
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *b = buttons.at(i);
        b->setObjectName(names.at(i));
        b->setGeometry(x, y, 140, 38);
        b->setAutoDefault(false);
        x -= step;
    }
}

} // namespace payments::layout
