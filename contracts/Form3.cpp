// Contract deletion: removes a contract that no ledger row refers to.
#include "contracts/Form3.h"

#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "contracts/ContractTable.h"
#include "contracts/Texts.h"
#include "platform/MessageService.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace contracts {

namespace {
// Builds a bold field on the plain background colour; unlike parts::displayField it draws no
// sunken panel frame and sets the palette directly.
QLabel *displayField(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *field = new QLabel(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(geometry);
    field->setAutoFillBackground(true);
    QPalette p = field->palette();
    p.setColor(QPalette::Window, ui::PlainColour);
    field->setPalette(p);
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
    field->setIndent(6); // the text keeps off the field's edge
    return field;
}
} // namespace

Form3::Form3(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(text::Form3Title);
    setFixedSize(560, 290);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(10, 8, 540, 190);
    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(10, 206, 540, 70);

    Label1 = new QLabel(text::LabelNumber, Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(400, 18, 120, 20);
    // The number box is given the screen name "Form3" and the picker button name "Command3"; the
    // picker button itself belongs to the box.
    Text2 = new ui::ContractNumberBox(QStringLiteral("Form3"), QStringLiteral("Command3"), Frame1);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(400, 40, 120, 27);
    // Command3 is the box's own picker button, placed so that it ends 4 pixels left of the box
    // (370 + 26 = 396, with the box at 400).
    Command3 = Text2->pickerButton();
    Command3->setGeometry(370, 40, 26, 27);

    Label3 = new QLabel(text::LabelHolder, Frame1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(20, 78, 500, 20);
    Text3 = displayField(Frame1, "Text3", {20, 100, 500, 27});
    Label9 = new QLabel(text::LabelSubjectColon, Frame1);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(410, 145, 110, 27);
    Text8 = displayField(Frame1, "Text8", {20, 145, 385, 27});

    Command1 = ui::pictureButton(Frame2, text::WordDelete, ui::Picture::Cross);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(380, 16, 140, 38);
    // Delete starts disabled and is enabled only by a successful look-up in Text2_Change; loaded()
    // reads this state.
    Command1->setEnabled(false);
    Command2 = ui::pictureButton(Frame2, text::WordBack, ui::Picture::BackArrow);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(20, 16, 140, 38);
    setDefaultButton(Command1);
    setCancelButton(Command2);

    ui::tabOrder({Text2, Command1, Command2, Command3});

    // Every edit of the number runs the look-up again, so the holder and subject always belong to
    // the number now in the box.
    connect(Text2, &QLineEdit::textChanged, this, &Form3::Text2_Change);
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    Text2->setFocus(Qt::OtherFocusReason);
}

bool Form3::loaded() const { return Command1->isEnabled(); }

void Form3::showNothing()
{
    Command1->setEnabled(false);
    Text3->clear();
    Text8->clear();
}

// Clearing first means that a number that is too short, names no contract or cannot be read leaves
// the screen empty with delete disabled, never showing the previous contract's details.
void Form3::Text2_Change()
{
    showNothing();
    // Numbers shorter than MinNumberLength are not looked up at all.
    if (Text2->text().size() < MinNumberLength)
        return;
    std::optional<db::Row> row;
    // guarded returns false when the read failed, after showing its message; a failed read or a
    // missing row both end here with the cleared screen.
    if (!ui::guarded(this, [&] { row = findContract(Text2->text()); }) || !row)
        return;
    Text3->setText(ui::partyName(*row));
    // The subject is taken from the row's agrisu field.
    Text8->setText(row->text(QStringLiteral("agrisu")));
    Command1->setEnabled(true);
}

void Form3::Command1_Click()
{
    const QString number = Text2->text();
    // NotFound is only a starting value; the guarded check replaces it whenever it runs.
    DeleteCheck check = DeleteCheck::NotFound;
    // A ledger that cannot be read refuses the deletion with the database message.
    if (!ui::guarded(this, [&] { check = checkDeletion(number); }))
        return;
    // A number that no longer names a contract ends here without a message.
    if (check == DeleteCheck::NotFound)
        return;
    if (check == DeleteCheck::HasLedger) {
        msg::show(this, text::NotDeletable, text::TitleMsg18);
        Text2->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Declining the question leaves both the contract and the screen as they are.
    if (!msg::confirm(this, text::DeleteQuestion, text::TitleMsg16))
        return;
    // Tested again with the deletion, so a ledger row booked meanwhile still refuses it.
    if (!ui::guarded(this, [&] { check = deleteContract(number); }))
        return;
    if (check == DeleteCheck::HasLedger) {
        msg::show(this, text::NotDeletable, text::TitleMsg18);
        Text2->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (check == DeleteCheck::NotFound)
        return;
    // After a deletion, focus returns to the number; clearing Text2 fires textChanged, so
    // Text2_Change also runs, finds the empty number too short and leaves the screen blank with
    // delete disabled.
    msg::show(this, text::Deleted, text::TitleMsg18);
    Text2->setFocus(Qt::OtherFocusReason);
    Command1->setEnabled(false);
    Text2->clear();
    showNothing();
}

} // namespace contracts
