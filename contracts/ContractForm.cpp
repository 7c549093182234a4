/*
 * Builds the field layout shared by the contract definition and editing screens: three frames,
 * caption and box pairs made by local helpers, shadow strips, the person-type switch, amount
 * echoes and the Enter chain. The derived screen supplies its number box through makeNumberBox,
 * and must call placeButtons afterwards, because Command1 and Command2 stay null until then. One
 * eventFilter serves three purposes: date boxes get a got-focus value, digit boxes lose non-digit
 * edits, and boxes registered with unlockOnDigitKey turn writable on a digit key. Dates are
 * checked when the user leaves them, through ui::Screen leave checks, and again at save time
 * through savedDatesValid.
 */
#include "contracts/ContractForm.h"

#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "common/Shamsi.h"
#include "contracts/ContractTable.h"
#include "contracts/MaintenanceParts.h"
#include "contracts/Texts.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace contracts {

namespace {

constexpr int BoxHeight = 27;
constexpr int LabelHeight = 20;

// Person-type geometry of the company-name / surname box, twips / 15.
constexpr QRect LegalText3(168, 106, 281, BoxHeight);   // 2520, 4215 twips
constexpr QRect NaturalText3(192, 106, 113, BoxHeight); // 2880, 1695 twips

QLabel *caption(const QString &text, const QRect &geometry, QWidget *parent, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

// A maxLength of 0 leaves QLineEdit's own limit in place. AlignAbsolute keeps the text on the
// right even under a right-to-left layout.
QLineEdit *freeText(QWidget *parent, const char *name, const QRect &geometry, int maxLength)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    ui::focusBehaviour(box);
    return box;
}

// Digit boxes stay left-to-right and centred whatever the screen's direction. Digits::Amount also
// lets a paste carry thousands separators.
QLineEdit *digitText(QWidget *parent, const char *name, const QRect &geometry, int maxLength,
                     ui::Digits kind = ui::Digits::Number)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setMaxLength(maxLength);
    box->setAlignment(Qt::AlignCenter);
    box->setLayoutDirection(Qt::LeftToRight);
    ui::digitsOnly(box, kind);
    ui::focusBehaviour(box);
    return box;
}

ui::DateBox *dateBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = new ui::DateBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    ui::focusBehaviour(box);
    return box;
}

// Key codes cover the ASCII digit keys. The text test catches Persian or Arabic-Indic digit keys,
// whose key codes fall outside Key_0..Key_9. The check for a value below 128 rejects other Unicode
// digits, which asciiDigits leaves unconverted.
bool isDigitKey(const QKeyEvent *k)
{
    if (k->key() == Qt::Key_Backspace || (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9))
        return true;
    const QString t = ui::asciiDigits(k->text());
    return t.size() == 1 && t.at(0).isDigit() && t.at(0).unicode() < 128;
}

bool userFocusChange(const QFocusEvent *e)
{
    // Window switches and pop-ups (a message box, the list of the person type) are no
    // entering or leaving of the box.
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

} // namespace

// Only builds the fields. The buttons and their Enter and Tab wiring come later, from the derived
// screen's call to placeButtons.
ContractForm::ContractForm(const std::function<QLineEdit *(QWidget *)> &makeNumberBox,
                           const QString &percentName, QWidget *parent)
    : ui::Screen(parent)
{
    buildFields(makeNumberBox, percentName);
}

