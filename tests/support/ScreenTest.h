// Showing a screen for a test so that focus and keys behave as for a user, typing text that
// QTest::keyClicks cannot carry (Persian digits), and a stand-in for the contract picker.
#pragma once

#include "common/Screens.h"
#include "common/Session.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

namespace testscreen {

// Shows the window and waits until it is active, so focus changes raise their events.
inline bool showActive(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// A key press carrying `text` (one character), as a keyboard layout would send it.
inline void typeChar(QWidget *w, const QString &text, int key = 0)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        typeChar(w, QString(c));
}

// Focus moves as by the mouse or Tab, then the screen's deferred checks run.
inline void focusTo(QWidget *w, Qt::FocusReason reason = Qt::MouseFocusReason)
{
    w->setFocus(reason);
    QCoreApplication::processEvents();
}

inline QStringList shownTexts()
{
    QStringList texts;
    for (const msg::Shown &s : msg::script::shown())
        texts << s.text;
    return texts;
}

// Stands in for the contract picker: each opening records the caller named in callerform.
inline QStringList &pickerOpenings()
{
    static QStringList openings;
    return openings;
}

class FakePicker : public QDialog {
public:
    using QDialog::QDialog;
    int exec() override
    {
        pickerOpenings() << session::callerform();
        return Rejected;
    }
};

inline void useFakePicker()
{
    pickerOpenings().clear();
    screens::add(QStringLiteral("Form21"), [](QWidget *parent) { return new FakePicker(parent); });
}

} // namespace testscreen
