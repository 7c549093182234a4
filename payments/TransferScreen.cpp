// The account transfer screen: one contract; books and removes rows that lower a deposit and
// a debt (or a debt alone) by the same amount, marked in `trans`.
#include "payments/TransferScreen.h"

#include "common/Amount.h"
#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "payments/EntryFields.h"
#include "payments/ScreenLayout.h"
#include "payments/Texts.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace payments {

using namespace layout;

TransferScreen::TransferScreen(TransferConfig config, QWidget *parent)
    : EntryScreen(parent), m_config(std::move(config))
{
    // build must run first, because screenReset clears the lists, the grid and the balance boxes
    // that build creates.
    build();
    // Opening: no contract, the entry closed.
    screenReset();
}

// One list entry per Account, in order, so an entry's index is also its index in the QList that
// chosenColumns reads the ledger column from. Starting at -1 leaves no choice made.
QComboBox *TransferScreen::accountList(const QList<Account> &accounts, const char *name)
{
    auto *list = new QComboBox(Frame2);
    list->setObjectName(QString::fromLatin1(name));
    for (const Account &a : accounts)
        list->addItem(a.text);
    list->setCurrentIndex(-1);
    return list;
}

void TransferScreen::build()
{
    setObjectName(m_config.formName);
    setWindowTitle(m_config.title);
    // Wider where the grid's amount columns and a readable description need it; the boxes
    // and buttons then spread over the width.
    QStringList headings{QStringLiteral(" ")};
    // The blank heading is column 0, the hidden row key. The config's headings fill column 1
    // onwards.
    headings << m_config.headings;
    // This is the grid width beyond its base of 724, measured with a 160-wide description. For
    // example, a measured 800 gives wider 76, a step of 180 + 25 = 205 and a screen 836 wide. A
    // grid that fits in 724 gives 0.
    const int wider = std::max(0, gridWidth(this, headings, false, 160) - 724);
    const int step = 180 + wider / 3;
    setFixedSize(760 + wider, 626);
    colourBackground(this);

    Frame1 = frame(this, text::ContractFrame, {10, 8, 740 + wider, 150});
    Frame2 = frame(this, m_config.frameCaption, {10, 164, 740 + wider, 150});
    Frame3 = frame(this, QString(), {10, 320, 740 + wider, 230});
    Frame4 = frame(this, QString(), {10, 556, 740 + wider, 60});

    takeContractRow(contractRow(Frame1, m_config.formName));
    int x = 560 + wider;
    // Boxes run right to left from 560+wider, one step apart. balanceBoxes is keyed by column, so
    // a second box with the same column replaces the first in the map and is no longer summed.
    for (const BalanceBox &b : m_config.boxes) {
        caption(b.caption, {x, 86, 160, 20}, Frame1);
        ui::AmountBox *box = displayAmount(Frame1, b.name.toLatin1().constData(), {x, 108, 160, BoxHeight});
        balanceBoxes.insert(b.column, box);
        x -= step;
    }
    // findChild searches Frame1's descendants by object name. A pointer stays null when the config
    // names no box that way.
    MaskEdBox1 = Frame1->findChild<ui::AmountBox *>(QStringLiteral("MaskEdBox1"));
    MaskEdBox2 = Frame1->findChild<ui::AmountBox *>(QStringLiteral("MaskEdBox2"));
    MaskEdBox4 = Frame1->findChild<ui::AmountBox *>(QStringLiteral("MaskEdBox4"));
    MaskEdBox6 = Frame1->findChild<ui::AmountBox *>(QStringLiteral("MaskEdBox6"));

    // Lists, date and amount side by side, right to left; the description below.
    takeEntry(new EntryFields(this, Frame2, ui::AmountBox::Format::GroupedOrZero, 64));
    x = 560 + wider;
    // x is captured by reference, so the order of the calls fixes the slots. The caption's right
    // edge lines up with the box's: a width of 220 at x=560 spans 500 to 720.
    const auto place = [&](QWidget *w, const QString &text, int captionWidth = 160) {
        caption(text, {x + 160 - captionWidth, 22, captionWidth, 20}, Frame2);
        w->setGeometry(x, 44, 160, BoxHeight);
        x -= step;
    };
    if (!m_config.from.isEmpty()) {
        Combo1 = accountList(m_config.from, "Combo1");
        place(Combo1, m_config.fromCaption);
    }
    Combo2 = accountList(m_config.to, "Combo2");
    // With only one list, its caption widens to 220.
    place(Combo2, m_config.toCaption, Combo1 ? 160 : 220);
    place(MaskEdBox7, text::TransferDateCaption);
    // x has already moved to the amount box's slot here, so this label sits just below that box.
    Label14->setGeometry(x, 74, 160, 22);
    place(text4, text::AmountPlain);
    caption(text::DescriptionCaption23, {660 + wider, 104, 60, 22}, Frame2);
    // The description box fills the frame from 20 up to its caption at 660+wider.
    Text21->setGeometry(20, 102, 635 + wider, BoxHeight);

    df = grid(Frame3, headings, false);
    df->setGeometry(8, 16, 724 + wider, 206);
    // Only the row matters; any cell of a row chooses that row.
    connect(df, &QTableWidget::cellClicked, this, [this](int r, int) { df_Click(r); });

    Command1 = ui::pictureButton(Frame4, QStringLiteral("ذخيره"), ui::Picture::Tick);
    Command3 = ui::pictureButton(Frame4, QStringLiteral("حذف"), ui::Picture::Cross);
    Command4 = ui::pictureButton(Frame4, QStringLiteral("بازگشت"), ui::Picture::BackArrow);
    buttonRow({Command1, Command3, Command4},
              {QStringLiteral("Command1"), QStringLiteral("Command3"), QStringLiteral("Command4")}, 580 + wider, 12,
              280 + wider / 2);
    setCancelButton(Command4);
    setDefaultButton(nullptr);
    connect(Command1, &QPushButton::clicked, this, &TransferScreen::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &TransferScreen::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);
    connect(Text1, &QLineEdit::textChanged, this, &TransferScreen::Text1_Change);

    // firstList is Combo1 when the screen has a source list, otherwise Combo2.
    Text1->setEnterAction(ui::ContractNumberBox::focusOrPicker(Text1, firstList()));
    if (Combo1)
        onEnterFocus(Combo1, Combo2);
    onEnterFocus(Combo2, MaskEdBox7);
    onEnterFocus(Text21, Command1);

    QList<QWidget *> order{Text1};
    if (Combo1)
        order << Combo1;
    // The grid comes last in the tab order, after the buttons.
    order << Combo2 << MaskEdBox7 << text4 << Text21 << Command1 << Command3 << Command4 << df;
    ui::tabOrder(order);
    Text1->setFocus(Qt::OtherFocusReason);
}

