// Registered contracts: the list of contracts whose numbers lie between two bounds.
#pragma once

#include "common/Ui.h"

class QGroupBox;
class QLabel;

namespace reports {

class Form22 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form22(QWidget *parent = nullptr);

    static constexpr int MaxLength = 6; // as long as the longest contract number

    QLineEdit *Text1 = nullptr;      // lower bound
    QLineEdit *Text2 = nullptr;      // upper bound
    QPushButton *Command1 = nullptr; // run
    QPushButton *Command2 = nullptr; // back

private:
    void Command1_Click();
};

} // namespace reports
