// On-account payment: pays on-account sums to a contractor against the contract.
#pragma once

#include "payments/PaymentScreen.h"

namespace payments {

class Form9 : public PaymentScreen {
    Q_OBJECT
public:
    explicit Form9(QWidget *parent = nullptr);
    static PaymentConfig configuration();
};

} // namespace payments
