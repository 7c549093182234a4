// Statement entry: a contract's next progress statement is computed, saved to the ledger
// (or an adjustment that reverses one) and its voucher printed; a saved one is shown again.
#pragma once

#include "common/Ui.h"
#include "statements/Balances.h"
#include "statements/Deductions.h"

#include <optional>

#include <QList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ui { class AmountBox; class ContractNumberBox; }

namespace statements {

class Form6 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form6(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr; // the contract
    QGroupBox *Frame2 = nullptr; // the statement
    QGroupBox *Frame3 = nullptr; // deductions and settlements
    QGroupBox *Frame4 = nullptr; // buttons

    ui::ContractNumberBox *Text1 = nullptr;
    QPushButton *Command6 = nullptr; // "..." contract picker
    QLabel *Label5 = nullptr;        // party
    ui::DateBox *MaskEdBox1 = nullptr;
    ui::AmountBox *MaskEdBox2 = nullptr;
    ui::AmountBox *MaskEdBox11 = nullptr;
    QLabel *Label18 = nullptr;       // advance percentage
    ui::AmountBox *MaskEdBox3 = nullptr;
    QLabel *Label17 = nullptr;       // cumulative foreign amount
    ui::AmountBox *MaskEdBox4 = nullptr;
    ui::AmountBox *MaskEdBox5 = nullptr;
    ui::AmountBox *MaskEdBox6 = nullptr;

    QLineEdit *Text3 = nullptr;
    QPushButton *Command7 = nullptr; // "#"
    ui::DateBox *MaskEdBox7 = nullptr;
    ui::AmountBox *MaskEdBox9 = nullptr;
    ui::AmountBox *text4 = nullptr;
    ui::AmountBox *text5 = nullptr;
    QCheckBox *Check9 = nullptr;
    QList<QCheckBox *> checks;       // Check1..Check8
    QList<QLineEdit *> rates;        // Text6..Text13
    ui::AmountBox *Label10 = nullptr;
    QLineEdit *Text21 = nullptr;
    ui::AmountBox *MaskEdBox8 = nullptr;
    QPushButton *Command4 = nullptr; // hidden: computation
    QPushButton *Command5 = nullptr; // hidden: preview
    QLabel *Label14 = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label20 = nullptr;

    ui::AmountBox *Label7 = nullptr;
    ui::AmountBox *Label8 = nullptr;
    ui::AmountBox *Label9 = nullptr;
    ui::AmountBox *text17 = nullptr;
    ui::AmountBox *text18 = nullptr;
    ui::AmountBox *Text2 = nullptr;
    QPushButton *Command8 = nullptr; // ".."
    ui::AmountBox *Label6 = nullptr;

    QPushButton *Command1 = nullptr; // save
    QPushButton *Command2 = nullptr; // print
    QPushButton *Command3 = nullptr; // close

    bool contractLoaded() const;
    bool payableComputed() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void Form_Load();
    void Text1_Change();
    void Text3_Change();
    void Command7_Click();
    void Command4_Click();
    void Command5_Click();
    void Command8_Click();
    void Check9_Click();
    void Command1_Click();
    void Command2_Click();

    // The computation on the screen's ticks, rates and settlements for these two amounts.
    std::optional<deductions::Result> compute(const QString &statement, const QString &other) const;
    void showResult(const std::optional<deductions::Result> &r);
    void contractReset();
    void statementReset();
    void openInputs();
    void lockInputs();
    void setInputsEnabled(bool enabled);
    void setActions(bool enabled);
    void showBalances(const ledger::Balances &b);
    void clearScreenAfterCancel();
    bool keyPress(QWidget *box, QKeyEvent *key);
    void entered(QWidget *box);
    void left(QWidget *box);
    void checkLeft(QWidget *box);
    void echo();

    ledger::Balances m_balances;   // of the contract on screen, as last summed
    bool m_checking = false;       // a leave check is moving the focus
    QList<QWidget *> m_inputs;     // the ten input boxes
};

} // namespace statements
