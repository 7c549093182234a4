// One running copy per machine: a lock file in the system temp folder.
#pragma once

#include <QString>

namespace shell {

// QDir::tempPath() + "/velmora.lock", unless a test has set another path.
QString singleCopyLockPath();
void setSingleCopyLockPath(const QString &path); // empty: back to the default

// Takes the lock for the rest of the run. When another copy holds it, shows the refusal
// and returns false; the caller then ends without showing a window.
bool claimSingleCopy();
// Lets the lock go (tests; the end of the process does it by itself).
void releaseSingleCopy();

} // namespace shell
