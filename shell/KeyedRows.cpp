/*
 * Looks a row up by its id as text, with an empty id giving no row, and deletes that row through
 * its rowid.
 */
#include "shell/KeyedRows.h"

namespace shell {

std::optional<db::Row> rowWithId(db::Connection &c, const QString &table, const QString &id)
{
    if (id.isEmpty())
        return std::nullopt;
    return c.first(table, {{QStringLiteral("id"), id}});
}

bool removeWithId(db::Connection &c, const QString &table, const QString &id)
{
    const std::optional<db::Row> row = rowWithId(c, table, id);
    return row && c.remove(table, row->rowid());
}

} // namespace shell
