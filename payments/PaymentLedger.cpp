/*
 * Reads and writes the contract ledger in table t2 for the payment and transfer screens: contract
 * look-up, per-column balances, movement lists, and bookings and deletions. Each call opens its
 * own connection. Every write runs in one transaction that sums the contract again through
 * ledger::balances before committing, so a write whose sums would overflow throws instead of
 * landing. Column names go into query text only after checkedColumn accepts them, and all other
 * values are bound parameters. Balance tests read the sums inside the same transaction as the
 * insert they guard.
 */
#include "payments/PaymentLedger.h"

#include "common/ContractNumberBox.h"
#include "statements/Balances.h"

#include <QStringList>

namespace payments {

namespace {

// Column names go into query text; only these program names ever do.
QString checkedColumn(const QString &column)
{
    static const QStringList known{QStringLiteral("ppay"), QStringLiteral("apay"), QStringLiteral("trust"),
                                   QStringLiteral("apayb"), QStringLiteral("insur")};
    // Any other name stops the query before it is built.
    if (!known.contains(column))
        throw db::Error(QStringLiteral("data.mdb"), QStringLiteral("unknown ledger column ") + column);
    return column;
}

// Any column that is not one of the first four falls through to insur, so callers pass it through
// checkedColumn first.
qint64 pick(const ledger::Balances &b, const QString &column)
{
    if (column == QLatin1String("ppay"))
        return b.ppay;
    if (column == QLatin1String("apay"))
        return b.apay;
    if (column == QLatin1String("trust"))
        return b.trust;
    if (column == QLatin1String("apayb"))
        return b.apayb;
    return b.insur;
}

// The conditions that make a row the kind's own: no statement number, no transfer marker,
// the column with the kind's sign.
QString ownKindCondition(const Kind &kind)
{
    const QString c = checkedColumn(kind.column);
    // For example, column "ppay" with sign 1 gives " AND statn = 0 AND (trans IS NULL OR trans =
    // '') AND ppay > 0".
    return QStringLiteral(" AND statn = 0 AND (trans IS NULL OR trans = '') AND ") + c
           + (kind.sign > 0 ? QStringLiteral(" > 0") : QStringLiteral(" < 0"));
}

// A missing or null value reads as 0.
qint64 whole(const db::Row &r, const char *column) { return r.integer(QString::fromLatin1(column)).value_or(0); }

// Appends a booking inside the caller's transaction and sums the contract again there, as the
// statement saves do: sums that would leave 64 bits throw, so nothing is written and every
// later look-up of the contract still reads.
void append(db::Connection &data, const QString &agrin, const db::Fields &row)
{
    data.add(QStringLiteral("t2"), row);
    // The sums are computed only for the check; the result is discarded.
    ledger::balances(data, agrin);
}

// A delete raises the sums of the columns its row lowered (and lowers the others): it is summed
// again before it commits, like a booking.
int removeAndResum(const QString &sql, const std::vector<db::Value> &params, const QString &agrin)
{
    db::Connection data(db::conn::dataSlash());
    int removed = 0;
    data.transaction([&] {
        removed = data.execute(sql, params);
        // An empty delete skips the second sum.
        if (removed > 0)
            ledger::balances(data, agrin);
    });
    return removed;
}

} // namespace

std::optional<Contract> findContract(const QString &agrin)
{
    // Numbers shorter than MinNumberLength are refused without a query.
    if (agrin.size() < MinNumberLength)
        return std::nullopt;
    db::Connection data(db::conn::dataSlash());
    const auto row = data.first(QStringLiteral("t1"), {{QStringLiteral("agrin"), agrin}});
    if (!row)
        return std::nullopt;
    Contract c;
    c.agrin = agrin;
    c.party = ui::partyName(*row);
    c.agried = row->text(QStringLiteral("agried"));
    c.agriamo = row->integer(QStringLiteral("agriamo")).value_or(0);
    // Kept optional, unlike agriamo, which defaults to 0.
    c.preper = row->integer(QStringLiteral("preper"));
    // Inactive only when cpos reads exactly "1".
    c.inactive = row->text(QStringLiteral("cpos")) == QLatin1String("1");
    return c;
}

qint64 defaultAdvance(qint64 agriamo, qint64 preper)
{
    // The product is taken in 128 bits so that it cannot overflow before the division.
    const __int128 product = __int128(agriamo) * preper;
    __int128 q = product / 100;
    const __int128 r = product % 100;
    // Half to even: a remainder of exactly half goes to the even neighbour.
    const __int128 twice = (r < 0 ? -r : r) * 2;
    // For example, 35 × 10 = 350 gives q 3 and r 50; since q is odd, the result is 4. For 25 × 10
    // = 250, q is 2 and even, so the result stays 2. For -350, q is -3 and the result becomes -4.
    if (twice > 100 || (twice == 100 && (q % 2 != 0)))
        q += product < 0 ? -1 : 1;
    return qint64(q);
}

ColumnBalance columnBalance(const QString &agrin, const QString &column)
{
    db::Connection data(db::conn::dataSlash());
    const ledger::Balances b = ledger::balances(data, agrin);
    // Returns the chosen column's sum together with the contract's mapay sum.
    return {pick(b, checkedColumn(column)), b.mapay};
}

std::vector<Movement> movements(const QString &agrin, const QString &column)
{
    db::Connection data(db::conn::dataSlash());
    const QString c = checkedColumn(column);
    // Only rows with a non-zero amount in the column are listed, in id order, so the running
    // totals follow the booking order.
    const auto rows = data.query(QStringLiteral("SELECT id, statd, statdis, ") + c
                                     + QStringLiteral(" AS amount FROM t2 WHERE agrin = ?1 AND ") + c
                                     + QStringLiteral(" <> 0 ORDER BY id"),
                                 {agrin});
    std::vector<Movement> out;
    out.reserve(rows.size());
    __int128 running = 0;
    for (const db::Row &r : rows) {
        Movement m;
        m.id = whole(r, "id");
        m.statd = r.text(QStringLiteral("statd"));
        m.statdis = r.text(QStringLiteral("statdis"));
        m.amount = whole(r, "amount");
        // For example, amounts 100 and -30 give running totals of 100 and 70.
        running += m.amount;
        m.running = running;
        out.push_back(std::move(m));
    }
    return out;
}

std::optional<Movement> movement(const QString &agrin, qint64 id, const QString &column)
{
    db::Connection data(db::conn::dataSlash());
    const QString c = checkedColumn(column);
    const auto rows = data.query(QStringLiteral("SELECT id, statd, statdis, ") + c
                                     + QStringLiteral(" AS amount FROM t2 WHERE id = ?1 AND agrin = ?2"),
                                 {id, agrin});
    if (rows.empty())
        return std::nullopt;
    // The running total is not set here, since it is a single row.
    Movement m;
    m.id = id;
    m.statd = rows.front().text(QStringLiteral("statd"));
    m.statdis = rows.front().text(QStringLiteral("statdis"));
    m.amount = whole(rows.front(), "amount");
    return m;
}

Booked book(const Kind &kind, const Payment &payment, const db::Fields &stamp, qint64 *balanceSeen)
{
    db::Connection data(db::conn::dataSlash());
    const QString c = checkedColumn(kind.column);
    Booked result = Booked::Yes;
    data.transaction([&] {
        // The balance is read inside the booking's transaction. For example, a balance of 500 and
        // an amount of 600 return OverBalance with nothing written, and balanceSeen receives 500.
        if (kind.balanceTested) {
            const qint64 balance = pick(ledger::balances(data, payment.agrin), c);
            if (balanceSeen)
                *balanceSeen = balance;
            if (balance < payment.amount) {
                result = Booked::OverBalance;
                return;
            }
        }
        db::Fields row{{QStringLiteral("agrin"), payment.agrin},
                       {c, kind.sign > 0 ? payment.amount : -payment.amount}};
        // mapay is written when the kind always pays or when the payment itself is marked paid.
        if (kind.paidAlways || payment.paid)
            row.push_back({QStringLiteral("mapay"), payment.amount});
        row.push_back({QStringLiteral("statdis"), payment.statdis});
        row.push_back({QStringLiteral("statd"), payment.statd});
        // Stamp fields come last, after the booking's own fields.
        for (const auto &field : stamp)
            row.push_back(field);
        append(data, payment.agrin, row);
    });
    return result;
}

bool hasRow(const QString &agrin, qint64 id)
{
    db::Connection data(db::conn::dataSlash());
    return !data.query(QStringLiteral("SELECT 1 FROM t2 WHERE id = ?1 AND agrin = ?2"), {id, agrin}).empty();
}

bool hasOwnRow(const Kind &kind, const QString &agrin, qint64 id)
{
    db::Connection data(db::conn::dataSlash());
    // Unlike hasRow, this also requires the own-kind conditions, so transfer or statement rows do
    // not count.
    return !data.query(QStringLiteral("SELECT 1 FROM t2 WHERE id = ?1 AND agrin = ?2") + ownKindCondition(kind),
                       {id, agrin})
                .empty();
}

int removeOwnRow(const Kind &kind, const QString &agrin, qint64 id)
{
    // Returns the number of rows deleted; 0 means the row was not this kind's own.
    return removeAndResum(QStringLiteral("DELETE FROM t2 WHERE id = ?1 AND agrin = ?2") + ownKindCondition(kind),
                          {id, agrin}, agrin);
}

namespace {

QString columnList(const QStringList &columns)
{
    QStringList checked;
    // The first unknown column throws, so no partial list is ever returned.
    for (const QString &c : columns)
        checked << checkedColumn(c);
    return checked.join(QStringLiteral(", "));
}

MarkedRow markedFrom(const db::Row &r, const QStringList &columns)
{
    MarkedRow m;
    m.id = whole(r, "id");
    m.statd = r.text(QStringLiteral("statd"));
    m.statdis = r.text(QStringLiteral("statdis"));
    // The amounts follow the order of columns, and a null reads as 0.
    for (const QString &c : columns)
        m.amounts.push_back(r.integer(c).value_or(0));
    return m;
}

} // namespace

std::vector<qint64> balancesOf(const QString &agrin, const QStringList &columns)
{
    db::Connection data(db::conn::dataSlash());
    // One summing of the contract serves all the requested columns.
    const ledger::Balances b = ledger::balances(data, agrin);
    std::vector<qint64> out;
    for (const QString &c : columns)
        out.push_back(pick(b, checkedColumn(c)));
    return out;
}

std::vector<MarkedRow> markedRows(const QString &agrin, const QString &marker, const QStringList &columns)
{
    db::Connection data(db::conn::dataSlash());
    const auto rows = data.query(QStringLiteral("SELECT id, statd, statdis, ") + columnList(columns)
                                     + QStringLiteral(" FROM t2 WHERE agrin = ?1 AND trans = ?2 ORDER BY id"),
                                 {agrin, marker});
    std::vector<MarkedRow> out;
    out.reserve(rows.size());
    for (const db::Row &r : rows)
        out.push_back(markedFrom(r, columns));
    return out;
}

std::optional<MarkedRow> markedRow(const QString &agrin, qint64 id, const QString &marker, const QStringList &columns)
{
    db::Connection data(db::conn::dataSlash());
    const auto rows = data.query(QStringLiteral("SELECT id, statd, statdis, ") + columnList(columns)
                                     + QStringLiteral(" FROM t2 WHERE id = ?1 AND agrin = ?2 AND trans = ?3"),
                                 {id, agrin, marker});
    if (rows.empty())
        return std::nullopt;
    return markedFrom(rows.front(), columns);
}

Booked bookMarked(const QString &marker, const Marked &row, const db::Fields &stamp)
{
    db::Connection data(db::conn::dataSlash());
    Booked result = Booked::Yes;
    data.transaction([&] {
        const ledger::Balances b = ledger::balances(data, row.agrin);
        // Every listed column must hold at least the amount. For example, with columns insur and
        // ppay, amount 200 and balances 500 and 150, ppay fails and OverBalance is returned before
        // anything is written.
        for (const QString &c : row.columns)
            if (pick(b, checkedColumn(c)) < row.amount) {
                result = Booked::OverBalance;
                return;
            }
        db::Fields fields{{QStringLiteral("agrin"), row.agrin}};
        for (const QString &c : row.columns)
            fields.push_back({c, -row.amount});
        fields.push_back({QStringLiteral("statdis"), row.statdis});
        fields.push_back({QStringLiteral("statd"), row.statd});
        fields.push_back({QStringLiteral("trans"), marker});
        for (const auto &field : stamp)
            fields.push_back(field);
        append(data, row.agrin, fields);
    });
    return result;
}

int removeMarked(const QString &agrin, qint64 id, const QString &marker)
{
    // Returns the count deleted; 0 when no row with that id, contract and marker exists.
    return removeAndResum(QStringLiteral("DELETE FROM t2 WHERE id = ?1 AND agrin = ?2 AND trans = ?3"),
                          {id, agrin, marker}, agrin);
}

void emptyVoucher(const QString &table)
{
    db::Connection data(db::conn::dataSlash());
    // Removes all the table's rows in its own connection, outside any transaction of the other
    // calls.
    data.removeAll(table);
}

void writeVoucher(const QString &table, const db::Fields &row)
{
    db::Connection data(db::conn::dataSlash());
    // Emptying and adding in one transaction leaves the table holding just this row.
    data.transaction([&] {
        data.removeAll(table);
        data.add(table, row);
    });
}

} // namespace payments
