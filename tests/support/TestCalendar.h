// Lets a test process create ClassShamsi: registers the freshly built Shamsi library in a
// class registry of the test's own (never the user's). Safe to call more than once.
#pragma once

namespace testsupport {
void useBuiltCalendar();
}
