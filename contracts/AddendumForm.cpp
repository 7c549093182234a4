// The contract addenda: the date addendum (Form4) replaces a contract's end date, the amount
// addendum (Form5) its rial amount, each under a new addendum number. One screen, two kinds.
#include "contracts/AddendumForm.h"

#include "common/Amount.h"
#include "common/AmountBox.h"
#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "contracts/ContractTable.h"
#include "contracts/MaintenanceParts.h"
#include "contracts/Texts.h"
#include "platform/MessageService.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace contracts {

namespace {
const QColor OpeningGreen(192, 255, 192); // &HC0FFC0
const QColor BlueText(0, 0, 255);         // &HFF0000
} // namespace

// Builds one of two layouts from `kind`. The contract rows come from the parts helpers, then a
// date box or an amount box goes in the same place, and the addendum number and buttons follow.
// The value box starts disabled, and only Text1_Change enables it once a contract is found. Text1
// takes the focus last, after its textChanged connection is made.
AddendumForm::AddendumForm(Kind kind, QWidget *parent) : ui::Screen(parent), m_kind(kind)
{
    // The kind also picks the name handed to parts::contractRows, so "Form4" or "Form5" reaches
    // the shared rows as well as this object.
    const bool date = kind == Kind::Date;
    const QString formName = date ? QStringLiteral("Form4") : QStringLiteral("Form5");
    setObjectName(formName);
    setWindowTitle(date ? text::Form4Title : text::Form5Title);
    setFixedSize(540, 290);

    Frame1 = parts::frame(this, "Frame1", {10, 8, 520, 196});
    Frame2 = parts::frame(this, "Frame2", {10, 212, 520, 66});

    const parts::ContractRows rows = parts::contractRows(Frame1, formName);
    Label1 = rows.numberCaption;
    Text1 = rows.number;
    Command3 = rows.picker;
    Label3 = rows.holderCaption;
    Text2 = rows.holder;

    // Both kinds share one caption rectangle and one box rectangle, so whichever box valueBox()
    // returns sits in the same place.
    const QRect valueCaption(380, 100, 120, 27);
    const QRect valueGeometry(200, 100, 170, 27);
    if (date) {
        Label2 = parts::caption(Frame1, "Label2", text::LabelEndDate, valueCaption);
        MaskEdBox1 = new ui::DateBox(Frame1);
        MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
        MaskEdBox1->setGeometry(valueGeometry);
        MaskEdBox1->setAutoFillBackground(true);
    } else {
        Label5 = parts::caption(Frame1, "Label5", text::LabelAmount, valueCaption);
        text4 = new ui::AmountBox(Frame1, ui::AmountBox::Format::Grouped, 15);
        text4->setObjectName(QStringLiteral("text4"));
        text4->setGeometry(valueGeometry);
        text4->setAutoFillBackground(true);
        ui::setBackColour(text4, OpeningGreen); // white once it has first been left
        // Only the text colour is changed through the palette; the background keeps the green that
        // setBackColour gave it.
        QPalette p = text4->palette();
        p.setColor(QPalette::Text, BlueText);
        text4->setPalette(p);
        // Starts hidden. Each valueChanged of text4 hands the new value and this label to
        // parts::showAmountEcho.
        Label14 = parts::caption(Frame1, "Label14", QString(), {20, 100, 170, 27});
        Label14->setFrameShape(QFrame::Box);
        Label14->setAlignment(Qt::AlignCenter);
        Label14->setLayoutDirection(Qt::LeftToRight);
        Label14->hide();
        connect(text4, &ui::AmountBox::valueChanged, this,
                [this](const QString &value) { parts::showAmountEcho(Label14, value); });
    }
    // Exactly one of MaskEdBox1 and text4 exists, so these steps and the leave check apply to
    // whichever kind was built.
    QWidget *box = valueBox();
    ui::focusBehaviour(box);
    box->setEnabled(false);
    // Tested when the user leaves it, and before any button of the screen acts.
    addLeaveCheck(box, [this] {
        // A false result makes the screen drop the click that moved the focus away, after
        // refuseValue has shown its message and refocused the box.
        if (valueValid())
            return true;
        refuseValue();
        return false;
    });

    Label4 = parts::caption(Frame1, "Label4", text::LabelAddendum, {380, 140, 120, 27});
    Text3 = new QLineEdit(Frame1);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(270, 140, 100, 27);
    // Five digits at most. digitsOnly filters the characters, and eventFilter also drops the edits
    // that isNonDigitEdit flags.
    Text3->setMaxLength(5);
    Text3->setAlignment(Qt::AlignCenter);
    Text3->setLayoutDirection(Qt::LeftToRight);
    Text3->setAutoFillBackground(true);
    ui::digitsOnly(Text3);
    ui::focusBehaviour(Text3);
    Text3->installEventFilter(this);

    const parts::SaveAndBack buttons = parts::saveAndBack(this, Frame2);
    Command1 = buttons.save;
    Command2 = buttons.back;

    // Enter runs: Text1 through focusOrPicker toward the value box, then value box to Text3 to
    // Command1. Enter in the locked holder box also goes to Text3.
    Text1->setEnterAction(ui::ContractNumberBox::focusOrPicker(Text1, box));
    onEnterFocus(box, Text3);
    onEnterFocus(Text2, Text3);
    onEnterFocus(Text3, Command1);
    ui::tabOrder({Text1, box, Text3, Command1, Command2, Command3, Text2});

    // Every change of the contract number clears the screen and looks the contract up again. So
    // typing "12" and then "123" runs the lookup twice, and only a number that is found fills the
    // boxes.
    connect(Text1, &QLineEdit::textChanged, this, &AddendumForm::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &AddendumForm::Command1_Click);
    Text1->setFocus(Qt::OtherFocusReason);
}

