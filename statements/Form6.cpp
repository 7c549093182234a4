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
#include <QSignalBlocker>

namespace statements {

Form6::Form6(QWidget *parent) : StatementScreen(QStringLiteral("Form6"), text::Form6Title, 15, 15, parent)
{
    // The button is not auto-default, so it does not become the default button when it takes
    // focus.
    Command7 = new QPushButton(QStringLiteral("#"), Frame2);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setGeometry(buttonCell(0));
    Command7->setToolTip(text::TipNewNumber);
    Command7->setAutoDefault(false);
    // Each of the eight deduction ticks is followed by its rate box, so Tab steps through every
    // tick and rate pair in turn.
    ui::tabOrder({Text1, Command6, Text3, Command7, MaskEdBox7, MaskEdBox9, text4, text5, checks[0], rates[0],
                  checks[1], rates[1], checks[2], rates[2], checks[3], rates[3], checks[4], rates[4], checks[5],
                  rates[5], checks[6], rates[6], checks[7], rates[7], Text21, Check9, text17, text18, Text2, Command8,
                  Command1, Command2, Command3});
    connect(Text1, &QLineEdit::textChanged, this, &Form6::Text1_Change);
    connect(Text3, &QLineEdit::textChanged, this, &Form6::Text3_Change);
    connect(Command7, &QPushButton::clicked, this, &Form6::Command7_Click);
    connect(Command1, &QPushButton::clicked, this, &Form6::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form6::Command2_Click);
    // Opening: no contract, inputs and save closed until one is shown; the rates then arrive
    // while the save is closed, so they run no preview.
    setActions(false);
    setInputsEnabled(false);
    Form_Load();
}

// Only the statement amount and the foreign amount refuse negative values; every other box on this
// screen accepts them.
bool Form6::negativeAllowed(QWidget *amountBox) const { return amountBox != text4 && amountBox != MaskEdBox9; }

QString Form6::refusedText(QWidget *amountBox) const
{
    // A refused foreign amount becomes "0", and any other refused box is left empty.
    return amountBox == MaskEdBox9 ? QStringLiteral("0") : QString();
}



void Form6::Text3_Change()
{
    // Every edit of the number first unticks the adjustment and resets the statement. An empty,
    // non-numeric or zero number then stops here, with the screen as the reset left it.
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
    // No stored statement under this number means a new one can be entered. A failed database call
    // has already returned, so the inputs stay closed.
    if (!row) {
        openInputs();
        return;
    }
    showStatement(*row);
    // A statement that is already saved is shown read-only.
    lockInputs();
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
    // setText emits textChanged, so Text3_Change looks the new number up at once. When nextNumber
    // gives nullopt, the box keeps its number.
    Text3->setText(QString::number(*next));
}


void Form6::Command1_Click()
{
    // 1. Statement number.
    const auto number = statementNumber();
    if (!number)
        return;
    // 2-7.
    const auto entries = checkEntries(text::FillAll);
    if (!entries)
        return;
    // 8, 9. Settlements within their balances.
    if (settlementOver(rialsOr0(MaskEdBox4->value()), rialsOr0(MaskEdBox5->value())))
        return;
    // 10, 11. Warnings; 12. confirmation.
    if (!warningsAccepted(0, {}, text::RialsOver, text::ForeignOver, *entries))
        return;
    // Every check runs before the question. A refusal clears Label6 and sends focus back to the
    // contract.
    if (!msg::confirm(this, text::SaveQuestion, text::TitleMsg16)) {
        Text1->setFocus(Qt::OtherFocusReason);
        Label6->setValue(QString());
        return;
    }
    const auto statement = enteredStatement(*number, *entries, text::Section);
    if (!statement)
        return;

    // 13-15. Duplicate test, settlement limits, append and balances, in one transaction.
    ledger::SaveOutcome outcome;
    if (!ui::guarded(this, [&] {
            db::Connection data(db::conn::dataSlash());
            // ledger::save repeats the duplicate and settlement tests on the stored data, so a
            // number or balance that changed after the checks above still refuses the save.
            outcome = ledger::save(data, statement->s.agrin, statement->s.statn, statement->s.advance,
                                   statement->s.onAccount, statement->row);
        }))
        return;
    if (writeRefused(outcome.result, Text3))
        return;
    showWritten(*statement, outcome.after);
    // The box names the statement as stored ("05" is saved as 5), so the voucher finds it; the
    // screen already shows the saved statement, so no look-up runs.
    if (const QString stored = QString::number(statement->s.statn); Text3->text() != stored) {
        // The blocker holds textChanged until the scope ends, so Text3_Change neither unticks the
        // adjustment nor resets the shown amounts.
        const QSignalBlocker quiet(Text3);
        Text3->setText(stored);
    }
    msg::show(this, text::Saved, text::TitleMsg);
    lockAfterSave();
}

void Form6::Command2_Click()
{
    print(Text3->text(), {text::SaveBeforePrint, text::NotRegisteredSuffix});
}

bool Form6::keyPress(QWidget *box, QKeyEvent *key)
{
    const bool enter = isEnter(key);
    if (box == Text3) {
        // Before a contract is shown, the number box only reacts to Enter and to digit and
        // non-digit edits.
        if (!contractLoaded())
            return enter || editsDigits(key) || ui::ContractNumberBox::isNonDigitEdit(key);
        if (enter) {
            // Enter skips the statement amount when that box is disabled, and the key is still
            // taken.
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
        // Once the payable has been computed, the statement amount can no longer be changed.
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
        // These boxes move on with Enter only while a contract is shown and before the payable is
        // computed; otherwise Enter stays where it is.
        if (enter && contractLoaded() && !payableComputed())
            moveTo(next.value(box));
        return enter;
    }
    return false;
}


} // namespace statements
