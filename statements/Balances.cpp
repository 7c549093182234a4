#include "statements/Balances.h"

namespace ledger {

namespace {

// SUM() of SQLite fails with "integer overflow" past 64 bits; the screens say so in Persian.
const QString Sql = QStringLiteral(
    "SELECT count(*) AS n, SUM(statm) AS statm, SUM(other) AS other, SUM(statmcur) AS statmcur,"
    " SUM(vat) AS vat, SUM(tax) AS tax, SUM(ppay) AS ppay, SUM(apay) AS apay, SUM(trust) AS trust,"
    " SUM(insur) AS insur, SUM(apayb) AS apayb, SUM(mapay) AS mapay"
    " FROM t2 WHERE agrin = ?1");

qint64 whole(const db::Row &r, const char *column)
{
    return r.integer(QString::fromLatin1(column)).value_or(0);
}

} // namespace

Balances balances(db::Connection &data, const QString &agrin)
{
    std::vector<db::Row> rows;
    try {
        rows = data.query(Sql, {agrin});
    } catch (const db::Error &e) {
        if (e.reason().contains(QStringLiteral("integer overflow")))
            throw db::Error(e.file(), QStringLiteral("جمع مبالغ از اندازه بيشتر است"));
        throw;
    }
    Balances b;
    if (rows.empty())
        return b;
    const db::Row &r = rows.front();
    b.rows = whole(r, "n");
    b.statm = whole(r, "statm");
    b.other = whole(r, "other");
    if (__builtin_add_overflow(b.statm, b.other, &b.cumulative))
        throw db::Error(data.file(), QStringLiteral("جمع مبالغ صورت وضعيت ها از اندازه بيشتر است"));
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
