// Rows found by their `id` key as text, as the grids keep it in their hidden first column.
#pragma once

#include "platform/db/Database.h"

#include <optional>

namespace shell {

// The first row of `table` whose `id`, as text, is `id`; none for an empty id.
std::optional<db::Row> rowWithId(db::Connection &c, const QString &table, const QString &id);
// Deletes that row; false when there is none.
bool removeWithId(db::Connection &c, const QString &table, const QString &id);

} // namespace shell
