// File attachments: up to four file paths kept with a contract, opened from the screen.
#include "contracts/Form24.h"

#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "contracts/ContractTable.h"
#include "contracts/MaintenanceParts.h"
#include "contracts/Texts.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace contracts {

namespace {
// Slot n maps to column "attn" followed by n, e.g. slot 2 to attn2.
QString column(int n) { return QStringLiteral("attn") + QString::number(n); }
} // namespace

Form24::Form24(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Form24"));
    setWindowTitle(text::Form24Title);
    setFixedSize(640, 420);

    Frame1 = parts::frame(this, "Frame1", {10, 8, 620, 150});
    Frame2 = parts::frame(this, "Frame2", {10, 162, 620, 176});
    Frame3 = parts::frame(this, "Frame3", {10, 342, 620, 66});

    // Label1[0] is the number's caption, so Label1 holds the caption at index 0 and the slot paths
    // at indexes 1 to Slots.
    Label1[0] = parts::caption(Frame1, "Label1", text::LabelNumber, {470, 20, 130, 27});
    Text1 = parts::numberBox(Frame1, QStringLiteral("Form24"), {340, 20, 120, 27});
    Command3 = Text1->pickerButton();
    Label3 = parts::caption(Frame1, "Label3", text::LabelHolder, {470, 60, 130, 27});
    text2 = parts::displayField(Frame1, "text2", {20, 60, 440, 27});
    Label2 = parts::caption(Frame1, "Label2", text::LabelEndDate, {470, 100, 130, 27});
    MaskEdBox1 = new ui::DateBox(Frame1);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
    MaskEdBox1->setGeometry(340, 100, 120, 27);
    MaskEdBox1->setAutoFillBackground(true);
    MaskEdBox1->setEnabled(false);
    // Display only, yet it must read as well as the name beside it.
    QPalette datePalette = MaskEdBox1->palette();
    datePalette.setColor(QPalette::Disabled, QPalette::Text, datePalette.color(QPalette::Active, QPalette::Text));
    MaskEdBox1->setPalette(datePalette);

    // Index 0 is left empty so the names line up with slot numbers; the clear buttons are named in
    // reverse, Command12 for slot 1.
    static const char *const browseNames[] = {"", "Command4", "Command5", "Command6", "Command7"};
    static const char *const clearNames[] = {"", "Command12", "Command11", "Command10", "Command9"};
    for (int n = 1; n <= Slots; ++n) {
        // Rows are 38 pixels apart: slot 1 at y 16, slot 2 at 54, slot 4 at 130.
        const int y = 16 + (n - 1) * 38;
        browse[n] = new QPushButton(QString::number(n), Frame2);
        browse[n]->setObjectName(QString::fromLatin1(browseNames[n]));
        browse[n]->setGeometry(560, y, 40, 30);
        browse[n]->setAutoDefault(false);
        // n is captured by value, so each button works on its own slot.
        connect(browse[n], &QPushButton::clicked, this, [this, n] { browseFor(n); });

        // Every path label gets the same object name; the "index" property tells them apart, while
        // eventFilter goes by pointer.
        Label1[n] = parts::displayField(Frame2, "Label1", {64, y, 488, 30});
        Label1[n]->setProperty("index", n);
        QFont plain = Label1[n]->font();
        plain.setBold(false);
        Label1[n]->setFont(plain);
        // A path reads left to right, its beginning in view.
        Label1[n]->setLayoutDirection(Qt::LeftToRight);
        Label1[n]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Label1[n]->setCursor(Qt::PointingHandCursor);

        clear[n] = ui::pictureButton(Frame2, QString(), ui::Picture::Cross);
        clear[n]->setObjectName(QString::fromLatin1(clearNames[n]));
        clear[n]->setGeometry(20, y, 38, 30);
        clear[n]->setAutoDefault(false);
        // Clearing only changes the screen; the column is blanked when Command1 writes the slots.
        connect(clear[n], &QPushButton::clicked, this, [this, n] { setSlot(n, QString()); });
    }
    // The caption gets the filter too; eventFilter reports it as index 0, and Label1_Click ignores
    // that index.
    for (QLabel *label : Label1)
        label->installEventFilter(this);

    const parts::SaveAndBack buttons = parts::saveAndBack(this, Frame3);
    Command1 = buttons.save;
    Command2 = buttons.back;

    // The only other field, the end date, never takes the focus: Enter always picks.
    Text1->setEnterAction([box = Text1] { box->openPicker(); });
    ui::tabOrder({Text1, browse[1], browse[2], browse[3], browse[4], Command1, Command2, Command3});

    connect(Text1, &QLineEdit::textChanged, this, &Form24::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &Form24::Command1_Click);
    Text1->setFocus(Qt::OtherFocusReason);
}

