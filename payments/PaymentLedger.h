// The ledger work of the payment screens, free of widgets: the contract look-up, the rows of
// one payment column with their running balance, booking a payment, the voucher table and
// removing a payment. Every function opens data.mdb, works and lets go; a failed step throws
// db::Error. Every query is indexed: contracts by agrin, ledger rows by (agrin, id) or by id.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace payments {

// Numbers shorter than this name no contract and are not looked up.
constexpr int MinNumberLength = 4;

// A payment row kind: the ledger column it books and the sign of what it books there.
struct Kind {
    QString column;          // ppay, apay, trust, apayb or insur
    int sign = 1;            // +1: the column grows (advance, on-account); -1: it is paid out
    bool paidAlways = false; // mapay is written on every booking (else only when ticked)
    bool balanceTested = false; // the amount may not exceed the column's balance
    QString section;         // sectionaction of the booked row
};

// The contract as the payment screens show it.
struct Contract {
    QString agrin;
    QString party;   // name, one blank, companyn
    QString agried;
    qint64 agriamo = 0;
    std::optional<qint64> preper;
    bool inactive = false; // cpos "1"
};

// The first contract row of t1 with exactly this number; nullopt when none (or too short).
std::optional<Contract> findContract(const QString &agrin);

// The advance a contract proposes: agriamo × preper ÷ 100, rounded half to even.
qint64 defaultAdvance(qint64 agriamo, qint64 preper);

// The balance of `column` (ppay, apay, trust, apayb, insur) and the amount paid (mapay).
struct ColumnBalance {
    qint64 balance = 0;
    qint64 paid = 0;
};
ColumnBalance columnBalance(const QString &agrin, const QString &column);

// A ledger row that moves a column, with the column's sum over the listed rows so far. The
// sum is kept whole: rows in table order may pass 64 bits on the way to a final sum that fits
// (a row deleted in between).
struct Movement {
    qint64 id = 0;
    QString statd;
    QString statdis;
    qint64 amount = 0;
    __int128 running = 0;
};
// The contract's rows whose `column` is not 0, in id order (table order).
std::vector<Movement> movements(const QString &agrin, const QString &column);

// One row of the contract by its id: date, description and the value of `column`.
std::optional<Movement> movement(const QString &agrin, qint64 id, const QString &column);

struct Payment {
    QString agrin;
    QString statd;
    QString statdis;
    qint64 amount = 0; // X, whole rials > 0
    bool paid = true;  // mapay written (kinds without paidAlways)
};
enum class Booked { Yes, OverBalance };
// Appends the payment row (column := sign × X, mapay := X when paid, audit stamp). A kind
// whose balance is tested sums the balance again inside the same transaction and books
// nothing when X exceeds it; `balanceSeen` receives that sum.
Booked book(const Kind &kind, const Payment &payment, const db::Fields &stamp, qint64 *balanceSeen = nullptr);

// Whether the contract holds a row with this id (any kind).
bool hasRow(const QString &agrin, qint64 id);
// Whether the contract holds a row of the kind with this id: statn 0, trans empty (NULL or
// ""), the kind's column non-zero with the kind's sign.
bool hasOwnRow(const Kind &kind, const QString &agrin, qint64 id);
// Deletes that row of the kind; returns how many rows went (0 or 1). The contract is summed
// again in the same transaction: a delete that would leave a sum beyond 64 bits throws
// db::Error::sumTooLarge and deletes nothing, so the contract still opens.
int removeOwnRow(const Kind &kind, const QString &agrin, qint64 id);

// Empties a voucher work table (t4 … t8).
void emptyVoucher(const QString &table);
// Empties the voucher table and writes its one row, in one transaction.
void writeVoucher(const QString &table, const db::Fields &row);

// Transfers and debtors adjustments: rows told by their marker in `trans` ("yes", "tadil")
// that lower one or two columns by the same amount and pay nothing out.
struct MarkedRow {
    qint64 id = 0;
    QString statd;
    QString statdis;
    std::vector<qint64> amounts; // the values of the columns asked for, in their order
};
// The balances of these columns, from the one aggregate of the contract's rows.
std::vector<qint64> balancesOf(const QString &agrin, const QStringList &columns);
// The contract's rows carrying `marker`, in id order.
std::vector<MarkedRow> markedRows(const QString &agrin, const QString &marker, const QStringList &columns);
// One of them by id; nullopt when the contract has no such row with that marker.
std::optional<MarkedRow> markedRow(const QString &agrin, qint64 id, const QString &marker, const QStringList &columns);

struct Marked {
    QString agrin;
    QString statd;
    QString statdis;
    qint64 amount = 0;   // X, whole rials > 0
    QStringList columns; // each takes -X; each balance must cover X
};
// Appends the row (columns −X, trans := marker, audit stamp) in one transaction that sums
// the balances again first and books nothing when one of them is below X.
Booked bookMarked(const QString &marker, const Marked &row, const db::Fields &stamp);
// Deletes the contract's row with that id and marker; how many went (0, 1). Summed again as
// removeOwnRow does.
int removeMarked(const QString &agrin, qint64 id, const QString &marker);

} // namespace payments
