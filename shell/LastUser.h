// The last-user file: the name of the last successful login, proposed at the next start.
#pragma once

#include <QString>

namespace shell {

// $XDG_CONFIG_HOME/velmora/user.ini (default ~/.config/velmora/user.ini), unless a test has
// set another path.
QString lastUserPath();
void setLastUserPath(const QString &path); // empty: back to the default

// The first delimited field of the file's first line: blanks before it skipped, ending at
// the first comma or the end of the line, a quoted field without its quotes. "" when the
// file is missing, unreadable, empty or no regular file (never waits on a FIFO).
QString readLastUser();
// The first delimited field of one line, by the rule above.
QString firstField(const QString &line);
// Replaces the file with `name` and a line end; false when it could not be written, in
// which case the old file stays as it was.
bool writeLastUser(const QString &name);

} // namespace shell
