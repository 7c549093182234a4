// The about window: the program's name, version and contact lines on an endlessly scrolling panel.
#pragma once

#include "common/Ui.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace shell {
// One scrolling step of the panel, in twips: up by 5 while its top edge is at -3600 or above,
// otherwise back to 3970 near the bottom.
int aboutPanelStep(int topTwips);
} // namespace shell

class Form16 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form16(QWidget *parent = nullptr);

    QFrame *Frame1;
    QWidget *Image1;
    QLabel *Label1; // name
    QLabel *Label2; // version
    QLabel *Label8; // contact lines
    QLabel *Label3;
    QLabel *Label4;
    QTimer *Timer1;
    QPushButton *Command1; // hidden; the cancel button, so Esc closes

    // The panel's top edge in twips.
    int panelTop() const { return m_top; }
    void Timer1_Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void placePanel();
    int m_top = 0;
};
