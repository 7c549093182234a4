// The login window: proposes the last user, checks name and password, opens the main window.
#pragma once

#include "common/Ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class Form19 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form19(QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr;      // user name
    QLineEdit *Text2 = nullptr;      // password
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Command1 = nullptr; // login
    QPushButton *Command2 = nullptr; // exit; Esc presses it

public slots:
    void Command1_Click();
};
