// Registered statements: the statement and adjustment rows of one contract with a running
// total of their amounts.
#pragma once

#include "reports/ContractReport.h"

namespace reports {

class Form32 : public ContractReport {
    Q_OBJECT
public:
    explicit Form32(QWidget *parent = nullptr);

protected:
    void Command1_Click() override;
};

} // namespace reports
