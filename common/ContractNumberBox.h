// The contract-number box every screen that works on one stored contract names it with.
//
// A QLineEdit of at most 6 characters, text centred, left to right, digits only (typed,
// Persian digits or pasted; ui::digitsOnly), with the focus colours. It joins the picker's
// caller table under the screen's name (picker::registerCaller) while it lives and owns the
// "..." button beside it, which opens the contract picker for that screen.
//
// What the screen does:
//   Text1 = new ui::ContractNumberBox("Form8", "Command5", frame);  // caller name, button name
//   Command5 = Text1->pickerButton();                                // place it beside the box
//   connect(Text1, &QLineEdit::textChanged, this, &Form8::lookup);   // the screen's lookup
//   Text1->setEnterAction(ui::ContractNumberBox::focusOrPicker(Text1, MaskEdBox7));
//
// Keys:
//   Up / Down  the number one lower / higher, written back as a plain number (0999 -> 1000,
//              1000 -> 999), which runs the lookup; then the text is selected and turns pink.
//              A text that is no number, or a result below 0 or too long for the box, stays.
//   Enter      runs the screen's Enter action when one is set; without one Enter goes on to
//              the screen (its default button, if any). Enter on the focused "..." button
//              presses it.
//   Delete, cut and the other editing keys change nothing: only digits, Backspace and a
//              paste edit the number (every change reloads the screen).
// Text the program sets (picks, stepping, resets) is not filtered.
#pragma once

#include "common/Ui.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;

namespace ui {

class ContractNumberBox : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int MaxLength = 6;

    // `callerName`: the screen's name in the caller table ("Form2"); `buttonName`: the object
    // name of its "..." button ("Command3"); `focusStyle`: ui::FocusStyle flags, 0 for none.
    ContractNumberBox(const QString &callerName, const QString &buttonName, QWidget *parent,
                      int focusStyle = SelectAndColour);
    ~ContractNumberBox() override;

    const QString &callerName() const { return m_caller; }
    // The red "..." button, a child of the box's parent; the screen places it.
    QPushButton *pickerButton() const { return m_button; }

    void setEnterAction(std::function<void()> action) { m_enter = std::move(action); }
    // callerform := the caller name, then the contract picker, modal.
    void openPicker();

    // Enter rules the screens share:
    // "if `next` is enabled, focus to it; otherwise the picker";
    static std::function<void()> focusOrPicker(ContractNumberBox *box, QWidget *next);
    // "focus to `next` (no effect while disabled); then, if `noContract()` holds, the picker".
    static std::function<void()> focusThenPickerIf(ContractNumberBox *box, QWidget *next,
                                                   std::function<bool()> noContract);

    // Up/Down arithmetic: `text` read as a whole number plus `delta`, as plain decimal text;
    // std::nullopt when `text` is no number, or the result is below 0 or longer than `maxLength`.
    static std::optional<QString> stepped(const QString &text, int delta, int maxLength = MaxLength);

    // The digit filter's other half: keys that would edit a number box without typing a digit
    // (Delete, cut, deleting to the end of the word or line). Backspace and paste are not.
    static bool isNonDigitEdit(const QKeyEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_caller;
    QPointer<QPushButton> m_button;
    std::function<void()> m_enter;
};

// The party of a contract row as every screen shows it: the first name, a blank and the
// company name (a legal person's empty first name leaves the leading blank).
QString partyName(const db::Row &contract);

} // namespace ui
