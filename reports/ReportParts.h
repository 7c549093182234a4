// Pieces the ledger report screens share: the print button and the stamp of a run's rows.
#pragma once

#include "reports/LedgerReport.h"

class QPushButton;
class QWidget;

namespace reports {

// A picture button: a printer beside the word for print.
QPushButton *printButton(QWidget *parent);
// A picture button: the green arrow beside the word for back.
QPushButton *backButton(QWidget *parent);

// Today's date and the company name (the main window's title) for the rows of a run.
ledgerreport::Stamp stamp();

} // namespace reports
