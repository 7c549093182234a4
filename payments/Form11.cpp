// Payables settlement: pays the contractor out of the payables balance.
#include "payments/Form11.h"

#include "payments/Texts.h"

namespace payments {

PaymentConfig Form11::configuration()
{
    // Starts from the shared payout settings; logForm is not set here, so payoutConfiguration's
    // value stands.
    PaymentConfig c = payoutConfiguration();
    c.formName = QStringLiteral("Form11");
    c.title = text::Form11Title;
    // "apayb" is among the ledger's known columns and is read from the Balances field of the same
    // name.
    c.kind.column = QStringLiteral("apayb");
    c.kind.section = text::Section11;
    c.balanceCaption = text::Balance11;
    c.headDescription = text::HeadDescription11;
    c.headAmount = text::Head11;
    c.voucherTable = QStringLiteral("t7");
    c.voucherBalance = QStringLiteral("mapayb");
    c.report = QStringLiteral("r5.rpt");
    c.overBalance = text::OverPayables;
    return c;
}

Form11::Form11(QWidget *parent) : PaymentScreen(configuration(), parent) {}

} // namespace payments
