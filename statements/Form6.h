// Statement entry: a contract's next progress statement is computed, saved to the ledger
// (or an adjustment that reverses one) and its voucher printed; a saved one is shown again.
#pragma once

#include "statements/StatementScreen.h"

namespace statements {

class Form6 : public StatementScreen {
    Q_OBJECT
public:
    explicit Form6(QWidget *parent = nullptr);

    QPushButton *Command7 = nullptr; // "#": the next number

protected:
    bool zeroOnFocus() const override { return true; }
    bool negativeAllowed(QWidget *amountBox) const override;
    QString refusedText(QWidget *amountBox) const override;
    bool keyPress(QWidget *box, QKeyEvent *key) override;

private:
    void Text3_Change();
    void Command7_Click();
    void Command1_Click();
    void Command2_Click();
};

} // namespace statements
