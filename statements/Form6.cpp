// Statement entry: a contract's next progress statement is computed, saved to the ledger
// (or an adjustment that reverses one) and its voucher printed; a saved one is shown again.
#include "statements/Form6.h"

#include "common/Amount.h"
#include "common/AmountBox.h"
#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "platform/MessageService.h"
#include "statements/Ledger.h"
#include "statements/Texts.h"
#include "statements/Voucher.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace statements {

Form6::Form6(QWidget *parent) : StatementScreen(QStringLiteral("Form6"), text::Form6Title, parent)
{
    Command7 = new QPushButton(QStringLiteral("#"), Frame2);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setGeometry(buttonCell(0));
    Command7->setToolTip(text::TipNewNumber);
    Command7->setAutoDefault(false);
    ui::tabOrder({Text1, Command6, Text3, Command7, MaskEdBox7, MaskEdBox9, text4, text5, checks[0], rates[0],
                  checks[1], rates[1], checks[2], rates[2], checks[3], rates[3], checks[4], rates[4], checks[5],
                  rates[5], checks[6], rates[6], checks[7], rates[7], Text21, Check9, text17, text18, Text2, Command8,
                  Command1, Command2, Command3});
    connect(Text1, &QLineEdit::textChanged, this, &Form6::Text1_Change);
    connect(Text3, &QLineEdit::textChanged, this, &Form6::Text3_Change);
    connect(Command7, &QPushButton::clicked, this, &Form6::Command7_Click);
    connect(Command1, &QPushButton::clicked, this, &Form6::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form6::Command2_Click);
    Form_Load();
    // Opening: no contract, inputs closed until one is shown.
    setActions(false);
    setInputsEnabled(false);
}

bool Form6::negativeAllowed(QWidget *amountBox) const { return amountBox != text4 && amountBox != MaskEdBox9; }

QString Form6::refusedText(QWidget *amountBox) const
{
    return amountBox == MaskEdBox9 ? QStringLiteral("0") : QString();
}

void Form6::contractReset()
{
    setActions(false);
    Label5->clear();
    for (ui::AmountBox *box : {Text2})
        box->setValue(QString());
    Text3->clear(); // runs the statement lookup
    for (ui::AmountBox *box : {text4, MaskEdBox9, text5, Label7, Label8, Label9, text17, text18})
        box->setValue(QString());
    Text21->clear();
    Label6->setValue(QString());
    Label10->setValue(QString());
    Label18->clear();
    MaskEdBox1->setDateText(ui::DateBox::Empty);
    for (ui::AmountBox *box : {MaskEdBox2, MaskEdBox11, MaskEdBox3})
        box->setValue(QString());
    Label17->clear();
    for (ui::AmountBox *box : {MaskEdBox4, MaskEdBox5, MaskEdBox6})
        box->setValue(QString());
    MaskEdBox7->setDateText(ui::DateBox::Empty);
    setInputsEnabled(false);
    m_balances = {};
}

void Form6::Text1_Change()
{
    contractReset();
    const QString number = Text1->text();
    if (number.size() < 4)
        return;
    std::optional<db::Row> row;
    ledger::Balances b;
    bool inactive = false;
    if (!ui::guarded(this, [&] {
            db::Connection data(db::conn::dataSlash());
            row = ledger::contract(data, number);
            if (!row)
                return;
            inactive = row->text(QStringLiteral("cpos")) == QStringLiteral("1");
            if (!inactive)
                b = ledger::balances(data, number);
        }) || !row)
        return;
    Label5->setText(row->text(QStringLiteral("name")) + u' ' + row->text(QStringLiteral("companyn")));
    const auto preper = row->decimal(QStringLiteral("preper"));
    Label18->setText(preper ? preper->toText() : QStringLiteral("0"));
    MaskEdBox1->setDateText(row->text(QStringLiteral("agried")));
    MaskEdBox2->setValue(row->text(QStringLiteral("agriamo")));
    MaskEdBox11->setValue(row->text(QStringLiteral("agriamocur")));
    if (inactive) {
        msg::show(this, text::Inactive, text::TitleMsg);
        // The typed number stays, so a longer number can still be typed on.
        contractReset();
        return;
    }
    showBalances(b);
    openInputs();
}

