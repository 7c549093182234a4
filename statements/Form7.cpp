// Statement edit: a saved statement of a contract is loaded by its number, corrected,
// renumbered or turned into an adjustment, rewritten in place and its voucher printed.
#include "statements/Form7.h"

#include "common/Amount.h"
#include "common/AmountBox.h"
#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "platform/MessageService.h"
#include "statements/Ledger.h"
#include "statements/Texts.h"
#include "statements/Voucher.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace statements {

Form7::Form7(QWidget *parent) : StatementScreen(QStringLiteral("Form7"), text::Form7Title, 18, 64, parent)
{
    Text14 = new QLineEdit(Frame2);
    Text14->setObjectName(QStringLiteral("Text14"));
    Text14->setGeometry(cell(3, 0, 74));
    Text14->setAlignment(Qt::AlignCenter);
    Text14->setLayoutDirection(Qt::LeftToRight);
    Text14->setReadOnly(true);
    ui::digitsOnly(Text14);
    auto *caption = new QLabel(text::TipNewNumber, Frame2);
    caption->setGeometry(captionCell(3, 0));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text15 = new QLineEdit(this);
    Text15->setObjectName(QStringLiteral("Text15"));
    Text15->hide();
    Text16 = new QLineEdit(this);
    Text16->setObjectName(QStringLiteral("Text16"));
    Text16->hide();

    // The adjustment tick stands out in red here, where it turns a stored statement around.
    QPalette red = Check9->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Check9->setPalette(red);

    m_inputs << Text14;
    ui::focusBehaviour(Text14, ui::SelectOnly);
    Text14->installEventFilter(this);
    ui::tabOrder({Text1, Command6, Text3, Text14, MaskEdBox7, MaskEdBox9, text4, text5, checks[0], rates[0], checks[1],
                  rates[1], checks[2], rates[2], checks[3], rates[3], checks[4], rates[4], checks[5], rates[5],
                  checks[6], rates[6], checks[7], rates[7], Text21, Check9, text17, text18, Text2, Command8, Command1,
                  Command2, Command3});

    connect(Text1, &QLineEdit::textChanged, this, &Form7::Text1_Change);
    connect(Text3, &QLineEdit::textChanged, this, &Form7::Text3_Change);
    connect(Command1, &QPushButton::clicked, this, &Form7::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form7::Command2_Click);
    // A printed statement is the saved one: any change but the load's and the save's asks for
    // a new save first, whichever way it comes (keys, paste, "..", the adjustment tick).
    for (ui::AmountBox *box : {Text2, text4, text5, text17, text18, Label7, Label8, Label9, Label10})
        connect(box, &ui::AmountBox::valueChanged, this, &Form7::unsaved);
    connect(Text21, &QLineEdit::textChanged, this, &Form7::unsaved);
    connect(MaskEdBox7, &QLineEdit::textChanged, this, &Form7::unsaved);
    connect(Text14, &QLineEdit::textEdited, this, &Form7::unsaved);
    // Opening: no contract, inputs and save closed until one is shown; the rates then arrive
    // while the save is closed, so they run no preview.
    setActions(false);
    setInputsEnabled(false);
    Form_Load();
}

void Form7::unsaved()
{
    if (!m_filling)
        Label6->setValue(QString());
}

void Form7::setInputsEnabled(bool enabled)
{
    StatementScreen::setInputsEnabled(enabled);
    Text14->setReadOnly(!enabled);
}

void Form7::forgetStatement()
{
    m_rowId = 0;
    OldStatm.clear();
    OldStatmcur.clear();
    Text15->clear();
    Text16->clear();
}

void Form7::clearOwn()
{
    Text14->clear();
    Text14->setReadOnly(true);
    forgetStatement();
}

void Form7::Text3_Change()
{
    QScopedValueRollback filling(m_filling, true);
    Check9->setChecked(false);
    // Whatever was loaded is forgotten first, so a save can only rewrite what is shown.
    forgetStatement();
    statementReset();
    const QString number = Text3->text();
    const auto n = amount::rials(number);
    if (number.isEmpty() || !n || *n == 0)
        return;
    Text14->clear();
    std::optional<db::Row> row;
    if (!ui::guarded(this, [&] {
            db::Connection data(db::conn::dataSlash());
            row = ledger::lastStatement(data, Text1->text(), number);
        }) || !row)
        return;
    openInputs();
    const qint64 ppay = row->integer(QStringLiteral("ppay")).value_or(0);
    const qint64 apay = row->integer(QStringLiteral("apay")).value_or(0);
    showStatement(*row);
    m_rowId = row->rowid();
    OldStatm = text4->value();
    OldStatmcur = MaskEdBox9->value();
    Text15->setText(QString::number(-ppay));
    Text16->setText(QString::number(-apay));
}

