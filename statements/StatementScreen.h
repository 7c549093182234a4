// The controls, layout and shared routines of the two statement screens (entry and edit):
// rates, balances, the deduction computation and its preview, the adjustment tick, the
// echoes and the leave checks of the amount boxes.
#pragma once

#include "common/Ui.h"
#include "statements/Balances.h"
#include "statements/Deductions.h"
#include "statements/Ledger.h"
#include "statements/Voucher.h"

#include <QList>

#include <functional>
#include <optional>

class QCheckBox;
class QFocusEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace ui { class AmountBox; class ContractNumberBox; }

namespace statements {

class StatementScreen : public ui::Screen {
    Q_OBJECT
public:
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
    // `formName` names the screen and its place in the picker's caller table; the foreign
    // amount takes `foreignLength` characters, the statement and other amounts `amountLength`.
    StatementScreen(const QString &formName, const QString &title, int foreignLength, int amountLength,
                    QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;
    // A key in an input box (not Text1); true when it is used up.
    virtual bool keyPress(QWidget *box, QKeyEvent *key) = 0;
    // Where the two screens' fields differ.
    virtual bool zeroOnFocus() const = 0;                       // an empty amount box shows "0"
    virtual bool negativeAllowed(QWidget *amountBox) const = 0; // on leaving it
    virtual QString refusedText(QWidget *amountBox) const = 0;  // what a refused amount becomes

    // A column of the layout, for the controls a screen adds (0 is the rightmost).
    static QRect cell(int column, int row, int boxWidth = 0); // 0: an amount box's width
    static QRect captionCell(int column, int row);
    static QRect numberCell(int row); // a number box with a small button on its left
    static QRect buttonCell(int row);
    static bool userFocusChange(const QFocusEvent *e);
    static bool isEnter(const QKeyEvent *k);
    static void moveTo(QWidget *w); // the focus, unless `w` is disabled
    static bool editsDigits(const QKeyEvent *k);
    static bool wholeNotNegative(const QString &text);
    static qint64 rialsOr0(const QString &text);

    // Screen parts of the saves and the print.
    struct Entries {
        qint64 payable = 0;
        db::Decimal foreign;
    };
    struct Entered {
        ledger::Statement s;
        std::optional<deductions::Result> reversed; // with the adjustment tick
        db::Fields row;                             // the columns to write, stamped
    };
    // The statement number: digits, from 1 to the largest 64-bit number; nullopt when refused,
    // its message shown.
    std::optional<qint64> statementNumber();
    // The computation, empty boxes to 0, the payable, the required entries (`fillAll` asks),
    // the date and the amounts; nullopt when refused, its message shown.
    std::optional<Entries> checkEntries(const QString &fillAll);
    // Refuses a settlement beyond its limit, with its message; true when refused.
    bool settlementOver(__int128 advanceLimit, __int128 onAccountLimit); // wide: a limit may pass 64 bits
    void refuseSettlement(bool advance);
    // The warnings that the cumulative amounts pass the contract's (less the statement's old
    // amounts on the edit screen); false when the user stops.
    bool warningsAccepted(qint64 oldStatm, db::Decimal oldForeign, const QString &rialsText,
                          const QString &foreignText, const Entries &entries);
    // The statement as entered, its row for the ledger (an adjustment's with the tick).
    std::optional<Entered> enteredStatement(qint64 statn, const Entries &entries, const QString &section);
    // After the write: an adjustment's values and the balances.
    void showWritten(const Entered &e, const ledger::Balances &after);
    // The written statement locked for its print, the boxes kept as the ledger now holds them.
    void lockAfterSave();
    // A write refused by its tests inside the transaction: its message, the focus to the box
    // concerned (`numberBox` for a number taken). False when it was written.
    bool writeRefused(ledger::WriteResult result, QLineEdit *numberBox);
    // What a voucher of the screen would carry.
    virtual VoucherBoxes voucherBoxes() const;
    // The voucher of the statement on screen; refused unless the boxes still show it as saved
    // or loaded.
    void print(const QString &numberLookedFor, const VoucherTexts &texts, qint64 rowId = 0,
               const std::function<void()> &registered = {});

    // The contract look-up both screens run on every change of Text1.
    void Text1_Change();
    void contractReset();
    virtual void clearOwn() {} // what a screen adds to the reset
    void clearScreenAfterCancel();
    // A stored statement's columns into the boxes, its settlements shown positive.
    void showStatement(const db::Row &row);

    void Form_Load();
    void Command4_Click();
    void Command5_Click();
    void Command8_Click();
    void Check9_Click();

    // The computation on the screen's ticks, rates and settlements for these two amounts.
    std::optional<deductions::Result> compute(const QString &statement, const QString &other) const;
    void showResult(const std::optional<deductions::Result> &r);
    void statementReset();
    void openInputs();
    void lockInputs();
    virtual void setInputsEnabled(bool enabled);
    void setActions(bool enabled);
    void showBalances(const ledger::Balances &b);
    void echo();
    void entered(QWidget *box);
    void left(QWidget *box);
    // The leave check of a date or amount box; false when it refused (focus moved back).
    bool checkLeft(QWidget *box);
    // The insurance rates on leaving: a number not below 0, else "0" and the focus back.
    bool checkInsuranceRate(QLineEdit *rate);

    ledger::Balances m_balances;   // of the contract on screen, as last summed
    // The boxes as they stood when the statement on screen was saved or loaded by its number:
    // what the ledger holds. Empty while no saved statement is shown.
    std::optional<VoucherBoxes> m_saved;
    QList<QWidget *> m_inputs;     // the input boxes with focus handling
};

} // namespace statements
