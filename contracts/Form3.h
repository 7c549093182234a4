// Contract deletion: removes a contract that no ledger row refers to.
#pragma once

#include "common/Ui.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui { class ContractNumberBox; }

namespace contracts {

class Form3 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form3(QWidget *parent = nullptr);

    ui::ContractNumberBox *Text2 = nullptr; // contract number
    QPushButton *Command3 = nullptr;        // contract picker
    QLabel *Text3 = nullptr;                // holder: first name and company name
    QLabel *Text8 = nullptr;                // subject
    QPushButton *Command1 = nullptr;        // delete (default button)
    QPushButton *Command2 = nullptr;        // back (cancel button)
    QLabel *Label1 = nullptr, *Label3 = nullptr, *Label9 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;

    // A contract counts as loaded while the delete button is enabled.
    bool loaded() const;

private:
    void Text2_Change();
    void Command1_Click();
    void showNothing();
};

} // namespace contracts
