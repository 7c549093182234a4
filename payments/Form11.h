// Payables settlement: pays the contractor out of the payables balance.
#pragma once

#include "payments/PaymentScreen.h"

namespace payments {

class Form11 : public PaymentScreen {
    Q_OBJECT
public:
    explicit Form11(QWidget *parent = nullptr);
    static PaymentConfig configuration();
};

} // namespace payments
