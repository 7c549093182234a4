#include "platform/db/Internal.h"

namespace db {

namespace {

// The first value of a fixed query over the file's own description, or "" when it has none
// or the query fails (a refusal's text must not fail in turn).
QString firstText(sqlite3 *handle, const char *sql, const QString &a, const QString &b)
{
    sqlite3_stmt *st = nullptr;
    if (!handle || sqlite3_prepare_v2(handle, sql, -1, &st, nullptr) != SQLITE_OK)
        return {};
    const QByteArray first = a.toUtf8(), second = b.toUtf8();
    sqlite3_bind_text(st, 1, first.constData(), int(first.size()), SQLITE_STATIC);
    sqlite3_bind_text(st, 2, second.constData(), int(second.size()), SQLITE_STATIC);
    QString out;
    if (sqlite3_step(st) == SQLITE_ROW)
        out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

// The column that "table.column" (as the engine's refusals write it) names, when the file's
// table has it; "" otherwise.
QString tableColumn(sqlite3 *handle, QStringView qualified)
{
    const qsizetype dot = qualified.indexOf(u'.');
    if (dot <= 0)
        return {};
    return firstText(handle, "SELECT name FROM pragma_table_info(?1) WHERE name = ?2",
                     qualified.left(dot).toString(), qualified.mid(dot + 1).toString());
}

// The column an over-long text was refused for: the schema names each width check
// "<column>_length", and the table that declares the check must have that column.
QString lengthColumn(sqlite3 *handle, const QString &check)
{
    static const QLatin1String Suffix("_length");
    if (!check.endsWith(Suffix) || check.size() == Suffix.size())
        return {};
    return firstText(handle,
                     "SELECT c.name FROM sqlite_schema s, pragma_table_info(s.name) c "
                     "WHERE s.type = 'table' AND instr(s.sql, ?1) > 0 AND c.name = ?2 COLLATE NOCASE LIMIT 1",
                     check, check.chopped(Suffix.size()));
}

// What follows `prefix` in the engine's message, or nothing when the message is of another form.
std::optional<QString> after(const QString &detail, QLatin1String prefix)
{
    if (!detail.startsWith(prefix))
        return std::nullopt;
    return detail.mid(prefix.size());
}

// A refused write in the user's words. It names a column only when the file has that column;
// any other refusal (an unnamed check's expression, a constraint's own name, an expression
// index, a trigger's RAISE, a foreign key) is given in the file's own words.
QString refusal(sqlite3 *handle, int rc, const QString &detail)
{
    switch (rc) {
    case SQLITE_CONSTRAINT_NOTNULL:
        // "NOT NULL constraint failed: t2.agrin"
        if (const auto what = after(detail, QLatin1String("NOT NULL constraint failed: "))) {
            if (const QString column = tableColumn(handle, *what); !column.isEmpty())
                return reason::required(column);
        }
        break;
    case SQLITE_CONSTRAINT_CHECK:
        // "CHECK constraint failed: agrin_length"; an unnamed check gives its expression.
        if (const auto what = after(detail, QLatin1String("CHECK constraint failed: "))) {
            if (const QString column = lengthColumn(handle, *what); !column.isEmpty())
                return reason::tooLong(column);
        }
        break;
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        // "UNIQUE constraint failed: t.a, t.b"; an expression index gives "index 'name'".
        if (const auto what = after(detail, QLatin1String("UNIQUE constraint failed: "))) {
            QStringList columns;
            for (const QString &qualified : what->split(QLatin1String(", "))) {
                const QString column = tableColumn(handle, qualified);
                if (column.isEmpty())
                    return reason::refused(detail);
                columns << column;
            }
            return reason::notAllowed(columns);
        }
        break;
    case SQLITE_CONSTRAINT_DATATYPE: {
        // "cannot store TEXT value in INTEGER column Pardakht_Detail.Mablagh"
        const qsizetype at = detail.lastIndexOf(QLatin1String(" column "));
        if (detail.startsWith(QLatin1String("cannot store ")) && at >= 0) {
            if (const QString column = tableColumn(handle, QStringView(detail).mid(at + 8)); !column.isEmpty())
                return reason::notAllowed({column});
        }
        break;
    }
    default:
        break;
    }
    return reason::refused(detail);
}

} // namespace

Error engineError(sqlite3 *handle, const QString &file, int rc)
{
    const QString detail = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error(file, reason::locked(), Error::Kind::File);
    case SQLITE_NOTADB:
        return Error(file, reason::notADatabase(), Error::Kind::File);
    case SQLITE_CORRUPT:
        return Error(file, reason::damaged(), Error::Kind::File);
    case SQLITE_READONLY:
        return Error(file, reason::readOnly(), Error::Kind::File);
    case SQLITE_FULL:
        return Error(file, reason::diskFull(), Error::Kind::File);
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
        return Error(file, reason::io(), Error::Kind::File);
    case SQLITE_CONSTRAINT:
        return Error(file, refusal(handle, rc, detail));
    case SQLITE_ERROR:
        // The engine's SUM past 64 bits, and the layer's velmora_sum with a final sum past them.
        if (detail == QLatin1String("integer overflow"))
            return Error::sumTooLarge(file);
        return Error(file, reason::other(detail));
    default:
        return Error(file, reason::other(detail));
    }
}

void fail(sqlite3 *handle, const QString &file, int rc)
{
    throw engineError(handle, file, rc);
}

} // namespace db

namespace db::detail {

void exec(sqlite3 *handle, const QString &file, const char *sql)
{
    const int rc = sqlite3_exec(handle, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(handle, file, sqlite3_extended_errcode(handle));
}

bool isIdentifier(const QString &name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (digit && i > 0)))
            return false;
    }
    return true;
}

QString quoted(const QString &identifier)
{
    return u'"' + identifier + u'"';
}

} // namespace db::detail