void ContractForm::buildFields(const std::function<QLineEdit *(QWidget *)> &makeNumberBox,
                               const QString &percentName)
{
    setFixedSize(640, 590);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(10, 8, 620, 275);
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(10, 290, 620, 220);
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(10, 518, 620, 62);

    // Fields 1 to 9.
    Label1 = caption(text::LabelNumber, {480, 22, 120, LabelHeight}, Frame1, "Label1");
    // The caller's factory creates the box inside Frame1. Its name and place are set here, so
    // every screen puts it in the same spot.
    Text1 = makeNumberBox(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(480, 44, 120, BoxHeight);

    Label2 = caption(text::LabelSigned, {300, 22, 130, LabelHeight}, Frame1, "Label2");
    MaskEdBox1 = dateBox(Frame1, "MaskEdBox1", {300, 44, 130, BoxHeight});

    Label17 = caption(text::LabelKind, {480, 84, 120, LabelHeight}, Frame1, "Label17");
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(480, 106, 120, BoxHeight);
    Combo1->addItems({text::KindLegal, text::KindNatural});
    Combo1->setAutoFillBackground(true);
    ui::focusBehaviour(Combo1, ui::ColourOnly);

    Label18 = caption(text::LabelFirstName, {320, 84, 129, LabelHeight}, Frame1, "Label18");
    // Text10 gets no length limit. Text3 starts in the wide legal-person geometry, and
    // personTypeSwitch moves it.
    Text10 = freeText(Frame1, "Text10", {320, 106, 129, BoxHeight}, 0);
    Label19 = caption(text::LabelCompany, {168, 84, 281, LabelHeight}, Frame1, "Label19");
    Label3 = caption(text::LabelSurname, {192, 84, 113, LabelHeight}, Frame1, "Label3");
    Text3 = freeText(Frame1, "Text3", LegalText3, 50);

    Label4 = caption(text::LabelEcon, {400, 146, 200, LabelHeight}, Frame1, "Label4");
    text4 = digitText(Frame1, "text4", {400, 168, 200, BoxHeight}, 17);
    Label6 = caption(text::LabelTel, {200, 146, 180, LabelHeight}, Frame1, "Label6");
    Text6 = digitText(Frame1, "Text6", {200, 168, 180, BoxHeight}, 15);
    Label7 = caption(text::LabelPercent, {20, 146, 160, LabelHeight}, Frame1, "Label7");
    // The name is set after creation because it is the caller's percentName, not a fixed literal.
    m_percent = digitText(Frame1, "", {20, 168, 160, BoxHeight}, 2);
    m_percent->setObjectName(percentName);

    Label5 = caption(text::LabelAddress, {20, 208, 580, LabelHeight}, Frame1, "Label5");
    text5 = freeText(Frame1, "text5", {20, 230, 580, BoxHeight}, 100);

    // Fields 10 to 15.
    Label10 = caption(text::LabelRial, {440, 22, 160, LabelHeight}, Frame2, "Label10");
    Text7 = digitText(Frame2, "Text7", {440, 44, 160, BoxHeight}, 15, ui::Digits::Amount);
    Label14 = caption(QString(), {440, 75, 160, 22}, Frame2, "Label14");
    Label16 = caption(text::LabelForeign, {260, 22, 160, LabelHeight}, Frame2, "Label16");
    Text2 = digitText(Frame2, "Text2", {260, 44, 160, BoxHeight}, 15, ui::Digits::Amount);
    Label15 = caption(QString(), {260, 75, 160, 22}, Frame2, "Label15");
    for (QLabel *echoLabel : {Label14, Label15}) {
        echoLabel->setFrameShape(QFrame::Box);
        echoLabel->setAlignment(Qt::AlignCenter);
        echoLabel->setLayoutDirection(Qt::LeftToRight);
        echoLabel->hide();
    }
    Label11 = caption(text::LabelStart, {140, 22, 110, LabelHeight}, Frame2, "Label11");
    MaskEdBox2 = dateBox(Frame2, "MaskEdBox2", {140, 44, 110, BoxHeight});
    Label12 = caption(text::LabelEnd, {20, 22, 110, LabelHeight}, Frame2, "Label12");
    MaskEdBox3 = dateBox(Frame2, "MaskEdBox3", {20, 44, 110, BoxHeight});

    Label9 = caption(text::LabelSubject, {50, 108, 550, LabelHeight}, Frame2, "Label9");
    Text8 = freeText(Frame2, "Text8", {50, 130, 550, BoxHeight}, 115);
    Label13 = caption(text::LabelDescription, {490, 175, 110, BoxHeight}, Frame2, "Label13");
    Text9 = freeText(Frame2, "Text9", {20, 175, 465, BoxHeight}, 115);

    // Shadows: a dark strip below and beside each box.
    const std::array<QWidget *, 13> shadowed{Text1, MaskEdBox1, Text3, Combo1, text4, text5, Text6,
                                             MaskEdBox2, MaskEdBox3, Text8, Text9, Text3, Text10};
    for (int i = 0; i < 13; ++i) {
        QWidget *box = shadowed[i];
        // Each shadow is the box's rectangle moved 8 right and 16 down, at a height of 17. For
        // example, Text1 at (480,44,120,27) gets a shadow at (488,60,120,17). Stacked under the
        // box, only its lower and right edges show.
        const QRect g = i == 11 ? NaturalText3 : box->geometry();
        auto *shadow = new QLabel(box->parentWidget());
        shadow->setObjectName(QStringLiteral("Label8_%1").arg(i));
        shadow->setGeometry(g.x() + 8, g.y() + 16, g.width(), 17);
        shadow->setAutoFillBackground(true);
        QPalette p = shadow->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Dark));
        shadow->setPalette(p);
        shadow->stackUnder(box);
        Label8[i] = shadow;
    }

    // Connected after addItems, so filling the list does not run the switch.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &ContractForm::personTypeSwitch);
    connect(Text7, &QLineEdit::textChanged, this, [this] { echo(Text7, Label14); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { echo(Text2, Label15); });

    // Each date box gets the filter for its got-focus value and dateLeft as its leave check.
    for (ui::DateBox *box : dateBoxes()) {
        box->installEventFilter(this);
        addLeaveCheck(box, [this, box] { return dateLeft(box); });
    }
    // Only digits, Backspace and a paste edit these boxes (ui::digitsOnly keeps the characters out;
    // Delete and cut are refused here).
    for (QLineEdit *box : {Text1, text4, Text6, m_percent, Text7, Text2}) {
        // A box in this list has a key the filter swallows, and that key never reaches the unlock
        // check further down.
        m_digitBoxes.append(box);
        box->installEventFilter(this);
    }

    // Enter chain; the number box's Enter and Text9's move to the button are the screen's.
    onEnterFocus(MaskEdBox1, Combo1);
    // In the legal layout Text10 is hidden, so Enter on the list goes straight to Text3.
    onEnter(Combo1, [this] { (Text10->isVisible() ? Text10 : Text3)->setFocus(Qt::OtherFocusReason); });
    enterChain({Text10, Text3, text4, text5, Text6, m_percent, Text7, Text2, MaskEdBox2, MaskEdBox3,
                Text8, Text9});
}

