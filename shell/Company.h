// The company table t14 of data.mdb: the one row of the organisation's name and contact details.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>

namespace shell::company {

struct Details {
    QString pn;    // name, the main window's title
    QString cmeli; // national identity number or economic code
    QString tel;
    QString telha; // mobile
    QString addr;
    bool operator==(const Details &) const = default;
};

inline const QString DefaultName = QStringLiteral("شركت");
inline const QString DefaultOther = QStringLiteral("-");

// Empty texts (no characters at all) become the defaults; blanks are kept.
Details withDefaults(Details d);

// The first row of t14 in table order; std::nullopt when the table has no row.
std::optional<Details> load(db::Connection &c);
// Rewrites the first row in place; false when the table has no row (nothing is stored).
bool save(db::Connection &c, const Details &d);

} // namespace shell::company
