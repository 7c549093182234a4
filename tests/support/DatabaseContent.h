// What a database holds, for tests that compare a copy with its source: copies made through
// SQLite hold the same rows and schema but not the same bytes.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace testsupport {

// The revision, the schema text and every row of every table in rowid order, as text; empty
// when the file cannot be read as a database.
inline QStringList databaseContent(const QString &path)
{
    sqlite3 *h = nullptr;
    QStringList out;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return out;
    }
    auto collect = [&](const QByteArray &sql) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            out << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(h));
            return QStringList();
        }
        QStringList rows;
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                cells << (t ? QString::fromUtf8(t) : QStringLiteral("NULL"));
            }
            rows << cells.join(u'|');
        }
        sqlite3_finalize(st);
        return rows;
    };
    out << collect("PRAGMA user_version");
    out << collect("SELECT type, name, sql FROM sqlite_schema ORDER BY type, name");
    for (const QString &row : collect("SELECT name, wr FROM pragma_table_list WHERE schema = 'main' AND "
                                      "type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")) {
        const QString table = row.section(u'|', 0, 0);
        const bool withoutRowid = row.section(u'|', 1, 1) == QLatin1String("1");
        out << QStringLiteral("table ") + table;
        out << collect("SELECT * FROM \"" + table.toUtf8() + "\"" + (withoutRowid ? "" : " ORDER BY rowid"));
    }
    sqlite3_close(h);
    return out;
}

} // namespace testsupport
