/*
 * Builds the contract widgets of a ledger report screen as children of a given frame and keeps
 * them in step with the typed contract number. Each change to the number box clears everything,
 * then looks the contract up in the data connection and shows its name, end date and grouped
 * amount. The found contract is kept in m_shown for the screen to read through shown(). The run
 * button handed in is enabled only while a contract is shown, so a screen's run handler sees a
 * contract once the button is clickable.
 */
#include "reports/ContractBox.h"

#include "common/Amount.h"
#include "common/ContractNumberBox.h"
#include "common/Ui.h"

#include <QLabel>
#include <QPushButton>

namespace reports {

namespace {
// Numbers shorter than this are not looked up, so the box stays cleared and the run button stays
// disabled while typing the first three characters.
constexpr int MinNumberLength = 4;
}

ContractBox::ContractBox(const QString &formName, const QString &pickerName, QWidget *frame, QPushButton *run,
                         bool visibleDetails, int focusStyle)
    : QObject(frame), m_run(run), m_visibleDetails(visibleDetails)
{
    Text1 = new ui::ContractNumberBox(formName, pickerName, frame, focusStyle);
    Text1->setObjectName(QStringLiteral("Text1"));
    picker = Text1->pickerButton();

    name = new QLabel(frame);
    name->setAutoFillBackground(true);
    QPalette p = name->palette();
    p.setColor(QPalette::Window, ui::PlainColour);
    p.setColor(QPalette::WindowText, QColor(255, 0, 0));
    name->setPalette(p);
    name->setFrameShape(QFrame::Box);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->setIndent(6);

    // With details shown the end date goes into a read-only date box; otherwise a hidden plain
    // line edit still receives it, so clear() and lookup() can treat MaskEdBox1 the same way.
    if (visibleDetails) {
        auto *date = new ui::DateBox(frame);
        date->setReadOnly(true);
        MaskEdBox1 = date;
    } else {
        MaskEdBox1 = new QLineEdit(frame);
        MaskEdBox1->hide();
    }
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
    MaskEdBox2 = new QLineEdit(frame);
    MaskEdBox2->setObjectName(QStringLiteral("MaskEdBox2"));
    MaskEdBox2->setReadOnly(true);
    MaskEdBox2->setLayoutDirection(Qt::LeftToRight);
    MaskEdBox2->setAlignment(Qt::AlignCenter);
    MaskEdBox2->setVisible(visibleDetails);

    run->setEnabled(false);
    connect(Text1, &QLineEdit::textChanged, this, &ContractBox::lookup);
    // The box starts with no contract shown and the run button disabled.
    clear();
}

void ContractBox::clear()
{
    m_shown.reset();
    m_run->setEnabled(false);
    name->clear();
    if (auto *date = qobject_cast<ui::DateBox *>(MaskEdBox1))
        date->setDateText(ui::DateBox::Empty);
    else
        MaskEdBox1->clear();
    MaskEdBox2->clear();
}

void ContractBox::lookup()
{
    // Clearing first means a short number, a failed read or an unknown contract leaves nothing of
    // the previous contract on screen and the run disabled.
    clear();
    const QString number = Text1->text();
    if (number.size() < MinNumberLength)
        return;
    std::optional<ledgerreport::Contract> found;
    // A contract table that cannot be read shows the database message and loads nothing.
    if (!ui::guarded(Text1->window(), [&] {
            db::Connection data(db::conn::dataSlash());
            found = ledgerreport::lookup(data, number);
        }) || !found)
        return;
    // The contract is stored before its fields are shown, and the run is enabled only after every
    // field is filled.
    m_shown = found;
    name->setText(found->companyn);
    if (auto *date = qobject_cast<ui::DateBox *>(MaskEdBox1))
        date->setDateText(found->agried);
    else
        MaskEdBox1->setText(found->agried);
    // Only an amount stored as a 64-bit integer is grouped as rials; any other stored kind, such
    // as a text or null, is shown through db::toText.
    const auto *rials = std::get_if<qint64>(&found->agriamo);
    MaskEdBox2->setText(rials ? amount::grouped(*rials) : db::toText(found->agriamo));
    m_run->setEnabled(true);
}

} // namespace reports
