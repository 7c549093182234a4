// The entry of the payment and transfer screens: date, amount with its echo, description and
// the hidden id of the row chosen in the grid, with their focus, change and leave behaviour.
//
//   date box     today's date on every entering; leaving with a date the calendar refuses
//                shows the date message and takes the focus back (today's date again)
//   amount box   entering an empty box writes "0"; every change updates the echo; leaving
//                while the date is refused goes to the date box without a word; leaving
//                with a text that is no number shows the number message, writes "0" and
//                takes the focus back
//   every change of date, amount or description forgets the chosen row (Text2)
//
// The leave checks are the screen's (ui::Screen::addLeaveCheck): they run once the focus has
// settled, or before any button's handler, never on window switches.
#pragma once

#include "common/AmountBox.h"
#include "common/Ui.h"

#include <QObject>

class QLabel;
class QLineEdit;

namespace payments {

class EntryFields : public QObject {
    Q_OBJECT
public:
    EntryFields(ui::Screen *screen, QWidget *frame, ui::AmountBox::Format format, int maxLength);

    ui::DateBox *MaskEdBox7 = nullptr; // date
    ui::AmountBox *text4 = nullptr;    // amount
    QLabel *Label14 = nullptr;         // amount echo
    QLineEdit *Text21 = nullptr;       // description
    QLineEdit *Text2 = nullptr;        // id of the chosen row

    // Open: date and amount enabled, description editable; closed: the opposite.
    void setOpen(bool open);
    bool isOpen() const;
    // Amount and description emptied, date box back to its empty mask.
    void clear();
    // Writes a chosen row into the boxes, its id last so the choice survives their changes.
    void choose(const QString &date, const QString &amount, const QString &description, const QString &id);
    QString chosenId() const;

    // The save's tests of what was typed: a date the calendar refuses, then an amount that is
    // not whole rials above 0; each shows its message and takes the focus. X, or nullopt.
    std::optional<qint64> checkedAmount();

    // The echo of an amount text: grouped whole rials, negatives in parentheses; nullopt when
    // the text is no number.
    static std::optional<QString> echo(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void amountChanged();
    bool dateLeft();
    bool amountLeft();

    ui::Screen *m_screen;
    QObject *m_leftAtSwitch = nullptr; // the box that had the focus when the window was left
};

} // namespace payments
