// Small pieces screens are built from: picture buttons (a Persian word beside a drawn tick,
// cross, arrow or pencil, as the save, delete, back and edit buttons show them), tab order,
// and grids that keep each row's key in a hidden first column.
#pragma once

#include <QList>
#include <QStyledItemDelegate>
#include <QString>
#include <QStringList>

class QPushButton;
class QTableWidget;
class QWidget;

namespace ui {

enum class Picture { Tick, Cross, BackArrow, Pencil };

QPushButton *pictureButton(QWidget *parent, const QString &word, Picture picture);

// Grid cells: each text reads in the direction of its own first letter and starts where that
// reading starts (a Persian name at the right, a Latin one at the left); centred cells stay
// centred. Every cell sits in the middle of its row's height.
class ReadingStartDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The option a cell is drawn with (tests read it).
    QStyleOptionViewItem cellOption(const QModelIndex &index) const;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// Tab moves through the widgets in the order given.
void tabOrder(const QList<QWidget *> &order);

// A read-only grid with one header row, whole rows selected, cells drawn by
// ReadingStartDelegate, and column 0 (the key) hidden;
// `headers` name every column, the key's included.
QTableWidget *keyedGrid(QWidget *parent, const QStringList &headers);
// Appends a row: cells[0] is the key; alignments, where given, apply to the columns in order.
int appendRow(QTableWidget *grid, const QStringList &cells, const QList<Qt::Alignment> &alignments = {});
// The key of a row; "" when the row has none.
QString rowKey(const QTableWidget *grid, int row);

} // namespace ui
