// Subject picker of the contract editing screen: finds a contract by part of its subject and
// loads it into Form2.
#include "contracts/Form30.h"

#include "common/ContractPicker.h"
#include "contracts/Texts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace contracts {

// The subject picker lists three columns, with its company and subject captions padded with
// leading blanks; it searches with searchSubjects and leaves no row current after a search
// (false).
Form30::Form30(QWidget *parent)
    : PickerScreen({text::HeaderNumber, QString(35, u' ') + text::LabelCompany,
                    QString(33, u' ') + text::LabelSubject},
                   searchSubjects, false, parent)
{
    setObjectName(QStringLiteral("Form30"));
    Label1[0] = new QLabel(text::LabelSubject, this);
    Label1[0]->setObjectName(QStringLiteral("Label1_0"));
    Label1[0]->setGeometry(510, 16, 100, 27);
    Label1[1] = new QLabel(this);
    Label1[1]->setObjectName(QStringLiteral("Label1_1"));
    // The bottom label is word-wrapped, so a long subject runs onto further lines within its
    // 56-pixel height.
    Label1[1]->setGeometry(160, 400, 450, 56);
    Label1[1]->setWordWrap(true);
    QPalette p = Label1[1]->palette();
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label1[1]->setPalette(p);

    connect(df, &QTableWidget::cellClicked, this, &Form30::showSubject);
    connect(df, &QTableWidget::currentCellChanged, this, &Form30::showSubject);
    connect(df, &QTableWidget::cellDoubleClicked, this, &Form30::pick);
    // The filter lets Enter in the list pick the current row.
    df->installEventFilter(this);

    // Running the search once with the empty box fills the list as soon as the screen opens.
    Text1_Change(); // every contract with a subject
}

void Form30::showSubject()
{
    // When no row is current, the label keeps whatever it showed before.
    if (currentNumber().isEmpty())
        return;
    const QTableWidgetItem *subject = df->item(df->currentRow(), 2);
    Label1[1]->setText(subject ? subject->text() : QString());
}

void Form30::pick()
{
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    // If Form2's number box is not found, the screen still closes and nothing is written.
    if (QLineEdit *box = picker::callerBox(QStringLiteral("Form2")))
        box->setText(number); // Form2's lookup runs now
    accept();
}

bool Form30::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == df && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick();
            // Returning true keeps the table from handling Enter itself.
            return true;
        }
    }
    return PickerScreen::eventFilter(watched, event);
}

} // namespace contracts
