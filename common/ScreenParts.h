// Small pieces screens are built from: picture buttons (a Persian word beside a drawn tick,
// cross, arrow or pencil, as the save, delete, back and edit buttons show them) and tab order.
#pragma once

#include <QList>
#include <QString>

class QPushButton;
class QWidget;

namespace ui {

enum class Picture { Tick, Cross, BackArrow, Pencil };

QPushButton *pictureButton(QWidget *parent, const QString &word, Picture picture);

// Tab moves through the widgets in the order given.
void tabOrder(const QList<QWidget *> &order);

} // namespace ui
