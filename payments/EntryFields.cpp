/*
 * Builds the date, amount, echo, description and hidden-id boxes inside the caller's frame and
 * gives them their focus, change and leave behaviour for one ui::Screen, which also parents this
 * object. Focus events on the date and amount boxes pass through eventFilter, which fills in
 * today's date or a "0" amount on entering. The screen's leave checks, dateLeft and amountLeft,
 * validate the boxes when the focus leaves them. Any edit clears Text2, so chosenId reports a grid
 * row only while its values stand untouched. checkedAmount repeats the tests at save time and
 * returns the amount in whole rials.
 */
#include "payments/EntryFields.h"

#include "common/Amount.h"
#include "common/Shamsi.h"
#include "common/TextFit.h"
#include "payments/Texts.h"
#include "platform/MessageService.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace payments {

namespace {

// Tells window activation and popup focus changes apart from the user moving between boxes, since
// eventFilter must not treat a returning window as an entering.
bool windowSwitch(const QFocusEvent *e)
{
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

} // namespace

EntryFields::EntryFields(ui::Screen *screen, QWidget *frame, ui::AmountBox::Format format, int maxLength)
    : QObject(screen), m_screen(screen)
{
    MaskEdBox7 = new ui::DateBox(frame);
    MaskEdBox7->setObjectName(QStringLiteral("MaskEdBox7"));
    ui::focusBehaviour(MaskEdBox7);

    text4 = new ui::AmountBox(frame, format, maxLength);
    text4->setObjectName(QStringLiteral("text4"));
    text4->setAutoFillBackground(true);
    // Light green with blue text until it is first entered.
    QPalette p = text4->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) { // disabled stays grey
        p.setColor(group, QPalette::Base, QColor(192, 255, 192));
        p.setColor(group, QPalette::Text, QColor(0, 0, 255));
    }
    // The focus and plain colours later come from ui::setBackColour, on entering and on a
    // successful leave or a closed box's focus-out.
    text4->setPalette(p);
    ui::focusBehaviour(text4, ui::SelectOnly);

    Label14 = new QLabel(frame);
    Label14->setObjectName(QStringLiteral("Label14"));
    Label14->setLayoutDirection(Qt::LeftToRight);
    Label14->setAlignment(Qt::AlignCenter);
    Label14->setFrameShape(QFrame::Box);
    ui::fitToText(Label14);
    // Stays hidden until amountChanged sees a non-empty amount.
    Label14->hide();

    Text21 = new QLineEdit(frame);
    Text21->setObjectName(QStringLiteral("Text21"));
    Text21->setMaxLength(200);
    ui::focusBehaviour(Text21);

    Text2 = new QLineEdit(frame);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true); // only a choice in the grid writes it
    Text2->setLayoutDirection(Qt::LeftToRight);
    Text2->hide();

    // Only the date and amount boxes are filtered; the description gets no entering behaviour and
    // no leave check.
    MaskEdBox7->installEventFilter(this);
    text4->installEventFilter(this);
    m_screen->addLeaveCheck(MaskEdBox7, [this] { return dateLeft(); });
    m_screen->addLeaveCheck(text4, [this] { return amountLeft(); });

    // These clears fire on any change of text, including changes made by choose, which is why
    // choose writes the id after the other boxes.
    connect(MaskEdBox7, &QLineEdit::textChanged, Text2, &QLineEdit::clear);
    connect(text4, &ui::AmountBox::valueChanged, this, &EntryFields::amountChanged);
    connect(Text21, &QLineEdit::textChanged, Text2, &QLineEdit::clear);

    m_screen->enterChain({MaskEdBox7, text4, Text21});
}

void EntryFields::setOpen(bool open)
{
    MaskEdBox7->setEnabled(open);
    text4->setEnabled(open);
    Text21->setReadOnly(!open);
}

// Reads only the date box, so it stays true to setOpen only while the boxes are opened and closed
// through it.
bool EntryFields::isOpen() const { return MaskEdBox7->isEnabled(); }

// Text2 is not cleared directly here; it is emptied through the change connections when a box's
// text actually changes.
void EntryFields::clear()
{
    text4->setValue(QString());
    Text21->clear();
    MaskEdBox7->setDateText(ui::DateBox::Empty);
}

