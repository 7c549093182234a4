/*
 * The clock returns a stored time once that time is valid and the system time otherwise. advance
 * moves only a stored time, and useSystem makes it invalid again.
 */
#include "platform/Clock.h"

namespace platform::clock {

namespace {
QDateTime &fixedTime()
{
    static QDateTime t;
    return t;
}
} // namespace

QDateTime now() { return fixedTime().isValid() ? fixedTime() : QDateTime::currentDateTime(); }
void setNow(const QDateTime &fixed) { fixedTime() = fixed; }
void advance(qint64 seconds)
{
    if (fixedTime().isValid())
        fixedTime() = fixedTime().addSecs(seconds);
}
void useSystem() { fixedTime() = QDateTime(); }
bool isSet() { return fixedTime().isValid(); }

} // namespace platform::clock
