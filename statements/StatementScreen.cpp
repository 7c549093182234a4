// The controls, layout and shared routines of the two statement screens (entry and edit):
// rates, balances, the deduction computation and its preview, the adjustment tick, the
// echoes and the leave checks of the amount boxes.
#include "statements/StatementScreen.h"

#include "common/Amount.h"
#include "common/AmountBox.h"
#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "common/TextFit.h"
#include "platform/MessageService.h"
#include "statements/Ledger.h"
#include "statements/Rates.h"
#include "statements/Texts.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>

#include <array>

namespace statements {

namespace {

using Format = ui::AmountBox::Format;

const QColor InputColour(192, 255, 192); // &HC0FFC0
const QColor InputText(0, 0, 255);       // &HFF0000

// Caption and control side by side in a frame: the caption right of the control, as the
// screen reads right to left. Column 0 is the rightmost. A box is wide enough for a negative
// 15-digit amount with its grouping and two decimals, so no figure is ever cut.
constexpr int CaptionWidth = 130;
constexpr int BoxWidth = 150;
constexpr int DateWidth = 96;
// ColumnWidth is 130 + 4 + 150 = 284, FrameWidth is 4 * 284 + 20 = 1156, and Right is 1146. Every
// column is measured leftward from Right.
constexpr int ColumnWidth = CaptionWidth + 4 + BoxWidth;
constexpr int FrameWidth = 4 * ColumnWidth + 20;
constexpr int Right = FrameWidth - 10;
} // namespace

// A box's right edge sits 4 pixels left of its caption, and a boxWidth of 0 takes BoxWidth. For
// column 0, row 1: right = 1146 - 130 - 4 = 1012, so the rect is x 862, y 58, 150 by 26. Rows are
// 34 pixels apart, starting at y 24.
QRect StatementScreen::cell(int column, int row, int boxWidth)
{
    if (boxWidth == 0)
        boxWidth = BoxWidth;
    const int right = Right - column * ColumnWidth - CaptionWidth - 4;
    return {right - boxWidth, 24 + row * 34, boxWidth, 26};
}
// The caption is CaptionWidth minus 4 wide. For column 0 it starts at 1146 - 130 = 1016, four
// pixels right of the box that ends at 1012, and is 126 wide.
QRect StatementScreen::captionCell(int column, int row)
{
    return {Right - column * ColumnWidth - CaptionWidth, 24 + row * 34, CaptionWidth - 4, 26};
}
// A number box with its small button on its left, in the first column; the box keeps the same
// gap to its caption as every other box, and the button stays clear of the next column's caption.
QRect StatementScreen::numberCell(int row) { return cell(0, row, 70); }
// For row 0 the 70-wide number box starts at 1012 - 70 = 942, so the 26-wide button spans 912 to
// 938 and stays four pixels clear of the box.
QRect StatementScreen::buttonCell(int row)
{
    const QRect n = numberCell(row);
    return {n.left() - 30, n.top(), 26, 26};
}

namespace {

// Sets the object name and hands the same pointer back, so a widget can be built, named and stored
// in one expression.
template <class W> W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

QLabel *caption(QWidget *frame, const QString &text, const QRect &r)
{
    auto *l = new QLabel(text, frame);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Places an AmountBox with the given format and a maxLength of 15 unless the caller passes
// another.
ui::AmountBox *amountBox(QWidget *frame, const QString &name, const QRect &r, Format format = Format::Grouped,
                         int maxLength = 15)
{
    auto *box = named(new ui::AmountBox(frame, format, maxLength), name);
    box->setGeometry(r);
    return box;
}

// A box only the program writes.
ui::AmountBox *display(QWidget *frame, const QString &name, const QRect &r, Format format = Format::Grouped)
{
    // Read-only with NoFocus, so the user can neither type into it nor tab onto it.
    auto *box = amountBox(frame, name, r, format, 32767);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// A framed, plain-coloured label laid out left to right. Label5, the party name, is switched back
// to right to left after this.
QLabel *displayLabel(QWidget *frame, const QString &name, const QRect &r)
{
    auto *l = named(new QLabel(frame), name);
    l->setGeometry(r);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ui::PlainColour);
    l->setPalette(p);
    l->setLayoutDirection(Qt::LeftToRight);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

// Auto-fill is switched on so the palette's InputColour base and InputText text actually paint.
// The constructor applies this to the display boxes too.
void inputColours(QWidget *box)
{
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, InputColour);
    p.setColor(QPalette::Text, InputText);
    box->setPalette(p);
}

// The computation's reading of the boxes; nullopt when a number is beyond 128 bits.
struct Boxes {
    QString statement, other, advance, onAccount, payables;
    std::array<bool, 8> ticks{};
    std::array<QString, 8> rates;
};

// Each text goes through deductions::leadingUnits. A failed read counts as 0 but clears ok, so one
// unreadable amount or rate makes the whole result nullopt. Ticks and rates 0 to 3 belong to the
// statement amount and 4 to 7 to the other amount, the order the constructor builds them in.
std::optional<deductions::Result> computeFrom(const Boxes &b)
{
    deductions::Input in;
    bool ok = true;
    auto read = [&ok](const QString &text) {
        const auto v = deductions::leadingUnits(text);
        ok = ok && v.has_value();
        return v.value_or(0);
    };
    in.statement = read(b.statement);
    in.other = read(b.other);
    in.advance = read(b.advance);
    in.onAccount = read(b.onAccount);
    in.payables = read(b.payables);
    for (int k = 0; k < 4; ++k) {
        in.onStatement[k] = b.ticks[k];
        in.onOther[k] = b.ticks[4 + k];
        in.statementRates[k] = read(b.rates[k]);
        in.otherRates[k] = read(b.rates[4 + k]);
    }
    if (!ok)
        return std::nullopt;
    return deductions::compute(in);
}

} // namespace

// Focus moves caused by the window becoming active or by a popup are not counted as the user
// entering or leaving a box.
bool StatementScreen::userFocusChange(const QFocusEvent *e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

// A disabled target leaves the focus where it is.
void StatementScreen::moveTo(QWidget *w)
{
    if (w->isEnabled())
        w->setFocus(Qt::TabFocusReason);
}

bool StatementScreen::isEnter(const QKeyEvent *k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// True for Backspace or for one character that, after ui::asciiDigits, is a digit below code 128.
// Anything else is false, including text of several characters.
bool StatementScreen::editsDigits(const QKeyEvent *k)
{
    if (k->key() == Qt::Key_Backspace)
        return true;
    const QString t = ui::asciiDigits(k->text());
    return t.size() == 1 && t.at(0).isDigit() && t.at(0).unicode() < 128;
}

// Whole rials that are not negative (a statement's amounts and settlements).
bool StatementScreen::wholeNotNegative(const QString &text)
{
    const auto v = amount::rials(text);
    return v && *v >= 0;
}

// Text that amount::rials cannot read counts as 0.
qint64 StatementScreen::rialsOr0(const QString &text) { return amount::rials(text).value_or(0); }


// Builds four stacked frames at y 6, 172, 410 and 520: contract, statement, deductions with
// settlements, and buttons. It then wires focus handling, the leave checks and the preview.
// foreignLength caps the foreign amount box and amountLength the two statement amount boxes.
StatementScreen::StatementScreen(const QString &formName, const QString &title, int foreignLength, int amountLength,
                                 QWidget *parent)
    : ui::Screen(parent)
{
    setObjectName(formName);
    setWindowTitle(title);
    setFixedSize(FrameWidth + 20, 616);

    Frame1 = named(new QGroupBox(text::GroupContract, this), QStringLiteral("Frame1"));
    Frame1->setGeometry(10, 6, FrameWidth, 160);
    Text1 = new ui::ContractNumberBox(formName, QStringLiteral("Command6"), Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(numberCell(0));
    Command6 = Text1->pickerButton();
    Command6->setGeometry(buttonCell(0));
    Command6->setToolTip(text::TipFindContract);
    caption(Frame1, text::CaptionContractNumber, captionCell(0, 0));
    caption(Frame1, text::CaptionParty, captionCell(1, 0));
    // The party name fills the space from x 14 to 18 pixels left of its caption, instead of a box
    // in column 1.
    Label5 = displayLabel(Frame1, QStringLiteral("Label5"), {14, 24, captionCell(1, 0).left() - 18, 26});
    Label5->setLayoutDirection(Qt::RightToLeft);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    MaskEdBox1 = named(new ui::DateBox(Frame1), QStringLiteral("MaskEdBox1"));
    MaskEdBox1->setGeometry(cell(0, 1, DateWidth));
    MaskEdBox1->setReadOnly(true);
    MaskEdBox1->setFocusPolicy(Qt::NoFocus);
    caption(Frame1, text::CaptionEndDate, captionCell(0, 1));
    MaskEdBox2 = display(Frame1, QStringLiteral("MaskEdBox2"), cell(1, 1));
    caption(Frame1, text::CaptionContractRials, captionCell(1, 1));
    MaskEdBox11 = display(Frame1, QStringLiteral("MaskEdBox11"), cell(2, 1));
    caption(Frame1, text::CaptionContractForeign, captionCell(2, 1));
    Label18 = displayLabel(Frame1, QStringLiteral("Label18"), cell(3, 1, 60));
    caption(Frame1, text::CaptionAdvancePercent, captionCell(3, 1));

    MaskEdBox3 = display(Frame1, QStringLiteral("MaskEdBox3"), cell(0, 2));
    caption(Frame1, text::CaptionCumulative, captionCell(0, 2));
    Label17 = displayLabel(Frame1, QStringLiteral("Label17"), cell(1, 2));
    ui::fitToText(Label17);
    caption(Frame1, text::CaptionCumulativeForeign, captionCell(1, 2));
    MaskEdBox4 = display(Frame1, QStringLiteral("MaskEdBox4"), cell(2, 2));
    caption(Frame1, text::CaptionAdvanceBalance, captionCell(2, 2));
    MaskEdBox5 = display(Frame1, QStringLiteral("MaskEdBox5"), cell(3, 2));
    caption(Frame1, text::CaptionOnAccountBalance, captionCell(3, 2));
    MaskEdBox6 = display(Frame1, QStringLiteral("MaskEdBox6"), cell(0, 3));
    caption(Frame1, text::CaptionPaid, captionCell(0, 3));

    Frame2 = named(new QGroupBox(text::GroupStatement, this), QStringLiteral("Frame2"));
    Frame2->setGeometry(10, 172, FrameWidth, 232);
    Text3 = named(new QLineEdit(Frame2), QStringLiteral("Text3"));
    Text3->setGeometry(numberCell(0));
    Text3->setAlignment(Qt::AlignCenter);
    Text3->setLayoutDirection(Qt::LeftToRight);
    Text3->setReadOnly(true);
    ui::digitsOnly(Text3);
    caption(Frame2, text::CaptionNumber, captionCell(0, 0));
    MaskEdBox7 = named(new ui::DateBox(Frame2), QStringLiteral("MaskEdBox7"));
    MaskEdBox7->setGeometry(cell(1, 0, DateWidth));
    caption(Frame2, text::CaptionDate, captionCell(1, 0));
    MaskEdBox9 = amountBox(Frame2, QStringLiteral("MaskEdBox9"), cell(2, 0), Format::GroupedCents, foreignLength);
    caption(Frame2, text::CaptionForeign, captionCell(2, 0));
    Check9 = named(new QCheckBox(text::CaptionAdjustment, Frame2), QStringLiteral("Check9"));
    // The adjustment tick takes the caption place of column 3, row 5, widened 100 pixels to the
    // left.
    Check9->setGeometry(captionCell(3, 5).adjusted(-100, 0, 0, 0));

    text4 = amountBox(Frame2, QStringLiteral("text4"), cell(0, 1), Format::Grouped, amountLength);
    caption(Frame2, text::CaptionStatement, captionCell(0, 1));
    // The other amount is shifted 40 pixels left, and its caption is widened 40 pixels leftward so
    // it still meets the box.
    text5 = amountBox(Frame2, QStringLiteral("text5"), cell(1, 1).translated(-40, 0), Format::Grouped, amountLength);
    caption(Frame2, text::CaptionOther, captionCell(1, 1).adjusted(-40, 0, 0, 0));
    Label14 = named(new QLabel(Frame2), QStringLiteral("Label14"));
    Label15 = named(new QLabel(Frame2), QStringLiteral("Label15"));
    Label16 = named(new QLabel(Frame2), QStringLiteral("Label16"));
    Label20 = named(new QLabel(Frame2), QStringLiteral("Label20"));
    // The echoes: under the statement and other amounts, beside the foreign amount and their sum.
    Label14->setGeometry(cell(0, 1).translated(0, 26).adjusted(0, 0, 0, -8));
    Label15->setGeometry(cell(1, 1).translated(-40, 26).adjusted(0, 0, 0, -8));
    Label16->setGeometry(cell(2, 1));
    Label20->setGeometry(cell(3, 1));
    // Every echo starts hidden; echo and the foreign amount's handler show it once there is a
    // value.
    for (QLabel *l : {Label14, Label15, Label16, Label20}) {
        l->setLayoutDirection(Qt::LeftToRight);
        l->setStyleSheet(QStringLiteral("color: #0000c0"));
        ui::fitToText(l);
        l->hide();
    }

    // Ticks and rates: the statement amount's four on the right, the other amount's on the left.
    const QStringList tickCaptions{text::TickVat, text::TickTrust, text::TickInsur, text::TickTax};
    // Two groups of four, 110 pixels apart. Group 0 (i 0 to 3) fills the right half for the
    // statement amount, and group 1 the left half for the other amount. For i = 5: group 1, k 1,
    // right = 1146 - 578 - 110 = 458, so the tick spans 358 to 458 and the rate box 384 to 432.
    // The widgets are named Check1 to Check8 and Text6 to Text13.
    for (int i = 0; i < 8; ++i) {
        const int group = i / 4, k = i % 4;
        const int right = Right - group * (FrameWidth / 2) - k * 110;
        auto *tick = named(new QCheckBox(tickCaptions[k], Frame2), QStringLiteral("Check%1").arg(i + 1));
        tick->setGeometry(right - 100, 104, 100, 24);
        tick->setChecked(true);
        checks << tick;
        auto *rate = named(new QLineEdit(Frame2), QStringLiteral("Text%1").arg(i + 6));
        rate->setGeometry(right - 74, 130, 48, 24);
        rate->setLayoutDirection(Qt::LeftToRight);
        rate->setAlignment(Qt::AlignCenter);
        // Insurance takes five characters with decimals and the other rates two digits, the same
        // limits firstInvalid applies when rates are stored.
        rate->setMaxLength(k == deductions::Insur ? 5 : 2);
        if (k == deductions::Insur)
            ui::decimalOnly(rate);
        else
            ui::digitsOnly(rate);
        rates << rate;
    }

    Label10 = display(Frame2, QStringLiteral("Label10"), cell(0, 4));
    caption(Frame2, text::CaptionVat, captionCell(0, 4));
    Text21 = named(new QLineEdit(Frame2), QStringLiteral("Text21"));
    // The description runs from x 14 to the right edge of column 1's box place, spanning columns 1
    // to 3.
    Text21->setGeometry(QRect(14, cell(1, 4).top(), cell(1, 4).right() - 14, 26));
    Text21->setMaxLength(100);
    Text21->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text21->setReadOnly(true);
    caption(Frame2, text::CaptionDescription, captionCell(1, 4));
    MaskEdBox8 = display(Frame2, QStringLiteral("MaskEdBox8"), cell(0, 5), Format::GroupedOrZero);
    caption(Frame2, text::CaptionPreview, captionCell(0, 5));
    // Command4 and Command5 stay hidden. Their handlers run from code and from the connections
    // below, and Command4's enabled state follows setActions.
    Command4 = named(new QPushButton(text::CaptionCompute, Frame2), QStringLiteral("Command4"));
    Command4->hide();
    Command4->setEnabled(false);
    Command5 = named(new QPushButton(text::CaptionPreviewButton, Frame2), QStringLiteral("Command5"));
    Command5->hide();

    Frame3 = named(new QGroupBox(this), QStringLiteral("Frame3"));
    Frame3->setGeometry(10, 410, FrameWidth, 100);
    Label7 = display(Frame3, QStringLiteral("Label7"), cell(0, 0));
    caption(Frame3, text::CaptionTax, captionCell(0, 0));
    Label8 = display(Frame3, QStringLiteral("Label8"), cell(1, 0));
    caption(Frame3, text::CaptionInsur, captionCell(1, 0));
    Label9 = display(Frame3, QStringLiteral("Label9"), cell(2, 0));
    caption(Frame3, text::CaptionTrust, captionCell(2, 0));
    text17 = amountBox(Frame3, QStringLiteral("text17"), cell(0, 1), Format::Grouped, 64);
    caption(Frame3, text::CaptionAdvance, captionCell(0, 1));
    text18 = amountBox(Frame3, QStringLiteral("text18"), cell(1, 1), Format::Grouped, 64);
    caption(Frame3, text::CaptionOnAccount, captionCell(1, 1));
    // Accounts payable as wide as every amount box, its ".." button on its left where the next
    // caption, shortened for it, leaves room.
    Text2 = amountBox(Frame3, QStringLiteral("Text2"), cell(2, 1), Format::Grouped, 64);
    caption(Frame3, text::CaptionPayables, captionCell(2, 1));
    Command8 = named(new QPushButton(QStringLiteral(".."), Frame3), QStringLiteral("Command8"));
    Command8->setGeometry(QRect(cell(2, 1).left() - 30, cell(2, 1).top(), 26, 26));
    Command8->setAutoDefault(false);
    Label6 = display(Frame3, QStringLiteral("Label6"), cell(3, 1));
    caption(Frame3, text::CaptionPayable, captionCell(3, 1).adjusted(0, 0, -30, 0));

    Frame4 = named(new QGroupBox(this), QStringLiteral("Frame4"));
    Frame4->setGeometry(10, 520, FrameWidth, 80);
    Command1 = named(ui::pictureButton(Frame4, QStringLiteral("ثبت"), ui::Picture::Tick), QStringLiteral("Command1"));
    Command1->setGeometry(FrameWidth - 160, 20, 140, 40);
    Command2 = named(new QPushButton(QStringLiteral("چاپ"), Frame4), QStringLiteral("Command2"));
    Command2->setGeometry((FrameWidth - 140) / 2, 20, 140, 40);
    Command3 = named(ui::pictureButton(Frame4, QStringLiteral("خروج"), ui::Picture::BackArrow),
                     QStringLiteral("Command3"));
    Command3->setGeometry(20, 20, 140, 40);
    for (QPushButton *b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    // No button is the default, so Enter is left to the boxes' own handling. Command3 acts as the
    // cancel button.
    setDefaultButton(nullptr);
    setCancelButton(Command3);

    // m_inputs is the set the event filter treats as input boxes. Text1 is in it for focus
    // colouring only, since its key presses pass through untouched.
    m_inputs = {Text1, Text3, MaskEdBox7, MaskEdBox9, text4, text5, Text21, text17, text18, Text2};
    // The display boxes Label6 to Label10 get the input colours as well.
    for (QWidget *box : {static_cast<QWidget *>(MaskEdBox7), static_cast<QWidget *>(MaskEdBox9), static_cast<QWidget *>(text4),
                         static_cast<QWidget *>(text5), static_cast<QWidget *>(text17), static_cast<QWidget *>(text18),
                         static_cast<QWidget *>(Text2), static_cast<QWidget *>(Label6), static_cast<QWidget *>(Label7),
                         static_cast<QWidget *>(Label8), static_cast<QWidget *>(Label9), static_cast<QWidget *>(Label10)})
        inputColours(box);
    for (QWidget *box : m_inputs) {
        ui::focusBehaviour(box, ui::SelectOnly);
        box->installEventFilter(this);
    }
    for (QLineEdit *rate : rates)
        rate->installEventFilter(this);
    // Checked once the focus has left them, and before any button's handler runs.
    for (QWidget *box : {static_cast<QWidget *>(MaskEdBox7), static_cast<QWidget *>(MaskEdBox9),
                         static_cast<QWidget *>(text4), static_cast<QWidget *>(text5), static_cast<QWidget *>(text17),
                         static_cast<QWidget *>(text18), static_cast<QWidget *>(Text2)})
        addLeaveCheck(box, [this, box] { return checkLeft(box); });
    // Only the two insurance rate boxes get a leave check; the other rates accept digits only, two
    // at most.
    for (QLineEdit *rate : {rates[deductions::Insur], rates[4 + deductions::Insur]})
        addLeaveCheck(rate, [this, rate] { return checkInsuranceRate(rate); });
    // Enter in the contract number moves on to the statement number. The condition handed over is
    // that no contract is loaded yet.
    Text1->setEnterAction(ui::ContractNumberBox::focusThenPickerIf(Text1, Text3, [this] { return !contractLoaded(); }));
    connect(Command4, &QPushButton::clicked, this, &StatementScreen::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &StatementScreen::Command5_Click);
    connect(Command8, &QPushButton::clicked, this, &StatementScreen::Command8_Click);
    connect(Check9, &QCheckBox::toggled, this, &StatementScreen::Check9_Click);
    // Every tick toggle, rate edit and amount change reruns the preview, which Command5_Click
    // skips while the inputs are locked.
    for (QCheckBox *tick : checks)
        connect(tick, &QCheckBox::toggled, this, &StatementScreen::Command5_Click);
    for (QLineEdit *rate : rates)
        connect(rate, &QLineEdit::textChanged, this, &StatementScreen::Command5_Click);
    for (ui::AmountBox *box : {text4, text5})
        connect(box, &ui::AmountBox::valueChanged, this, [this] {
            Command5_Click();
            echo();
        });
    for (ui::AmountBox *box : {text17, text18, Text2})
        connect(box, &ui::AmountBox::valueChanged, this, &StatementScreen::Command5_Click);
    // The foreign echo shows two decimals. A value that does not parse keeps the last echo text;
    // only an empty value hides and clears it.
    connect(MaskEdBox9, &ui::AmountBox::valueChanged, this, [this](const QString &value) {
        Label16->show();
        if (const auto v = amount::decimal(value))
            Label16->setText(amount::bracketed(*v, 2));
        if (value.isEmpty()) {
            Label16->hide();
            Label16->clear();
        }
    });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    Text1->setFocus(Qt::OtherFocusReason);
}

// Label5 holds the party name only from a successful lookup of an active contract until the next
// contractReset.
bool StatementScreen::contractLoaded() const { return !Label5->text().isEmpty(); }

bool StatementScreen::payableComputed() const { return !Label6->value().isEmpty(); }

// Both rate groups start from the same stored rates. With no t10 row the rate boxes are left as
// they are.
void StatementScreen::Form_Load()
{
    ui::guarded(this, [this] {
        db::Connection data(db::conn::dataBackslash());
        const auto stored = ::rates::read(data);
        if (!stored)
            return;
        for (int k = 0; k < 4; ++k) {
            rates[k]->setText((*stored)[k]);
            rates[4 + k]->setText((*stored)[k]);
        }
    });
}

void StatementScreen::setActions(bool enabled)
{
    Command4->setEnabled(enabled);
    Command1->setEnabled(enabled);
    // A shown or saved statement cannot become an adjustment before it is printed.
    Check9->setEnabled(enabled);
}

void StatementScreen::setInputsEnabled(bool enabled)
{
    for (QWidget *box : {static_cast<QWidget *>(Text2), static_cast<QWidget *>(text4), static_cast<QWidget *>(MaskEdBox9),
                         static_cast<QWidget *>(text5), static_cast<QWidget *>(text17), static_cast<QWidget *>(text18),
                         static_cast<QWidget *>(MaskEdBox7)})
        box->setEnabled(enabled);
    // Text3 and Text21 become read-only rather than disabled, while the amount and date boxes are
    // disabled outright.
    Text3->setReadOnly(!enabled);
    Text21->setReadOnly(!enabled);
}

void StatementScreen::openInputs()
{
    setInputsEnabled(true);
    setActions(true);
}

void StatementScreen::lockInputs()
{
    setInputsEnabled(false);
    setActions(false);
}

void StatementScreen::showBalances(const ledger::Balances &b)
{
    // The balances are kept as well, because warningsAccepted compares against the cumulative
    // foreign amount in m_balances.
    m_balances = b;
    MaskEdBox3->setValue(QString::number(b.cumulative));
    Label17->setText(amount::bracketed(b.statmcur, 2));
    MaskEdBox4->setValue(QString::number(b.ppay));
    MaskEdBox5->setValue(QString::number(b.apay));
    MaskEdBox6->setValue(QString::number(b.mapay));
}

// Empties the statement's own boxes and results and drops the saved snapshot, but leaves the
// contract and its balances on screen.
void StatementScreen::statementReset()
{
    for (ui::AmountBox *box : {Text2, text4, MaskEdBox9, text5, text17, text18})
        box->setValue(QString());
    Text21->clear();
    for (ui::AmountBox *box : {Label6, Label7, Label8, Label9, Label10})
        box->setValue(QString());
    MaskEdBox7->setDateText(ui::DateBox::Empty);
    m_saved.reset();
}

// Settlements, payables, ticks and rates come from the boxes, but the two amounts come in as
// arguments. This lets enteredStatement compute a reversal from negated amounts without writing
// them to any box.
std::optional<deductions::Result> StatementScreen::compute(const QString &statement, const QString &other) const
{
    Boxes b{statement, other, text17->value(), text18->value(), Text2->value(), {}, {}};
    for (int i = 0; i < 8; ++i) {
        b.ticks[i] = checks[i]->isChecked();
        b.rates[i] = rates[i]->text();
    }
    return computeFrom(b);
}

void StatementScreen::showResult(const std::optional<deductions::Result> &r)
{
    // Amounts too large to compute leave no result, so the save refuses them.
    Label10->setValue(r ? QString::number(r->deduction[deductions::Vat]) : QString());
    Label9->setValue(r ? QString::number(r->deduction[deductions::Trust]) : QString());
    Label8->setValue(r ? QString::number(r->deduction[deductions::Insur]) : QString());
    Label7->setValue(r ? QString::number(r->deduction[deductions::Tax]) : QString());
    Label6->setValue(r ? QString::number(r->payable) : QString());
}

void StatementScreen::Command4_Click()
{
    showResult(compute(text4->value(), text5->value()));
}

// The preview runs only while Command1 is enabled, that is, while a contract is open for input. A
// nullopt result leaves the previous preview standing.
void StatementScreen::Command5_Click()
{
    if (!Command1->isEnabled())
        return;
    if (const auto r = compute(text4->value(), text5->value()))
        MaskEdBox8->setValue(QString::number(r->payable));
}

void StatementScreen::Command8_Click()
{
    // In adjustment mode accounts payable stays 0.
    if (!Text2->isEnabled())
        return;
    // Once focused, the box runs its leave check when the focus moves on.
    Text2->setValue(MaskEdBox8->value());
    Text2->setFocus(Qt::OtherFocusReason);
}

// Ticking disables accounts payable, advance and on-account settlement, and sets each to 0 unless
// it already reads "0". Unticking only enables them again and leaves the zeros in place.
void StatementScreen::Check9_Click()
{
    const bool on = Check9->isChecked();
    for (ui::AmountBox *box : {Text2, text17, text18}) {
        box->setEnabled(!on);
        if (on && box->value() != QStringLiteral("0"))
            box->setValue(QStringLiteral("0"));
    }
}

void StatementScreen::echo()
{
    // The label is shown first, gets new text only when the value reads as rials, and is hidden
    // and cleared on empty text. An unreadable value therefore keeps the last echo.
    const auto show = [](QLabel *label, const QString &value) {
        label->show();
        if (const auto v = amount::rials(value))
            label->setText(amount::bracketed(*v));
        if (value.isEmpty()) {
            label->hide();
            label->clear();
        }
    };
    show(Label14, text4->value());
    show(Label15, text5->value());
    Label20->show();
    // The sum adds both leading amounts in deductions' units and rounds to whole rials. It is
    // shown only when it fits 64 bits; otherwise the previous text stays.
    const deductions::Units sum = deductions::roundedWhole(deductions::leadingUnits(text4->value()).value_or(0)
                                                           + deductions::leadingUnits(text5->value()).value_or(0));
    if (sum >= std::numeric_limits<qint64>::min() && sum <= std::numeric_limits<qint64>::max())
        Label20->setText(amount::bracketed(qint64(sum)));
    // The sum's label hides only when both amounts are empty.
    if (text4->value().isEmpty() && text5->value().isEmpty()) {
        Label20->hide();
        Label20->clear();
    }
}

// A user entering an empty date box gets today's date, and an empty amount box gets 0 when
// zeroOnFocus() allows it. The box then takes the focus colour.
void StatementScreen::entered(QWidget *box)
{
    if (box == MaskEdBox7) {
        if (MaskEdBox7->isEmptyDate())
            MaskEdBox7->setToday();
    } else if (auto *amountBox = qobject_cast<ui::AmountBox *>(box); amountBox && zeroOnFocus()) {
        if (amountBox->value().isEmpty())
            amountBox->setValue(QStringLiteral("0"));
    }
    ui::setBackColour(box, ui::FocusColour);
}

void StatementScreen::left(QWidget *box)
{
    ui::setBackColour(box, ui::PlainColour);
}

// Runs when the focus leaves a registered box. First the box before it is checked silently, each
// only while enabled: the date before text4, text4 before text5, text17 before text18, and text18
// before Text2. Then the box itself is checked. An invalid date becomes today's after a message.
// An amount that does not parse, or is negative where negativeAllowed(box) forbids it, becomes
// refusedText(box). Returning false keeps the focus in the box.
bool StatementScreen::checkLeft(QWidget *box)
{
    const auto backTo = [](QWidget *w) { w->setFocus(Qt::OtherFocusReason); };
    // The box before it is tested again first, silently.
    // On failure the focus goes back there without a message, and the box left stays pink.
    if (box == text4 && !shamsi::isValid(MaskEdBox7->dateText()) && MaskEdBox7->isEnabled()) {
        ui::setBackColour(box, ui::FocusColour);
        backTo(MaskEdBox7);
        return false;
    }
    if ((box == text5 && !amount::rials(text4->value()) && text4->isEnabled())
        || (box == text18 && !amount::rials(text17->value()) && text17->isEnabled())
        || (box == Text2 && !amount::rials(text18->value()) && text18->isEnabled())) {
        ui::setBackColour(box, ui::FocusColour);
        backTo(box == text5 ? static_cast<QWidget *>(text4) : box == text18 ? static_cast<QWidget *>(text17) : text18);
        return false;
    }
    if (box == MaskEdBox7) {
        if (!shamsi::isValid(MaskEdBox7->dateText())) {
            msg::show(this, text::DateInvalid, text::TitleMsg);
            MaskEdBox7->setToday();
            backTo(MaskEdBox7);
            return false;
        }
    } else {
        // Every other box given this check in the constructor is an AmountBox.
        auto *amountBox = static_cast<ui::AmountBox *>(box);
        // The foreign amount is a four-place decimal, every other amount whole rials.
        bool negative = false;
        bool number = false;
        if (box == MaskEdBox9) {
            const auto v = amount::decimal(amountBox->value());
            number = v.has_value();
            negative = v && v->units < 0;
        } else {
            const auto v = amount::rials(amountBox->value());
            number = v.has_value();
            negative = v && *v < 0;
        }
        if (!number || (negative && !negativeAllowed(box))) {
            msg::show(this, text::NumberInvalid, text::TitleMsg);
            amountBox->setValue(refusedText(box));
            backTo(box);
            return false;
        }
    }
    return true;
}

void StatementScreen::contractReset()
{
    // Command1 is disabled first, so the preview handlers fired by the boxes emptied below return
    // at once.
    setActions(false);
    Label5->clear();
    Text2->setValue(QString());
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
    m_saved.reset();
    // Balances and snapshot are dropped and clearOwn runs last, after every shared box is empty.
    clearOwn();
}

// Any edit resets the screen, and numbers shorter than four characters stop there. A failed
// guarded read or an unknown number leaves the screen reset. For a contract whose cpos is "1" no
// balances are read; its details show while the message is up and are then cleared.
void StatementScreen::Text1_Change()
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
    Label5->setText(ui::partyName(*row));
    const auto preper = row->decimal(QStringLiteral("preper"));
    // A preper that is absent or unreadable shows as 0.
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

void StatementScreen::clearScreenAfterCancel()
{
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->clear(); // its lookup empties and closes the screen
    contractReset();
}

// Fills the boxes from a stored statement row, column by column, then snapshots them into m_saved
// for printing.
void StatementScreen::showStatement(const db::Row &row)
{
    const std::pair<ui::AmountBox *, const char *> shown[] = {
        {Text2, "apayb"}, {text4, "statm"}, {MaskEdBox9, "statmcur"}, {text5, "other"}, {Label7, "tax"},
        {Label8, "insur"}, {Label9, "trust"}, {text17, "ppay"}, {text18, "apay"}, {Label6, "mapay"}, {Label10, "vat"}};
    for (const auto &[box, column] : shown)
        box->setValue(row.text(QString::fromLatin1(column)));
    Text21->setText(row.text(QStringLiteral("statdis")));
    MaskEdBox7->setDateText(row.text(QStringLiteral("statd")));
    // Advance and on-account settlements stored as negative are shown as their positive value.
    for (ui::AmountBox *box : {text17, text18})
        if (const auto v = amount::rials(box->value()); v && *v < 0)
            box->setValue(QString::number(-*v));
    m_saved = voucherBoxes();
}

std::optional<qint64> StatementScreen::statementNumber()
{
    // Empty, unreadable, zero and negative numbers are all refused, with a message and the focus
    // on Text3.
    const auto number = amount::rials(Text3->text());
    if (Text3->text().isEmpty() || !number || *number <= 0) {
        msg::show(this, text::StatementNumberWrong, text::TitleMsg18);
        Text3->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return number;
}

// The checks run in a fixed order and stop at the first failure: computation, payable not
// negative, required entries, date, then amounts. Each failure shows its message and moves the
// focus. On success the payable and the foreign amount are returned for the save.
std::optional<StatementScreen::Entries> StatementScreen::checkEntries(const QString &fillAll)
{
    // The computation.
    Command4_Click();
    // Whether the computation produced a payable is read before the empty boxes are set to 0.
    const bool computed = !Label6->value().isEmpty();
    // Empty settlements and payables count 0.
    for (ui::AmountBox *box : {Text2, text5, text17, text18})
        if (box->value().isEmpty())
            box->setValue(QStringLiteral("0"));
    // Amounts too large to compute are no numbers a statement can hold.
    if (!computed) {
        msg::show(this, text::NumberInvalid, text::TitleMsg);
        text4->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // The payable.
    const auto payable = amount::rials(Label6->value());
    if (!payable || *payable < 0) {
        msg::show(this, text::PayableNegative, text::TitleError);
        Text3->setFocus(Qt::OtherFocusReason);
        Label6->setValue(QString());
        return std::nullopt;
    }
    // Required entries.
    if (Text1->text().isEmpty() || text4->value().isEmpty() || MaskEdBox9->value().isEmpty() || Text21->text().isEmpty()
        || MaskEdBox7->isEmptyDate()) {
        // Accepting returns to the form with the payable cleared; declining clears the whole
        // screen and the contract.
        if (msg::confirm(this, fillAll, text::TitleMsg18)) {
            Text3->setFocus(Qt::OtherFocusReason);
            Label6->setValue(QString());
        } else {
            clearScreenAfterCancel();
        }
        return std::nullopt;
    }
    // The date as the calendar accepts it.
    if (!shamsi::isValid(MaskEdBox7->dateText())) {
        msg::show(this, text::DateInvalid, text::TitleMsg);
        MaskEdBox7->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    // Amounts: whole rials (the foreign amount a four-place decimal), none negative.
    const auto foreign = amount::decimal(MaskEdBox9->value());
    // The foreign amount must parse as a decimal and be non-negative; the others must be
    // non-negative whole rials.
    bool amountsValid = foreign && foreign->units >= 0;
    for (ui::AmountBox *box : {text4, text5, Text2, text17, text18})
        amountsValid = amountsValid && wholeNotNegative(box->value());
    if (!amountsValid) {
        msg::show(this, text::NumberInvalid, text::TitleMsg);
        text4->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return Entries{*payable, *foreign};
}

void StatementScreen::refuseSettlement(bool advance)
{
    msg::show(this, advance ? text::AdvanceOver : text::OnAccountOver, text::TitleMsg);
    (advance ? text17 : text18)->setFocus(Qt::OtherFocusReason);
}

// The limits are 128-bit so callers can pass sums beyond 64 bits. The advance is checked before
// the on-account settlement, and only the first excess is reported.
bool StatementScreen::settlementOver(__int128 advanceLimit, __int128 onAccountLimit)
{
    if (rialsOr0(text17->value()) > advanceLimit) {
        refuseSettlement(true);
        return true;
    }
    if (rialsOr0(text18->value()) > onAccountLimit) {
        refuseSettlement(false);
        return true;
    }
    return false;
}

// Each warning asks for confirmation; declining focuses the box concerned and returns false. Rials
// example: contract 1000, cumulative 800, statement 300 and oldStatm 100 give 1000 < 1000, which
// is false, so no warning. With oldStatm 0 it is 1000 < 1100, and the question appears.
bool StatementScreen::warningsAccepted(qint64 oldStatm, db::Decimal oldForeign, const QString &rialsText,
                                       const QString &foreignText, const Entries &entries)
{
    using deductions::Units;
    // 128 bits: the sums may pass the 64-bit range.
    if (Units(rialsOr0(MaskEdBox2->value()))
        < Units(rialsOr0(MaskEdBox3->value())) + Units(rialsOr0(text4->value())) - Units(oldStatm)) {
        if (!msg::confirm(this, rialsText, text::TitleMsg)) {
            text4->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // On the cumulative foreign amount itself.
    if (Units(rialsOr0(MaskEdBox11->value())) * deductions::Scale
        < Units(m_balances.statmcur.units) + Units(entries.foreign.units) - Units(oldForeign.units)) {
        if (!msg::confirm(this, foreignText, text::TitleMsg)) {
            MaskEdBox9->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// Gathers the statement from the boxes and, for an adjustment, also computes the reversal. Returns
// nullopt only when that reversal cannot be computed.
std::optional<StatementScreen::Entered> StatementScreen::enteredStatement(qint64 statn, const Entries &entries,
                                                                          const QString &section)
{
    Entered e;
    ledger::Statement &s = e.s;
    s.agrin = Text1->text();
    s.statn = statn;
    s.statd = MaskEdBox7->dateText();
    s.statm = rialsOr0(text4->value());
    s.statmcur = entries.foreign;
    s.other = rialsOr0(text5->value());
    s.vat = rialsOr0(Label10->value());
    s.tax = rialsOr0(Label7->value());
    s.insur = rialsOr0(Label8->value());
    s.trust = rialsOr0(Label9->value());
    s.advance = rialsOr0(text17->value());
    s.onAccount = rialsOr0(text18->value());
    s.apayb = rialsOr0(Text2->value());
    s.mapay = entries.payable;
    s.statdis = Text21->text();
    if (Check9->isChecked()) {
        // The reversal, computed aside: the boxes show it only once it is written.
        e.reversed = compute(QString::number(-s.statm), QString::number(-s.other));
        if (!e.reversed) {
            msg::show(this, text::NumberInvalid, text::TitleMsg);
            text4->setFocus(Qt::OtherFocusReason);
            return std::nullopt;
        }
        // The entered deductions are the negation of the reversal's (the computation is odd).
        s.vat = -e.reversed->deduction[deductions::Vat];
        s.tax = -e.reversed->deduction[deductions::Tax];
        s.insur = -e.reversed->deduction[deductions::Insur];
        s.trust = -e.reversed->deduction[deductions::Trust];
    }
    // An adjustment row carries the reversal's payable. Either way, the session's audit stamp for
    // section is appended.
    e.row = e.reversed ? ledger::adjustmentFields(s, e.reversed->payable) : ledger::statementFields(s);
    for (auto &field : session::auditStamp(section))
        e.row.push_back(field);
    return e;
}

// After an adjustment is written, the boxes switch to the reversal: negated amounts, its
// deductions and payable, and its payable negated in the on-account settlement. The balances after
// the write are shown in every case.
void StatementScreen::showWritten(const Entered &e, const ledger::Balances &after)
{
    if (e.reversed) {
        text4->setValue(QString::number(-e.s.statm));
        MaskEdBox9->setValue((-e.s.statmcur).toText());
        text5->setValue(QString::number(-e.s.other));
        showResult(e.reversed);
        text18->setValue(QString::number(-e.reversed->payable));
    }
    showBalances(after);
}

// Returns true after a message and a focus move for every result except Saved. NotFound names
// Text3's number, while Duplicate names the number in the caller's numberBox.
bool StatementScreen::writeRefused(ledger::WriteResult result, QLineEdit *numberBox)
{
    switch (result) {
    case ledger::WriteResult::NotFound:
        msg::show(this, text::StatementNumberPrefix + Text3->text() + text::NotRegisteredSuffixEdit, text::TitleError);
        Text3->setFocus(Qt::OtherFocusReason);
        return true;
    case ledger::WriteResult::Duplicate:
        msg::show(this, text::StatementNumberPrefix + numberBox->text() + text::AlreadySavedSuffix, text::TitleError);
        numberBox->setFocus(Qt::OtherFocusReason);
        return true;
    case ledger::WriteResult::AdvanceOver:
        refuseSettlement(true);
        return true;
    case ledger::WriteResult::OnAccountOver:
        refuseSettlement(false);
        return true;
    case ledger::WriteResult::Saved:
        break;
    }
    return false;
}

void StatementScreen::lockAfterSave()
{
    // The snapshot is taken after locking, from the values just saved, and the focus then goes to
    // the print button.
    lockInputs();
    m_saved = voucherBoxes();
    Command2->setFocus(Qt::OtherFocusReason);
}

// A text copy of every box the voucher prints.
VoucherBoxes StatementScreen::voucherBoxes() const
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
    return b;
}

void StatementScreen::print(const QString &numberLookedFor, const VoucherTexts &texts, qint64 rowId,
                            const std::function<void()> &registered)
{
    // Hands printVoucher both the current boxes and the saved snapshot, along with the caller's
    // texts, row id and callback.
    printVoucher(this, voucherBoxes(), m_saved, numberLookedFor, texts, rowId, registered);
}

// In rate boxes, Enter jumps to the description and other keys pass on. In the other inputs except
// Text1, every key but Tab and Backtab goes to keyPress, which may consume it. FocusIn counts as
// entering only on a user focus change and otherwise just recolours; FocusOut restores the plain
// colour only on a user change. Anything not consumed reaches ui::Screen::eventFilter.
bool StatementScreen::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (w && (m_inputs.contains(w) || rates.contains(static_cast<QLineEdit *>(w)))) {
        if (event->type() == QEvent::KeyPress && rates.contains(static_cast<QLineEdit *>(w))) {
            // Enter in any rate box goes to the description.
            if (isEnter(static_cast<QKeyEvent *>(event))) {
                moveTo(Text21);
                return true;
            }
        } else if (event->type() == QEvent::KeyPress && w != Text1) {
            // Tab only moves the focus on, as the window's own key: no box sees it as typed.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab && keyPress(w, static_cast<QKeyEvent *>(event)))
                return true;
        } else if (m_inputs.contains(w) && event->type() == QEvent::FocusIn) {
            // Focus handed back when the window is active again (after a message, say) still
            // shows pink, but fills nothing in.
            if (userFocusChange(static_cast<QFocusEvent *>(event)))
                entered(w);
            else
                ui::setBackColour(w, ui::FocusColour);
        } else if (m_inputs.contains(w) && event->type() == QEvent::FocusOut
                   && userFocusChange(static_cast<QFocusEvent *>(event))) {
            left(w);
        }
    }
    return ui::Screen::eventFilter(watched, event);
}

// Any non-negative decimal passes. Otherwise a message is shown, the rate is set to 0 and the
// focus is sent back.
bool StatementScreen::checkInsuranceRate(QLineEdit *rate)
{
    if (::rates::insuranceAcceptable(rate->text()))
        return true;
    msg::show(this, text::NumberInvalid, text::TitleMsg);
    rate->setText(QStringLiteral("0"));
    rate->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace statements
