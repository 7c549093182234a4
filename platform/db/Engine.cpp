#include "platform/db/Internal.h"

namespace db::detail {

namespace {

// The column a refused value was meant for, as the engine's message names it: "cannot store
// TEXT value in INTEGER column Pardakht_Detail.Mablagh" (a strict table's type), "UNIQUE
// constraint failed: t.a, t.b", or a check's own name; "" when the message names none.
QString refusedColumn(int rc, const QString &detail, const QString &what)
{
    if (rc == SQLITE_CONSTRAINT_DATATYPE) {
        const qsizetype at = detail.lastIndexOf(QLatin1String(" column "));
        return at < 0 ? QString() : detail.mid(at + 8).trimmed().section(u'.', -1);
    }
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
        QStringList columns;
        for (const QString &c : what.split(QLatin1String(", "), Qt::SkipEmptyParts))
            columns << c.section(u'.', -1);
        return columns.join(QLatin1String(", "));
    }
    if (rc == SQLITE_CONSTRAINT_CHECK)
        return what;
    return QString();
}

} // namespace

[[noreturn]] void fail(sqlite3 *handle, const QString &file, int rc)
{
    const QString detail = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(file, reason::locked(), true);
    case SQLITE_NOTADB:
        throw Error(file, reason::notADatabase(), true);
    case SQLITE_CORRUPT:
        throw Error(file, reason::damaged(), true);
    case SQLITE_READONLY:
        throw Error(file, reason::readOnly(), true);
    case SQLITE_FULL:
        throw Error(file, reason::diskFull(), true);
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
        throw Error(file, reason::io(), true);
    case SQLITE_CONSTRAINT: {
        // "NOT NULL constraint failed: t2.agrin", "CHECK constraint failed: agrin_length".
        const QString what = detail.section(u':', 1).trimmed();
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            throw Error(file, reason::required(what.section(u'.', -1)));
        if (rc == SQLITE_CONSTRAINT_CHECK && what.endsWith(QStringLiteral("_length")))
            throw Error(file, reason::tooLong(what.chopped(7)));
        if (const QString column = refusedColumn(rc, detail, what); !column.isEmpty())
            throw Error(file, reason::notAllowed(column));
        // A refusal that names no column (a trigger's RAISE, a foreign key): the file's own words.
        throw Error(file, reason::refused(detail));
    }
    case SQLITE_ERROR:
        // The engine's SUM past 64 bits, and the layer's velmora_sum with a final sum past them.
        if (detail == QLatin1String("integer overflow"))
            throw Error::sumTooLarge(file);
        throw Error(file, reason::other(detail));
    default:
        throw Error(file, reason::other(detail));
    }
}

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
