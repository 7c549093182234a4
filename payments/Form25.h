// Debtors adjustment: writes an advance or on-account debt down without paying anything.
#pragma once

#include "payments/TransferScreen.h"

namespace payments {

class Form25 : public TransferScreen {
    Q_OBJECT
public:
    explicit Form25(QWidget *parent = nullptr);
    static TransferConfig configuration();
};

} // namespace payments
