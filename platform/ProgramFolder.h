// The program folder: where the executable, data.mdb, l.mdb and the report files live.
#pragma once

#include <QString>

namespace platform {

// The folder of the running executable, without a trailing separator.
QString programFolder();
// Tests point the program at a folder of their own; an empty text goes back to the executable's.
void setProgramFolder(const QString &folder);
// programFolder() + "/" + name
QString programFile(const QString &name);
// A path as the program's texts write it, "\" or "/" between the parts: the program folder at
// its start is taken literally (a folder's name may hold any character, "\" included), and
// in the rest "\" reads as "/".
QString readPath(const QString &text);

} // namespace platform
