// The frame both single-contract ledger reports share (Form17, Form32): the contract box in
// "   مشخصات قرارداد  ", the run button as the default button and the back button.
#pragma once

#include "common/Ui.h"
#include "reports/ContractBox.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace reports {

class ContractReport : public ui::Screen {
    Q_OBJECT
public:
    ContractReport(const QString &formName, const QString &title, QWidget *parent);

    ContractBox *box = nullptr;
    ui::ContractNumberBox *Text1 = nullptr;
    QPushButton *Command3 = nullptr; // picker
    QLabel *Label5 = nullptr;        // the contract's name
    QLineEdit *MaskEdBox1 = nullptr;
    QLineEdit *MaskEdBox2 = nullptr;
    QPushButton *Command1 = nullptr; // run (default button while enabled)
    QPushButton *Command2 = nullptr; // back (cancel button)
    QGroupBox *Frame1 = nullptr;
    QGroupBox *buttons = nullptr;

protected:
    // The run; Command1 is enabled only while a contract is shown.
    virtual void Command1_Click() = 0;
};

} // namespace reports
