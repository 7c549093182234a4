// Advance payment: pays advances to a contractor against the contract.
#pragma once

#include "payments/PaymentScreen.h"

namespace payments {

class Form8 : public PaymentScreen {
    Q_OBJECT
public:
    explicit Form8(QWidget *parent = nullptr);
    static PaymentConfig configuration();
};

} // namespace payments
