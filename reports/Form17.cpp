// The contract's financial flow: every ledger row of one contract, in rials or the foreign
// currency, with a running total.
#include "reports/Form17.h"

#include "common/ActivityLog.h"
#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "platform/report/Report.h"
#include "reports/ReportParts.h"
#include "reports/Texts.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace reports {

Form17::Form17(QWidget *parent) : ContractReport(QStringLiteral("Form17"), text::Form17Title, parent)
{
    setFixedSize(580, 300);
    Frame2 = new QGroupBox(text::FrameCurrency, this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(330, 166, 240, 60);
    Option1 = new QRadioButton(text::OptionRial, Frame2);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(130, 26, 90, 24);
    Option1->setChecked(true);
    Option2 = new QRadioButton(text::OptionCurrency, Frame2);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(20, 26, 90, 24);

    buttons->setGeometry(10, 232, 560, 58);
    Command1->setGeometry(400, 12, 140, 38);
    Command2->setGeometry(20, 12, 140, 38);
    ui::tabOrder({Text1, Command1, Command2, Command3, Option1, Option2});
}

void Form17::Command1_Click()
{
    const auto &contract = box->shown();
    if (!contract)
        return;
    const bool rial = Option1->isChecked();
    // The log row comes first; when it cannot be written the run stops there and the
    // previous report stays in t9.
    if (!ui::guarded(this, [&] { activitylog::append(Text1->text(), QStringLiteral("Form17")); }))
        return;
    if (!ui::guarded(this, [&] {
            db::Connection data(db::conn::dataSlash());
            ledgerreport::fillFlow(data, *contract, rial ? ledgerreport::Mode::Rial : ledgerreport::Mode::Currency,
                                   stamp());
        }))
        return;
    report::run(this, rial ? QStringLiteral("r7.rpt") : QStringLiteral("r11.rpt"));
}

} // namespace reports
