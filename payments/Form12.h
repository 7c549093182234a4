// Insurance deposit return: pays the withheld insurance deposit back to the contractor.
#pragma once

#include "payments/PaymentScreen.h"

namespace payments {

class Form12 : public PaymentScreen {
    Q_OBJECT
public:
    explicit Form12(QWidget *parent = nullptr);
    static PaymentConfig configuration();
};

} // namespace payments
