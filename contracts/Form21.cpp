// Contract picker: finds a contract by part of its number or company name and writes the
// chosen number into the number box of the screen that opened it.
#include "contracts/Form21.h"

#include "common/ContractPicker.h"
#include "contracts/Texts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace contracts {

Form21::Form21(QWidget *parent)
    : PickerScreen({text::HeaderNumber, QString(45, u' ') + text::LabelCompany}, searchContracts, true, parent)
{
    setObjectName(QStringLiteral("Form21"));
    Label1 = new QLabel(text::LabelCompany, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(510, 16, 100, 27);

    onEnter(Text1, [this] { pick(); });
    connect(df, &QTableWidget::cellClicked, this, &Form21::pick);
    df->installEventFilter(this);

    Text1_Change(); // every contract with a company name
}

void Form21::pick()
{
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    picker::deliver(number); // the caller's lookup runs now, above this window
    accept();
}

bool Form21::eventFilter(QObject *watched, QEvent *event)
{
    // Any key in the list picks the row that is current at that moment; Esc still closes and
    // Tab still moves on, as the window takes those before the list sees them.
    if (watched == df && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Escape && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
            pick();
            return true;
        }
    }
    return PickerScreen::eventFilter(watched, event);
}

} // namespace contracts
