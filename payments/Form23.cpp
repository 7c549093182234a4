// Account transfer: moves an amount from a withheld deposit onto an advance or on-account debt.
#include "payments/Form23.h"

#include "payments/Texts.h"

namespace payments {

TransferConfig Form23::configuration()
{
    // The same strings feed from, to, boxes, gridColumns and chosenAmount, so each use names the
    // same ledger column, and each must pass checkedColumn.
    const QString trust = QStringLiteral("trust"), insur = QStringLiteral("insur"),
                  ppay = QStringLiteral("ppay"), apay = QStringLiteral("apay");
    TransferConfig c;
    c.formName = QStringLiteral("Form23");
    c.title = text::Form23Title;
    c.frameCaption = text::TransferFrame;
    // The ledger's marked-row functions take such a value as the text of t2's trans column, which
    // keeps these rows apart from Form25's "tadil" rows.
    c.marker = QStringLiteral("yes");
    c.section = text::Section23;
    c.from = {{text::AccountTrust, trust}, {text::AccountInsur, insur}};
    c.to = {{text::AccountAdvance, ppay}, {text::AccountOnAccount, apay}};
    c.fromCaption = text::FromCaption;
    c.toCaption = text::ToCaption;
    // Each entry pairs a box's object name, its caption and the column whose balance it shows.
    c.boxes = {{QStringLiteral("MaskEdBox4"), text::BalanceTrust23, trust},
               {QStringLiteral("MaskEdBox1"), text::BalanceInsur23, insur},
               {QStringLiteral("MaskEdBox6"), text::Balance8, ppay},
               {QStringLiteral("MaskEdBox2"), text::Balance9, apay}};
    // Seven headings: row, date and description, then one for each of the four gridColumns in the
    // same order.
    c.headings = {text::Head23Row, text::Head23Date, text::Head23Description, text::Head23Trust,
                  text::Head23Insur, text::Head23Advance, text::Head23OnAccount};
    c.gridColumns = {trust, insur, ppay, apay};
    c.chosenAmount = {trust, insur}; // the insurance deposit wins when both are negative
    c.overBalance = text::OverTransfer;
    c.confirm = text::Confirm23;
    c.saved = text::Saved23;
    c.choose = text::Choose23;
    c.deleteConfirm = text::Delete23;
    return c;
}

Form23::Form23(QWidget *parent) : TransferScreen(configuration(), parent) {}

} // namespace payments
