// Pieces both the payment and the transfer screens are laid out from: captions, display-only
// amount boxes, the coloured frames, the contract row (number box, picker button, party) and
// a grid whose columns are as wide as their headings.
#pragma once

#include "common/AmountBox.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace ui { class ContractNumberBox; }

namespace payments::layout {

constexpr int BoxHeight = 27;

QLabel *caption(const QString &text, const QRect &geometry, QWidget *parent);
// A balance box: blue grouped digits on white, never typed into, skipped by Tab.
ui::AmountBox *displayAmount(QWidget *parent, const char *name, const QRect &geometry);
// The screens' and frames' back colour &HFF8080.
void colourBackground(QWidget *w);
QGroupBox *frame(QWidget *parent, const QString &title, const QRect &geometry);

struct ContractRow {
    ui::ContractNumberBox *Text1 = nullptr;
    QPushButton *Command5 = nullptr;
    QLabel *Label5 = nullptr;
};
// The number box with its caption and picker button, and the party label, on the frame's
// first row (right to left).
ContractRow contractRow(QWidget *frame, const QString &formName);

// A read-only grid with the row key in column 0 (hidden unless `keyShown`); each column is
// as wide as its heading, an amount column (4 on) at least as wide as a 15-digit figure in
// brackets, and column 3, the description, takes what is left.
QTableWidget *grid(QWidget *parent, const QStringList &headings, bool keyShown);
// The width of such a grid, made in `view` (its font and style), whose description column is
// `description` wide.
int gridWidth(const QWidget *view, const QStringList &headings, bool keyShown, int description);
// One grid row of plain cells: the key and the amounts (column 4 on) centred, the rest left.
// An amount column widens to a figure wider than it, so no figure is cut.
void fillRow(QTableWidget *df, int row, const QStringList &cells);

// The button row, right to left from `x`, `step` apart; no button is an autodefault.
void buttonRow(const QList<QPushButton *> &buttons, const QStringList &names, int x, int y, int step);

} // namespace payments::layout
