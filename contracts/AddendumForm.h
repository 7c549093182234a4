// The contract addenda: the date addendum (Form4) replaces a contract's end date, the amount
// addendum (Form5) its rial amount, each under a new addendum number. One screen, two kinds.
#pragma once

#include "common/Ui.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui { class AmountBox; class ContractNumberBox; }

namespace contracts {

class AddendumForm : public ui::Screen {
    Q_OBJECT
public:
    enum class Kind { Date, Amount }; // Form4, Form5

    explicit AddendumForm(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }

    ui::ContractNumberBox *Text1 = nullptr; // contract number
    QPushButton *Command3 = nullptr;        // contract picker
    QLineEdit *Text2 = nullptr;             // party name, locked
    QLineEdit *Text3 = nullptr;             // addendum number
    ui::DateBox *MaskEdBox1 = nullptr;      // Form4: the end date
    ui::AmountBox *text4 = nullptr;         // Form5: the rial amount
    QLabel *Label14 = nullptr;              // Form5: echo of the amount
    QPushButton *Command1 = nullptr;        // save
    QPushButton *Command2 = nullptr;        // back (cancel button)
    QLabel *Label1 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QLabel *Label2 = nullptr; // Form4: caption of the date
    QLabel *Label5 = nullptr; // Form5: caption of the amount
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;

    // The box the addendum amends (MaskEdBox1 or text4).
    QWidget *valueBox() const;
    // Its text: "____/__/__" for an empty date, "" for an empty amount.
    QString value() const;
    bool contractShown() const { return Command1->isEnabled(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Text1_Change();
    void Command1_Click();
    void showNoContract();
    void setValue(const QString &value);
    void clearScreen();
    bool valueValid() const;
    void refuseValue();

    Kind m_kind;
};

} // namespace contracts
