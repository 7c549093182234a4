// What the library keeps for the whole process: the count of live objects and factory locks,
// and the two replaceable hooks (message box, today's date).
#pragma once

#include <QString>

#include <cstdint>

namespace server {

void objectCreated();
void objectDestroyed();

// The library's modal message box: critical icon, OK only, caption "Ravendix".
void showMessage(const QString &text);

struct Today {
    int32_t year = 0, month = 0, day = 0;
    int32_t weekday = 0; // 1 Monday … 7 Sunday
};
Today today();

} // namespace server
