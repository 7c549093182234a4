#include "common/TextFit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ui {

namespace {

// QLineEdit's own margin beside its text on either side, and the pixel its cursor takes.
constexpr int LineEditMargin = 2;
constexpr int CursorPixel = 1;

// `font` itself when `text` fits `width` pixels on `device`; else the same font at the largest
// size, in steps of a quarter point (or a pixel), at which it does.
QFont fittedFont(const QFont &font, const QString &text, double width, const QPaintDevice *device)
{
    const auto advance = [&](const QFont &f) { return QFontMetricsF(f, device).horizontalAdvance(text); };
    const double whole = advance(font);
    if (text.isEmpty() || width <= 0 || whole <= width)
        return font;
    const bool points = font.pointSizeF() > 0;
    const double step = points ? 0.25 : 1;
    QFont f = font;
    const auto sized = [&](double size) {
        if (points)
            f.setPointSizeF(size);
        else
            f.setPixelSize(int(size));
        return advance(f);
    };
    // A text grows about as its type does: start there, then step to the largest size that fits.
    const double own = points ? font.pointSizeF() : font.pixelSize();
    double size = std::max(step, std::floor(own * width / whole / step) * step);
    while (size > step && sized(size) > width)
        size -= step;
    while (size + step < own && sized(size + step) <= width)
        size += step;
    sized(size);
    return f;
}

} // namespace

TextFit::TextFit(QLineEdit *box, std::function<bool()> shrinks)
    : QObject(box), m_widget(box), m_box(box), m_shrinks(std::move(shrinks))
{
    connect(box, &QLineEdit::textChanged, this, &TextFit::refit);
    box->installEventFilter(this);
    refit();
}

TextFit::TextFit(QLabel *label) : QObject(label), m_widget(label), m_label(label)
{
    label->installEventFilter(this);
    refit();
}

double TextFit::room(const QFont &font) const
{
    if (m_box) {
        // The text rectangle QLineEdit lays its line out in.
        QStyleOptionFrame panel;
        panel.initFrom(m_box);
        panel.rect = m_box->contentsRect();
        panel.lineWidth = m_box->hasFrame() ? m_box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, m_box) : 0;
        panel.midLineWidth = 0;
        panel.state |= QStyle::State_Sunken;
        if (m_box->isReadOnly())
            panel.state |= QStyle::State_ReadOnly;
        panel.features = QStyleOptionFrame::None;
        const QRect r = m_box->style()->subElementRect(QStyle::SE_LineEditContents, &panel, m_box)
                            .marginsRemoved(m_box->textMargins());
        return r.width() - 2 * LineEditMargin - CursorPixel;
    }
    // QLabel's text rectangle: inside its frame and margin, less the indent on the side it is
    // aligned to (half an "x" when a framed label sets none).
    double width = m_label->contentsRect().width() - 2 * m_label->margin();
    const Qt::Alignment align = QStyle::visualAlignment(m_label->layoutDirection(), m_label->alignment());
    int indent = m_label->indent();
    if (indent < 0 && m_label->frameWidth() > 0)
        indent = QFontMetrics(font, m_label).horizontalAdvance(u'x') / 2 - m_label->margin();
    if (indent > 0) {
        if (align & Qt::AlignLeft)
            width -= indent;
        if (align & Qt::AlignRight)
            width -= indent;
    }
    return width;
}

void TextFit::refit()
{
    if (m_fitting)
        return;
    const QScopedValueRollback guard(m_fitting, true);
    const QFont own = m_shrunk ? m_own : m_widget->font();
    const bool shrinks = !m_shrinks || m_shrinks();
    const QString text = m_box ? m_box->displayText() : m_label->text();
    const QFont wanted = shrinks ? fittedFont(own, text, room(own), m_widget) : own;
    if (wanted == own) {
        if (std::exchange(m_shrunk, false))
            m_widget->setFont(m_ownSet ? m_own : QFont()); // an inherited font is inherited again
        return;
    }
    if (!m_shrunk) {
        m_own = own;
        m_ownSet = m_widget->testAttribute(Qt::WA_SetFont);
        m_shrunk = true;
    }
    if (m_widget->font() != wanted)
        m_widget->setFont(wanted);
}

bool TextFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::FontChange:
        // A font set on the widget by others is its own font from now on.
        if (!m_fitting && m_shrunk) {
            m_shrunk = false;
            refit();
        }
        break;
    case QEvent::Paint:
        if (m_label)
            refit();
        break;
    case QEvent::Resize:
    case QEvent::StyleChange:
        refit();
        break;
    default:
        break;
    }
    return false;
}

} // namespace ui
