/*
 * Holds the program-wide session state in function-local statics made on first use, so every
 * caller shares one login state, one Values object and one caller name.
 */
#include "common/Session.h"

namespace session {

LoginState &login()
{
    static LoginState state;
    return state;
}

Values &Values::instance()
{
    static Values v;
    return v;
}

void Values::setTitle(const QString &title)
{
    m_title = title;
    emit titleChanged(title);
}

QString &callerform()
{
    static QString caller;
    return caller;
}

db::Fields auditStamp(const QString &sectionaction)
{
    const Values &v = values();
    return {{QStringLiteral("useraction"), v.user},
            {QStringLiteral("timeaction"), v.clock},
            {QStringLiteral("dateaction"), v.date},
            {QStringLiteral("sectionaction"), sectionaction}};
}

} // namespace session
