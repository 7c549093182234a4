// Copies of data.mdb for backup and restore: the backup's name, a copy made through the
// database itself (a consistent snapshot, checked) that replaces its target in one step, the
// test that a file is a data file of this program, and the removal of copies of dead runs.
#pragma once

#include <QString>

namespace shell::datafile {

// Outcome of a step: ok, or the reason it failed in words a user can read.
struct Outcome {
    bool ok = false;
    QString reason;
    bool aboutFile = false; // the file itself failed (missing, unreadable, no database, damaged)
};

// "yyyy.mm.dd.mdb" from a Shamsi date text yyyy/mm/dd; "" when the text is not of that form.
QString backupName(const QString &shamsiDate);
// The chosen folder, a separator, then the backup name (a folder ending in a separator gives two).
QString backupPath(const QString &folder, const QString &shamsiDate);

// Whether the two paths name one and the same file (links and "." or ".." resolved).
bool sameFile(const QString &a, const QString &b);

// Whether `path` is a data file of this program: a database of the delivered revision with
// every table and column of data.mdb; the reason when it is not.
Outcome checkDataFile(const QString &path);

// Temporary copies are named "<target>.velmora-tmp.XXXXXX" and locked while their run lives.
// Removes those in `folder` whose run has died (killed midway); live ones are left alone.
void removeLeftovers(const QString &folder);

// A copy of `source` waiting beside `target` under a temporary name, until install() renames
// it over the target in one step. The copy is made through SQLite's online backup (a snapshot
// that a writer busy on the source or a hot journal beside it cannot tear) and must pass
// quick_check. A copy that is never installed is removed, so the target is either replaced
// whole or left exactly as it was.
class StagedCopy {
public:
    // `readOnlySource`: the source is opened read-only (a file the user chose is never
    // changed, not even to roll back its journal).
    StagedCopy(const QString &source, const QString &target, bool readOnlySource = false);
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
    int m_lock = -1; // held while the temporary file is ours
};

// Copies `source` over `target` through a staged copy.
Outcome copyOver(const QString &source, const QString &target);

} // namespace shell::datafile