// The button passed in is re-parented into Frame3. Command2 becomes the cancel button, and a click
// on it rejects the dialog.
void ContractForm::placeButtons(QPushButton *command1)
{
    Command1 = command1;
    Command1->setParent(Frame3);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(460, 14, 140, 36);
    Command2 = ui::pictureButton(Frame3, text::WordBack, ui::Picture::BackArrow);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(20, 14, 140, 36);
    setCancelButton(Command2);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    // Neither button turns default by taking the focus; a focused one still takes Enter.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    // Completes the Enter chain that buildFields started at Text9.
    onEnterFocus(Text9, Command1);
    // Tab walks the fields in the order Enter does.
    ui::tabOrder({Text1, MaskEdBox1, Combo1, Text10, Text3, text4, text5, Text6, m_percent, Text7, Text2,
                  MaskEdBox2, MaskEdBox3, Text8, Text9, Command1, Command2});
}


// In the legal layout Text3 spans x 168 to 449 and covers the first-name column (320 to 449). That
// is why Text10, its caption and its shadow 12 are hidden then. In the natural layout Text3
// narrows to 192 to 305.
void ContractForm::personTypeSwitch()
{
    const bool natural = Combo1->currentIndex() == 1;
    Text10->setVisible(natural);
    Label18->setVisible(natural);
    Label19->setVisible(!natural);
    Label3->setVisible(natural);
    Text3->setGeometry(natural ? NaturalText3 : LegalText3);
    Label8[2]->setVisible(!natural);
    Label8[11]->setVisible(natural);
    Label8[12]->setVisible(natural);
}

// Text1, the percent box, the list and the date boxes are left out, so the read-only switch never
// touches them.
QList<QLineEdit *> ContractForm::textFields() const
{
    return {Text3, Text10, text4, text5, Text6, Text7, Text2, Text8, Text9};
}

QList<ui::DateBox *> ContractForm::dateBoxes() const { return {MaskEdBox1, MaskEdBox2, MaskEdBox3}; }

void ContractForm::setTextFieldsReadOnly(bool readOnly)
{
    for (QLineEdit *box : textFields())
        box->setReadOnly(readOnly);
}

void ContractForm::setDatesEnabled(bool enabled)
{
    for (ui::DateBox *box : dateBoxes())
        box->setEnabled(enabled);
}

// Writes the prompt text itself, so isEmptyDate holds afterwards.
void ContractForm::emptyDates()
{
    for (ui::DateBox *box : dateBoxes())
        box->setDateText(ui::DateBox::Empty);
}

// Text10 is not required. A partly typed date counts as filled here; whether it is valid is left
// to savedDatesValid.
bool ContractForm::requiredFilled() const
{
    for (const QLineEdit *box : {Text1, Text3, text4, text5, Text6, Text7, Text8, Text9, m_percent, Text2})
        if (box->text().isEmpty())
            return false;
    for (const ui::DateBox *box : dateBoxes())
        if (box->isEmptyDate())
            return false;
    return true;
}

