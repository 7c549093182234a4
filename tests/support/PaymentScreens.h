// What the payment and transfer screen tests share: a screen made by its form name, a ledger
// row found in a screen's grid, a screen with the fixture's contract loaded, and the entry
// typed as a user would.
#pragma once

#include "common/Screens.h"
#include "support/LedgerRows.h"

#include <QString>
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

} // namespace testpayments
