// Report by date: one contract's ledger rows within a period and, optionally, a range of
// statement numbers, in rials or the foreign currency.
#pragma once

#include "common/Ui.h"
#include "reports/ContractBox.h"

class QGroupBox;
class QLabel;
class QRadioButton;

namespace reports {

class Form26 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form26(QWidget *parent = nullptr);

    ContractBox *box = nullptr;
    ui::ContractNumberBox *Text1 = nullptr;
    QPushButton *Command5 = nullptr; // picker
    QLabel *Label6 = nullptr;        // the contract's name
    QLineEdit *MaskEdBox1 = nullptr; // hidden: end date
    QLineEdit *MaskEdBox2 = nullptr; // hidden: amount
    ui::DateBox *Mask1 = nullptr;    // period start
    ui::DateBox *Mask2 = nullptr;    // period end
    QLineEdit *Text2 = nullptr;      // first statement number
    QLineEdit *Text3 = nullptr;      // last statement number
    QRadioButton *Option1 = nullptr; // rial
    QRadioButton *Option2 = nullptr; // foreign currency
    QPushButton *Command1 = nullptr; // run
    QPushButton *Command2 = nullptr; // back

private:
    void Command1_Click();
    bool dateLeft(ui::DateBox *box);
    void setYearStart();
};

} // namespace reports