void EntryFields::choose(const QString &date, const QString &amount, const QString &description, const QString &id)
{
    MaskEdBox7->setDateText(date);
    text4->setValue(amount);
    Text21->setText(description);
    Text2->setText(id);
}

QString EntryFields::chosenId() const { return Text2->text(); }

// Tests the date first, then the amount. For example, an amount of "0" or a negative one fails the
// > 0 test, and the number message is shown with the focus on the amount box.
std::optional<qint64> EntryFields::checkedAmount()
{
    if (!shamsi::isValid(MaskEdBox7->dateText())) {
        msg::show(m_screen, text::DateInvalid, text::TitleMsg);
        MaskEdBox7->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    const auto x = amount::rials(text4->value());
    if (!x || *x <= 0) {
        msg::show(m_screen, text::NumberInvalid, text::TitleMsg);
        text4->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return x;
}

// Tries whole rials first and falls back to a decimal rounded to a whole number, so "12.6" is
// echoed through roundedWhole.
std::optional<QString> EntryFields::echo(const QString &text)
{
    if (const auto whole = amount::rials(text))
        return amount::bracketed(*whole);
    if (const auto value = amount::decimal(text))
        return amount::bracketed(value->roundedWhole());
    return std::nullopt;
}

void EntryFields::amountChanged()
{
    Text2->clear();
    const QString value = text4->value();
    if (value.isEmpty()) {
        Label14->hide();
        Label14->clear();
        return;
    }
    // A non-empty text that echo cannot read leaves the label shown with its previous text.
    Label14->show();
    if (const auto shown = echo(value))
        Label14->setText(*shown);
}

bool EntryFields::eventFilter(QObject *watched, QEvent *event)
{
    const bool in = event->type() == QEvent::FocusIn;
    bool entering = false;
    if (in) {
        // A window switch that gives a box its focus back is no entering of it. A box the
        // screen moved the focus to while a message was up gets it only when the window comes
        // back: that is an entering, though it arrives as a window switch.
        entering = !windowSwitch(static_cast<QFocusEvent *>(event)) || watched != m_leftAtSwitch;
        // For example, leaving text4 for another window stores text4 in m_leftAtSwitch. When that
        // window returns focus to text4, this is no entering and the typed value is kept. Any
        // focus-in clears the record, so it covers only the next return.
        m_leftAtSwitch = nullptr;
    } else if (event->type() == QEvent::FocusOut) {
        m_leftAtSwitch = windowSwitch(static_cast<QFocusEvent *>(event)) ? watched : nullptr;
    }
    if (entering) {
        if (watched == MaskEdBox7) {
            MaskEdBox7->setToday(); // on every entering, whatever the box held
        } else if (watched == text4) {
            if (text4->value().isEmpty())
                text4->setValue(QStringLiteral("0"));
            ui::setBackColour(text4, ui::FocusColour);
        }
    } else if (event->type() == QEvent::FocusOut && watched == text4 && !text4->isEnabled()) {
        ui::setBackColour(text4, ui::PlainColour); // closed: no leave check will follow
    }
    // The base filter returns false, so the boxes still receive every focus event.
    return QObject::eventFilter(watched, event);
}

bool EntryFields::dateLeft()
{
    if (shamsi::isValid(MaskEdBox7->dateText()))
        return true;
    msg::show(m_screen, text::DateInvalid, text::TitleMsg);
    MaskEdBox7->setFocus(Qt::OtherFocusReason); // entering puts today's date in again
    return false;
}

bool EntryFields::amountLeft()
{
    if (!shamsi::isValid(MaskEdBox7->dateText())) {
        // The date first, without a word; the amount keeps its focus colour until it is left again.
        MaskEdBox7->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Only "is a number" is tested here; the > 0 rule is checkedAmount's, at save.
    if (!amount::isNumber(text4->value())) {
        msg::show(m_screen, text::NumberInvalid, text::TitleMsg);
        text4->setValue(QStringLiteral("0"));
        text4->setFocus(Qt::OtherFocusReason);
        // The "0" is selected so that the next keystroke replaces it.
        text4->selectAll();
        return false;
    }
    ui::setBackColour(text4, ui::PlainColour);
    return true;
}

} // namespace payments
