/*
 * Maps rows of table t1 to User values and writes users back through a db::Connection. Reads keep
 * each right as an optional bool, and writes store each right as 1 or 0. Lookups and deletes by
 * text id go through the keyed-row helpers. save finds the row first so it can rewrite it by
 * rowid. lowersAdmin and isProtected only test for the Admin protections; save and remove write
 * whatever they are given, so callers must test first.
 */
#include "shell/Users.h"

#include "shell/KeyedRows.h"

namespace shell::users {

namespace {

const QString Table = QStringLiteral("t1");

std::optional<bool> right(const db::Row &row, const QString &column)
{
    // When the column gives no integer, the right is nullopt rather than false. Any non-zero
    // number, negative ones included, counts as granted.
    const std::optional<qint64> v = row.integer(column);
    if (!v)
        return std::nullopt;
    return *v != 0;
}

User fromRow(const db::Row &row)
{
    return User{row.text(QStringLiteral("id")),
                row.text(QStringLiteral("user")),
                row.text(QStringLiteral("pass")),
                right(row, QStringLiteral("info")),
                right(row, QStringLiteral("pay")),
                right(row, QStringLiteral("report")),
                right(row, QStringLiteral("tools"))};
}

db::Fields rightFields(const Rights &r)
{
    // Each right is written as 0 or 1, so it reads back through right() as a definite false or
    // true.
    return {{QStringLiteral("info"), qint64(r.info ? 1 : 0)},
            {QStringLiteral("pay"), qint64(r.pay ? 1 : 0)},
            {QStringLiteral("report"), qint64(r.report ? 1 : 0)},
            {QStringLiteral("tools"), qint64(r.tools ? 1 : 0)}};
}

} // namespace

std::vector<User> all(db::Connection &c)
{
    std::vector<User> users;
    for (const db::Row &row : c.rows(Table))
        users.push_back(fromRow(row));
    return users;
}

std::optional<User> find(db::Connection &c, const QString &id)
{
    const std::optional<db::Row> row = rowWithId(c, Table, id);
    if (!row)
        return std::nullopt;
    return fromRow(*row);
}

bool nameTaken(db::Connection &c, const QString &name)
{
    return c.first(Table, {{QStringLiteral("user"), name}}).has_value();
}

qint64 add(db::Connection &c, const QString &name, const QString &pass, const Rights &rights)
{
    // The name and password come first, followed by the four rights in info, pay, report, tools
    // order.
    db::Fields fields{{QStringLiteral("user"), name}, {QStringLiteral("pass"), pass}};
    for (auto &f : rightFields(rights))
        fields.push_back(f);
    return c.add(Table, fields);
}

bool lowersAdmin(const QString &storedName, const Rights &rights)
{
    return storedName == AdminName && !rights.all();
}

bool save(db::Connection &c, const QString &id, const QString &pass, const Rights &rights)
{
    const std::optional<db::Row> row = rowWithId(c, Table, id);
    if (!row)
        return false;
    // The name is never rewritten, only the password and rights. A saved user therefore keeps its
    // name, and the Admin test by name still applies to it afterwards.
    db::Fields fields{{QStringLiteral("pass"), pass}};
    for (auto &f : rightFields(rights))
        fields.push_back(f);
    // The rowid comes from the row found above, not from the id text.
    return c.rewrite(Table, row->rowid(), fields);
}

bool remove(db::Connection &c, const QString &id)
{
    return removeWithId(c, Table, id);
}

} // namespace shell::users
