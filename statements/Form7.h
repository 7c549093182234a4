// Statement edit: a saved statement of a contract is loaded by its number, corrected,
// renumbered or turned into an adjustment, rewritten in place and its voucher printed.
#pragma once

#include "statements/StatementScreen.h"

namespace statements {

class Form7 : public StatementScreen {
    Q_OBJECT
public:
    explicit Form7(QWidget *parent = nullptr);

    QLineEdit *Text14 = nullptr; // new number
    QLineEdit *Text15 = nullptr; // hidden: the loaded statement's advance settlement
    QLineEdit *Text16 = nullptr; // hidden: its on-account settlement

    // The loaded statement: its row key (0: none) and its amounts as loaded.
    qint64 loadedRow() const { return m_rowId; }
    QString OldStatm;
    QString OldStatmcur;

protected:
    bool zeroOnFocus() const override { return false; }
    bool negativeAllowed(QWidget *) const override { return true; }
    QString refusedText(QWidget *) const override { return QStringLiteral("0"); }
    bool keyPress(QWidget *box, QKeyEvent *key) override;
    void setInputsEnabled(bool enabled) override;
    void clearOwn() override;
    VoucherBoxes voucherBoxes() const override;

private:
    void Text3_Change();
    void Command1_Click();
    void Command2_Click();
    void forgetStatement();
    void unsaved();

    qint64 m_rowId = 0;
    bool m_filling = false; // the load or the save is writing the boxes
};

} // namespace statements
