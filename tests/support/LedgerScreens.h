// A screen opened on the small ledger (support/LedgerRows.h) the way a user gets it ready for
// entries: contract 1234 typed into its contract-number box, and Form7's statement 1 loaded.
#pragma once

#include "common/ContractNumberBox.h"
#include "common/Screens.h"
#include "support/LedgerRows.h"
#include "support/ScreenTest.h"

#include <QDialog>

#include <memory>

namespace testledger {

// nullptr when the screen is not provided or does not come up.
inline std::unique_ptr<QDialog> openedOnContract(const QString &form)
{
    write();
    std::unique_ptr<QDialog> screen(static_cast<QDialog *>(screens::create(form, nullptr)));
    if (!screen || !testscreen::showActive(screen.get()))
        return nullptr;
    if (auto *number = screen->findChild<ui::ContractNumberBox *>(QStringLiteral("Text1")))
        number->setText(QStringLiteral("1234"));
    if (form == QLatin1String("Form7"))
        screen->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("1"));
    return screen;
}

} // namespace testledger
