// Good-performance deposit return: pays the withheld deposit back to the contractor.
#include "payments/Form10.h"

#include "payments/Texts.h"

namespace payments {

PaymentConfig Form10::configuration()
{
    // Starts from the shared payout settings and overrides only what differs here; anything not
    // set keeps payoutConfiguration's value.
    PaymentConfig c = payoutConfiguration();
    c.formName = QStringLiteral("Form10");
    c.title = text::Form10Title;
    // Must be one of the ledger's known columns, or every ledger call for this kind throws
    // db::Error.
    c.kind.column = QStringLiteral("trust");
    c.kind.section = text::Section10;
    c.balanceCaption = text::Balance10;
    c.headAmount = text::Head10;
    c.voucherTable = QStringLiteral("t6");
    c.voucherBalance = QStringLiteral("mtrust");
    c.report = QStringLiteral("r4.rpt");
    c.logForm = QStringLiteral("Form10 ");
    return c;
}

Form10::Form10(QWidget *parent) : PaymentScreen(configuration(), parent) {}

} // namespace payments
