// Makes the delivered databases from the schema files kept beside this header.
#pragma once

#include <QString>

namespace schema {

// Each creates a new file with every table and the delivered rows; throws db::Error,
// and refuses (throws) when the file already exists.
void createData(const QString &path);  // data.mdb
void createUsers(const QString &path); // l.mdb, protected by the users' database password
// An empty tax-authority database holding Pardakht_Detail, for tests of the seasonal export.
void createTaxAuthority(const QString &path);

} // namespace schema
