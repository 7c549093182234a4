// Small pieces screens are built from: picture buttons (a Persian word beside a drawn tick,
// cross, arrow, pencil or printer, as the save, delete, back, edit and print buttons show them), tab order,
// and grids that keep each row's key in a hidden first column.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPushButton;
class QTableWidget;
class QWidget;

namespace ui {

enum class Picture { Tick, Cross, BackArrow, Pencil, Printer };

QPushButton *pictureButton(QWidget *parent, const QString &word, Picture picture);

// Tab moves through the widgets in the order given.
void tabOrder(const QList<QWidget *> &order);

// A read-only grid with one header row, whole rows selected, and column 0 (the key) hidden;
// `headers` name every column, the key's included.
QTableWidget *keyedGrid(QWidget *parent, const QStringList &headers);
// Appends a row: cells[0] is the key; alignments, where given, apply to the columns in order.
int appendRow(QTableWidget *grid, const QStringList &cells, const QList<Qt::Alignment> &alignments = {});
// The key of a row; "" when the row has none.
QString rowKey(const QTableWidget *grid, int row);

} // namespace ui
