// Debtors adjustment: writes an advance or on-account debt down without paying anything.
#include "payments/Form25.h"

#include "payments/Texts.h"

namespace payments {

TransferConfig Form25::configuration()
{
    // Unlike Form23 there is no from list; only the target accounts are offered.
    const QString ppay = QStringLiteral("ppay"), apay = QStringLiteral("apay");
    TransferConfig c;
    c.formName = QStringLiteral("Form25");
    c.title = text::Form25Title;
    c.frameCaption = text::AdjustmentFrame;
    c.marker = QStringLiteral("tadil");
    c.section = text::Section25;
    c.to = {{text::AccountAdvance, ppay}, {text::AccountOnAccount, apay}};
    c.toCaption = text::AccountCaption25;
    // Two balance boxes, one for each target column.
    c.boxes = {{QStringLiteral("MaskEdBox6"), text::Balance8, ppay}, {QStringLiteral("MaskEdBox2"), text::Balance9, apay}};
    // Five headings: row, date and description, then one each for ppay and apay as listed in
    // gridColumns.
    c.headings = {text::Head23Row, text::Head25Date, text::Head25Description, text::Head25Advance, text::Head25OnAccount};
    c.gridColumns = {ppay, apay};
    c.chosenAmount = {ppay, apay}; // the on-account column wins when both are negative
    c.overBalance = text::OverAdjustment;
    c.confirm = text::Confirm25;
    c.saved = text::Saved25;
    c.choose = text::Choose25;
    c.deleteConfirm = text::Delete25;
    return c;
}

Form25::Form25(QWidget *parent) : TransferScreen(configuration(), parent) {}

} // namespace payments
