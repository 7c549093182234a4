// Default rates: the percentages new statements start their deductions from.
#pragma once

#include "common/Ui.h"

#include <QList>

class QLabel;
class QPushButton;

namespace statements {

class Form18 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form18(QWidget *parent = nullptr);

    QLineEdit *Text1 = nullptr; // vat
    QLineEdit *Text2 = nullptr; // trust
    QLineEdit *Text3 = nullptr; // insur
    QLineEdit *text4 = nullptr; // tax
    QList<QLabel *> Label1;
    QPushButton *Command1 = nullptr; // save
    QPushButton *Command2 = nullptr; // close

private:
    void Form_Load();
    void Command1_Click();
    bool checkInsurance(); // Text3 on leaving: false when refused
    QList<QLineEdit *> boxes() const { return {Text1, Text2, Text3, text4}; }
};

} // namespace statements
