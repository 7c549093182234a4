// Rows of the contract and ledger tables written straight into a test's data.mdb, and ways to
// make a table fail.
#pragma once

#include "platform/ProgramFolder.h"
#include "platform/db/Database.h"

#include <QString>
#include <QTest>

#include <sqlite3.h>

namespace testrows {

// A complete contract as the definition screen stores it.
inline db::Fields contract(const QString &number, const QString &company = QStringLiteral("Alpha Co"),
                           const QString &subject = QStringLiteral("Road works"))
{
    return {{"agrin", number},       {"companyn", company},    {"name", QString()},
            {"ckind", "0"},    {"econ", "411122233"},    {"addr", "Main street 1"},
            {"tel", "02155512345"},  {"agriamo", "250000000"}, {"agriamocur", "0"},
            {"agrisu", subject},     {"agridis", "-"},         {"agrid", "1402/01/15"},
            {"agrisd", "1402/02/01"}, {"agried", "1403/02/01"}, {"preper", "25"}};
}

inline qint64 add(const QString &table, const db::Fields &fields)
{
    db::Connection c(db::conn::dataSlash());
    return c.add(table, fields);
}

inline qint64 addContract(const QString &number, const QString &company = QStringLiteral("Alpha Co"),
                          const QString &subject = QStringLiteral("Road works"))
{
    return add("t1", contract(number, company, subject));
}

inline std::vector<db::Row> contracts(const QString &number)
{
    db::Connection c(db::conn::dataSlash());
    return c.rows("t1", {{"agrin", number}});
}

inline qint64 contractCount()
{
    db::Connection c(db::conn::dataSlash());
    return c.count("t1");
}

// Runs SQL on data.mdb behind the data layer's back (to break a table for a test).
inline void rawSql(const QString &sql)
{
    sqlite3 *h = nullptr;
    const QByteArray path = platform::programFile("data.mdb").toUtf8();
    QVERIFY(sqlite3_open(path.constData(), &h) == SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString reason = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    sqlite3_close(h);
    QVERIFY2(rc == SQLITE_OK, qPrintable(reason));
}

// Reads of `table` fail from now on.
inline void makeUnreadable(const QString &table) { rawSql("ALTER TABLE " + table + " RENAME TO " + table + "_gone"); }

// `operation` ("INSERT", "UPDATE", "DELETE") on `table` fails from now on; reads still work.
inline void refuse(const QString &operation, const QString &table)
{
    rawSql("CREATE TRIGGER refuse_" + operation + "_" + table + " BEFORE " + operation + " ON " + table
           + " BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
}

// Makes the next save of contract `number` write nothing: its rows deleted since the screen
// showed it (`vanish`), or else every rewrite of t1 refused.
inline void spoilSave(const QString &number, bool vanish)
{
    if (vanish) {
        db::Connection c(db::conn::dataSlash());
        c.removeAll("t1", {{"agrin", number}});
    } else {
        refuse("UPDATE", "t1");
    }
}

} // namespace testrows