void Form6::Text3_Change()
{
    Check9->setChecked(false);
    statementReset();
    const QString number = Text3->text();
    const auto n = amount::rials(number);
    if (number.isEmpty() || !n || *n == 0)
        return;
    std::optional<db::Row> row;
    if (!ui::guarded(this, [&] {
            db::Connection data(db::conn::dataSlash());
            row = ledger::statement(data, Text1->text(), number);
        }))
        return;
    if (!row) {
        openInputs();
        return;
    }
    const std::pair<ui::AmountBox *, const char *> shown[] = {
        {Text2, "apayb"}, {text4, "statm"}, {MaskEdBox9, "statmcur"}, {text5, "other"}, {Label7, "tax"},
        {Label8, "insur"}, {Label9, "trust"}, {text17, "ppay"}, {text18, "apay"}, {Label6, "mapay"}, {Label10, "vat"}};
    for (const auto &[box, column] : shown)
        box->setValue(row->text(QString::fromLatin1(column)));
    Text21->setText(row->text(QStringLiteral("statdis")));
    MaskEdBox7->setDateText(row->text(QStringLiteral("statd")));
    lockInputs();
    for (ui::AmountBox *box : {text17, text18})
        if (const auto v = amount::rials(box->value()); v && *v < 0)
            box->setValue(QString::number(-*v));
}

void Form6::Command7_Click()
{
    if (!contractLoaded())
        return;
    std::optional<qint64> next;
    if (!ui::guarded(this, [&] {
            db::Connection data(db::conn::dataSlash());
            next = ledger::nextNumber(data, Text1->text());
        }) || !next)
        return;
    Text3->setText(QString::number(*next));
}

void Form6::clearScreenAfterCancel()
{
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->clear(); // its lookup empties and closes the screen
    contractReset();
}