QWidget *TransferScreen::firstList() const { return Combo1 ? static_cast<QWidget *>(Combo1) : Combo2; }

// Opens or closes everything needed for a new booking, including the save button.
void TransferScreen::setInputsOpen(bool open)
{
    if (Combo1)
        Combo1->setEnabled(open);
    Combo2->setEnabled(open);
    entry->setOpen(open);
    Command1->setEnabled(open);
}

void TransferScreen::inputReset()
{
    entry->clear();
    if (Combo1)
        Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    setInputsOpen(false);
}

// Clearing m_agrin makes saving, deleting and clicking the grid do nothing until a contract is
// loaded.
void TransferScreen::screenReset()
{
    inputReset();
    m_agrin.clear();
    Label5->clear();
    for (ui::AmountBox *box : std::as_const(balanceBoxes))
        box->setValue(QString());
    Text2->clear();
    df->setRowCount(0);
}

// Unlike setInputsOpen, this leaves Command1 enabled or disabled as it was.
void TransferScreen::selectionReset()
{
    // The lists keep their choice; the save button stays as the choice left it.
    Text2->clear();
    entry->clear();
    if (Combo1)
        Combo1->setEnabled(false);
    Combo2->setEnabled(false);
    entry->setOpen(false);
}

bool TransferScreen::resum()
{
    // QMap keys come in ascending order, and balancesOf is asked for the columns in that order, so
    // sums[i] belongs to columns[i]. On a failed read the boxes keep their old values.
    const QStringList columns = balanceBoxes.keys();
    std::vector<qint64> sums;
    if (!ui::guarded(this, [&] { sums = balancesOf(m_agrin, columns); }))
        return false;
    for (int i = 0; i < columns.size(); ++i)
        balanceBoxes.value(columns.at(i))->setValue(QString::number(sums[size_t(i)]));
    return true;
}

QStringList TransferScreen::chosenColumns() const
{
    QStringList columns;
    // The source column comes first, then the target. For example, indexes 0 and 1 give
    // {from[0].column, to[1].column}.
    if (Combo1) {
        if (Combo1->currentIndex() < 0)
            return {};
        columns << m_config.from.at(Combo1->currentIndex()).column;
    }
    if (Combo2->currentIndex() < 0)
        return {};
    columns << m_config.to.at(Combo2->currentIndex()).column;
    return columns;
}

void TransferScreen::Text1_Change()
{
    // Whatever was shown goes first, lists included, so nothing of another contract stays.
    screenReset();
    const QString number = Text1->text();
    // A number shorter than MinNumberLength leaves the screen empty, with no lookup.
    if (number.size() < MinNumberLength)
        return;
    std::optional<Contract> found;
    if (!ui::guarded(this, [&] { found = findContract(number); }) || !found)
        return;
    Label5->setText(found->party);
    if (found->inactive) {
        msg::show(this, text::Inactive, text::TitleMsg);
        screenReset(); // the typed number stays, so a longer number can still be typed
        return;
    }
    // m_agrin is set only after the active check and before resum, which reads it.
    m_agrin = number;
    if (!resum()) {
        screenReset(); // nothing is booked on unread balances
        return;
    }
    setInputsOpen(true);
    flxread();
}

