// Whole-file copies of data.mdb for backup and restore: the backup's name, a copy that replaces
// its target in one step, and the test that a file is a data file of this program.
#pragma once

#include <QString>

namespace shell::datafile {

// Outcome of a step: ok, or the reason it failed in words a user can read.
struct Outcome {
    bool ok = false;
    QString reason;
};

// "yyyy.mm.dd.mdb" from a Shamsi date text yyyy/mm/dd; "" when the text is not of that form.
QString backupName(const QString &shamsiDate);
// The chosen folder, a separator, then the backup name (a folder ending in a separator gives two).
QString backupPath(const QString &folder, const QString &shamsiDate);

// Whether the two paths name one and the same file (links and "." or ".." resolved).
bool sameFile(const QString &a, const QString &b);

// Whether `path` is a data file of this program: a database holding every table of data.mdb.
Outcome checkDataFile(const QString &path);

// A copy of `source` waiting beside `target` under a temporary name, until install() renames
// it over the target in one step. A copy that is never installed is removed, so the target is
// either replaced whole or left exactly as it was.
class StagedCopy {
public:
    StagedCopy(const QString &source, const QString &target);
    ~StagedCopy();
    StagedCopy(const StagedCopy &) = delete;
    StagedCopy &operator=(const StagedCopy &) = delete;

    const Outcome &copied() const { return m_copied; }
    QString tempPath() const { return m_temp; }
    Outcome install();

private:
    QString m_target;
    QString m_temp;
    Outcome m_copied;
};

// Copies `source` over `target` through a staged copy.
Outcome copyOver(const QString &source, const QString &target);

} // namespace shell::datafile