// ckind is the list index, 0 for legal and 1 for natural. Dates keep their prompt characters, and
// amounts go in exactly as typed. Text1 is not among the columns.
db::Fields ContractForm::fieldColumns() const
{
    return {{QStringLiteral("companyn"), Text3->text()},
            {QStringLiteral("name"), Text10->text()},
            {QStringLiteral("ckind"), qint64(Combo1->currentIndex())},
            {QStringLiteral("econ"), text4->text()},
            {QStringLiteral("addr"), text5->text()},
            {QStringLiteral("tel"), Text6->text()},
            {QStringLiteral("agriamo"), Text7->text()},
            {QStringLiteral("agriamocur"), Text2->text()},
            {QStringLiteral("agrisu"), Text8->text()},
            {QStringLiteral("agridis"), Text9->text()},
            {QStringLiteral("agrid"), MaskEdBox1->dateText()},
            {QStringLiteral("agrisd"), MaskEdBox2->dateText()},
            {QStringLiteral("agried"), MaskEdBox3->dateText()},
            {QStringLiteral("preper"), m_percent->text()}};
}

// The predicate is checked on each key press, so the unlock applies only while `active()` returns
// true.
void ContractForm::unlockOnDigitKey(QLineEdit *box, std::function<bool()> active)
{
    m_unlock.insert(box, std::move(active));
    box->installEventFilter(this);
}

void ContractForm::echo(QLineEdit *box, QLabel *label)
{
    parts::showAmountEcho(label, box->text());
}

// Signing date: empty or invalid becomes today. Start date: invalid becomes today. End date:
// invalid takes yearLater of the start date when that gives a value, and otherwise stays as it is.
// setToday leaves the box unchanged if the calendar call fails.
void ContractForm::dateEntered(ui::DateBox *box)
{
    if (box == MaskEdBox1) {
        if (box->isEmptyDate())
            box->setToday();
        if (!shamsi::isValid(box->dateText()))
            box->setToday();
    } else if (box == MaskEdBox2) {
        if (!shamsi::isValid(box->dateText()))
            box->setToday();
    } else if (!shamsi::isValid(box->dateText())) {
        if (const auto proposed = yearLater(MaskEdBox2->dateText()))
            box->setDateText(*proposed);
    }
}

// Leaving the end date while the start date is invalid sends the focus to the start date, with no
// message, and refuses the leave.
bool ContractForm::dateLeft(ui::DateBox *box)
{
    if (box == MaskEdBox3 && !shamsi::isValid(MaskEdBox2->dateText())) {
        MaskEdBox2->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (shamsi::isValid(box->dateText()))
        return true;
    msg::show(this, text::DateInvalid, text::TitleMsg);
    returnToDate(box);
    return false;
}

void ContractForm::returnToDate(ui::DateBox *box)
{
    box->setFocus(Qt::OtherFocusReason);
    // The window may get its focus back only once the message has gone, as a window switch
    // that fills nothing: the box takes its got-focus value now.
    dateEntered(box);
}

// Boxes are checked in the order signing, start, end. The first invalid one gets the message and
// the focus, and the rest are not checked.
bool ContractForm::savedDatesValid()
{
    for (ui::DateBox *box : dateBoxes()) {
        if (!shamsi::isValid(box->dateText())) {
            msg::show(this, text::DateInvalid, text::TitleMsg);
            returnToDate(box);
            return false;
        }
    }
    return true;
}

bool ContractForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only a user's entry counts, as userFocusChange decides. A window switch or a pop-up closing
    // does not refill the box.
    if (auto *box = qobject_cast<ui::DateBox *>(watched); box && dateBoxes().contains(box)) {
        if (event->type() == QEvent::FocusIn && userFocusChange(static_cast<QFocusEvent *>(event)))
            dateEntered(box);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (m_digitBoxes.contains(watched) && ui::ContractNumberBox::isNonDigitEdit(key))
            return true;
        auto it = m_unlock.constFind(watched);
        // Read-only is cleared before the key reaches the box, so the digit that unlocks it is
        // typed as well.
        if (it != m_unlock.constEnd() && (*it)() && isDigitKey(key))
            static_cast<QLineEdit *>(watched)->setReadOnly(false);
    }
    return ui::Screen::eventFilter(watched, event);
}

} // namespace contracts
