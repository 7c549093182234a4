/*
 * Builds the contract-number box with its red "..." picker button, and handles its keys. The
 * constructor sets the box up, makes the button, and joins the picker's caller table last; the
 * destructor leaves the table again. keyPressEvent uses stepped for Up and Down and isNonDigitEdit
 * to swallow edits, while Enter on the button is caught in eventFilter. The two static Enter rules
 * return closures that a screen stores with setEnterAction.
 */
#include "common/ContractNumberBox.h"

#include "common/ContractPicker.h"

#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>

namespace ui {

ContractNumberBox::ContractNumberBox(const QString &callerName, const QString &buttonName,
                                     QWidget *parent, int focusStyle)
    : QLineEdit(parent), m_caller(callerName)
{
    setMaxLength(MaxLength);
    setAlignment(Qt::AlignCenter);
    setLayoutDirection(Qt::LeftToRight);
    setAutoFillBackground(true);
    digitsOnly(this);
    if (focusStyle)
        focusBehaviour(this, focusStyle);

    // The button's parent is the box's parent, not the box, so it sits beside the box in the same
    // frame.
    m_button = new QPushButton(QStringLiteral("..."), parent);
    m_button->setObjectName(buttonName);
    QPalette p = m_button->palette();
    p.setColor(QPalette::Button, QColor(255, 0, 0));
    p.setColor(QPalette::ButtonText, QColor(255, 255, 255));
    m_button->setPalette(p);
    m_button->setAutoFillBackground(true);
    // Not a candidate for the screen's default button; Enter on it while focused presses it.
    m_button->setAutoDefault(false);
    // The box filters the button's events, so Enter on the focused button reaches eventFilter
    // below.
    m_button->installEventFilter(this);
    connect(m_button, &QPushButton::clicked, this, &ContractNumberBox::openPicker);

    picker::registerCaller(m_caller, this);
}

// Passing this removes the entry only while it is still this box, so a newer box registered under
// the same name stays.
ContractNumberBox::~ContractNumberBox() { picker::unregisterCaller(m_caller, this); }

void ContractNumberBox::openPicker() { picker::open(m_caller, window()); }

std::function<void()> ContractNumberBox::focusOrPicker(ContractNumberBox *box, QWidget *next)
{
    // The QPointer turns null if `next` is destroyed, and the rule then opens the picker instead;
    // `box` is held as a plain pointer, so the action must not run after the box is gone.
    QPointer<QWidget> target(next);
    return [box, target] {
        if (target && target->isEnabled())
            target->setFocus(Qt::OtherFocusReason);
        else
            box->openPicker();
    };
}

std::function<void()> ContractNumberBox::focusThenPickerIf(ContractNumberBox *box, QWidget *next,
                                                           std::function<bool()> noContract)
{
    QPointer<QWidget> target(next);
    return [box, target, noContract = std::move(noContract)] {
        if (target && target->isEnabled())
            target->setFocus(Qt::OtherFocusReason);
        // This is asked only after the focus move, so it sees whatever the move has already
        // changed.
        if (noContract())
            box->openPicker();
    };
}

std::optional<QString> ContractNumberBox::stepped(const QString &text, int delta, int maxLength)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // Only plain number text steps; blanks, signs typed in front or any other character do not.
    if (!ok || text.isEmpty() || text.trimmed() != text)
        return std::nullopt;
    // No minus sign is put into a box that takes digits only.
    if (n + delta < 0)
        return std::nullopt;
    // For "999999" and +1 the result "1000000" has 7 characters, over the 6 allowed, so the text
    // stays as it was.
    const QString out = QString::number(n + delta);
    if (out.size() > maxLength)
        return std::nullopt;
    return out;
}

bool ContractNumberBox::isNonDigitEdit(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Delete || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteEndOfLine)
        || event->matches(QKeySequence::DeleteCompleteLine);
}

bool ContractNumberBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_button->isEnabled()) {
            m_button->click();
            return true;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void ContractNumberBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Only Up or Down with no modifier, or with the keypad one alone, steps; Shift+Up and the like
    // go on to QLineEdit.
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        if (auto next = stepped(text(), key == Qt::Key_Up ? -1 : +1))
            setText(*next); // runs the screen's lookup
        // The selection and the colour are applied even when stepping gave no result.
        setCursorPosition(0);
        selectAll();
        setBackColour(this, FocusColour);
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_enter) {
        event->accept();
        m_enter();
        return;
    }
    if (isNonDigitEdit(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QString partyName(const db::Row &contract)
{
    return contract.text(QStringLiteral("name")) + u' ' + contract.text(QStringLiteral("companyn"));
}

} // namespace ui
