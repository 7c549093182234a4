// The program's clock: the system time, or a time a test has set.
#pragma once

#include <QDateTime>

namespace platform::clock {

QDateTime now();
void setNow(const QDateTime &fixed); // tests: the clock stands at `fixed` until set again
void advance(qint64 seconds);        // tests: move a set clock on
void useSystem();                    // back to the system clock
bool isSet();

} // namespace platform::clock
