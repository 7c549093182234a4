/*
 * Makes the shared pieces of the report screens: print and back picture buttons built from the
 * report texts, and a run's stamp of today's date and the session title.
 */
#include "reports/ReportParts.h"

#include "common/ScreenParts.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "reports/Texts.h"

#include <QPushButton>

namespace reports {

QPushButton *printButton(QWidget *parent)
{
    return ui::pictureButton(parent, text::WordPrint, ui::Picture::Printer);
}

QPushButton *backButton(QWidget *parent) { return ui::pictureButton(parent, text::WordBack, ui::Picture::BackArrow); }

ledgerreport::Stamp stamp() { return {shamsi::today(), session::values().title()}; }

} // namespace reports
