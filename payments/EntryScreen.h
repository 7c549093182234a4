// What the payment and transfer screens are both made of: four frames, the contract row, the
// entry fields, a grid of the contract's rows and the save, delete and close buttons.
#pragma once

#include "common/AmountBox.h"
#include "common/Ui.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ui { class ContractNumberBox; }

namespace payments {

class EntryFields;
namespace layout { struct ContractRow; }

// No signals or slots of its own, so no meta-object of its own either.
class EntryScreen : public ui::Screen {
public:
    QGroupBox *Frame1 = nullptr; // contract
    QGroupBox *Frame2 = nullptr; // entry
    QGroupBox *Frame3 = nullptr; // grid
    QGroupBox *Frame4 = nullptr; // buttons

    ui::ContractNumberBox *Text1 = nullptr;
    QPushButton *Command5 = nullptr; // picker
    QLabel *Label5 = nullptr;        // the party

    EntryFields *entry = nullptr;
    ui::DateBox *MaskEdBox7 = nullptr;
    ui::AmountBox *text4 = nullptr;
    QLabel *Label14 = nullptr;
    QLineEdit *Text21 = nullptr;
    QLineEdit *Text2 = nullptr;

    QTableWidget *df = nullptr;

    QPushButton *Command1 = nullptr; // save
    QPushButton *Command3 = nullptr; // delete
    QPushButton *Command4 = nullptr; // close

protected:
    using ui::Screen::Screen;
    void takeContractRow(const layout::ContractRow &row);
    // The entry and its boxes under their own names.
    void takeEntry(EntryFields *fields);
};

} // namespace payments
