// Pieces the contract maintenance screens (addenda, status, attachments) are built from:
// captions, locked display boxes, the number row, the save/back buttons and the amount echo.
#pragma once

#include "platform/db/Database.h"

#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui { class ContractNumberBox; class Screen; }

namespace contracts::parts {

// A frame of the screen, named and placed.
QGroupBox *frame(QWidget *parent, const char *name, const QRect &geometry);
QLabel *caption(QWidget *parent, const char *name, const QString &text, const QRect &geometry);
// A text box the user can focus and select in but never edit (name shown from the contract).
QLineEdit *lockedBox(QWidget *parent, const char *name, const QRect &geometry);
// A white, bold display field (a label standing where other screens have a box).
QLabel *displayField(QWidget *parent, const char *name, const QRect &geometry);

// The contract-number box of `formName` with its "..." button (Command3) to its left, at
// `geometry`.
ui::ContractNumberBox *numberBox(QWidget *parent, const QString &formName, const QRect &geometry);

// The first two rows of the addenda and status screens: the number (Label1, Text1 and its
// picker Command3) and the party (Label3, Text2 locked), in `frame`.
struct ContractRows {
    QLabel *numberCaption = nullptr;
    ui::ContractNumberBox *number = nullptr;
    QPushButton *picker = nullptr;
    QLabel *holderCaption = nullptr;
    QLineEdit *holder = nullptr;
};
ContractRows contractRows(QWidget *frame, const QString &formName);

// Command1 (save, disabled until a contract is shown) at the right end of the button frame
// and Command2 (back, the screen's cancel button: Esc presses it) at the left end.
struct SaveAndBack {
    QPushButton *save = nullptr;
    QPushButton *back = nullptr;
};
SaveAndBack saveAndBack(ui::Screen *screen, QWidget *frame);

// The contract look-up of a screen: the first row of `number`, or nothing for a number shorter
// than four characters (not read), one that names no contract, or a table that cannot be read
// (its message shown).
std::optional<db::Row> lookUp(QWidget *screen, const QString &number);

// The end of a save: runs `write` (how many rows it wrote); on a database failure its message,
// on nothing written "this contract was not found", else `done` (title "پيام"). True only when
// something was written; otherwise the screen keeps its entries.
bool writeAndReport(QWidget *screen, const std::function<int()> &write, const QString &done);

// The amount echo under an amount box: the value grouped, negatives in parentheses; hidden
// and emptied while the value is empty; a value that is no number leaves the caption.
void showAmountEcho(QLabel *label, const QString &value);

} // namespace contracts::parts
