// The account transfer screen: one contract; books and removes rows that lower a deposit and
// a debt (or a debt alone) by the same amount, marked in `trans`. Form23 and Form25 are its
// configurations.
#pragma once

#include "common/AmountBox.h"
#include "payments/EntryScreen.h"
#include "payments/PaymentLedger.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;

namespace payments {

struct Account {
    QString text;   // the list entry
    QString column; // its ledger column
};

struct BalanceBox {
    QString name;    // MaskEdBox4 …
    QString caption;
    QString column;
};

// What one transfer screen is made of; everything else is the same on both.
struct TransferConfig {
    QString formName;
    QString title;
    QString frameCaption;
    QString marker;           // trans of its rows: "yes", "tadil"
    QString section;
    QList<Account> from;      // source list Combo1; empty: the screen has none
    QList<Account> to;        // list Combo2
    QString fromCaption;
    QString toCaption;
    QList<BalanceBox> boxes;  // right to left
    QStringList headings;     // grid columns 1 … (row number, date, description, amounts)
    QStringList gridColumns;  // the amount columns the grid shows
    QStringList chosenAmount; // columns whose negative value a click shows, the last one winning
    QString overBalance;
    QString confirm;
    QString saved;
    QString choose;
    QString deleteConfirm;
};

class TransferScreen : public EntryScreen {
    Q_OBJECT
public:
    const TransferConfig &config() const { return m_config; }

    QMap<QString, ui::AmountBox *> balanceBoxes; // by column
    ui::AmountBox *MaskEdBox1 = nullptr, *MaskEdBox2 = nullptr, *MaskEdBox4 = nullptr, *MaskEdBox6 = nullptr;

    QComboBox *Combo1 = nullptr; // from (Form23)
    QComboBox *Combo2 = nullptr; // to / the account

    void flxread();
    void df_Click(int row);

protected:
    TransferScreen(TransferConfig config, QWidget *parent);

private:
    void build();
    QComboBox *accountList(const QList<Account> &accounts, const char *name);
    void Text1_Change();
    void Command1_Click();
    void Command3_Click();
    void inputReset();
    void screenReset();
    void selectionReset();
    void setInputsOpen(bool open);
    // Sums the balances again into their boxes; false (message shown) when the ledger
    // cannot be read.
    bool resum();
    // The columns the chosen entries book; empty while a list has no choice.
    QStringList chosenColumns() const;
    QWidget *firstList() const;

    TransferConfig m_config;
    QString m_agrin; // the loaded contract; empty when none
};

} // namespace payments
