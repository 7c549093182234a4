// What the payment and transfer screen tests share: a screen made by its form name, a ledger
// row found in a screen's grid, a screen with the fixture's contract loaded, the entry
// typed as a user would, and the grid's figures as the program draws them.
#pragma once

#include "common/ScreenParts.h"
#include "common/Screens.h"
#include "support/LedgerRows.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QString>
#include <QStyle>
#include <QTableWidget>

#include <memory>

namespace testpayments {

template <class T>
std::unique_ptr<T> make(const QString &form)
{
    return std::unique_ptr<T>(static_cast<T *>(screens::create(form, nullptr)));
}

// The grid row of ledger row `id` (the key in column 0); -1 when it is not listed.
inline int gridRowOf(const QTableWidget *df, qint64 id)
{
    for (int r = 0; r < df->rowCount(); ++r)
        if (df->item(r, 0)->text() == QString::number(id))
            return r;
    return -1;
}

// The screen `form` on the ledger fixture with contract 1234 loaded.
template <class T>
std::unique_ptr<T> loaded(const QString &form)
{
    testledger::write();
    auto f = make<T>(form);
    f->Text1->setText(QStringLiteral("1234"));
    return f;
}

template <class Screen>
void fillEntry(Screen &f, const QString &date, const QString &amount, const QString &description)
{
    f.MaskEdBox7->setDateText(date);
    f.text4->setValue(amount);
    f.Text21->setText(description);
}

// The program's look while it lives: right to left, in its Persian font.
struct ProgramLook {
    const QFont before = QApplication::font();
    ProgramLook()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        QApplication::setFont(QFont(QStringLiteral("Noto Naskh Arabic"), 10));
    }
    ~ProgramLook()
    {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QApplication::setFont(before);
    }
};

// The figures of the amount columns (4 on) that their cells cannot show whole: wider than the
// text rectangle the grid's delegate draws them in.
inline QStringList cutFigures(const QTableWidget *df)
{
    const auto *delegate = static_cast<const ui::ReadingStartDelegate *>(df->itemDelegate());
    const int margin = df->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, df) + 1;
    QStringList cut;
    for (int r = 0; r < df->rowCount(); ++r)
        for (int c = 4; c < df->columnCount(); ++c) {
            const QModelIndex index = df->model()->index(r, c);
            QStyleOptionViewItem option = delegate->cellOption(index);
            option.rect = df->visualRect(index);
            const QRect text = df->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, df);
            if (option.fontMetrics.horizontalAdvance(option.text) > text.width() - 2 * margin)
                cut << option.text;
        }
    return cut;
}

// True when every column of the grid fits beside the others, without a horizontal scroll.
inline bool columnsFit(const QTableWidget *df)
{
    return df->horizontalHeader()->length() <= df->viewport()->width();
}

} // namespace testpayments
