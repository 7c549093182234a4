// The masked amount box: its value is the plain number text typed or set; its display
// format applies only while it has no focus. Code reads and writes the value, never the
// display. Typing stops at the box's length; a paste or drop is cleaned (digits in ASCII,
// grouping commas out) and goes in whole or not at all, never cut. The display is shown whole,
// in a smaller type where the box is too narrow for it; the value is typed in the box's own.
#pragma once

#include <QLineEdit>
#include <QString>

namespace ui {

class TextFit;

class AmountBox : public QLineEdit {
    Q_OBJECT
public:
    // The display formats the screens use.
    enum class Format {
        Grouped,        // "###,###,###,###,###,###": grouped whole number, zero shows blank
        GroupedCents,   // "###,###,###,###,###.##": grouped, up to two decimals, zero blank
        GroupedOrZero,  // "#,##0": grouped whole number, zero shows 0
    };

    explicit AmountBox(QWidget *parent = nullptr, Format format = Format::Grouped, int maxLength = 15);

    QString value() const;
    void setValue(const QString &value);
    Format format() const { return m_format; }

    // What the box shows without the focus for `value` (a text that is no number shows as is).
    static QString display(const QString &value, Format format);

signals:
    // Every change of the value, by the user or by setValue; never by the display swap.
    void valueChanged(const QString &value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows `text`; `editing`: the value under the typed length, else the display.
    void show(const QString &text, bool editing);

    Format m_format;
    TextFit *m_fit = nullptr;
    QString m_value;
    int m_typedLength = 15;
    bool m_swapping = false;
    bool m_editing = false;   // the value shows (else the display)
    bool m_dragShown = false; // a drag over the box without the focus shows the value
};

} // namespace ui
