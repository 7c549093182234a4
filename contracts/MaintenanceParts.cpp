/*
 * Builds the widgets and runs the steps that the contract maintenance screens share: named frames
 * and captions, locked boxes and display fields, the number row with its picker, the save and back
 * buttons, the contract look-up, the save with its report, and the amount echo. A screen calls
 * contractRows and saveAndBack while it is built, lookUp each time its number changes, and
 * writeAndReport when it saves. Database failures go through ui::guarded, which shows their
 * message, so callers only see an empty row or a false result.
 */
#include "contracts/MaintenanceParts.h"

#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "common/Ui.h"
#include "contracts/ContractTable.h"
#include "contracts/Texts.h"
#include "platform/MessageService.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace contracts::parts {

QGroupBox *frame(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

QLineEdit *lockedBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setReadOnly(true);
    box->setAutoFillBackground(true);
    ui::focusBehaviour(box);
    return box;
}

// A sunken panel on the plain background with bold text, empty until the screen sets it; unlike
// lockedBox it is a label, not an edit box.
QLabel *displayField(QWidget *parent, const char *name, const QRect &geometry)
{
    QLabel *field = caption(parent, name, QString(), geometry);
    field->setAutoFillBackground(true);
    ui::setBackColour(field, ui::PlainColour);
    field->setFrameShape(QFrame::Panel);
    field->setFrameShadow(QFrame::Sunken);
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
    field->setIndent(6); // the text keeps off the field's edge
    return field;
}

ui::ContractNumberBox *numberBox(QWidget *parent, const QString &formName, const QRect &geometry)
{
    auto *box = new ui::ContractNumberBox(formName, QStringLiteral("Command3"), parent);
    box->setObjectName(QStringLiteral("Text1"));
    box->setGeometry(geometry);
    // The picker keeps the box's top and height, is 26 pixels wide and starts 30 pixels left of
    // the box: a box at x 250 gets its picker at 220, leaving a 4-pixel gap.
    box->pickerButton()->setGeometry(geometry.x() - 30, geometry.y(), 26, geometry.height());
    return box;
}

ContractRows contractRows(QWidget *frame, const QString &formName)
{
    ContractRows r;
    r.numberCaption = caption(frame, "Label1", text::LabelNumber, {380, 20, 120, 27});
    r.number = numberBox(frame, formName, {250, 20, 120, 27});
    r.picker = r.number->pickerButton();
    r.holderCaption = caption(frame, "Label3", text::LabelHolder, {380, 60, 120, 27});
    r.holder = lockedBox(frame, "Text2", {20, 60, 350, 27});
    return r;
}

SaveAndBack saveAndBack(ui::Screen *screen, QWidget *frame)
{
    SaveAndBack b;
    b.save = ui::pictureButton(frame, text::SaveCaption, ui::Picture::Tick);
    b.save->setObjectName(QStringLiteral("Command1"));
    // Save is placed 160 pixels in from the frame's right edge: in a 520-wide frame it spans 360
    // to 500, the same 20-pixel margin that back keeps on the left.
    b.save->setGeometry(frame->width() - 160, 14, 140, 38);
    b.save->setEnabled(false);
    b.save->setAutoDefault(false);
    b.back = ui::pictureButton(frame, text::WordBack, ui::Picture::BackArrow);
    b.back->setObjectName(QStringLiteral("Command2"));
    b.back->setGeometry(20, 14, 140, 38);
    b.back->setAutoDefault(false);
    // With no default button and autoDefault off on both buttons, Enter presses neither of them on
    // its own.
    screen->setDefaultButton(nullptr);
    screen->setCancelButton(b.back);
    QObject::connect(b.back, &QPushButton::clicked, screen, &QDialog::reject);
    return b;
}

std::optional<db::Row> lookUp(QWidget *screen, const QString &number)
{
    std::optional<db::Row> row;
    // A number shorter than MinNumberLength returns an empty result without touching the table.
    if (number.size() >= MinNumberLength)
        ui::guarded(screen, [&] { row = findContract(number); });
    return row;
}

bool writeAndReport(QWidget *screen, const std::function<int()> &write, const QString &done)
{
    int written = 0;
    // A failed write returns false, and its database message has already been shown.
    if (!ui::guarded(screen, [&] { written = write(); }))
        return false;
    if (written == 0) {
        // The contract went away since it was shown: nothing was written.
        msg::show(screen, text::NotFound, text::TitleMsg);
        return false;
    }
    msg::show(screen, done, text::TitleMsg);
    return true;
}

// The label is shown before the value is checked; a value that amountEcho rejects leaves the
// earlier text, and an empty value hides the label and clears it again.
void showAmountEcho(QLabel *label, const QString &value)
{
    label->show();
    if (const auto shown = amountEcho(value))
        label->setText(*shown);
    if (value.isEmpty()) {
        label->hide();
        label->clear();
    }
}

} // namespace contracts::parts