// A slot's path is its label's text, so what is shown is exactly what Command1 saves.
QString Form24::slot(int n) const { return Label1.at(n)->text(); }

void Form24::setSlot(int n, const QString &path)
{
    Label1[n]->setText(path);
    // The tooltip repeats the path, which can be wider than the 488-pixel label.
    Label1[n]->setToolTip(path);
}

void Form24::setDate(const QString &date)
{
    MaskEdBox1->setDateText(date);
    MaskEdBox1->selectAll();
    ui::setBackColour(MaskEdBox1, ui::FocusColour);
}

void Form24::showNoContract()
{
    // Command1 is enabled only after Text1_Change has shown a found row.
    Command1->setEnabled(false);
    text2->clear();
    setDate(QString());
    for (int n = 1; n <= Slots; ++n)
        setSlot(n, QString());
}

void Form24::Text1_Change()
{
    // Each change of the number first empties the screen, so a failed look-up leaves nothing of
    // the previous contract.
    showNoContract();
    const auto row = parts::lookUp(this, Text1->text());
    if (!row)
        return;
    text2->setText(ui::partyName(*row));
    setDate(row->text(QStringLiteral("agried")));
    for (int n = 1; n <= Slots; ++n)
        setSlot(n, row->text(column(n)));
    Command1->setEnabled(true);
}

void Form24::browseFor(int n)
{
    // An empty result is taken as a cancel.
    const QString path = platform::dialogs::chooseFile(this, text::OpenFileTitle, text::AllFiles + QStringLiteral(" (*)"));
    if (path.isEmpty())
        return; // cancelled: the slot keeps its path
    // A path that is too long is refused and the slot keeps its old path.
    if (path.size() > MaxPathLength) {
        msg::show(this, text::PathTooLong, text::TitleMsg);
        return;
    }
    setSlot(n, path);
}

void Form24::Label1_Click(int index)
{
    // The number's caption and an empty slot name no file.
    if (index < 1 || index > Slots || slot(index).isEmpty())
        return;
    const QString path = slot(index);
    const bool opened = platform::dialogs::openWithAssociatedProgram(path);
    // The path goes to the clipboard whether or not opening succeeded, so it can still be pasted
    // by hand.
    platform::dialogs::copyToClipboard(path);
    if (!opened)
        msg::show(this, text::FileNotOpened + u'\n' + msg::name(path), text::TitleMsg);
}

bool Form24::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release counts, and a matched label's event is consumed.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i <= Slots; ++i)
            if (watched == Label1[i]) {
                Label1_Click(i);
                return true;
            }
    }
    return ui::Screen::eventFilter(watched, event);
}

void Form24::Command1_Click()
{
    if (!msg::confirm(this, text::ChangeQuestion, text::TitleMsg16)) {
        // The unsaved slot changes go with the contract.
        Text1->setFocus(Qt::OtherFocusReason);
        // Clearing the number drops the contract, and the slot edits go with it.
        Text1->clear();
        showNoContract();
        return;
    }
    db::Fields fields;
    // All slots are written, empty ones too, so a cleared slot blanks its column.
    for (int n = 1; n <= Slots; ++n)
        fields.push_back({column(n), slot(n)});
    // Only the first row of the number carries the attachments.
    if (parts::writeAndReport(this, [&] { return int(rewriteFirstContract(Text1->text(), fields)); }, text::Edited))
        Text1->setFocus(Qt::OtherFocusReason); // the contract stays shown
}

} // namespace contracts
