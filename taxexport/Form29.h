// The seasonal tax report screen: a year and a season give the period, the tax authority's
// file is chosen, and the export writes the period's rows into it.
#pragma once

#include "common/Shamsi.h"
#include "common/Ui.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QTimer;

class Form29 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form29(QWidget *parent = nullptr);

    QComboBox *Combo1;     // year
    QComboBox *Combo2;     // season
    ui::DateBox *Mask1;    // from
    ui::DateBox *Mask2;    // to
    QPushButton *Command1; // export
    QPushButton *Command2; // choose the file
    QPushButton *Command3; // back
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label5;
    QLabel *Label6; // the chosen file's full path; empty: none chosen
    QLabel *Label7;
    QGroupBox *Frame1;
    QGroupBox *Frame2;
    QGroupBox *Frame3;
    QProgressBar *PB;
    QTimer *Timer1;

    bool running() const { return m_running; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void periodRule();
    void Command1_Click();
    void Command2_Click();
    void Timer1_Timer();
    bool checkFrom(bool calendarNeeded = false);
    bool checkTo(bool calendarNeeded = false);
    void stepProgress();

    shamsi::Object m_calendar; // the screen's own, for the screen and its export
    bool m_running = false;
};
