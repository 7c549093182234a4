// Good-performance deposit return: pays the withheld deposit back to the contractor.
#pragma once

#include "payments/PaymentScreen.h"

namespace payments {

class Form10 : public PaymentScreen {
    Q_OBJECT
public:
    explicit Form10(QWidget *parent = nullptr);
    static PaymentConfig configuration();
};

} // namespace payments
