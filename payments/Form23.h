// Account transfer: moves an amount from a withheld deposit onto an advance or on-account debt.
#pragma once

#include "payments/TransferScreen.h"

namespace payments {

class Form23 : public TransferScreen {
    Q_OBJECT
public:
    explicit Form23(QWidget *parent = nullptr);
    static TransferConfig configuration();
};

} // namespace payments