void TransferScreen::flxread()
{
    df->setRowCount(0);
    if (m_agrin.isEmpty())
        return;
    std::vector<MarkedRow> rows;
    if (!ui::guarded(this, [&] { rows = markedRows(m_agrin, m_config.marker, m_config.gridColumns); }))
        return;
    df->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const MarkedRow &m = rows[size_t(r)];
        // Column 0 holds the ledger id used as the hidden key, column 1 the row number from 1,
        // then the date, the description and each amount.
        QStringList cells{QString::number(m.id), QString::number(r + 1), m.statd, m.statdis};
        for (qint64 amount : m.amounts)
            cells << amount::bracketed(amount);
        fillRow(df, r, cells);
    }
}

void TransferScreen::df_Click(int row)
{
    if (!leaveChecksPass() || m_agrin.isEmpty() || row < 0 || row >= df->rowCount())
        return;
    bool ok = false;
    const qint64 id = ui::rowKey(df, row).toLongLong(&ok);
    if (!ok)
        return;
    std::optional<MarkedRow> m;
    if (!ui::guarded(this, [&] { m = markedRow(m_agrin, id, m_config.marker, m_config.chosenAmount); }) || !m)
        return; // a row gone since the grid was filled chooses nothing
    // The amount shown is the box's current value unless a row value is negative. The last
    // negative value wins: {0, -5000} shows "-5000".
    QString amountText = text4->value();
    for (qint64 value : m->amounts)
        if (value < 0)
            amountText = QString::number(value);
    entry->choose(m->statd, amountText, m->statdis, QString::number(m->id));
    // Closing the inputs disables save, so a row chosen for deletion is not booked again.
    setInputsOpen(false); // the lists keep their choice
}

void TransferScreen::Command1_Click()
{
    if (m_agrin.isEmpty() || !Command1->isEnabled())
        return;
    // The balances as the ledger holds them now, also when a check stops the save.
    if (!resum())
        return;
    const QStringList columns = chosenColumns();
    if (text4->value().isEmpty() || Text21->text().isEmpty() || MaskEdBox7->isEmptyDate() || columns.isEmpty()) {
        // Yes returns to the first list with the entry kept; no clears the entry.
        if (msg::confirm(this, text::FillAll, text::TitleMsg18)) {
            firstList()->setFocus(Qt::OtherFocusReason);
        } else {
            inputReset();
            Text1->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    const auto x = entry->checkedAmount();
    if (!x)
        return;
    // Every chosen column must hold at least the amount, and a box that cannot be read counts as
    // 0. Balances of 10,000 and 8,000 with an amount of 9,000 stop at the second.
    for (const QString &column : columns) {
        if (amount::rials(balanceBoxes.value(column)->value()).value_or(0) < *x) {
            msg::show(this, m_config.overBalance, text::TitleMsg);
            text4->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!msg::confirm(this, m_config.confirm, text::TitleMsg16)) {
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    Booked booked = Booked::Yes;
    const Marked row{m_agrin, MaskEdBox7->dateText(), Text21->text(), *x, columns};
    // The audit stamp is taken for the configured section at booking time.
    if (!ui::guarded(this, [&] { booked = bookMarked(m_config.marker, row, session::auditStamp(m_config.section)); })) {
        // Nothing was written; the entry stays, and the screen shows what the ledger holds.
        resum();
        flxread();
        return;
    }
    if (booked == Booked::OverBalance) {
        // Another booking lowered a balance after the test above.
        resum();
        msg::show(this, m_config.overBalance, text::TitleMsg);
        text4->setFocus(Qt::OtherFocusReason);
        return;
    }
    // On success the grid is reloaded, the entry closed and the balances summed again.
    msg::show(this, m_config.saved, text::TitleMsg);
    flxread();
    inputReset();
    Text1->setFocus(Qt::OtherFocusReason);
    resum();
}

void TransferScreen::Command3_Click()
{
    if (Text2->text().isEmpty() || m_agrin.isEmpty()) {
        msg::show(this, m_config.choose, text::TitleMsgBlank);
        return;
    }
    // Text2 holds the chosen row's id. The row is looked up again, because it may have been
    // removed since it was chosen.
    const qint64 id = Text2->text().toLongLong();
    std::optional<MarkedRow> found;
    if (!ui::guarded(this, [&] { found = markedRow(m_agrin, id, m_config.marker, m_config.chosenAmount); }))
        return;
    if (!found) {
        msg::show(this, m_config.choose, text::TitleMsgBlank);
        return;
    }
    // Declining drops the choice but keeps the lists' selections.
    if (!msg::confirm(this, m_config.deleteConfirm, text::TitleMsg16)) {
        selectionReset();
        return;
    }
    int removed = 0;
    if (!ui::guarded(this, [&] { removed = removeMarked(m_agrin, id, m_config.marker); })) {
        // Nothing was deleted; the row stays chosen, and the screen shows what the ledger holds.
        resum();
        flxread();
        return;
    }
    // Anything other than exactly one removed row is reported as no row chosen, and nothing else
    // is refreshed.
    if (removed != 1) {
        msg::show(this, m_config.choose, text::TitleMsgBlank);
        return;
    }
    resum();
    flxread();
    Text1->setFocus(Qt::OtherFocusReason);
    selectionReset();
}

} // namespace payments
