// The seasonal export as plain functions: what the ledger gives for a period (one grouped
// aggregate over t2 and one pass over t1), the check of the tax authority's table, the
// question of rows already exported, and the writing of all rows in one transaction.
#pragma once

#include "platform/db/Database.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace taxexport {

inline const QString TaxTable = QStringLiteral("Pardakht_Detail");

// Every column the export writes, in the order it writes them.
const QStringList &taxColumns();

// Which identification column a contract's row carries, and its value.
struct Identification {
    enum class Column { None, EconomicNo, NationalCode };
    Column column = Column::None;
    db::Value value;
    // Nothing written, or 0, an empty text or a text of zeros: its code needs correcting.
    bool lacking() const;
};

// The identification rule on a contract's person type and economic or national number as
// stored (either may be null).
Identification identify(const db::Value &ckind, const db::Value &econ);

// One row for the tax authority's table: the contract's columns as stored, its identification,
// and the sums of its statements in the period.
struct ExportRow {
    QString contract;         // GharardadNumber
    db::Value company;        // P_LastNameSherkatName: companyn, a natural person's surname too
    Identification id;        // P_EconomicNO or P_NationalCode
    db::Value tel;            // P_Tell
    db::Value address;        // P_Address
    db::Value contractDate;   // GharardadDate
    db::Value subject;        // GharardadSubject: the first 50 characters of agrisu
    db::Value amount;         // TotalPrice: agriamo
    db::Value statementDate;  // SuratVaziatDate and PardakhtDate: of the last stored row counted
    db::Value statementNumber; // SuratVaziatNumber
    qint64 typeCode = 1;      // P_TypeCode: 2 for a legal person (ckind 0), else 1
    qint64 gross = 0;         // Nakhales and KhalesPrice: sum of statm + other
    qint64 vat = 0;           // sum of vat, split into the two shares below
    qint64 tax = 0;           // MaliatMaksooreh: sum of tax
    // MaliatArzeshAfzoodeh and AvarezArzeshAfzoodeh: six and three ninths of the VAT, unrounded.
    double vatTax() const { return double(vat) / 9 * 6; }
    double vatLevy() const { return double(vat) / 9 * 3; }
};

struct Computation {
    std::vector<ExportRow> rows; // in t1 order
    QStringList unidentified;    // contracts exported whose identification is lacking
    // Contracts with statement rows whose date the calendar refuses (not counted), and how many.
    std::vector<std::pair<QString, qint64>> invalidDates;
};

// A failure of the export's own (a sum beyond the whole-number range): nothing is written.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The rows of the period [from, to] (date texts the calendar accepts, both ends included) from
// data.mdb. `perContract` runs once for each contract record, before it is looked at.
// Throws db::Error and ExportError.
Computation compute(db::Connection &data, const QString &from, const QString &to,
                    const std::function<void()> &perContract = {});

// Contracts with statement rows whose date the calendar refuses, whatever the period, and how
// many such rows each has. One query over the few rows whose date is not in the usual form.
QHash<QString, qint64> refusedDates(db::Connection &data);

// Throws db::Error naming the table or the columns the tax authority's file lacks.
void checkTarget(db::Connection &tax);

// Throws db::Error, about the file, when it cannot take a write: it is read-only, its folder
// refuses the engine's journal, or another program holds its write lock. Nothing is written.
void checkWritable(db::Connection &tax);

// Whether the file already holds a row of a contract among `rows` dated within [from, to].
bool alreadyExported(db::Connection &tax, const std::vector<ExportRow> &rows, const QString &from, const QString &to);

// Appends every row in one transaction: all or nothing. A row the table refuses fails the
// whole, naming its contract; a failure of the file itself is the file's.
void write(db::Connection &tax, const std::vector<ExportRow> &rows);

// The warnings of a finished computation as one text; "" when there are none.
QString warnings(const Computation &computation);

} // namespace taxexport
