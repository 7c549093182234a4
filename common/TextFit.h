// A figure shown where nobody is typing in it is shown whole, on one line: where its box or
// label is too narrow for it, the type is made smaller until it fits. A text that fits keeps
// the widget's own font, and a box being typed in keeps its own font and its scrolling.
#pragma once

#include <QFont>
#include <QObject>

#include <functional>

class QLabel;
class QLineEdit;

namespace ui {

// Fits one widget's font to its text; it lives as the widget's child.
class TextFit : public QObject {
    Q_OBJECT
public:
    // `shrinks`: whether the box may show a smaller type now (it is not being typed in).
    TextFit(QLineEdit *box, std::function<bool()> shrinks);
    // A one-line label; it says nothing when its text changes, so it is measured whenever it
    // is about to be drawn, too.
    explicit TextFit(QLabel *label);

    // Measures again now (a change the fitter does not see for itself).
    void refit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the widget leaves its text, in pixels, when it shows `font`.
    double room(const QFont &font) const;

    QWidget *m_widget;
    QLineEdit *m_box = nullptr;
    QLabel *m_label = nullptr;
    std::function<bool()> m_shrinks;
    bool m_fitting = false;
    bool m_shrunk = false; // the widget shows a font set here
    QFont m_own;           // while shrunk: the widget's own font
    bool m_ownSet = false; // while shrunk: whether that font was set on the widget, not inherited
};

// Keeps a figure label's text whole from now on.
inline void fitToText(QLabel *label) { new TextFit(label); }

} // namespace ui
