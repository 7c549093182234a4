// The ledger reports' table work, free of widgets: the contract lookup of the report screens,
// the refill of the ledger report table t9 and of the contract list table t12, and the
// period rule of the date-range report. Every refill is one transaction, committed before the
// screen starts the report, so a failure leaves the previous report's rows in place.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace ledgerreport {

// What the contract box shows of the contract found; every t9 row of a run carries it.
struct Contract {
    QString agrin;    // the number as typed
    QString companyn; // name, one blank, companyn
    QString agried;
    db::Value agriamo; // the stored amount, not its grouped display
};

// The first t1 row (table order) whose agrin equals `number` exactly; nullopt when none.
std::optional<Contract> lookup(db::Connection &data, const QString &number);

// Stamped on every row of a run: the print date and the company name.
struct Stamp {
    QString datec;
    QString copn;
};

enum class Mode { Rial, Currency };

// The financial-flow report: every ledger row of the contract in ledger order, with the
// running total of statm (rial) or statmcur (currency) in statt.
void fillFlow(db::Connection &data, const Contract &c, Mode mode, const Stamp &stamp);

// The registered statements report: the contract's rows whose statm is not 0, rial mode,
// with the running total of statm.
void fillStatements(db::Connection &data, const Contract &c, const Stamp &stamp);

// The date-range report's choice of rows: the period's two date texts (both accepted by the
// calendar) and the statement-number boxes' texts.
struct Period {
    QString from; // Mask1
    QString to;   // Mask2
    QString firstNumber; // Text2
    QString lastNumber;  // Text3
};

// Rows of the contract whose date lies in the period (day numbers, both ends included) and,
// when both number texts hold something, whose statn lies between their leading numbers
// (compared exactly: "2.5" to "1e400" admits 3 and every number above).
// Rows whose date the calendar refuses (or that have none) are left out; returns how many
// of them the report would otherwise have taken.
int fillPeriod(db::Connection &data, const Contract &c, Mode mode, const Period &period, const Stamp &stamp);

// The registered contracts report: t1 rows in table order whose agrin lies between the
// bounds, into t12. Bounds and numbers that are all digits compare by value, anything else
// as text; an empty lower bound is no limit, an empty upper bound takes nothing.
void fillContracts(db::Connection &data, const QString &lower, const QString &upper, const Stamp &stamp);

} // namespace ledgerreport
