// Contract picker: finds a contract by part of its number or company name and writes the
// chosen number into the number box of the screen that opened it.
#pragma once

#include "contracts/PickerScreen.h"

namespace contracts {

class Form21 : public PickerScreen {
    Q_OBJECT
public:
    explicit Form21(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;

    // Writes the current row's number into the caller's box (its lookup runs) and closes;
    // nothing when the current row has no number.
    void pick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace contracts
