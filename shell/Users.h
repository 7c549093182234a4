// The user table t1 of l.mdb: listing, adding, saving rights and deleting, with the protections
// of the user "Admin".
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace shell::users {

// The name that can be neither deleted nor lowered in rights; compared exactly.
inline const QString AdminName = QStringLiteral("Admin");

struct Rights {
    bool info = false;
    bool pay = false;
    bool report = false;
    bool tools = false;
    bool all() const { return info && pay && report && tools; }
};

struct User {
    QString id;   // the key as text, as the grid holds it
    QString name; // `user`
    QString pass;
    // Each right as stored; std::nullopt when the column has no value.
    std::optional<bool> info, pay, report, tools;
};

// Every user in table order.
std::vector<User> all(db::Connection &c);
// The user whose id, as text, is `id`.
std::optional<User> find(db::Connection &c, const QString &id);
// Whether a user of exactly this name exists (letter case and blanks count).
bool nameTaken(db::Connection &c, const QString &name);
// Appends a user; returns the new id.
qint64 add(db::Connection &c, const QString &name, const QString &pass, const Rights &rights);

// "Admin" keeps every right: true when a save of `rights` for the user named `storedName`
// must be refused (and the rights raised to all four).
bool lowersAdmin(const QString &storedName, const Rights &rights);
// "Admin" is never deleted.
inline bool isProtected(const QString &storedName) { return storedName == AdminName; }

// Writes the password and the rights of the user `id`; false when that user is gone.
bool save(db::Connection &c, const QString &id, const QString &pass, const Rights &rights);
// Deletes the user `id`; false when that user is gone.
bool remove(db::Connection &c, const QString &id);

} // namespace shell::users
