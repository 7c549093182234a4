// The login's file test, also used by the backup and restore screens.
#pragma once

#include <QString>

namespace shell {

// True when at least one normal file matches `fname` (wildcards in the file name allowed);
// hidden files and folders do not count; any failure of the look-up gives false.
bool FileExist(const QString &fname);

} // namespace shell
