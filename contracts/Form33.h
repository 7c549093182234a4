// Contract status: switches a contract between active and inactive, with a reason.
#pragma once

#include "common/Ui.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui { class ContractNumberBox; }

namespace contracts {

class Form33 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form33(QWidget *parent = nullptr);

    ui::ContractNumberBox *Text1 = nullptr; // contract number
    QPushButton *Command3 = nullptr;        // contract picker
    QLineEdit *Text2 = nullptr;             // party name, locked
    QComboBox *Combo1 = nullptr;            // 0 active, 1 inactive
    QLineEdit *Text3 = nullptr;             // reason
    QPushButton *Command1 = nullptr;        // save
    QPushButton *Command2 = nullptr;        // back (cancel button)
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr;

    bool contractShown() const { return Command1->isEnabled(); }

private:
    void Text1_Change();
    void Command1_Click();
    void showNoContract();
    void clearScreen();
};

} // namespace contracts
