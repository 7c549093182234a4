/*
 * Reads a contract's balances with one SQL aggregate over t2 and copies each sum into a Balances,
 * taking a sum with no value as 0. The cumulative total is added here with an overflow test, not
 * in SQL. The overload that takes only agrin opens its own data connection and passes it to the
 * other overload.
 */
#include "statements/Balances.h"

namespace ledger {

namespace {

// velmora_sum: exact, whatever order the index gives the rows in; only a final sum beyond 64
// bits is refused.
const QString Sql = QStringLiteral(
    "SELECT count(*) AS n, velmora_sum(statm) AS statm, velmora_sum(other) AS other,"
    " velmora_sum(statmcur) AS statmcur, velmora_sum(vat) AS vat, velmora_sum(tax) AS tax,"
    " velmora_sum(ppay) AS ppay, velmora_sum(apay) AS apay, velmora_sum(trust) AS trust,"
    " velmora_sum(insur) AS insur, velmora_sum(apayb) AS apayb, velmora_sum(mapay) AS mapay"
    " FROM t2 WHERE agrin = ?1");

qint64 whole(const db::Row &r, const char *column)
{
    // A column with no integer value reads as 0.
    return r.integer(QString::fromLatin1(column)).value_or(0);
}

} // namespace

Balances balances(db::Connection &data, const QString &agrin)
{
    const std::vector<db::Row> rows = data.query(Sql, {agrin});
    Balances b;
    // An aggregate without GROUP BY returns one row even when no rows match, so this is only a
    // guard. If it is taken, every field stays 0.
    if (rows.empty())
        return b;
    const db::Row &r = rows.front();
    b.rows = whole(r, "n");
    b.statm = whole(r, "statm");
    b.other = whole(r, "other");
    // statm and other each fit in 64 bits on their own, but their sum may not. The call throws
    // instead of letting the sum wrap.
    if (__builtin_add_overflow(b.statm, b.other, &b.cumulative))
        throw db::Error::sumTooLarge(data.file());
    // The foreign amount is summed as whole units and turned into a Decimal here.
    b.statmcur = db::Decimal::fromUnits(whole(r, "statmcur"));
    b.vat = whole(r, "vat");
    b.tax = whole(r, "tax");
    b.ppay = whole(r, "ppay");
    b.apay = whole(r, "apay");
    b.trust = whole(r, "trust");
    b.insur = whole(r, "insur");
    b.apayb = whole(r, "apayb");
    b.mapay = whole(r, "mapay");
    return b;
}

Balances balances(const QString &agrin)
{
    db::Connection data(db::conn::dataSlash());
    return balances(data, agrin);
}

} // namespace ledger
