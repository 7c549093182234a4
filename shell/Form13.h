// The main window: menus gated by the user's rights, user, date and clock, notes, exit.
#pragma once

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

class Form13 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form13(QWidget *parent = nullptr);

    // The top menus A, b, c, d, e, f, g.
    QMenu *topMenu(const QString &name) const;
    QAction *item(const QString &name) const;

    QFrame *Frame10 = nullptr;       // notes panel
    QLabel *Label6 = nullptr;
    QLabel *Label5 = nullptr;        // user
    QLabel *Label3 = nullptr;        // clock
    QLabel *Label1 = nullptr;        // weekday
    QLabel *Label2 = nullptr;        // date
    QFrame *Shape1 = nullptr;        // the box around the date and clock
    QPushButton *Command7 = nullptr; // hides the date-and-clock box
    QLabel *Label4 = nullptr;
    QListWidget *List1 = nullptr;    // due notes
    QPushButton *Command3 = nullptr; // refills the notes list
    QPushButton *Command2 = nullptr; // opens the notes screen
    QFrame *Frame3 = nullptr;        // note pop-up
    QPlainTextEdit *Text1 = nullptr; // the note in full
    QLabel *Image1 = nullptr;        // background
    QLabel *Image2 = nullptr;        // opens the picture window
    QPushButton *Command1 = nullptr; // takes the focus whenever the window becomes active
    QStatusBar *StatusBar1 = nullptr;
    QTimer *Timer1 = nullptr;

public slots:
    // Refills the notes list with the notes due today or earlier.
    void noteday();
    // The clock's tick: time now, and the date again once the day has changed.
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildPanel();
    void load();
    void showDate();
    void openScreen(const QString &formName);
    void toggleNotesPanel(bool checked);
    void hideDateBox();
    void placeControls();

    QWidget *m_surface = nullptr; // the window's background, under every control
    QDate m_dateDay;              // the clock's day when the date labels were set
};
