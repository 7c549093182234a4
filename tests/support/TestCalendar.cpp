#include "TestCalendar.h"

namespace testsupport {
void useBuiltCalendar()
{
}
} // namespace testsupport
