// The login's file test, also used by the backup and restore screens.
#pragma once

#include <QString>

namespace shell {

// True when at least one normal file matches `fname` (the wildcards * and ? allowed in the
// file name, letter case significant); hidden files and folders do not count; any failure
// of the look-up gives false.
bool FileExist(const QString &fname);

} // namespace shell
