// The balance payment screen: one contract, one ledger column; books, prints and deletes
// payments out of (or into) that column's balance.
#include "payments/PaymentScreen.h"

#include "common/ActivityLog.h"
#include "common/Amount.h"
#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "payments/EntryFields.h"
#include "payments/ScreenLayout.h"
#include "payments/Texts.h"
#include "platform/MessageService.h"
#include "platform/report/Report.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace payments {

using namespace layout;

// Only the shared pay-out part is set: sign −1 makes a booking lower the column, mapay is written
// on every booking, and the balance is tested both on the screen and inside book's transaction.
// kind.column, kind.section, formName, title, the captions, the voucher fields and report stay at
// their defaults here.
PaymentConfig payoutConfiguration()
{
    PaymentConfig c;
    c.kind.sign = -1;
    c.kind.paidAlways = true;
    c.kind.balanceTested = true;
    c.amountCaption = text::AmountPlain;
    c.headDescription = text::HeadDescription;
    c.confirm = text::ConfirmPay;
    c.saved = text::SavedPay;
    c.overBalance = text::OverDeposit;
    c.choose = text::ChoosePay;
    c.printSign = text::PrintSignPay;
    c.deleteSign = text::DeleteSignPay;
    c.deleteConfirm = text::DeletePay;
    return c;
}

// build must run before reset, because reset uses Command1, Label5, the MaskEdBoxes, entry, Text2,
// Text3 and df, all of which build creates.
PaymentScreen::PaymentScreen(PaymentConfig config, QWidget *parent)
    : EntryScreen(parent), m_config(std::move(config))
{
    build();
    // Opening: no contract, the entry closed.
    reset();
}

