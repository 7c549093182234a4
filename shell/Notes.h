// The notes table t15 of data.mdb: daily notes, each with a Shamsi due date.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

namespace shell::notes {

inline constexpr int MaxNoteLength = 99;

struct Note {
    QString id; // the key as text, as the grid holds it
    QString date;
    QString note;
};

// Every note in table order.
std::vector<Note> all(db::Connection &c);
// The note whose id, as text, is `id`.
std::optional<Note> find(db::Connection &c, const QString &id);
qint64 add(db::Connection &c, const QString &date, const QString &note);
// Deletes the note `id`; false when there is none.
bool remove(db::Connection &c, const QString &id);

} // namespace shell::notes