// A non-null MaskEdBox1 means Kind::Date, since the constructor builds only one of the two boxes.
QWidget *AddendumForm::valueBox() const
{
    if (MaskEdBox1)
        return MaskEdBox1;
    return text4;
}

QString AddendumForm::value() const { return MaskEdBox1 ? MaskEdBox1->dateText() : text4->value(); }

// Setting the date also selects it and paints it pink, even when the focus is elsewhere. The
// amount box only takes the value.
void AddendumForm::setValue(const QString &value)
{
    if (MaskEdBox1) {
        MaskEdBox1->setDateText(value);
        // The date box selects its text and turns pink whenever the screen sets it.
        MaskEdBox1->selectAll();
        ui::setBackColour(MaskEdBox1, ui::FocusColour);
    } else {
        text4->setValue(value);
    }
}

// Resets everything that depends on a found contract. Because contractShown() reads Command1's
// enabled state, it turns false here.
void AddendumForm::showNoContract()
{
    Command1->setEnabled(false);
    Text2->clear();
    Text3->clear();
    setValue(QString());
    valueBox()->setEnabled(false);
}

// Clears first, so a number with no row leaves the screen empty and the save disabled.
void AddendumForm::Text1_Change()
{
    showNoContract();
    const auto row = parts::lookUp(this, Text1->text());
    if (!row)
        return;
    // The status is not consulted: an inactive contract is amended like an active one.
    Text2->setText(ui::partyName(*row));
    Text3->setText(row->text(QStringLiteral("attn")));
    // This reads the same column that Command1_Click writes for this kind.
    setValue(row->text(m_kind == Kind::Date ? QStringLiteral("agried") : QStringLiteral("agriamo")));
    valueBox()->setEnabled(true);
    Command1->setEnabled(true);
}

// A date must pass shamsi::isValid. An amount must give a value from amount::rials, which the save
// later dereferences.
bool AddendumForm::valueValid() const
{
    if (m_kind == Kind::Date)
        return shamsi::isValid(MaskEdBox1->dateText());
    return amount::rials(text4->value()).has_value();
}

// The leave check and the save both refuse through here, so the message and the focus return are
// the same either way.
void AddendumForm::refuseValue()
{
    msg::show(this, m_kind == Kind::Date ? text::DateInvalid : text::NumberInvalid, text::TitleMsg);
    valueBox()->setFocus(Qt::OtherFocusReason);
}

// Returning true swallows the key before Text3 sees it. All other events still go through the
// screen's own filtering.
bool AddendumForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text3 && event->type() == QEvent::KeyPress
        && ui::ContractNumberBox::isNonDigitEdit(static_cast<QKeyEvent *>(event)))
        return true;
    return ui::Screen::eventFilter(watched, event);
}

// Clearing Text1 fires Text1_Change only when its text actually changes. The explicit
// showNoContract covers a Text1 that was already empty.
void AddendumForm::clearScreen()
{
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->clear(); // its lookup shows no contract
    showNoContract();
}

// The steps run in order: pending leave checks, empty fields, a valid value, the user's
// confirmation, then the write. Any step that fails returns before anything is written.
void AddendumForm::Command1_Click()
{
    if (!leaveChecksPass())
        return;
    // An empty amount reads "" and an empty date reads DateBox::Empty, so both count as unfilled.
    if (Text1->text().isEmpty() || Text2->text().isEmpty() || Text3->text().isEmpty()
        || value().isEmpty() || value() == ui::DateBox::Empty) {
        if (msg::confirm(this, text::FillAll, text::TitleMsg18)) {
            valueBox()->setFocus(Qt::OtherFocusReason);
        } else {
            clearScreen();
            setDefaultButton(Command1);
        }
        return;
    }
    // The amount must be a whole number of rials; the date a valid Shamsi date (the leave test
    // alone does not guard a box that was never left).
    if (!valueValid()) {
        refuseValue();
        return;
    }
    if (!msg::confirm(this, text::ChangeQuestion, text::TitleMsg16)) {
        clearScreen();
        return;
    }

    // attn carries the new addendum number, followed by the one column this kind replaces. The
    // amount is stored as the amount::rials result, which valueValid has already checked exists.
    db::Fields fields{{QStringLiteral("attn"), Text3->text()}};
    if (m_kind == Kind::Date)
        fields.push_back({QStringLiteral("agried"), MaskEdBox1->dateText()});
    else
        fields.push_back({QStringLiteral("agriamo"), *amount::rials(text4->value())});
    // The audit fields come from the session and are tagged with the section text of this kind.
    for (auto &field : session::auditStamp(m_kind == Kind::Date ? text::DateSection : text::AmountSection))
        fields.push_back(field);
    // The contract is rewritten under the number in Text1. Only a successful write clears the
    // screen.
    if (parts::writeAndReport(this, [&] { return rewriteContract(Text1->text(), fields); }, text::Edited))
        clearScreen(); // otherwise the entries stay
}

} // namespace contracts