void PaymentScreen::build()
{
    setObjectName(m_config.formName);
    setWindowTitle(m_config.title);
    // The fixed size holds the four frames. They reach x 710 and y 630 (566 + 64) inside 720 ×
    // 640.
    setFixedSize(720, 640);
    colourBackground(this);

    // From top to bottom the frames hold the contract details, the payment entry, the grid and the
    // buttons.
    Frame1 = frame(this, text::ContractFrame, {10, 8, 700, 150});
    Frame2 = frame(this, text::PaymentFrame, {10, 164, 700, 140});
    Frame3 = frame(this, QString(), {10, 310, 700, 250});
    Frame4 = frame(this, QString(), {10, 566, 700, 64});

    // Contract details.
    takeContractRow(contractRow(Frame1, m_config.formName));

    caption(text::EndDateCaption, {20, 22, 190, 20}, Frame1);
    MaskEdBox1 = new ui::DateBox(Frame1);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
    MaskEdBox1->setGeometry(20, 44, 190, BoxHeight);
    MaskEdBox1->setReadOnly(true);
    MaskEdBox1->setFocusPolicy(Qt::NoFocus);

    caption(text::ContractAmountCaption, {520, 86, 160, 20}, Frame1);
    MaskEdBox2 = displayAmount(Frame1, "MaskEdBox2", {520, 108, 160, BoxHeight});
    caption(m_config.balanceCaption, {340, 86, 160, 20}, Frame1);
    MaskEdBox4 = displayAmount(Frame1, "MaskEdBox4", {340, 108, 160, BoxHeight});
    caption(text::PaidAmountCaption, {160, 86, 160, 20}, Frame1);
    MaskEdBox6 = displayAmount(Frame1, "MaskEdBox6", {160, 108, 160, BoxHeight});
    // Label6 and Label7 exist only on an advance screen and stay null elsewhere. That is why reset
    // tests Label6 and Text1_Change tests m_config.advance before touching them.
    if (m_config.advance) {
        Label7 = caption(text::PercentCaption, {20, 86, 120, 20}, Frame1);
        Label7->setObjectName(QStringLiteral("Label7"));
        Label6 = new QLabel(Frame1);
        Label6->setObjectName(QStringLiteral("Label6"));
        Label6->setGeometry(20, 108, 120, BoxHeight);
        Label6->setAlignment(Qt::AlignCenter);
        Label6->setFrameShape(QFrame::Box);
        Label6->setToolTip(text::PercentHint);
        Label7->setToolTip(text::PercentHint);
    }

    // Payment details.
    takeEntry(new EntryFields(this, Frame2, m_config.amountFormat, m_config.amountLength));
    // The entry boxes placed here (MaskEdBox7, text4, Label14, Text21, Text2) are used only after
    // takeEntry above.
    caption(text::DateCaption, {540, 22, 140, 20}, Frame2);
    MaskEdBox7->setGeometry(540, 44, 140, BoxHeight);
    caption(m_config.amountCaption, {340, 22, 180, 20}, Frame2);
    text4->setGeometry(340, 44, 180, BoxHeight);
    Label14->setGeometry(340, 74, 180, 22);
    caption(text::DescriptionCaption, {610, 104, 70, 22}, Frame2);
    Text21->setGeometry(130, 102, 475, BoxHeight);
    Text2->setGeometry(20, 102, 100, BoxHeight);
    // Text2 holds the chosen row's id even when hidden. Command2 and Command3 read it to learn
    // which row is chosen, and an empty Text2 means no choice.
    Text2->setVisible(m_config.idShown);
    if (m_config.idShown) {
        // Shown for reading: a click enters it, Tab passes it by.
        Text2->setFocusPolicy(Qt::ClickFocus);
        ui::focusBehaviour(Text2);
    }
    // Text3 is never shown. df_Click copies the chosen row's running-balance cell text into it,
    // and Command2 writes that text into the voucher's balance column.
    Text3 = new QLineEdit(Frame2);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->hide();
    // Check1 exists only with paidBox. Without it, Command1 books with paid true (!Check1 || …).
    if (m_config.paidBox) {
        Check1 = new QCheckBox(text::PaidCaption, Frame2);
        Check1->setObjectName(QStringLiteral("Check1"));
        Check1->setGeometry(20, 44, 100, BoxHeight);
        Check1->setChecked(true);
    }

    // Grid.
    df = grid(Frame3, {QStringLiteral(" "), text::HeadRow, text::HeadDate, m_config.headDescription,
                       m_config.headAmount, text::HeadBalance},
              m_config.idShown);
    df->setGeometry(8, 16, 684, 226);
    // The area without cells light green, cells (each item's own background) light blue.
    df->setStyleSheet(QStringLiteral(
        "QTableWidget { background: rgb(192,255,192); gridline-color: rgb(255,128,128); }"
        "QHeaderView::section { background: rgb(128,128,255); }"));
    // Selected cells are highlighted in blue, against the light blue of the cells.
    QPalette gridColours = df->palette();
    gridColours.setColor(QPalette::Highlight, QColor(0, 0, 255));
    df->setPalette(gridColours);
    // Only the row reaches df_Click; the clicked column does not matter.
    connect(df, &QTableWidget::cellClicked, this, [this](int row, int) { df_Click(row); });

    // Buttons.
    Command1 = ui::pictureButton(Frame4, QStringLiteral("ذخيره"), ui::Picture::Tick);
    Command2 = ui::pictureButton(Frame4, QStringLiteral("چاپ"), ui::Picture::Printer);
    Command3 = ui::pictureButton(Frame4, QStringLiteral("حذف"), ui::Picture::Cross);
    Command4 = ui::pictureButton(Frame4, QStringLiteral("بازگشت"), ui::Picture::BackArrow);
    // buttonRow places the buttons from right to left. With x 540 and step 173 they land at 540,
    // 367, 194 and 21, each 140 wide.
    buttonRow({Command1, Command2, Command3, Command4},
              {QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4")},
              540, 14, 173);
    setCancelButton(Command4);
    // With no default button, Enter does not press a button. The per-box Enter actions set below
    // handle it instead.
    setDefaultButton(nullptr);
    connect(Command1, &QPushButton::clicked, this, &PaymentScreen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PaymentScreen::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &PaymentScreen::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);

    // Every edit of the number reloads the screen, and Text1_Change starts with reset.
    connect(Text1, &QLineEdit::textChanged, this, &PaymentScreen::Text1_Change);
    Text1->setEnterAction(ui::ContractNumberBox::focusOrPicker(Text1, MaskEdBox7));
    onEnterFocus(Text21, Command1);

    // Check1 is added to the tab order last, and only when the screen has it.
    QList<QWidget *> order{Text1, MaskEdBox7, text4, Text21, Command1, Command2, Command3, Command4, df};
    if (Check1)
        order << Check1;
    ui::tabOrder(order);
    Text1->setFocus(Qt::OtherFocusReason);
}

// Clearing m_contract and disabling Command1 means nothing can be booked until an active contract
// loads. Text1 itself is not cleared.
void PaymentScreen::reset()
{
    m_contract.reset();
    Command1->setEnabled(false);
    Label5->clear();
    if (Label6)
        Label6->clear();
    MaskEdBox1->setDateText(ui::DateBox::Empty);
    MaskEdBox2->setValue(QString());
    MaskEdBox4->setValue(QString());
    MaskEdBox6->setValue(QString());
    entry->clear();
    entry->setOpen(false);
    Text2->clear();
    Text3->clear();
    df->setRowCount(0);
}

void PaymentScreen::showBalances(const ColumnBalance &b)
{
    MaskEdBox4->setValue(QString::number(b.balance));
    MaskEdBox6->setValue(QString::number(b.paid));
}

// The contract and its balance are read in one guarded block. If that fails, or no contract has
// this number, the screen stays reset. A number shorter than MinNumberLength (e.g. "123") is never
// looked up, and the balance is read only for an active contract.
void PaymentScreen::Text1_Change()
{
    // Whatever was shown goes first, so nothing of another contract stays on the screen.
    reset();
    const QString number = Text1->text();
    if (number.size() < MinNumberLength)
        return;
    std::optional<Contract> found;
    ColumnBalance sums;
    const bool read = ui::guarded(this, [&] {
        found = findContract(number);
        if (found && !found->inactive)
            sums = columnBalance(number, m_config.kind.column);
    });
    if (!read || !found)
        return;

    Label5->setText(found->party);
    MaskEdBox1->setDateText(found->agried);
    MaskEdBox2->setValue(QString::number(found->agriamo));
    // The amount proposed is agriamo × preper ÷ 100, rounded half to even. A missing preper counts
    // as 0, which proposes 0. For example, agriamo 1,005 with preper 50 gives 502.5, which becomes
    // 502.
    if (m_config.advance) {
        const qint64 percent = found->preper.value_or(0);
        Label6->setText(QString::number(percent));
        text4->setValue(QString::number(defaultAdvance(found->agriamo, percent)));
    }
    // The details stay on screen while the message is up, and reset then clears them.
    if (found->inactive) {
        msg::show(this, text::Inactive, text::TitleMsg);
        reset(); // the typed number stays, so a longer number can still be typed
        return;
    }
    // m_contract is set only for an active contract found here. Every handler that needs a
    // contract returns early without it.
    m_contract = found;
    showBalances(sums);
    entry->setOpen(true);
    Command1->setEnabled(true);
    flxread();
    // The guarded result is ignored, so a failed log write does not undo the loaded contract.
    if (!m_config.logForm.isEmpty())
        ui::guarded(this, [&] { activitylog::append(number, m_config.logForm); });
}

// The grid is rebuilt from scratch. If the read fails, it stays empty.
void PaymentScreen::flxread()
{
    df->setRowCount(0);
    if (!m_contract)
        return;
    std::vector<Movement> rows;
    if (!ui::guarded(this, [&] { rows = movements(m_contract->agrin, m_config.kind.column); }))
        return;
    // Repainting is held off while all the rows are filled.
    df->setUpdatesEnabled(false);
    df->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const Movement &m = rows[size_t(r)];
        // The cells are: the id (column 0, the key), the row number counted from 1, the date, the
        // description, the amount and the 128-bit running sum.
        const QStringList cells{QString::number(m.id), QString::number(r + 1), m.statd, m.statdis,
                                amount::bracketed(m.amount), amount::bracketedWide(m.running)};
        fillRow(df, r, cells);
        for (int c = 0; c < cells.size(); ++c) {
            QTableWidgetItem *item = df->item(r, c);
            // The amount cell is green for zero or more and red for a negative amount.
            if (c == 4)
                item->setBackground(m.amount >= 0 ? QColor(0, 255, 0) : QColor(255, 0, 0));
            else if (c == 0) // the key column, where it shows, is coloured as the heading
                item->setBackground(QColor(128, 128, 255));
            else
                item->setBackground(QColor(192, 192, 255));
        }
    }
    df->setUpdatesEnabled(true);
    // The last row's amount cell becomes current, but the selection is left as it is.
    if (!rows.empty())
        df->setCurrentCell(int(rows.size()) - 1, 4, QItemSelectionModel::NoUpdate);
}

