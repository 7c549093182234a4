// The statement voucher, printed from both statement screens: the screen's statement must be
// computed and registered for its contract, then t3 is refilled with the one row and the
// report engine runs r1.rpt on it.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace statements {

// What the print copies from a statement screen: each box's value as its plain number text.
struct VoucherBoxes {
    QString agrin;       // Text1
    QString party;       // Label5
    QString agried;      // MaskEdBox1
    QString agriamo;     // MaskEdBox2
    QString agriamocur;  // MaskEdBox11
    QString statn;       // the number written on the voucher
    QString statd;       // MaskEdBox7
    QString statm;       // text4
    QString other;       // text5
    QString vat;         // Label10
    QString tax;         // Label7
    QString insur;       // Label8
    QString trust;       // Label9
    QString advance;     // text17, positive as shown
    QString onAccount;   // text18, positive as shown
    QString apayb;       // Text2
    QString payable;     // Label6: filled only while the statement on screen is saved
    QString statdis;     // Text21
    QString cumulative;  // MaskEdBox3

    bool operator==(const VoucherBoxes &) const = default;
};

// The differences between the two screens' prints.
struct VoucherTexts {
    QString notSaved;           // the saved check's message
    QString notRegisteredTail;  // ends the not-registered message
};

// Runs the print: the saved check (payable filled, and the boxes still `saved`: as they stood
// when the statement was saved or loaded, so the voucher shows only what the ledger holds),
// the number check (`numberLookedFor` filled), the registered check (a statement of this
// contract under `numberLookedFor`, compared as text; with a `rowId` other than 0, that very
// row must carry them), then `registered` (the screen's last touches before the row is
// written), t3 and r1.rpt. Every refusal shows its message; a database failure shows the
// database message; neither writes t3 nor runs the report.
void printVoucher(QWidget *parent, const VoucherBoxes &boxes, const std::optional<VoucherBoxes> &saved,
                  const QString &numberLookedFor, const VoucherTexts &texts, qint64 rowId = 0,
                  const std::function<void()> &registered = {});

} // namespace statements
