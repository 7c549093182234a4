// Insurance deposit return: pays the withheld insurance deposit back to the contractor.
#include "payments/Form12.h"

#include "payments/Texts.h"

namespace payments {

PaymentConfig Form12::configuration()
{
    PaymentConfig c = payoutConfiguration();
    c.formName = QStringLiteral("Form12");
    c.title = text::Form12Title;
    c.kind.column = QStringLiteral("insur");
    c.kind.section = text::Section12;
    c.balanceCaption = text::Balance12;
    // Shows the row id, where Form8 and Form9 set idShown to false; the other settings come from
    // payoutConfiguration.
    c.idShown = true;
    c.headAmount = text::Head12;
    c.voucherTable = QStringLiteral("t8");
    c.voucherBalance = QStringLiteral("minsur");
    c.report = QStringLiteral("r6.rpt");
    // Used as written, trailing space included.
    c.logForm = QStringLiteral("Form12 ");
    return c;
}

Form12::Form12(QWidget *parent) : PaymentScreen(configuration(), parent) {}

} // namespace payments
