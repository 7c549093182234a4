// Contract editing: a stored contract is loaded by its number, changed and written back.
#include "contracts/Form2.h"

#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "common/Session.h"
#include "contracts/ContractTable.h"
#include "contracts/Form30.h"
#include "contracts/Texts.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace contracts {

Form2::Form2(QWidget *parent)
    : ContractForm([](QWidget *frame) -> QLineEdit * {
          return new ui::ContractNumberBox(QStringLiteral("Form2"), QStringLiteral("Command3"), frame);
      },
                   QStringLiteral("Text12"), parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(text::Form2Title);
    Text12 = percentBox();
    Text11 = new QLineEdit(Frame1);
    Text11->setObjectName(QStringLiteral("Text11"));
    Text11->hide();

    Command3 = numberBox()->pickerButton();
    Command3->setGeometry(450, 44, 26, 27);
    Command4 = new QPushButton(QStringLiteral("..."), Frame2);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setGeometry(20, 130, 26, 27);
    Command4->setPalette(Command3->palette());
    Command4->setAutoFillBackground(true);

    placeButtons(ui::pictureButton(Frame3, text::SaveCaption, ui::Picture::Tick));
    // Each picker's button follows its box.
    ui::tabOrder({Text1, Command3, MaskEdBox1});
    ui::tabOrder({Text8, Command4, Text9});
    setDefaultButton(nullptr);
    Command4->setAutoDefault(false);

    connect(Text1, &QLineEdit::textChanged, this, &Form2::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &Form2::Command4_Click);

    numberBox()->setEnterAction(ui::ContractNumberBox::focusThenPickerIf(
        numberBox(), MaskEdBox1, [this] { return Text3->text().isEmpty(); }));
    // This screen has no Add state: the digit boxes take digits in every state.
    for (QLineEdit *box : {text4, Text6, Text12, Text7, Text2})
        unlockOnDigitKey(box, [] { return true; });

    // Opening: nothing loaded, legal person; only the first-name box is writable.
    Combo1->setCurrentIndex(0);
    personTypeSwitch();
    Command1->setEnabled(false);
    setTextFieldsReadOnly(true);
    Text10->setReadOnly(false);
    Text12->setReadOnly(true);
    setDatesEnabled(false);
    emptyDates();
}

ui::ContractNumberBox *Form2::numberBox() const { return static_cast<ui::ContractNumberBox *>(Text1); }

bool Form2::loaded() const { return Command1->isEnabled(); }

void Form2::emptyState()
{
    Command1->setEnabled(false);
    for (QLineEdit *box : textFields())
        box->clear();
    Text12->clear();
    emptyDates();
    setTextFieldsReadOnly(true);
    setDatesEnabled(false);
}

void Form2::Text1_Change()
{
    // Whatever was shown goes first, so nothing of another contract stays on the screen.
    emptyState();
    if (Text1->text().size() < MinNumberLength)
        return;
    std::optional<db::Row> row;
    if (ui::guarded(this, [&] { row = findContract(Text1->text()); }) && row)
        fill(*row);
}

void Form2::fill(const db::Row &row)
{
    // A kind that is neither of the two reads as a legal person, so no previous contract's
    // kind stays on the screen.
    const auto kind = row.integer(QStringLiteral("ckind"));
    Combo1->setCurrentIndex(kind && *kind == 1 ? 1 : 0);
    Text10->setText(row.text(QStringLiteral("name")));
    Text3->setText(row.text(QStringLiteral("companyn")));
    text4->setText(row.text(QStringLiteral("econ")));
    text5->setText(row.text(QStringLiteral("addr")));
    Text6->setText(row.text(QStringLiteral("tel")));
    if (const auto percent = row.integer(QStringLiteral("preper")))
        Text12->setText(QString::number(*percent));
    Text7->setText(row.text(QStringLiteral("agriamo")));
    Text2->setText(row.text(QStringLiteral("agriamocur")));
    MaskEdBox1->setDateText(row.text(QStringLiteral("agrid")));
    MaskEdBox2->setDateText(row.text(QStringLiteral("agrisd")));
    MaskEdBox3->setDateText(row.text(QStringLiteral("agried")));
    Text8->setText(row.text(QStringLiteral("agrisu")));
    Text9->setText(row.text(QStringLiteral("agridis")));
    setTextFieldsReadOnly(false);
    setDatesEnabled(true);
    Command1->setEnabled(true);
}

void Form2::dropContract()
{
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->clear(); // its load empties the screen
    emptyState();
}

void Form2::Command1_Click()
{
    if (!loaded())
        return;
    if (!requiredFilled()) {
        if (msg::confirm(this, text::FillAll, text::TitleMsg18))
            MaskEdBox1->setFocus(Qt::OtherFocusReason);
        else
            dropContract();
        return;
    }
    if (!savedDatesValid())
        return;
    if (!msg::confirm(this, text::ChangeQuestion, text::TitleMsg16)) {
        dropContract();
        return;
    }
    if (Combo1->currentIndex() == 0)
        Text10->clear();

    db::Fields columns = fieldColumns();
    for (auto &field : session::auditStamp(text::EditSection))
        columns.push_back(field);
    int rewritten = 0;
    if (!ui::guarded(this, [&] { rewritten = rewriteContract(Text1->text(), columns); }))
        return; // the changes stay on the screen
    if (rewritten == 0) {
        // The contract went away since it was loaded: nothing was saved, the entries stay.
        msg::show(this, text::NotFound, text::TitleMsg);
        return;
    }
    msg::show(this, text::Edited, text::TitleMsg);
    Text1->clear();
    emptyState();
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form2::Command4_Click()
{
    Form30 picker(this);
    picker.exec();
}

} // namespace contracts
