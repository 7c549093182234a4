/*
 * Reads, finds, adds and deletes rows of table t15 through a db::Connection. Each row becomes a
 * Note whose id, date and note are all read as text. Lookups and deletes by id go through the
 * shared keyed-row helpers, so a note's id is matched in the same text form the grid shows.
 */
#include "shell/Notes.h"

#include "shell/KeyedRows.h"

namespace shell::notes {

namespace {

const QString Table = QStringLiteral("t15");

Note fromRow(const db::Row &row)
{
    return Note{row.text(QStringLiteral("id")), row.text(QStringLiteral("date")),
                row.text(QStringLiteral("note"))};
}

} // namespace

std::vector<Note> all(db::Connection &c)
{
    std::vector<Note> notes;
    for (const db::Row &row : c.rows(Table))
        notes.push_back(fromRow(row));
    return notes;
}

std::optional<Note> find(db::Connection &c, const QString &id)
{
    const std::optional<db::Row> row = rowWithId(c, Table, id);
    // An id that matches no row gives nullopt, never an empty Note.
    if (!row)
        return std::nullopt;
    return fromRow(*row);
}

qint64 add(db::Connection &c, const QString &date, const QString &note)
{
    return c.add(Table, {{QStringLiteral("date"), date}, {QStringLiteral("note"), note}});
}

bool remove(db::Connection &c, const QString &id)
{
    return removeWithId(c, Table, id);
}

} // namespace shell::notes
