/*
 * Provides the search screen that the contract pickers share: each edit of the search box runs the
 * search function given by the subclass and refills a read-only list with single-row selection.
 * The subclass chooses the column captions and whether the first result becomes current, then
 * reads the choice through currentNumber. The search function is kept in m_search and called on
 * every edit of the box; a failed search leaves the list empty.
 */
#include "contracts/PickerScreen.h"

#include "common/ScreenParts.h"
#include "contracts/Texts.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace contracts {


PickerScreen::PickerScreen(const QStringList &headers, Search search, bool firstRowCurrent, QWidget *parent)
    : ui::Screen(parent), m_search(std::move(search)), m_firstRowCurrent(firstRowCurrent)
{
    setWindowTitle(text::PickerTitle);
    setFixedSize(620, 470);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(250, 16, 250, 27);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setLayoutDirection(Qt::RightToLeft);

    df = new QTableWidget(0, int(headers.size()), this);
    df->setObjectName(QStringLiteral("df"));
    df->setGeometry(10, 56, 600, 340);
    df->setHorizontalHeaderLabels(headers);
    df->verticalHeader()->hide();
    df->setEditTriggers(QAbstractItemView::NoEditTriggers);
    df->setSelectionBehavior(QAbstractItemView::SelectRows);
    df->setSelectionMode(QAbstractItemView::SingleSelection);
    df->setTabKeyNavigation(false);
    df->setItemDelegate(new ui::ReadingStartDelegate(df));
    df->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    df->horizontalHeader()->setStretchLastSection(true); // no bare strip beside the last column
    df->horizontalHeader()->setSectionsClickable(false);
    df->setColumnWidth(0, 90);
    // Column 0 is 90 wide and the others share 490 pixels (600 less 90 less 20): with three
    // columns each of the other two is 245 wide, with two columns the second is 490.
    for (int c = 1; c < df->columnCount(); ++c)
        df->setColumnWidth(c, (600 - 90 - 20) / (df->columnCount() - 1));

    Command2 = ui::pictureButton(this, text::WordBack, ui::Picture::BackArrow);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(10, 410, 140, 36);
    // Back takes no focus, so Tab moves only between the search box and the list.
    Command2->setFocusPolicy(Qt::NoFocus);
    Command2->setAutoDefault(false);
    setCancelButton(Command2);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(Text1, df);
    connect(Text1, &QLineEdit::textChanged, this, &PickerScreen::Text1_Change);
    Text1->setFocus(Qt::OtherFocusReason);
}

void PickerScreen::Text1_Change()
{
    // The list is emptied before the search runs, so a failed search leaves it empty instead of
    // holding old rows.
    df->setRowCount(0);
    std::vector<ListedContract> list;
    if (!ui::guarded(this, [&] { list = m_search(Text1->text()); }))
        return;
    df->setRowCount(int(list.size()));
    for (int r = 0; r < int(list.size()); ++r) {
        // Only as many cells are used as the list has columns, so a two-column list leaves the
        // subject out.
        const QString cells[] = {list[r].agrin, list[r].companyn, list[r].agrisu};
        for (int c = 0; c < df->columnCount(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignCenter : (Qt::AlignLeading | Qt::AlignVCenter));
            df->setItem(r, c, item);
        }
    }
    // With firstRowCurrent off, no row is current after a search until the user picks one.
    if (m_firstRowCurrent && df->rowCount() > 0)
        df->setCurrentCell(0, 0);
}

QString PickerScreen::currentNumber() const
{
    const int row = df->currentRow();
    // currentRow is -1 when no row is current; that case, or a row without a number cell, yields
    // an empty string.
    const QTableWidgetItem *cell = row >= 0 ? df->item(row, 0) : nullptr;
    return cell ? cell->text() : QString();
}

} // namespace contracts
