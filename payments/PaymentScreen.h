// The balance payment screen: one contract, one ledger column; books, prints and deletes
// payments out of (or into) that column's balance. Form8 … Form12 are its configurations.
#pragma once

#include "common/AmountBox.h"
#include "payments/EntryScreen.h"
#include "payments/PaymentLedger.h"

#include <QString>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace payments {

// What one payment screen is made of; everything else is the same on all five.
struct PaymentConfig {
    QString formName;        // "Form8": object name and picker caller
    QString title;
    Kind kind;
    QString balanceCaption;
    QString amountCaption;
    ui::AmountBox::Format amountFormat = ui::AmountBox::Format::GroupedOrZero;
    int amountLength = 64;
    bool paidBox = false;    // Check1: mapay only when ticked
    bool advance = false;    // Label6 percentage and the default amount
    bool idShown = false;    // the grid's id column and Text2 are shown
    QString headDescription;
    QString headAmount;
    QString voucherTable;    // t4 … t8
    QString voucherBalance;  // the voucher's running-balance column; empty for none
    QString report;          // r2.rpt … r6.rpt
    QString logForm;         // activity log's form text; empty for none
    QString confirm;         // save question
    QString saved;
    QString overBalance;     // balance refusal of the save
    QString choose;          // no row chosen
    QString printSign;
    QString deleteSign;
    QString deleteConfirm;
};

// What the three pay-out screens (Form10, Form11, Form12) share: a column paid out with the
// amount paid, the balance tested, one set of texts, the deposit's balance refusal.
PaymentConfig payoutConfiguration();

class PaymentScreen : public EntryScreen {
    Q_OBJECT
public:
    const PaymentConfig &config() const { return m_config; }

    ui::DateBox *MaskEdBox1 = nullptr;  // end date
    ui::AmountBox *MaskEdBox2 = nullptr; // contract amount
    ui::AmountBox *MaskEdBox4 = nullptr; // balance
    ui::AmountBox *MaskEdBox6 = nullptr; // amount paid
    QLabel *Label6 = nullptr;        // advance percentage (Form8)
    QLabel *Label7 = nullptr;

    QLineEdit *Text3 = nullptr;      // running balance of the chosen row (hidden)
    QCheckBox *Check1 = nullptr;     // paid (Form8, Form9)

    QPushButton *Command2 = nullptr; // print

    // Refills the grid for the contract in Text1.
    void flxread();
    // The grid's click on `row`.
    void df_Click(int row);

protected:
    PaymentScreen(PaymentConfig config, QWidget *parent);

private:
    void build();
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void reset();
    void showBalances(const ColumnBalance &b);
    void closeEntry();
    void clearChoice();
    // The amount box's text as the signed amount of the chosen row; nullopt when refused by
    // the screen's sign (a withheld or settled amount) or when it is no number.
    std::optional<qint64> chosenAmountWithSign() const;

    PaymentConfig m_config;
    std::optional<Contract> m_contract;
};

} // namespace payments
