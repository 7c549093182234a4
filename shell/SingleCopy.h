// One running copy per machine: a lock on a file at a fixed path, which the system lets go
// when the process holding it ends, however it ends.
#pragma once

#include <QString>

namespace shell {

// "/tmp/velmora.lock" (the same for every user and whatever TMPDIR says), unless a test has
// set another path.
QString singleCopyLockPath();
void setSingleCopyLockPath(const QString &path); // empty: back to the default

// Takes the lock for the rest of the run. When another copy holds it, shows the refusal
// and returns false; the caller then ends without showing a window. What the file holds
// (nothing, anything, a dead copy's leftovers) does not matter: only a live holder refuses.
bool claimSingleCopy();
// Lets the lock go (tests; the end of the process does it by itself).
void releaseSingleCopy();

} // namespace shell
