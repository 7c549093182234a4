#include "common/AmountBox.h"

#include "common/Amount.h"
#include "common/TextFit.h"
#include "common/Ui.h"

#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QMimeData>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace ui {

AmountBox::AmountBox(QWidget *parent, Format format, int maxLength)
    : QLineEdit(parent), m_format(format)
{
    m_fit = new TextFit(this, [this] { return !m_editing; });
    m_typedLength = maxLength;
    setMaxLength(maxLength);
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    filterPastes(this, amount::cleaned);
    installEventFilter(this); // after the paste filter, so it sees a drag first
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
    show(hasFocus() ? value : display(value, m_format), hasFocus());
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
    m_dragShown = false;
    if (!m_editing)
        show(m_value, true);
}

void AmountBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The context menu's pop-up takes the focus only for a moment: its paste goes into the value.
    if (event->reason() != Qt::PopupFocusReason)
        show(display(m_value, m_format), false);
}

bool AmountBox::eventFilter(QObject *watched, QEvent *event)
{
    // Text dragged over the box without the focus lands in the value, at the pointer, and is
    // measured against the typed length; the display comes back when the drag is over.
    if (watched == this) {
        const auto restore = [this] {
            if (!hasFocus())
                show(display(m_value, m_format), false);
        };
        switch (event->type()) {
        case QEvent::DragEnter:
            // Only a drag the paste filter takes ends in a leave or a drop.
            if (!m_editing && !isReadOnly() && static_cast<QDragEnterEvent *>(event)->mimeData()->hasText()) {
                m_dragShown = true;
                show(m_value, true);
            }
            break;
        case QEvent::DragLeave:
            if (std::exchange(m_dragShown, false))
                restore();
            break;
        case QEvent::Drop:
            if (std::exchange(m_dragShown, false))
                QTimer::singleShot(0, this, restore); // once the paste filter has put the drop in
            break;
        default:
            break;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void AmountBox::show(const QString &text, bool editing)
{
    m_swapping = true;
    m_editing = editing;
    // The grouped display may be longer than what can be typed; the limit holds while editing,
    // and never cuts a longer value the program set.
    setMaxLength(32767);
    setText(text);
    if (editing)
        setMaxLength(std::max(m_typedLength, int(text.size())));
    m_fit->refit(); // the text may be the same, the way it is shown not
    m_swapping = false;
}

} // namespace ui
