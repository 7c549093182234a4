/*
 * attemptLogin checks that both database files exist, resets the session's login state, looks up
 * the row of t1 that matches the name and password, and copies its name and four rights into the
 * session. rightGrants reads a stored right as yes or no, and dueNotes picks out the notes whose
 * date has come.
 */
#include "shell/Login.h"

#include "common/Session.h"
#include "platform/ProgramFolder.h"
#include "shell/FileExist.h"

namespace shell {

LoginOutcome attemptLogin(const QString &user, const QString &pass)
{
    if (!FileExist(platform::programFile(QStringLiteral("l.mdb"))))
        return LoginOutcome::MissingUsers;
    if (!FileExist(platform::programFile(QStringLiteral("data.mdb"))))
        return LoginOutcome::MissingData;

    session::LoginState &state = session::login();
    // The state is cleared only once both files are found, so any later failure leaves no user
    // logged in.
    state = {QString(), QString(), QString(), QString(), QString()};

    std::optional<db::Row> row;
    try {
        db::Connection users(db::conn::users());
        row = users.first(QStringLiteral("t1"), {{QStringLiteral("user"), user}, {QStringLiteral("pass"), pass}});
    } catch (const db::Error &) {
        return LoginOutcome::ReadError;
    }
    if (!row)
        return LoginOutcome::WrongUser;

    state.curuser = row->text(QStringLiteral("user"));
    state.curinfo = row->value(QStringLiteral("info"));
    state.curpay = row->value(QStringLiteral("pay"));
    state.curreport = row->value(QStringLiteral("report"));
    state.curtools = row->value(QStringLiteral("tools"));
    return LoginOutcome::Ok;
}

bool rightGrants(const db::Value &right)
{
    // For example, 0 gives false and 1 gives true. The text "0" parses to 0 units and gives false,
    // text that is not a number gives false, and any other kind of value, such as a null, gives
    // false.
    if (const auto *n = std::get_if<qint64>(&right))
        return *n != 0;
    if (const auto *d = std::get_if<db::Decimal>(&right))
        return d->units != 0;
    if (const auto *t = std::get_if<QString>(&right)) {
        const std::optional<db::Decimal> number = db::Decimal::parse(*t);
        return number && number->units != 0;
    }
    return false;
}

QStringList dueNotes(const std::vector<db::Row> &rows, const QString &today)
{
    QStringList notes;
    for (const db::Row &row : rows) {
        // A note without a date is never due: comparing with a missing value does not hold.
        if (!row.isNull(QStringLiteral("date")) && today >= row.text(QStringLiteral("date")))
            notes.append(row.text(QStringLiteral("note")));
    }
    return notes;
}

} // namespace shell
