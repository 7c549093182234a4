// Rows the report tests write and read: ledger rows by contract and date, a natural person's
// inactive contract, and one column of a work table in table order.
#pragma once

#include "support/ContractRows.h"

#include <QStringList>

namespace reportrows {

// A ledger row of contract `agrin`; `more` names the columns its kind writes.
inline qint64 ledger(const QString &agrin, const QString &statd, const QString &statdis, const db::Fields &more = {})
{
    db::Fields f{{"agrin", agrin}, {"statd", statd}, {"statdis", statdis}};
    f.insert(f.end(), more.begin(), more.end());
    return testrows::add("t2", f);
}

// Sara Karimi's contract, inactive.
inline void addNaturalContract(const QString &number, const QString &subject = QStringLiteral("Road works"))
{
    db::Fields f = testrows::contract(number, QStringLiteral("Karimi"), subject);
    for (auto &[name, value] : f)
        if (name == QLatin1String("name"))
            value = QStringLiteral("Sara");
    f.push_back({QStringLiteral("cpos"), QStringLiteral("1")});
    testrows::add(QStringLiteral("t1"), f);
}

inline QStringList column(const QString &table, const QString &name)
{
    db::Connection c(db::conn::dataSlash());
    QStringList out;
    for (const db::Row &r : c.rows(table))
        out << r.text(name);
    return out;
}

} // namespace reportrows
