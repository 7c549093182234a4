// Contract editing: a stored contract is loaded by its number, changed and written back.
#pragma once

#include "contracts/ContractForm.h"

namespace ui { class ContractNumberBox; }

namespace contracts {

class Form2 : public ContractForm {
    Q_OBJECT
public:
    explicit Form2(QWidget *parent = nullptr);

    ui::ContractNumberBox *numberBox() const;
    QLineEdit *Text11 = nullptr; // hidden, unused
    QLineEdit *Text12 = nullptr; // advance percentage
    QPushButton *Command3 = nullptr; // contract picker
    QPushButton *Command4 = nullptr; // subject picker

    // A contract counts as loaded while the save button is enabled.
    bool loaded() const;

private:
    void Text1_Change();
    void Command1_Click();
    void Command4_Click();
    void emptyState();
    void fill(const db::Row &row);
    void dropContract();
};

} // namespace contracts
