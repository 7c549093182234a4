// The activity log of l.mdb: one row each time a deposit-return screen loads an active
// contract or a ledger report runs; only ever appended to.
#pragma once

#include <QString>

namespace activitylog {

// Appends user (the main window's user), agri, dater (the main window's date), timer
// (hh:mm:ss from the clock), form and tools "0". Throws db::Error when the row is not stored.
void append(const QString &agri, const QString &form);

} // namespace activitylog
