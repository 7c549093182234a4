/*
 * Appends one row to table t2 of the users connection, taking the user and date from the session
 * values and the time of day from the platform clock; nothing is read back. The timer uses 24-hour
 * "hh:mm:ss".
 */
#include "common/ActivityLog.h"

#include "common/Session.h"
#include "platform/Clock.h"
#include "platform/db/Database.h"

namespace activitylog {

void append(const QString &agri, const QString &form)
{
    db::Connection users(db::conn::users());
    const auto &v = session::values();
    users.add(QStringLiteral("t2"), {
                                        {QStringLiteral("user"), v.user},
                                        {QStringLiteral("agri"), agri},
                                        {QStringLiteral("dater"), v.date},
                                        {QStringLiteral("timer"), platform::clock::now().toString(QStringLiteral("hh:mm:ss"))},
                                        {QStringLiteral("form"), form},
                                        {QStringLiteral("tools"), QStringLiteral("0")},
                                    });
}

} // namespace activitylog
