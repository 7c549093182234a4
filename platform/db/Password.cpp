/*
 * Writes a fresh random salt, the iteration count and the derived verifier into the file's _dbpass
 * table inside one write transaction. Any failure closes the handle and throws Error carrying
 * SQLite's message.
 */
#include "platform/db/Password.h"

#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

#include <sqlite3.h>

namespace db {

namespace {
constexpr int Rounds = 4096;
}

QByteArray passwordVerifier(const QByteArray &salt, int rounds, const QString &password)
{
    const QByteArray secret = password.toUtf8();
    // Round one hashes the salt plus the password bytes; each further round hashes the previous
    // digest, the salt and the password again, so a rounds value of 1 or less gives a single hash.
    QByteArray digest = QCryptographicHash::hash(salt + secret, QCryptographicHash::Sha256);
    for (int i = 1; i < rounds; ++i)
        digest = QCryptographicHash::hash(digest + salt + secret, QCryptographicHash::Sha256);
    return digest;
}

void setDatabasePassword(const QString &path, const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    // The sixteen bytes are filled as four 32-bit words from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    const QByteArray verifier = passwordVerifier(salt, Rounds, password);

    sqlite3 *handle = nullptr;
    // Opened read-write without create, so a missing file fails here instead of being made.
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    auto failed = [&]() {
        // Before a handle exists only the result code can be described; closing a null handle does
        // nothing.
        const QString reason = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        throw Error(path, reason);
    };
    if (rc != SQLITE_OK)
        failed();
    // BEGIN IMMEDIATE takes the write lock before anything changes; if a later step throws,
    // closing the handle rolls back the open transaction.
    const char *sql =
        "BEGIN IMMEDIATE;"
        // Made anew, so the file's schema version changes and no process keeps the old one.
        "DROP TABLE IF EXISTS _dbpass;"
        "CREATE TABLE _dbpass (salt BLOB NOT NULL, rounds INTEGER NOT NULL, verifier BLOB NOT NULL) STRICT;";
    if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        failed();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(handle, "INSERT INTO _dbpass (salt, rounds, verifier) VALUES (?1, ?2, ?3)", -1, &st, nullptr) != SQLITE_OK)
        failed();
    sqlite3_bind_blob(st, 1, salt.constData(), int(salt.size()), SQLITE_TRANSIENT);
    // The count is stored beside the salt so the verifier can later be recomputed with the same
    // number of rounds.
    sqlite3_bind_int(st, 2, Rounds);
    sqlite3_bind_blob(st, 3, verifier.constData(), int(verifier.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE || sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        failed();
    sqlite3_close_v2(handle);
}

} // namespace db
