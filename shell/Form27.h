// The company details screen: the organisation's name (the main window's title) and contacts.
#pragma once

#include "common/Ui.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Form27 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form27(QWidget *parent = nullptr);

    QLineEdit *Txt2; // pn
    QLineEdit *Txt3; // cmeli
    QLineEdit *Txt4; // tel
    QLineEdit *Txt5; // telha
    QLineEdit *Txt6; // addr
    QPushButton *Command1; // save
    QPushButton *Command3; // back

private:
    void Form_Load();
    void Command1_Click();
};
