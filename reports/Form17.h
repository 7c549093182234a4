// The contract's financial flow: every ledger row of one contract, in rials or the foreign
// currency, with a running total.
#pragma once

#include "reports/ContractReport.h"

class QRadioButton;

namespace reports {

class Form17 : public ContractReport {
    Q_OBJECT
public:
    explicit Form17(QWidget *parent = nullptr);

    QGroupBox *Frame2 = nullptr;
    QRadioButton *Option1 = nullptr; // rial
    QRadioButton *Option2 = nullptr; // foreign currency

protected:
    void Command1_Click() override;
};

} // namespace reports
