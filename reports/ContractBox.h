// The contract box of the ledger report screens: number box, name label, end date and amount,
// picker button, and the run button it enables while a contract is shown.
#pragma once

#include "reports/LedgerReport.h"

#include <QObject>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui { class ContractNumberBox; }

namespace reports {

class ContractBox : public QObject {
    Q_OBJECT
public:
    // Widgets are made as children of `frame`; the screen places them. `visibleDetails`:
    // the end date and amount are shown (Form17, Form32) or only carried (Form26).
    ContractBox(const QString &formName, const QString &pickerName, QWidget *frame, QPushButton *run,
                bool visibleDetails, int focusStyle);

    ui::ContractNumberBox *Text1 = nullptr;
    QPushButton *picker = nullptr;
    QLabel *name = nullptr;
    QLineEdit *MaskEdBox1 = nullptr; // end date
    QLineEdit *MaskEdBox2 = nullptr; // amount

    // The contract as the lookup put it on the screen; nullopt while none is shown.
    const std::optional<ledgerreport::Contract> &shown() const { return m_shown; }

private:
    void lookup();
    void clear();

    QPushButton *m_run;
    bool m_visibleDetails;
    std::optional<ledgerreport::Contract> m_shown;
};

} // namespace reports
