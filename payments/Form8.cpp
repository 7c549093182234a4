// Advance payment: pays advances to a contractor against the contract.
#include "payments/Form8.h"

#include "payments/Texts.h"

namespace payments {

PaymentConfig Form8::configuration()
{
    // Built from scratch rather than from payoutConfiguration, so every setting is given here.
    PaymentConfig c;
    c.formName = QStringLiteral("Form8");
    c.title = text::Form8Title;
    // A sign of 1 makes book write the amount as a positive ppay value, and it makes
    // ownKindCondition match only rows with ppay > 0.
    c.kind = {QStringLiteral("ppay"), 1, false, false, text::Section8};
    c.balanceCaption = text::Balance8;
    c.amountCaption = text::Amount8;
    c.amountFormat = ui::AmountBox::Format::Grouped;
    c.amountLength = 15;
    c.paidBox = true;
    c.advance = true;
    c.idShown = false;
    c.headDescription = text::HeadDescription;
    c.headAmount = text::Head8;
    c.voucherTable = QStringLiteral("t4");
    // Left empty, as is logForm, unlike the payout screens.
    c.voucherBalance = QString();
    c.report = QStringLiteral("r2.rpt");
    c.logForm = QString();
    c.confirm = text::Confirm8;
    c.saved = text::Saved8;
    c.overBalance = text::OverDeposit;
    c.choose = text::Choose8;
    c.printSign = text::PrintSign8;
    c.deleteSign = text::DeleteSign8;
    c.deleteConfirm = text::Delete8;
    return c;
}

Form8::Form8(QWidget *parent) : PaymentScreen(configuration(), parent) {}

} // namespace payments