// The id is taken from the key column. The row is then read again from the ledger, so the entry
// shows stored values, not the grid's text. The running balance, though, is copied from the grid
// cell as shown. The entry is closed afterwards: a chosen row is there to be printed or deleted,
// not booked again.
void PaymentScreen::df_Click(int row)
{
    if (!leaveChecksPass() || !m_contract || row < 0 || row >= df->rowCount())
        return;
    bool ok = false;
    const qint64 id = ui::rowKey(df, row).toLongLong(&ok);
    if (!ok)
        return;
    std::optional<Movement> m;
    if (!ui::guarded(this, [&] { m = movement(m_contract->agrin, id, m_config.kind.column); }) || !m)
        return; // a row gone since the grid was filled chooses nothing
    entry->choose(m->statd, QString::number(m->amount), m->statdis, QString::number(m->id));
    const QTableWidgetItem *running = df->item(row, 5);
    Text3->setText(running ? running->text() : QString());
    closeEntry();
}

void PaymentScreen::closeEntry()
{
    entry->setOpen(false);
    Command1->setEnabled(false);
}

// Once Text2 and Text3 are cleared, print and delete ask for a row again. Command1 stays disabled
// until the contract number is typed again.
void PaymentScreen::clearChoice()
{
    Text2->clear();
    Text3->clear();
    entry->clear();
    entry->setOpen(false);
}

