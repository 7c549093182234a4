// Contract definition: a new contract is typed in and added to the contract table.
#pragma once

#include "contracts/ContractForm.h"

namespace contracts {

class Form1 : public ContractForm {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    QLineEdit *Text11 = nullptr; // advance percentage

    // The button's caption is the screen's state.
    bool addState() const;

private:
    void Command1_Click();
    void addStep();
    void save();
    void lockedReset();
    void emptyAll();
    void setLocked(bool locked);
};

} // namespace contracts
