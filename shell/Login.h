// The login attempt and the rules the main window applies to the login state.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace shell {

enum class LoginOutcome {
    MissingUsers, // l.mdb not found
    MissingData,  // data.mdb not found
    ReadError,    // l.mdb could not be opened or read
    WrongUser,    // no row with exactly this name and password
    Ok,           // session::login() holds the user's row
};

// Tests the two files, empties the login state, then looks for the first row of l.mdb `t1`
// whose `user` and `pass` equal the texts exactly and fills the login state from it.
LoginOutcome attemptLogin(const QString &user, const QString &pass);

// Whether a right of the login state opens its menus: only a number other than 0 does.
// A missing value or text that is no number counts as 0.
bool rightGrants(const db::Value &right);

// The notes of `t15` rows due on `today` or before (text order of yyyy/mm/dd), in table order.
QStringList dueNotes(const std::vector<db::Row> &rows, const QString &today);

} // namespace shell
