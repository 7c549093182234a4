/*
 * Builds the pieces that screens share: drawn picture buttons, a tab-order helper, and keyed grids
 * with their row helpers. keyedGrid fits each grid with a ReadingStartDelegate owned by the grid.
 * appendRow fills rows whose first cell is the hidden key, and rowKey reads that key back. The
 * delegate's style option decides each cell's reading direction and alignment when the cell is
 * drawn.
 */
#include "common/ScreenParts.h"

#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>

namespace ui {

namespace {

QIcon drawn(Picture picture)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0, 150, 0);
    const QColor red(200, 0, 0);
    switch (picture) {
    case Picture::Tick: {
        p.setPen(QPen(green, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        path.moveTo(4, 13);
        path.lineTo(10, 19);
        path.lineTo(20, 5);
        p.drawPath(path);
        break;
    }
    case Picture::Cross:
        p.setPen(QPen(red, 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(5, 5, 19, 19);
        p.drawLine(19, 5, 5, 19);
        break;
    case Picture::BackArrow: {
        // Points right: back, in a right-to-left window.
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        QPainterPath path;
        path.moveTo(22, 12);
        path.lineTo(13, 4);
        path.lineTo(13, 9);
        path.lineTo(3, 9);
        path.lineTo(3, 15);
        path.lineTo(13, 15);
        path.lineTo(13, 20);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case Picture::Pencil: {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(QColor(230, 170, 30));
        QPainterPath body;
        // The pencil body runs from its point at (3,21) to the edge between (16,5) and (19,8),
        // where the red eraser cap is drawn on top.
        body.moveTo(6, 21);
        body.lineTo(3, 21);
        body.lineTo(3, 18);
        body.lineTo(16, 5);
        body.lineTo(19, 8);
        body.closeSubpath();
        p.drawPath(body);
        p.setBrush(QColor(200, 60, 60));
        QPainterPath eraser;
        eraser.moveTo(16, 5);
        eraser.lineTo(18, 3);
        eraser.lineTo(21, 6);
        eraser.lineTo(19, 8);
        eraser.closeSubpath();
        p.drawPath(eraser);
        break;
    }
    }
    // Ends the painting before the pixmap is copied into the icon.
    p.end();
    return QIcon(pm);
}

} // namespace

QPushButton *pictureButton(QWidget *parent, const QString &word, Picture picture)
{
    auto *button = new QPushButton(drawn(picture), word, parent);
    button->setIconSize(QSize(24, 24));
    // Right to left the style alone puts the word at the button's far edge, away from the
    // picture; centred, the two stay together in the middle.
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: center; }"));
    return button;
}

void tabOrder(const QList<QWidget *> &order)
{
    // Each widget is linked to the next: for a, b, c this sets a then b, and b then c; fewer than
    // two widgets set nothing.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));
}

void ReadingStartDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // QString::isRightToLeft goes by the text's first strongly directed character; an empty cell
    // keeps the direction the option already had.
    if (!option->text.isEmpty())
        option->direction = option->text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    Qt::Alignment horizontal = option->displayAlignment & Qt::AlignHorizontal_Mask;
    // Left and right alignment both become leading, which the direction just set places at the
    // reading start: a Latin name in a right-to-left grid goes to the left.
    if (!(horizontal & Qt::AlignHCenter))
        horizontal = Qt::AlignLeading;
    option->displayAlignment = horizontal | Qt::AlignVCenter;
}

QStyleOptionViewItem ReadingStartDelegate::cellOption(const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    // With the grid as the delegate's parent, the option starts from the grid's palette, font and
    // direction, as a drawn cell would.
    if (auto *view = qobject_cast<const QWidget *>(parent()))
        option.initFrom(view);
    initStyleOption(&option, index);
    return option;
}

QTableWidget *keyedGrid(QWidget *parent, const QStringList &headers)
{
    auto *grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setItemDelegate(new ReadingStartDelegate(grid));
    grid->setHorizontalHeaderLabels(headers);
    // Column 0 still exists and holds the key; only its display is hidden.
    grid->setColumnHidden(0, true);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

int appendRow(QTableWidget *grid, const QStringList &cells, const QList<Qt::Alignment> &alignments)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int col = 0; col < cells.size(); ++col) {
        auto *item = new QTableWidgetItem(cells.at(col));
        // Columns past the end of `alignments` keep the item's default alignment.
        if (col < alignments.size())
            item->setTextAlignment(alignments.at(col));
        grid->setItem(row, col, item);
    }
    return row;
}

QString rowKey(const QTableWidget *grid, int row)
{
    const QTableWidgetItem *item = grid->item(row, 0);
    return item ? item->text() : QString();
}

} // namespace ui
