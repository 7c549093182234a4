// The database password of a file: a salted verifier kept in a table of the layer's own
// (`_dbpass`). The file itself is not encrypted; the check only refuses a wrong password.
#pragma once

#include <QByteArray>
#include <QString>

namespace db {

// Stores the verifier of `password` in the file (replacing an earlier one); from then on the
// file opens only through a connection string that carries this password. Throws Error.
void setDatabasePassword(const QString &path, const QString &password);

// The iterated, salted SHA-256 of a password, as kept in `_dbpass`.
QByteArray passwordVerifier(const QByteArray &salt, int rounds, const QString &password);

} // namespace db