void Form6::Command1_Click()
{
    const auto number = amount::rials(Text3->text());
    // 1. Statement number: digits only, from 1 to the largest 64-bit number.
    if (Text3->text().isEmpty() || !number || *number <= 0) {
        msg::show(this, text::StatementNumberWrong, text::TitleMsg18);
        Text3->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 2. Computation.
    Command4_Click();
    const bool computed = !Label6->value().isEmpty();
    // 4. Empty settlements and payables count 0.
    for (ui::AmountBox *box : {Text2, text5, text17, text18})
        if (box->value().isEmpty())
            box->setValue(QStringLiteral("0"));
    // Amounts too large to compute are no numbers a statement can hold.
    if (!computed) {
        msg::show(this, text::NumberInvalid, text::TitleMsg);
        text4->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 5. Payable.
    const auto payable = amount::rials(Label6->value());
    if (!payable || *payable < 0) {
        msg::show(this, text::PayableNegative, text::TitleError);
        Text3->setFocus(Qt::OtherFocusReason);
        Label6->setValue(QString());
        return;
    }
    // 6. Required entries.
    if (Text1->text().isEmpty() || text4->value().isEmpty() || MaskEdBox9->value().isEmpty() || Text21->text().isEmpty()
        || MaskEdBox7->isEmptyDate()) {
        if (msg::confirm(this, text::FillAll, text::TitleMsg18)) {
            Text3->setFocus(Qt::OtherFocusReason);
            Label6->setValue(QString());
        } else {
            clearScreenAfterCancel();
        }
        return;
    }
    // The date as the calendar accepts it.
    if (!shamsi::isValid(MaskEdBox7->dateText())) {
        msg::show(this, text::DateInvalid, text::TitleMsg);
        MaskEdBox7->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 7. Amounts: whole rials (the foreign amount a four-place decimal), none negative.
    const auto foreign = amount::decimal(MaskEdBox9->value());
    bool amountsValid = foreign && foreign->units >= 0;
    for (ui::AmountBox *box : {text4, text5, Text2, text17, text18})
        amountsValid = amountsValid && wholeNotNegative(box->value());
    if (!amountsValid) {
        msg::show(this, text::NumberInvalid, text::TitleMsg);
        text4->setFocus(Qt::OtherFocusReason);
        return;
    }
    const qint64 advance = rialsOr0(text17->value());
    const qint64 onAccount = rialsOr0(text18->value());
    // 8, 9. Settlements within their balances.
    if (advance > rialsOr0(MaskEdBox4->value())) {
        msg::show(this, text::AdvanceOver, text::TitleMsg);
        text17->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (onAccount > rialsOr0(MaskEdBox5->value())) {
        msg::show(this, text::OnAccountOver, text::TitleMsg);
        text18->setFocus(Qt::OtherFocusReason);
        return;
    }
    const qint64 statm = rialsOr0(text4->value());
    // 10. Rial warning (128 bits: the sum may pass the 64-bit range).
    if (deductions::Units(rialsOr0(MaskEdBox2->value()))
        < deductions::Units(rialsOr0(MaskEdBox3->value())) + deductions::Units(statm)) {
        if (!msg::confirm(this, text::RialsOver, text::TitleMsg)) {
            text4->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // 11. Foreign warning, on the cumulative foreign amount itself.
    if (deductions::Units(rialsOr0(MaskEdBox11->value())) * deductions::Scale
        < deductions::Units(m_balances.statmcur.units) + deductions::Units(foreign->units)) {
        if (!msg::confirm(this, text::ForeignOver, text::TitleMsg)) {
            MaskEdBox9->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // 12. Confirmation.
    if (!msg::confirm(this, text::SaveQuestion, text::TitleMsg16)) {
        Text1->setFocus(Qt::OtherFocusReason);
        Label6->setValue(QString());
        return;
    }

    ledger::Statement s;
    s.agrin = Text1->text();
    s.statn = *number;
    s.statd = MaskEdBox7->dateText();
    s.statm = statm;
    s.statmcur = *foreign;
    s.other = rialsOr0(text5->value());
    s.vat = rialsOr0(Label10->value());
    s.tax = rialsOr0(Label7->value());
    s.insur = rialsOr0(Label8->value());
    s.trust = rialsOr0(Label9->value());
    s.advance = advance;
    s.onAccount = onAccount;
    s.apayb = rialsOr0(Text2->value());
    s.mapay = *payable;
    s.statdis = Text21->text();

    const bool adjustment = Check9->isChecked();
    std::optional<deductions::Result> reversed;
    if (adjustment) {
        // The reversal, computed aside: the boxes show it only once it is written.
        reversed = compute(QString::number(-s.statm), QString::number(-s.other));
        if (!reversed) {
            msg::show(this, text::PayableNegative, text::TitleError);
            Text3->setFocus(Qt::OtherFocusReason);
            Label6->setValue(QString());
            return;
        }
        // The entered deductions are the negation of the reversal's (the computation is odd).
        s.vat = -reversed->deduction[deductions::Vat];
        s.tax = -reversed->deduction[deductions::Tax];
        s.insur = -reversed->deduction[deductions::Insur];
        s.trust = -reversed->deduction[deductions::Trust];
    }
    db::Fields row = adjustment ? ledger::adjustmentFields(s, reversed->payable) : ledger::statementFields(s);
    for (auto &field : session::auditStamp(text::Section))
        row.push_back(field);

    // 13-15. Duplicate test, settlement limits, append and balances, in one transaction.
    ledger::SaveOutcome outcome;
    if (!ui::guarded(this, [&] {
            db::Connection data(db::conn::dataSlash());
            outcome = ledger::save(data, s.agrin, s.statn, advance, onAccount, row);
        }))
        return;
    switch (outcome.result) {
    case ledger::SaveResult::Duplicate:
        msg::show(this, text::StatementNumberPrefix + Text3->text() + text::AlreadySavedSuffix, text::TitleError);
        Text3->setFocus(Qt::OtherFocusReason);
        return;
    case ledger::SaveResult::AdvanceOver:
        msg::show(this, text::AdvanceOver, text::TitleMsg);
        text17->setFocus(Qt::OtherFocusReason);
        return;
    case ledger::SaveResult::OnAccountOver:
        msg::show(this, text::OnAccountOver, text::TitleMsg);
        text18->setFocus(Qt::OtherFocusReason);
        return;
    case ledger::SaveResult::Saved:
        break;
    }
    if (adjustment) {
        text4->setValue(QString::number(-s.statm));
        MaskEdBox9->setValue((-s.statmcur).toText());
        text5->setValue(QString::number(-s.other));
        showResult(reversed);
        text18->setValue(QString::number(-reversed->payable));
    }
    showBalances(outcome.after);
    msg::show(this, text::Saved, text::TitleMsg);
    setInputsEnabled(false);
    Command1->setEnabled(false);
    Command4->setEnabled(false);
    Check9->setEnabled(false);
    Command2->setFocus(Qt::OtherFocusReason);
}

void Form6::Command2_Click()
{
    VoucherBoxes b;
    b.agrin = Text1->text();
    b.party = Label5->text();
    b.agried = MaskEdBox1->dateText();
    b.agriamo = MaskEdBox2->value();
    b.agriamocur = MaskEdBox11->value();
    b.statn = Text3->text();
    b.statd = MaskEdBox7->dateText();
    b.statm = text4->value();
    b.other = text5->value();
    b.vat = Label10->value();
    b.tax = Label7->value();
    b.insur = Label8->value();
    b.trust = Label9->value();
    b.advance = text17->value();
    b.onAccount = text18->value();
    b.apayb = Text2->value();
    b.payable = Label6->value();
    b.statdis = Text21->text();
    b.cumulative = MaskEdBox3->value();
    printVoucher(this, b, Text3->text(), {text::SaveBeforePrint, text::NotRegisteredSuffix});
}

bool Form6::keyPress(QWidget *box, QKeyEvent *key)
{
    const bool enter = isEnter(key);
    const auto moveTo = [](QWidget *w) {
        if (w->isEnabled())
            w->setFocus(Qt::TabFocusReason);
    };
    if (rates.contains(static_cast<QLineEdit *>(box))) {
        if (enter)
            moveTo(Text21);
        return enter;
    }
    if (box == Text3) {
        if (!contractLoaded())
            return enter || editsDigits(key) || ui::ContractNumberBox::isNonDigitEdit(key);
        if (enter) {
            if (MaskEdBox7->isEnabled())
                moveTo(MaskEdBox7);
            return true;
        }
        // Digits reach the number whenever a contract is shown, also over a shown statement.
        if (editsDigits(key))
            Text3->setReadOnly(false);
        return ui::ContractNumberBox::isNonDigitEdit(key);
    }
    if (box == MaskEdBox7) {
        if (payableComputed())
            MaskEdBox7->setEnabled(false);
        if (enter)
            moveTo(MaskEdBox9);
        return enter;
    }
    if (box == MaskEdBox9) {
        if (enter)
            moveTo(text4);
        return enter;
    }
    if (box == text4) {
        if (!contractLoaded())
            return enter;
        if (enter)
            moveTo(text5);
        else
            Label6->setValue(QString());
        return enter;
    }
    if (box == Text21) {
        if (payableComputed())
            Text21->setReadOnly(true);
        if (enter)
            moveTo(text17->isEnabled() ? static_cast<QWidget *>(text17) : Command1);
        return enter;
    }
    const QHash<QWidget *, QWidget *> next{{text5, Text21}, {text17, text18}, {text18, Text2}, {Text2, Command1}};
    if (next.contains(box)) {
        if (enter && contractLoaded() && !payableComputed())
            moveTo(next.value(box));
        return enter;
    }
    return false;
}

bool Form6::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && (m_inputs.contains(w) || rates.contains(static_cast<QLineEdit *>(w)))) {
        if (event->type() == QEvent::KeyPress && w != Text1) {
            if (keyPress(w, static_cast<QKeyEvent *>(event)))
                return true;
        } else if (m_inputs.contains(w) && event->type() == QEvent::FocusIn
                   && userFocusChange(static_cast<QFocusEvent *>(event))) {
            entered(w);
        } else if (m_inputs.contains(w) && event->type() == QEvent::FocusOut
                   && userFocusChange(static_cast<QFocusEvent *>(event))) {
            left(w);
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

} // namespace statements
