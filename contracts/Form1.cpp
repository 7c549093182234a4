// Contract definition: a new contract is typed in and added to the contract table.
#include "contracts/Form1.h"

#include "common/Session.h"
#include "contracts/ContractTable.h"
#include "contracts/Texts.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace contracts {

namespace {
// Builds the number box for this screen and is handed to ContractForm as its factory; it allows at
// most six characters, and digits only.
QLineEdit *plainNumberBox(QWidget *frame)
{
    auto *box = new QLineEdit(frame);
    box->setMaxLength(6);
    box->setAlignment(Qt::AlignCenter);
    box->setLayoutDirection(Qt::LeftToRight);
    ui::digitsOnly(box);
    ui::focusBehaviour(box);
    return box;
}
} // namespace

Form1::Form1(QWidget *parent) : ContractForm(plainNumberBox, QStringLiteral("Text11"), parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(text::Form1Title);
    // percentBox is called only after the base constructor has run.
    Text11 = percentBox();

    placeButtons(new QPushButton(text::AddCaption, Frame3));
    // In the Add state Enter presses Command1, so the Add step is a single keystroke away.
    setDefaultButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);

    onEnterFocus(Text1, MaskEdBox1);
    // The percentage box is not unlocked by the Add step; a digit typed while saving does it.
    unlockOnDigitKey(Text11, [this] { return !addState(); });

    // Opening: locked Add state, legal person.
    setLocked(true);
    // These two lines come after setLocked, so they override what setLocked set on these two
    // boxes.
    Text10->setReadOnly(false);
    Text11->setReadOnly(true);
    setDatesEnabled(false);
    emptyDates();
    Combo1->setCurrentIndex(0);
    personTypeSwitch();
}

// The caption drives the next click: AddCaption runs addStep, and any other caption runs save.
bool Form1::addState() const { return Command1->text() == text::AddCaption; }

void Form1::setLocked(bool locked)
{
    // Every box but the percentage, whose lock only its digit filter lifts.
    Text1->setReadOnly(locked);
    setTextFieldsReadOnly(locked);
    Combo1->setEnabled(!locked);
}

void Form1::emptyAll()
{
    Text1->clear();
    for (QLineEdit *box : textFields())
        box->clear();
    Text11->clear();
    emptyDates();
}

void Form1::Command1_Click()
{
    if (addState())
        addStep();
    else
        save();
}

void Form1::addStep()
{
    emptyAll();
    // The defaults are set after emptyAll, which would otherwise clear them.
    Text2->setText(QStringLiteral("0"));
    Text9->setText(QStringLiteral("-"));
    Text11->setText(QStringLiteral("0"));
    // While a new contract is being typed there is no default button, so Enter does not trigger a
    // save.
    setDefaultButton(nullptr);
    setLocked(false);
    setDatesEnabled(true);
    Command1->setText(text::SaveCaption);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form1::save()
{
    // For index 0 the name box is emptied before the required check and before fieldColumns is
    // read.
    if (Combo1->currentIndex() == 0)
        Text10->clear();

    if (!requiredFilled()) {
        // Yes returns to the number box with the entries kept; no discards everything through
        // lockedReset.
        if (msg::confirm(this, text::FillAll, text::TitleMsg18))
            Text1->setFocus(Qt::OtherFocusReason);
        else
            lockedReset();
        return;
    }
    // With six as the box's maximum length, only numbers of four to six characters reach the
    // table.
    if (Text1->text().size() < MinNumberLength) {
        msg::show(this, text::NumberTooShort, text::TitleMsg16);
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!savedDatesValid())
        return;
    if (!msg::confirm(this, text::SaveQuestion, text::TitleMsg16)) {
        lockedReset();
        return;
    }

    // agrin goes first, then the screen's columns, then the audit stamp; addContract finds agrin
    // by its column name.
    db::Fields row{{QStringLiteral("agrin"), Text1->text()}};
    for (auto &field : fieldColumns())
        row.push_back(field);
    for (auto &field : session::auditStamp(text::DefineSection))
        row.push_back(field);

    // The starting value is never read on failure, because a failed guarded call returns first.
    AddResult result = AddResult::Duplicate;
    if (!ui::guarded(this, [&] { result = addContract(row); }))
        return; // the entries stay for another try
    if (result == AddResult::Duplicate) {
        msg::show(this, text::Duplicate, text::TitleError);
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    msg::show(this, text::Added, text::TitleMsg);

    // Open Add state: empty but editable.
    emptyAll();
    Command1->setText(text::AddCaption);
    setDefaultButton(Command1);
}

void Form1::lockedReset()
{
    emptyAll();
    setLocked(true);
    setDatesEnabled(false);
    Command1->setText(text::AddCaption);
    setDefaultButton(Command1);
}

} // namespace contracts