void Form7::Command1_Click()
{
    // 1. Statement number.
    const auto number = statementNumber();
    if (!number)
        return;
    // Only a loaded statement can be rewritten.
    if (m_rowId == 0) {
        msg::show(this, text::StatementNumberPrefix + Text3->text() + text::NotRegisteredSuffixEdit, text::TitleError);
        Text3->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 2. The new number: digits, from 1, not another statement's of the contract.
    const QString newText = Text14->text().isEmpty() ? Text3->text() : Text14->text();
    const auto newNumber = amount::rials(newText);
    if (!newNumber || *newNumber <= 0) {
        msg::show(this, text::StatementNumberWrong, text::TitleMsg18);
        Text14->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool taken = false;
    if (Text14->text() != Text3->text() && !Text14->text().isEmpty()
        && !ui::guarded(this, [&] {
               db::Connection data(db::conn::dataSlash());
               taken = ledger::numberTaken(data, Text1->text(), *newNumber, m_rowId);
           }))
        return;
    if (taken) {
        msg::show(this, text::StatementNumberPrefix + Text14->text() + text::AlreadySavedSuffix, text::TitleError);
        Text14->setFocus(Qt::OtherFocusReason);
        return;
    }
    // 3-7.
    std::optional<Entries> entries;
    {
        QScopedValueRollback filling(m_filling, true);
        entries = checkEntries(text::FillAllEdit);
    }
    if (!entries)
        return;
    // 8. Limits: the balances as stored now, the statement's own settlements given back.
    ledger::Balances now;
    if (!ui::guarded(this, [&] { now = ledger::balances(Text1->text()); }))
        return;
    if (settlementOver(__int128(now.ppay) + rialsOr0(Text15->text()), __int128(now.apay) + rialsOr0(Text16->text())))
        return;
    // 9, 10. Warnings less the statement's old amounts; 11. confirmation.
    if (!warningsAccepted(rialsOr0(OldStatm), amount::decimal(OldStatmcur).value_or(db::Decimal{}), text::RialsOverEdit,
                          text::ForeignOverEdit, *entries))
        return;
    if (!msg::confirm(this, text::EditQuestion, text::TitleMsg16)) {
        Text1->setFocus(Qt::OtherFocusReason);
        Label6->setValue(QString());
        return;
    }
    // 12.
    if (Text14->text().isEmpty())
        Text14->setText(Text3->text());
    // An adjustment keeps the statement's number.
    const bool adjustment = Check9->isChecked();
    const qint64 storedNumber = adjustment ? *number : *newNumber;
    const auto statement = enteredStatement(storedNumber, *entries, text::EditSection);
    if (!statement)
        return;

    // 13-15. The loaded row rewritten whole, its tests repeated, the balances summed again.
    ledger::EditOutcome outcome;
    if (!ui::guarded(this, [&] {
            db::Connection data(db::conn::dataSlash());
            outcome = ledger::rewrite(data, m_rowId, Text1->text(), Text3->text(), storedNumber, statement->s.advance,
                                      statement->s.onAccount, statement->row);
        }))
        return;
    if (writeRefused(outcome.result, Text14))
        return;
    {
        QScopedValueRollback filling(m_filling, true);
        showWritten(*statement, outcome.after);
        // The number the row now carries, as stored ("07" is saved as 7; an adjustment keeps
        // its number), so the voucher finds it.
        Text14->setText(QString::number(storedNumber));
    }
    msg::show(this, text::EditSaved, text::TitleMsg);
    lockAfterSave();
}

VoucherBoxes Form7::voucherBoxes() const
{
    VoucherBoxes b = StatementScreen::voucherBoxes();
    // The voucher carries the number now stored: the new one once a renumber is saved.
    b.statn = Text14->text().isEmpty() ? Text3->text() : Text14->text();
    return b;
}

void Form7::Command2_Click()
{
    print(Text3->text().isEmpty() ? QString() : voucherBoxes().statn,
          {text::SaveChangesBeforePrint, text::NotRegisteredSuffixEdit}, m_rowId > 0 ? m_rowId : -1, // no row loaded: none registered
          [this] {
              if (Text14->text().isEmpty())
                  Text14->setText(Text3->text());
          });
}

bool Form7::keyPress(QWidget *box, QKeyEvent *key)
{
    const bool enter = isEnter(key);
    if (box == Text3 || box == Text14) {
        auto *edit = static_cast<QLineEdit *>(box);
        if (!contractLoaded())
            return false; // the box keeps the lock the look-up gave it
        if (enter) {
            if (box == Text3)
                moveTo(Text14);
            else if (MaskEdBox7->isEnabled())
                moveTo(MaskEdBox7);
            edit->setReadOnly(true);
            return true;
        }
        edit->setReadOnly(!editsDigits(key));
        return ui::ContractNumberBox::isNonDigitEdit(key);
    }
    if (box == MaskEdBox7) {
        if (enter)
            moveTo(MaskEdBox9);
        else
            Label6->setValue(QString());
        return enter;
    }
    if (box == MaskEdBox9) {
        if (enter && contractLoaded())
            moveTo(text4);
        return enter;
    }
    if (box == Text21) {
        if (enter)
            moveTo(text17->isEnabled() ? static_cast<QWidget *>(text17) : Command1);
        Label6->setValue(QString());
        return enter;
    }
    const QHash<QWidget *, QWidget *> next{{text4, text5}, {text5, Text21}, {text17, text18}, {text18, Text2}, {Text2, Command1}};
    if (next.contains(box)) {
        if (!contractLoaded())
            return enter;
        if (enter)
            moveTo(next.value(box));
        else
            Label6->setValue(QString());
        return enter;
    }
    return false;
}

} // namespace statements
