// On-account payment: pays on-account sums to a contractor against the contract.
#include "payments/Form9.h"

#include "payments/Texts.h"

namespace payments {

PaymentConfig Form9::configuration()
{
    // Built from scratch like Form8; it differs in the column, the texts, the GroupedOrZero format
    // and a length of 64.
    PaymentConfig c;
    c.formName = QStringLiteral("Form9");
    c.title = text::Form9Title;
    // A sign of 1 makes book write the amount as a positive apay value, and it makes
    // ownKindCondition match only rows with apay > 0.
    c.kind = {QStringLiteral("apay"), 1, false, false, text::Section9};
    c.balanceCaption = text::Balance9;
    c.amountCaption = text::Amount9;
    c.amountFormat = ui::AmountBox::Format::GroupedOrZero;
    c.amountLength = 64;
    c.paidBox = true;
    c.advance = false;
    c.idShown = false;
    c.headDescription = text::HeadDescription;
    c.headAmount = text::Head9;
    c.voucherTable = QStringLiteral("t5");
    // Left empty, as is logForm.
    c.voucherBalance = QString();
    c.report = QStringLiteral("r3.rpt");
    c.logForm = QString();
    c.confirm = text::Confirm9;
    c.saved = text::Saved9;
    c.overBalance = text::OverDeposit;
    c.choose = text::Choose9;
    c.printSign = text::PrintSign9;
    c.deleteSign = text::DeleteSign9;
    c.deleteConfirm = text::Delete9;
    return c;
}

Form9::Form9(QWidget *parent) : PaymentScreen(configuration(), parent) {}

} // namespace payments
