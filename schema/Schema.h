// Makes the delivered databases from the schema files kept beside this header.
#pragma once

#include <QString>

namespace schema {

// Each creates a new file with every table and the delivered rows; throws db::Error,
// and refuses (throws) when the file already exists.
void createData(const QString &path);  // data.mdb
void createUsers(const QString &path); // l.mdb, protected by the users' database password
// Compares an existing data file with the delivered data.mdb: revision (user_version), the
// decimal list, every table (STRICT, WITHOUT ROWID) and its columns with their types and
// constraints. "" when they agree, else the first difference in words a user can read.
// Indexes are no difference (see addMissingIndexes). Throws db::Error when the file cannot
// be read as a database.
QString dataDifference(const QString &path);
// Adds to an existing file the indexes its delivered schema has and the file lacks (later
// revisions add indexes without raising the revision); rows are untouched. Returns how many
// were added; throws db::Error.
int addMissingDataIndexes(const QString &path);
int addMissingUserIndexes(const QString &path);

// An empty tax-authority database holding Pardakht_Detail, for tests of the seasonal export.
void createTaxAuthority(const QString &path);

} // namespace schema
