// Registered contracts: the list of contracts whose numbers lie between two bounds.
#include "reports/Form22.h"

#include "common/ScreenParts.h"
#include "platform/report/Report.h"
#include "reports/LedgerReport.h"
#include "reports/ReportParts.h"
#include "reports/Texts.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace reports {

namespace {
// Digits (Persian ones become ASCII) and the slash, typed or pasted.
void boundBox(QLineEdit *box)
{
    box->setMaxLength(Form22::MaxLength);
    box->setAlignment(Qt::AlignCenter);
    box->setLayoutDirection(Qt::LeftToRight);
    ui::digitsAnd(box, QStringLiteral("/"));
    ui::focusBehaviour(box, ui::SelectAndColour);
}
} // namespace

Form22::Form22(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Form22"));
    setWindowTitle(text::Form22Title);
    setFixedSize(460, 190);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 255)); // &H00FF8080
    setPalette(p);
    setAutoFillBackground(true);
    QFont f = font();
    f.setFamily(QStringLiteral("Tahoma"));
    f.setPointSizeF(11.25);
    setFont(f);

    auto *bounds = new QGroupBox(this);
    bounds->setGeometry(10, 8, 440, 70);
    auto *buttons = new QGroupBox(this);
    buttons->setGeometry(10, 90, 440, 86);

    auto *label0 = new QLabel(text::LabelLowerBound, bounds);
    label0->setGeometry(340, 22, 90, 30);
    Text1 = new QLineEdit(bounds);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(240, 22, 95, 30);
    auto *label1 = new QLabel(text::LabelUpperBound, bounds);
    label1->setGeometry(115, 22, 90, 30);
    Text2 = new QLineEdit(bounds);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(15, 22, 95, 30);
    // The lower bound is mirrored into the upper one, so a single number is typed once.
    boundBox(Text1);
    boundBox(Text2);
    // Read afresh: a typed Persian digit reaches this as such before it is made ASCII.
    connect(Text1, &QLineEdit::textChanged, Text2, [this] { Text2->setText(Text1->text()); });

    Command1 = printButton(buttons);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(270, 22, 150, 42);
    Command2 = backButton(buttons);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(20, 22, 150, 42);

    setCancelButton(Command2);
    ui::tabOrder({Text1, Text2, Command1, Command2});
    enterChain({Text1, Text2, Command1});
    connect(Command1, &QPushButton::clicked, this, &Form22::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form22::Command1_Click()
{
    if (!ui::guarded(this, [&] {
            db::Connection data(db::conn::dataSlash());
            ledgerreport::fillContracts(data, Text1->text(), Text2->text(), stamp());
        }))
        return;
    report::run(this, QStringLiteral("r8.rpt"));
}

} // namespace reports
