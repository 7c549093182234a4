/*
 * Reads and rewrites the single organisation row of table t14 through the data layer's Connection,
 * and fills in empty fields. load and save both use the first row that Connection::first returns,
 * so save only updates the row that load reads; neither one inserts a row.
 */
#include "shell/Company.h"

namespace shell::company {

namespace {
const QString Table = QStringLiteral("t14");
}

Details withDefaults(Details d)
{
    if (d.pn.isEmpty())
        d.pn = DefaultName;
    for (QString *other : {&d.cmeli, &d.tel, &d.telha, &d.addr}) {
        if (other->isEmpty())
            *other = DefaultOther;
    }
    return d;
}

std::optional<Details> load(db::Connection &c)
{
    const std::optional<db::Row> row = c.first(Table);
    if (!row)
        return std::nullopt;
    return Details{row->text(QStringLiteral("pn")), row->text(QStringLiteral("cmeli")),
                   row->text(QStringLiteral("tel")), row->text(QStringLiteral("telha")),
                   row->text(QStringLiteral("addr"))};
}

bool save(db::Connection &c, const Details &d)
{
    const std::optional<db::Row> row = c.first(Table);
    if (!row)
        return false;
    // All five columns are written, so an empty field is stored empty unless the caller passed the
    // Details through withDefaults first.
    return c.rewrite(Table, row->rowid(),
                     {{QStringLiteral("pn"), d.pn},
                      {QStringLiteral("cmeli"), d.cmeli},
                      {QStringLiteral("tel"), d.tel},
                      {QStringLiteral("telha"), d.telha},
                      {QStringLiteral("addr"), d.addr}});
}

} // namespace shell::company
