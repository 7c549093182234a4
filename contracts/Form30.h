// Subject picker of the contract editing screen: finds a contract by part of its subject and
// loads it into Form2.
#pragma once

#include "contracts/PickerScreen.h"

#include <array>

namespace contracts {

class Form30 : public PickerScreen {
    Q_OBJECT
public:
    explicit Form30(QWidget *parent = nullptr);

    // 0: caption of the search box; 1: the subject of the current row, at the bottom.
    std::array<QLabel *, 2> Label1{};

    // Shows the whole subject of the current row.
    void showSubject();
    // Writes the current row's number into Form2's number box (its lookup runs) and closes.
    void pick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace contracts
