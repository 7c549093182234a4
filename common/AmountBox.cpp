#include "common/AmountBox.h"

#include "common/Amount.h"

#include <QFocusEvent>

namespace ui {

AmountBox::AmountBox(QWidget *parent, Format format, int maxLength)
    : QLineEdit(parent), m_format(format)
{
    m_typedLength = maxLength;
    setMaxLength(maxLength);
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_swapping)
            return;
        m_value = text;
        emit valueChanged(m_value);
    });
}

QString AmountBox::value() const
{
    return m_value;
}

void AmountBox::setValue(const QString &value)
{
    m_value = value;
    show(hasFocus() ? value : display(value, m_format));
    emit valueChanged(m_value);
}

QString AmountBox::display(const QString &value, Format format)
{
    if (format != Format::GroupedCents || !amount::decimal(value)) {
        // Whole rials reach 19 digits, beyond what a decimal holds.
        if (const auto whole = amount::rials(value)) {
            if (*whole == 0 && format != Format::GroupedOrZero)
                return QString();
            return amount::grouped(*whole);
        }
    }
    const auto number = amount::decimal(value);
    if (!number)
        return value;
    const bool zero = number->units == 0;
    switch (format) {
    case Format::Grouped:
        return zero ? QString() : amount::grouped(number->roundedWhole());
    case Format::GroupedCents: {
        if (zero)
            return QString();
        // "###.##": up to two decimals, none shown when the value is whole.
        QString g = amount::grouped(*number, 2);
        if (g.endsWith(QStringLiteral(".00")))
            g.chop(3);
        else if (g.endsWith(u'0') && g.contains(u'.'))
            g.chop(1);
        return g;
    }
    case Format::GroupedOrZero:
        return amount::grouped(number->roundedWhole());
    }
    return value;
}

void AmountBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    show(m_value);
}

void AmountBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    show(display(m_value, m_format));
    setMaxLength(32767);
}

void AmountBox::show(const QString &text)
{
    m_swapping = true;
    // The grouped display may be longer than what can be typed; the limit holds while typing.
    setMaxLength(32767);
    setText(text);
    if (hasFocus())
        setMaxLength(m_typedLength);
    m_swapping = false;
}

} // namespace ui
