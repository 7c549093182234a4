// Report by date: one contract's ledger rows within a period and, optionally, a range of
// statement numbers, in rials or the foreign currency.
#include "reports/Form26.h"

#include "common/ActivityLog.h"
#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "common/Shamsi.h"
#include "platform/MessageService.h"
#include "platform/report/Report.h"
#include "reports/ReportParts.h"
#include "reports/Texts.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace reports {

namespace {
// Makes a label without an object name. The parent owns it.
QLabel *caption(QWidget *parent, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

// Makes an untitled group box at a fixed place, used to group the rows of the screen.
QGroupBox *frame(QWidget *parent, const QRect &geometry)
{
    auto *f = new QGroupBox(parent);
    f->setGeometry(geometry);
    return f;
}

} // namespace

Form26::Form26(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Form26"));
    setWindowTitle(text::Form26Title);
    setFixedSize(580, 330);

    // The currency frame and the buttons frame share the same row, at y 228, side by side.
    QGroupBox *contract = frame(this, {10, 8, 560, 90});
    QGroupBox *period = frame(this, {10, 104, 560, 56});
    QGroupBox *numbers = frame(this, {10, 166, 560, 56});
    auto *currency = new QGroupBox(text::FrameCurrency, this);
    currency->setGeometry(330, 228, 240, 90);
    QGroupBox *buttons = frame(this, {10, 228, 310, 90});

    Command1 = printButton(buttons);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(160, 26, 135, 38);
    Command2 = backButton(buttons);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(15, 26, 135, 38);

    // With details hidden, the end date goes into a hidden line edit and the amount box is
    // invisible, but both are still filled on lookup. Command1 is enabled by the box only while a
    // contract is shown.
    box = new ContractBox(QStringLiteral("Form26"), QStringLiteral("Command5"), contract, Command1, false,
                          ui::SelectOnly | ui::ColourStays);
    Text1 = box->Text1;
    Command5 = box->picker;
    Label6 = box->name;
    Label6->setObjectName(QStringLiteral("Label6"));
    MaskEdBox1 = box->MaskEdBox1;
    MaskEdBox2 = box->MaskEdBox2;
    caption(contract, text::LabelNumber, {440, 16, 110, 24});
    Text1->setGeometry(440, 44, 110, 27);
    Command5->setGeometry(410, 44, 26, 27);
    caption(contract, text::LabelName, {20, 16, 380, 24});
    Label6->setGeometry(20, 44, 380, 27);

    Mask1 = new ui::DateBox(period);
    Mask1->setObjectName(QStringLiteral("Mask1"));
    Mask2 = new ui::DateBox(period);
    Mask2->setObjectName(QStringLiteral("Mask2"));
    caption(period, text::LabelFromDate, {460, 16, 90, 27});
    Mask1->setGeometry(330, 16, 120, 27);
    caption(period, text::LabelToDate, {180, 16, 90, 27});
    Mask2->setGeometry(50, 16, 120, 27);

    Text2 = new QLineEdit(numbers);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3 = new QLineEdit(numbers);
    Text3->setObjectName(QStringLiteral("Text3"));
    for (QLineEdit *t : {Text2, Text3}) {
        t->setAlignment(Qt::AlignCenter);
        t->setLayoutDirection(Qt::LeftToRight); // a sign stays where it was typed: "+1", not "1+"
    }
    caption(numbers, text::LabelFromNumber, {460, 16, 90, 27});
    Text2->setGeometry(330, 16, 120, 27);
    caption(numbers, text::LabelToNumber, {180, 16, 90, 27});
    Text3->setGeometry(50, 16, 120, 27);

    Option1 = new QRadioButton(text::OptionRial, currency);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(130, 40, 90, 24);
    Option1->setChecked(true);
    Option2 = new QRadioButton(text::OptionCurrency, currency);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(20, 40, 90, 24);

    for (QWidget *w : {static_cast<QWidget *>(Mask1), static_cast<QWidget *>(Mask2)}) {
        ui::focusBehaviour(w, ui::SelectOnly | ui::ColourStays); // white again once checked
    }
    // Leaving either date box runs dateLeft. A false result means the box has already sent the
    // focus back itself.
    addLeaveCheck(Mask1, [this] { return dateLeft(Mask1); });
    addLeaveCheck(Mask2, [this] { return dateLeft(Mask2); });
    ui::focusBehaviour(Text2, ui::SelectAndColour);
    ui::focusBehaviour(Text3, ui::SelectAndColour);

    setCancelButton(Command2);
    ui::tabOrder({Text1, Mask1, Mask2, Text2, Text3, Command1, Command2, Command5, Option1, Option2});
    // Enter in the number box is given Mask1 as the next box and, as its condition, whether the
    // name label is empty. After lookup, the label is empty when no contract was found.
    Text1->setEnterAction(
        ui::ContractNumberBox::focusThenPickerIf(Text1, Mask1, [this] { return Label6->text().isEmpty(); }));
    enterChain({Mask1, Mask2, Text2, Text3, Command1});

    connect(Command1, &QPushButton::clicked, this, &Form26::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // The period starts at the first day of the current Shamsi year and ends today.
    setYearStart();
    Mask2->setToday();
    Text1->setFocus(Qt::OtherFocusReason);
}

// If the current year cannot be found, Mask1 keeps whatever it held. For year 1403 the start
// becomes "1403/01/01".
void Form26::setYearStart()
{
    if (const auto year = shamsi::cshamsi().ShamsiCurrentYear())
        Mask1->setDateText(QString::number(*year) + QStringLiteral("/01/01"));
}

// The start is tested first: leaving the end while the start is wrong goes back to the start.
bool Form26::dateLeft(ui::DateBox *b)
{
    // No message is shown here. The focus just returns to the start box, whose own leave check
    // will then complain.
    if (b == Mask2 && !shamsi::isValid(Mask1->dateText())) {
        Mask1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A valid date restores the plain background, since ColourStays leaves the focus colour in
    // place.
    if (shamsi::isValid(b->dateText())) {
        ui::setBackColour(b, ui::PlainColour);
        return true;
    }
    // An invalid date shows the message and resets the box to its default: year start for Mask1,
    // today for Mask2. The box then gets focus with all text selected, so typing replaces it. If
    // the year is unknown, Mask1 keeps its invalid text.
    msg::show(this, text::DateInvalid, text::TitleMsg16);
    if (b == Mask1)
        setYearStart();
    else
        Mask2->setToday();
    b->setFocus(Qt::OtherFocusReason);
    b->selectAll();
    return false;
}

void Form26::Command1_Click()
{
    const auto &contract = box->shown();
    if (!contract)
        return;
    // Logged before the checks, so a refused click leaves its row too.
    if (!ui::guarded(this, [&] { activitylog::append(Text1->text(), QStringLiteral("Form26 ")); }))
        return;
    // Both dates are checked again at the run, start first. Only the first invalid one gets the
    // message and the focus, and the run stops before any table is filled.
    for (ui::DateBox *b : {Mask1, Mask2}) {
        if (!shamsi::isValid(b->dateText())) {
            msg::show(this, text::DateInvalid, text::TitleMsg16);
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    const bool rial = Option1->isChecked();
    // fillPeriod returns the number of rows it refused. For example, 3 shows the InvalidRows
    // message with 3, and the report still runs.
    int refused = 0;
    if (!ui::guarded(this, [&] {
            db::Connection data(db::conn::dataSlash());
            // The statement-number bounds are passed as typed text, even when empty. Only the
            // dates have been checked at this point.
            refused = ledgerreport::fillPeriod(data, *contract,
                                               rial ? ledgerreport::Mode::Rial : ledgerreport::Mode::Currency,
                                               {Mask1->dateText(), Mask2->dateText(),
                                                Text2->text(), Text3->text()},
                                               stamp());
        }))
        return;
    if (refused > 0)
        msg::show(this, text::InvalidRows.arg(refused), text::TitleMsg);
    // r9.rpt prints the rial table and r12.rpt the foreign-currency one, matching the mode that
    // was filled.
    report::run(this, rial ? QStringLiteral("r9.rpt") : QStringLiteral("r12.rpt"));
}

} // namespace reports
