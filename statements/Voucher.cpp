#include "statements/Voucher.h"

#include "common/Amount.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "common/Ui.h"
#include "platform/MessageService.h"
#include "platform/report/Report.h"
#include "statements/Ledger.h"
#include "statements/Texts.h"

namespace statements {

namespace {

// A box's whole-rial value, or a missing value where the box holds no whole number.
db::Value rials(const QString &text)
{
    if (const auto v = amount::rials(text))
        return *v;
    return std::monostate{};
}

// The leading number of a box, as the voucher's amounts that are read rather than copied.
qint64 leadingRials(const QString &text)
{
    return amount::rials(amount::leadingText(text).section(u'.', 0, 0)).value_or(0);
}

} // namespace

void printVoucher(QWidget *parent, const VoucherBoxes &b, const std::optional<VoucherBoxes> &saved,
                  const QString &numberLookedFor, const VoucherTexts &texts, qint64 rowId,
                  const std::function<void()> &onRegistered)
{
    // A save refused after its computation leaves the payable filled, and edits can follow a
    // load: only boxes unchanged since the save or the load are what the ledger holds.
    if (b.payable.isEmpty() || !saved || *saved != b) {
        msg::show(parent, texts.notSaved, text::TitleError);
        return;
    }
    if (numberLookedFor.isEmpty()) {
        msg::show(parent, text::EnterStatementNumber, text::TitleError);
        return;
    }
    bool registered = false;
    const bool written = ui::guarded(parent, [&] {
        db::Connection data(db::conn::dataSlash());
        if (rowId != 0)
            registered = data.first(QStringLiteral("t2"), {{QStringLiteral("id"), rowId},
                                                           {QStringLiteral("agrin"), b.agrin},
                                                           {QStringLiteral("statn"), numberLookedFor}})
                             .has_value();
        else
            registered = ledger::statement(data, b.agrin, numberLookedFor).has_value();
        if (!registered)
            return;
        if (onRegistered)
            onRegistered();
        // The cumulative box already holds Σ(statm + other) with this saved statement in it, so
        // its other amount is not added a second time.
        const qint64 tegamo = leadingRials(b.cumulative);
        ledger::refillPrintTable(data, {{QStringLiteral("agrin"), b.agrin},
                                        {QStringLiteral("apayb"), rials(b.apayb)},
                                        {QStringLiteral("companyn"), b.party},
                                        {QStringLiteral("agried"), b.agried},
                                        {QStringLiteral("agriamo"), rials(b.agriamo)},
                                        {QStringLiteral("agriamocur"), rials(b.agriamocur)},
                                        {QStringLiteral("statn"), rials(b.statn)},
                                        {QStringLiteral("statm"), leadingRials(b.statm)},
                                        {QStringLiteral("other"), rials(b.other)},
                                        {QStringLiteral("tax"), rials(b.tax)},
                                        {QStringLiteral("insur"), rials(b.insur)},
                                        {QStringLiteral("trust"), rials(b.trust)},
                                        {QStringLiteral("ppay"), leadingRials(b.advance)},
                                        {QStringLiteral("apay"), leadingRials(b.onAccount)},
                                        {QStringLiteral("statdis"), b.statdis},
                                        {QStringLiteral("mapay"), rials(b.payable)},
                                        {QStringLiteral("vat"), rials(b.vat)},
                                        {QStringLiteral("statd"), b.statd},
                                        {QStringLiteral("datec"), shamsi::today()},
                                        {QStringLiteral("copn"), session::values().title()},
                                        {QStringLiteral("tegamo"), tegamo}});
    });
    if (!written)
        return;
    if (!registered) {
        msg::show(parent, text::StatementNumberPrefix + numberLookedFor + texts.notRegisteredTail, text::TitleError);
        return;
    }
    report::run(parent, QStringLiteral("r1.rpt"));
}

} // namespace statements
