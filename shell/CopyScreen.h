// What the backup and restore screens share: the path box with its "..." chooser, the start
// and back buttons, the progress bar that paces the end and its 200 ms timer.
#pragma once

#include "common/Ui.h"
#include "platform/MessageService.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class CopyScreen : public ui::Screen {
    Q_OBJECT
public:
    QLabel *Label1;
    QLineEdit *Text1;      // the chosen folder or file; only the chooser fills it
    QPushButton *Command3; // "..."
    QPushButton *Command1; // start; the default button
    QPushButton *Command2; // back; the cancel button
    QProgressBar *PB;
    QTimer *Timer1;

    // One tick of the timer (the tests drive it directly).
    virtual void Timer1_Timer() = 0;

protected:
    CopyScreen(QWidget *parent, const QString &title, const QString &label, QPushButton *start);
    void hideEvent(QHideEvent *event) override;
    // Disables the three buttons, sets the bar to 6 (the copy follows, then the timer).
    void beginRunning();
    // Stops the timer, then shows the closing message; the screen closes after it.
    void finish(const QString &text, const QString &title, msg::Icon icon, bool rightAligned);

private:
    virtual void Command3_Click() = 0;
    virtual void Command1_Click() = 0;
};