// The balance is read again and shown before any check, so the comparison below uses the current
// sum. book tests it once more inside its transaction.
void PaymentScreen::Command1_Click()
{
    if (!m_contract || !Command1->isEnabled())
        return;
    const QString agrin = m_contract->agrin;
    if (m_config.kind.balanceTested) {
        ColumnBalance b;
        if (!ui::guarded(this, [&] { b = columnBalance(agrin, m_config.kind.column); }))
            return;
        MaskEdBox4->setValue(QString::number(b.balance));
    }
    // If fields are missing, Yes returns to the date box. No drops the entry and disables saving
    // until the contract number is typed again.
    if (text4->value().isEmpty() || Text21->text().isEmpty() || MaskEdBox7->isEmptyDate()) {
        if (msg::confirm(this, text::FillAll, text::TitleMsg18)) {
            MaskEdBox7->setFocus(Qt::OtherFocusReason);
        } else {
            entry->clear();
            closeEntry();
        }
        return;
    }
    const auto x = entry->checkedAmount();
    if (!x)
        return;
    // The shown balance is parsed, and text that is not a number counts as 0, so then any positive
    // X is refused. For example, a balance of 500,000 refuses an X of 600,000.
    if (m_config.kind.balanceTested && amount::rials(MaskEdBox4->value()).value_or(0) < *x) {
        msg::show(this, m_config.overBalance, text::TitleMsg);
        text4->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!msg::confirm(this, m_config.confirm, text::TitleMsg16)) {
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }

    Payment payment{agrin, MaskEdBox7->dateText(), Text21->text(), *x, !Check1 || Check1->isChecked()};
    Booked booked = Booked::Yes;
    qint64 balanceSeen = 0;
    // The audit stamp carries the kind's section.
    if (!ui::guarded(this, [&] { booked = book(m_config.kind, payment, session::auditStamp(m_config.kind.section), &balanceSeen); }))
        return; // nothing written; the entry stays for another try
    if (booked == Booked::OverBalance) {
        // Another booking lowered the balance after the test above.
        MaskEdBox4->setValue(QString::number(balanceSeen));
        msg::show(this, m_config.overBalance, text::TitleMsg);
        text4->setFocus(Qt::OtherFocusReason);
        return;
    }
    // After a booking the grid is refilled and the balances are read again. If that read fails,
    // the old figures stay shown.
    msg::show(this, m_config.saved, text::TitleMsg);
    flxread();
    entry->clear();
    closeEntry();
    Command2->setFocus(Qt::OtherFocusReason);
    ColumnBalance b;
    if (ui::guarded(this, [&] { b = columnBalance(agrin, m_config.kind.column); }))
        showBalances(b);
}

