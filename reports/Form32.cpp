// Registered statements: the statement and adjustment rows of one contract with a running
// total of their amounts.
#include "reports/Form32.h"

#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "platform/report/Report.h"
#include "reports/ReportParts.h"
#include "reports/Texts.h"

#include <QGroupBox>
#include <QPushButton>

namespace reports {

Form32::Form32(QWidget *parent) : ContractReport(QStringLiteral("Form32"), text::Form32Title, parent)
{
    setFixedSize(580, 240);
    buttons->setGeometry(10, 170, 560, 58);
    Command1->setGeometry(400, 12, 140, 38);
    Command2->setGeometry(20, 12, 140, 38);
    ui::tabOrder({Text1, Command1, Command2, Command3});
}

void Form32::Command1_Click()
{
    const auto &contract = box->shown();
    if (!contract)
        return;
    if (!ui::guarded(this, [&] {
            db::Connection data(db::conn::dataSlash());
            ledgerreport::fillStatements(data, *contract, stamp());
        }))
        return;
    report::run(this, QStringLiteral("r10.rpt"));
}

} // namespace reports
