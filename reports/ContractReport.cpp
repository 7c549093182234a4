/*
 * Builds the shared window of the single-contract ledger reports: a titled frame holding a
 * ContractBox with its date and amount visible, plus a frame with the print and back buttons. The
 * subclass sizes the window, places the buttons frame and supplies Command1_Click. The box is
 * given Command1 as its run button, so the run can be clicked only while a contract is shown.
 * Enter in the number box follows that same state.
 */
#include "reports/ContractReport.h"

#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "reports/ReportParts.h"
#include "reports/Texts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace reports {

namespace {
// Makes a label with an object name and a fixed place. Callers ignore the returned pointer because
// the parent owns the label.
QLabel *caption(QWidget *parent, const QString &text, const char *name, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}
} // namespace

ContractReport::ContractReport(const QString &formName, const QString &title, QWidget *parent) : ui::Screen(parent)
{
    setObjectName(formName);
    setWindowTitle(title);

    Frame1 = new QGroupBox(text::FrameContract, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(10, 8, 560, 150);
    buttons = new QGroupBox(this);
    Command1 = printButton(buttons);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = backButton(buttons);
    Command2->setObjectName(QStringLiteral("Command2"));

    // Details are visible and the focus style is 0. The box is a QObject child of Frame1, so it
    // lives as long as the frame.
    box = new ContractBox(formName, QStringLiteral("Command3"), Frame1, Command1, true, 0);
    // These aliases hand the box's widgets to the screen under its own member names, so subclasses
    // and object-name lookups reach them directly.
    Text1 = box->Text1;
    Command3 = box->picker;
    Label5 = box->name;
    Label5->setObjectName(QStringLiteral("Label5"));
    MaskEdBox1 = box->MaskEdBox1;
    MaskEdBox2 = box->MaskEdBox2;

    // Positions run right to left: the number caption and box sit at the right edge of the frame,
    // and the name and amount fill toward the left.
    caption(Frame1, text::LabelNumber, "Label1", {440, 24, 110, 24});
    Text1->setGeometry(440, 50, 110, 27);
    Command3->setGeometry(410, 50, 26, 27);
    caption(Frame1, text::LabelName, "Label2", {20, 24, 380, 24});
    Label5->setGeometry(20, 50, 380, 27);
    caption(Frame1, text::LabelEndDate, "Label12", {410, 90, 140, 24});
    MaskEdBox1->setGeometry(300, 90, 105, 27);
    caption(Frame1, text::LabelAmount, "Label1_1", {170, 90, 110, 24});
    MaskEdBox2->setGeometry(20, 90, 145, 27);

    setDefaultButton(Command1);
    setCancelButton(Command2);
    // Enter in the number box: the picker while no contract is shown, else the run.
    Text1->setEnterAction([this] {
        if (Command1->isEnabled())
            Command1->click();
        else
            Text1->openPicker();
    });
    // The lambda calls the virtual run, so each subclass's Command1_Click is the one executed.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    Text1->setFocus(Qt::OtherFocusReason);
}

} // namespace reports