// On a sign +1 screen a negative amount is refused, and on a −1 screen a positive one. Zero passes
// both. On a pay-out screen, "-250000" (as chosen from the grid) passes and "250000" is refused.
std::optional<qint64> PaymentScreen::chosenAmountWithSign() const
{
    const auto value = amount::rials(text4->value());
    if (!value)
        return std::nullopt;
    if (m_config.kind.sign > 0 ? *value < 0 : *value > 0)
        return std::nullopt;
    return value;
}

void PaymentScreen::Command2_Click()
{
    // The voucher table is emptied before any check, so a refused print leaves it empty.
    if (!ui::guarded(this, [&] { emptyVoucher(m_config.voucherTable); }))
        return;
    // The checks run in order: a chosen row, the amount's sign, and then the row still being in
    // the ledger (of any kind).
    if (Text2->text().isEmpty() || !m_contract) {
        msg::show(this, m_config.choose, text::TitleMsgBlank);
        return;
    }
    const auto x = chosenAmountWithSign();
    if (!x) {
        msg::show(this, m_config.printSign, text::TitleMsgBlank);
        return;
    }
    const qint64 id = Text2->text().toLongLong();
    bool exists = false;
    if (!ui::guarded(this, [&] { exists = hasRow(m_contract->agrin, id); }))
        return;
    if (!exists) {
        msg::show(this, m_config.choose, text::TitleMsgBlank);
        return;
    }
    // The signed amount goes into the kind's own column of the voucher, with the contract details,
    // today's date and the session title.
    db::Fields row{{QStringLiteral("agrin"), m_contract->agrin},
                   {QStringLiteral("companyn"), Label5->text()},
                   {QStringLiteral("agried"), m_contract->agried},
                   {QStringLiteral("agriamo"), m_contract->agriamo},
                   {m_config.kind.column, *x},
                   {QStringLiteral("statdis"), Text21->text()},
                   {QStringLiteral("statd"), MaskEdBox7->dateText()},
                   {QStringLiteral("cdate"), shamsi::today()}};
    if (!m_config.voucherBalance.isEmpty())
        row.push_back({m_config.voucherBalance, Text3->text()});
    row.push_back({QStringLiteral("copn"), session::values().title()});
    // The report runs only once the voucher row is written.
    if (!ui::guarded(this, [&] { writeVoucher(m_config.voucherTable, row); }))
        return;
    report::run(this, m_config.report);
}

// A delete passes the same choice and sign checks as printing. It then requires a row of this very
// kind and a confirmation. Declining the confirmation drops the choice.
void PaymentScreen::Command3_Click()
{
    if (Text2->text().isEmpty() || !m_contract) {
        msg::show(this, m_config.choose, text::TitleMsgBlank);
        return;
    }
    if (!chosenAmountWithSign()) {
        msg::show(this, m_config.deleteSign, text::TitleMsgBlank);
        return;
    }
    const QString agrin = m_contract->agrin;
    const qint64 id = Text2->text().toLongLong();
    bool own = false;
    if (!ui::guarded(this, [&] { own = hasOwnRow(m_config.kind, agrin, id); }))
        return;
    if (!own) {
        // Another kind of row (a statement, a transfer) is not deleted here.
        msg::show(this, m_config.choose, text::TitleMsgBlank);
        return;
    }
    if (!msg::confirm(this, m_config.deleteConfirm, text::TitleMsg16)) {
        clearChoice();
        return;
    }
    int removed = 0;
    // If removeOwnRow throws (for instance sumTooLarge), nothing is deleted and the row stays
    // chosen.
    if (!ui::guarded(this, [&] { removed = removeOwnRow(m_config.kind, agrin, id); }))
        return; // nothing deleted; the row stays chosen
    // A count other than 1 means the row went between the check and the delete.
    if (removed != 1) {
        msg::show(this, m_config.choose, text::TitleMsgBlank);
        return;
    }
    // The balances are read again, the grid is rebuilt, and the choice is cleared, in that order.
    ColumnBalance b;
    if (ui::guarded(this, [&] { b = columnBalance(agrin, m_config.kind.column); }))
        showBalances(b);
    flxread();
    clearChoice();
}

} // namespace payments
