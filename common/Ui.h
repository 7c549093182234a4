// Input-field behaviour shared by every screen: focus colours, Enter moving on, default and
// cancel buttons, digit-only boxes, the masked date box, and showing a database failure.
#pragma once

#include "platform/db/Database.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

class QAbstractButton;


namespace ui {

inline const QColor FocusColour(255, 192, 255); // &HFFC0FF
inline const QColor PlainColour(255, 255, 255);  // &HFFFFFF

enum FocusStyle { SelectOnly = 1, ColourOnly = 2, SelectAndColour = 3, ColourStays = 4 };

// On getting the focus the box selects its whole text and/or turns pink; on leaving it turns
// white again (ColourStays: keeps the pink, as a few screens do).
void focusBehaviour(QWidget *box, int style = SelectAndColour);
void setBackColour(QWidget *w, const QColor &colour);
QColor backColour(const QWidget *w);

// Digit boxes: only digits get in, typed or pasted; Persian and Arabic-Indic digits become
// ASCII. Text set by the program is not filtered. A paste or drop goes in whole or not at all
// (filterPastes): one with a character the box does not take is refused, never stripped.
enum class Digits {
    Number, // a number or code (contract, statement, telephone): nothing else in a paste
    Amount, // an amount: a paste also loses the thousands separators between its digits
};
void digitsOnly(QLineEdit *box, Digits kind = Digits::Number);
// The same, with one decimal point allowed (rates); the Persian "٫" is taken as ".".
void decimalOnly(QLineEdit *box);
// The same, with the characters of `extra` allowed too (a contract-number bound takes "/").
void digitsAnd(QLineEdit *box, const QString &extra);
// Persian/Arabic-Indic digits to ASCII; other characters unchanged.
QString asciiDigits(const QString &text);
// `text` without the invisible marks that text copied from Persian documents carries around
// and inside figures: direction marks, embeddings, overrides, isolates, the byte order mark.
QString withoutDirectionMarks(const QString &text);

// Text that arrives whole in `box` (a paste by keys, by the context menu or by the middle
// button, a drop) loses its direction marks, then goes through `take`, which says what the box
// takes of it: the cleaned text to insert, or an empty text when it takes none of it. What is
// taken goes in whole at the caret, over the selection, if the box's length leaves room for it;
// otherwise, and when nothing is taken, the box stays exactly as it was (text, caret and
// selection) and a drop is refused, so a move-drag's source keeps its text. Nothing is ever cut.
// A masked box's `take` places every character itself: its length is not measured here.
void filterPastes(QLineEdit *box, std::function<QString(const QString &)> take);

// A screen: a modal dialog with a cancel button (Esc presses it), an optional default button
// (Enter anywhere presses it), Enter handling per field, and leave checks.
//
// Leave checks: a box whose leaving is checked (a date that must be valid) registers
//     addLeaveCheck(box, [this] { if (valid) return true; msg::show(...); box->setFocus(); return false; });
// The check runs once the focus has left the box for another place of this screen (window
// switches and pop-ups are no leaving) and has settled, or sooner: before the handler of any
// button of this screen runs, however it is pressed (mouse, Space, Enter, the default or the
// cancel button, a mnemonic). A check that returns false has refused the box: it has shown its
// message and put the focus back, and the click that moved the focus away is dropped. A check
// is skipped when its box is by then disabled, hidden or focused again. Handlers that are not
// started by a button (a grid click) begin with `if (!leaveChecksPass()) return;`.
class Screen : public QDialog {
    Q_OBJECT
public:
    explicit Screen(QWidget *parent = nullptr);

    void setCancelButton(QAbstractButton *button);
    // nullptr: no default button; Enter then follows each field's own handling.
    void setDefaultButton(QPushButton *button);
    QPushButton *defaultButton() const { return m_default; }

    // Enter in `from` moves the focus to `to` (a disabled or hidden target is skipped silently).
    void onEnterFocus(QWidget *from, QWidget *to);
    // Enter in each widget of the list moves to the next one.
    void enterChain(const QList<QWidget *> &chain);
    // Enter in `from` runs `action`.
    void onEnter(QWidget *from, std::function<void()> action);

    // See "Leave checks" above. One check per box; a later one replaces it.
    void addLeaveCheck(QWidget *box, std::function<bool()> check);
    // Runs the pending leave checks now, in the order the boxes were left; false as soon as
    // one refuses (the caller's action must stop).
    bool leaveChecksPass();
    // True while a leave check runs (its message and focus return are no leaving).
    bool checkingLeave() const { return m_checkingLeave; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QAbstractButton> m_cancel;
    QPointer<QPushButton> m_default;
    QHash<QObject *, std::function<void()>> m_enter;
    QHash<QObject *, std::function<bool()>> m_leaveChecks;
    QList<QPointer<QWidget>> m_pendingLeaves;
    bool m_checkingLeave = false;
    QObject *m_clickGate = nullptr;
    friend class ClickGate;
};

// The masked date box: mask "####/##/##", prompt "_", so an empty box reads "____/__/__".
// A pasted or dropped date goes in only if every character lands whole (see takenPaste).
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    static inline const QString Empty = QStringLiteral("____/__/__");
    explicit DateBox(QWidget *parent = nullptr);
    // The box's text with its prompt characters, as the original control gives it.
    QString dateText() const;
    void setDateText(const QString &text);
    // Today's date; a failed calendar call leaves the box as it was.
    void setToday();
    bool isEmptyDate() const { return dateText() == Empty; }
    // What the box takes of a pasted text: its digits (Persian ones as ASCII, blanks around
    // dropped) fill the digit places from the caret, or the selection's start, on, and a "/"
    // lands only on the box's own "/". Empty when anything is left over or out of place.
    QString takenPaste(const QString &raw) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// "خطا در دسترسي به بانك اطلاعات" with the file and the reason, title "پيام خطا", OK.
void showDbError(QWidget *parent, const db::Error &error);

// Runs a handler's work; a database failure is shown and ends it. Returns false on failure.
bool guarded(QWidget *parent, const std::function<void()> &work);

} // namespace ui
