// Contract status: switches a contract between active and inactive, with a reason.
#include "contracts/Form33.h"

#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "common/Session.h"
#include "contracts/ContractTable.h"
#include "contracts/MaintenanceParts.h"
#include "contracts/Texts.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace contracts {

namespace {
// These are indexes into Combo1 and follow the order in which its two items are added.
constexpr int Active = 0;
constexpr int Inactive = 1;
} // namespace

Form33::Form33(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Form33"));
    setWindowTitle(text::Form33Title);
    setFixedSize(540, 290);

    Frame1 = parts::frame(this, "Frame1", {10, 8, 520, 196});
    Frame2 = parts::frame(this, "Frame2", {10, 212, 520, 66});

    const parts::ContractRows rows = parts::contractRows(Frame1, QStringLiteral("Form33"));
    Label1 = rows.numberCaption;
    Text1 = rows.number;
    Command3 = rows.picker;
    Label3 = rows.holderCaption;
    Text2 = rows.holder;
    Label4 = parts::caption(Frame1, "Label4", text::LabelStatus, {380, 100, 120, 27});
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(220, 100, 150, 27);
    Combo1->addItems({text::StatusActive, text::StatusInactive});
    // No status is selected until a contract is shown.
    Combo1->setCurrentIndex(-1);
    Label2 = parts::caption(Frame1, "Label2", text::LabelReason, {380, 140, 120, 27});
    Text3 = new QLineEdit(Frame1);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(120, 140, 250, 27);
    // The reason is limited to 20 characters and stays read-only until a contract is found.
    Text3->setMaxLength(20);
    Text3->setReadOnly(true);
    Text3->setAutoFillBackground(true);
    ui::focusBehaviour(Text3);

    const parts::SaveAndBack buttons = parts::saveAndBack(this, Frame2);
    Command1 = buttons.save;
    Command2 = buttons.back;

    // The Enter action of the number box is built from Combo1 and a test that Text2 is empty,
    // which holds while no contract is shown.
    Text1->setEnterAction(ui::ContractNumberBox::focusThenPickerIf(
        Text1, Combo1, [this] { return Text2->text().isEmpty(); }));
    // Enter then moves from party to status, to reason, and on to save.
    onEnterFocus(Text2, Combo1);
    onEnterFocus(Combo1, Text3);
    onEnterFocus(Text3, Command1);
    ui::tabOrder({Text1, Combo1, Text3, Command1, Command2, Command3, Text2});

    connect(Text1, &QLineEdit::textChanged, this, &Form33::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form33::Command1_Click);
    Text1->setFocus(Qt::OtherFocusReason);
}

// Resets the party, the reason and the save button but leaves Combo1 alone; each caller decides
// whether the status is cleared.
void Form33::showNoContract()
{
    Command1->setEnabled(false);
    Text2->clear();
    Text3->clear();
    Text3->setReadOnly(true);
}

void Form33::Text1_Change()
{
    // A number that names no contract keeps the status item shown; a short one clears it.
    showNoContract();
    if (Text1->text().size() < MinNumberLength) {
        Combo1->setCurrentIndex(-1);
        return;
    }
    const auto row = parts::lookUp(this, Text1->text());
    if (!row)
        return;
    Text2->setText(ui::partyName(*row));
    Text3->setText(row->text(QStringLiteral("cpostxt")));
    // A cpos of "1" selects inactive; any other value, empty included, selects active.
    Combo1->setCurrentIndex(row->text(QStringLiteral("cpos")) == QStringLiteral("1") ? Inactive : Active);
    Text3->setReadOnly(false);
    Command1->setEnabled(true);
}

// Text1->clear() fires textChanged, so Text1_Change also runs with an empty number and resets
// Combo1 too.
void Form33::clearScreen()
{
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->clear();
    showNoContract();
    Combo1->setCurrentIndex(-1);
}

void Form33::Command1_Click()
{
    // Making a contract active needs the tools right; the answer to the refusal is not used.
    if (!session::values().toolsMenuEnabled && Combo1->currentIndex() == Active) {
        msg::confirm(this, text::NoActivateRight, text::TitleMsg18);
        return;
    }
    // All three fields must be filled; for example, a contract whose stored reason is empty, saved
    // without a reason typed, ends up here. Answering yes moves focus to the reason, and answering
    // no empties the screen.
    if (Text1->text().isEmpty() || Text2->text().isEmpty() || Text3->text().isEmpty()) {
        if (msg::confirm(this, text::StatusFill, text::TitleMsg18)) {
            Text3->setFocus(Qt::OtherFocusReason);
        } else {
            clearScreen();
            setDefaultButton(Command1);
        }
        return;
    }
    // Declining the change empties the screen without writing anything.
    if (!msg::confirm(this, text::ChangeQuestion, text::TitleMsg16)) {
        clearScreen();
        return;
    }
    // Inactive is stored as "1" and active as "0", the reverse of the mapping that Text1_Change
    // reads.
    const db::Fields fields{
        {QStringLiteral("cpos"), Combo1->currentIndex() == Inactive ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("cpostxt"), Text3->text()}};
    if (parts::writeAndReport(this, [&] { return rewriteContract(Text1->text(), fields); }, text::StatusChanged))
        clearScreen(); // otherwise the entries stay
}

} // namespace contracts
