/*
 * Creates and checks SQLite database files against schema scripts bundled as Qt resources under
 * :/schema/. Creation runs a script on a .part file inside one transaction, optionally sets a
 * password on it, then renames it into place. Checking first runs the same script into an
 * in-memory database and compares the file's user_version, tables, columns and _decimals rows with
 * it as text rows read through Handle. The first mismatch comes back as a message, and an empty
 * string means none. Missing indexes are copied by name from the same in-memory reference.
 */
#include "schema/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/Password.h"

#include <QFile>
#include <QFileInfo>

#include <QHash>

#include <algorithm>
#include <memory>
#include <optional>

#include <sqlite3.h>

namespace schema {

namespace {

QByteArray sqlOf(const QString &name)
{
    QFile file(QStringLiteral(":/schema/") + name);
    // A script that is not bundled fails to open and is refused with its own name as the error's
    // subject.
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(name, QStringLiteral("پرونده ساختار بانك اطلاعات در برنامه نيست"));
    return file.readAll();
}

// Makes `path` from the schema file `sqlName`: built beside it under a temporary name and
// renamed into place only when whole, so an interrupted run never leaves half a database.
void create(const QString &path, const QString &sqlName, const std::optional<QString> &password)
{
    // An existing file is refused before anything is touched, so no .part file is made for it.
    if (QFileInfo::exists(path))
        throw db::Error(path, QStringLiteral("اين فايل از پيش هست و جايگزين نمي شود"));
    const QString part = path + QStringLiteral(".part");
    // A leftover .part file is removed first, so the CREATE open starts from an empty file rather
    // than one holding old tables.
    QFile::remove(part);
    const QByteArray sql = sqlOf(sqlName);

    sqlite3 *handle = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Each step runs only while the previous one returned SQLITE_OK, so rc keeps the first
    // failure; without the COMMIT, closing the handle drops whatever the script made.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    // The message is read before the handle closes; when the open gave no handle at all, the text
    // for the result code is used instead.
    const QString detail = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    sqlite3_close_v2(handle);
    // A failure in the password step or the rename also removes the .part file before rethrowing,
    // so only a finished file ever carries the final name.
    try {
        if (rc != SQLITE_OK)
            throw db::Error(path, QStringLiteral("ساختن بانك اطلاعات ممكن نشد: %1").arg(detail));
        if (password)
            db::setDatabasePassword(part, *password);
        if (!QFile::rename(part, path))
            throw db::Error(path, QStringLiteral("فايل بانك اطلاعات نوشته نشد"));
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

// An open SQLite handle, closed on every way out.
class Handle {
public:
    Handle(const QString &path, int flags) : m_path(path)
    {
        // An empty path opens a private in-memory database; extended codes give fail() the exact
        // cause, and the busy timeout makes a locked file wait up to 5000 ms before a busy error.
        const int rc = sqlite3_open_v2(path.isEmpty() ? ":memory:" : QFile::encodeName(path).constData(), &m_h,
                                       flags, nullptr);
        if (rc != SQLITE_OK)
            fail(rc);
        sqlite3_extended_result_codes(m_h, 1);
        sqlite3_busy_timeout(m_h, 5000);
    }
    ~Handle() { sqlite3_close_v2(m_h); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    // The engine's failure in the data layer's words: a file that is no database or is
    // damaged is refused as such, whoever opens it.
    [[noreturn]] void fail(int rc) const { db::fail(m_h, m_path, rc); }
    void exec(const QByteArray &sql) const
    {
        if (const int rc = sqlite3_exec(m_h, sql.constData(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
            fail(rc);
    }
    // Every row of a fixed query, each row's columns joined by "|".
    QStringList rows(const char *sql, const QString &param = {}) const
    {
        sqlite3_stmt *st = nullptr;
        if (const int rc = sqlite3_prepare_v2(m_h, sql, -1, &st, nullptr); rc != SQLITE_OK)
            fail(rc);
        const QByteArray bound = param.toUtf8();
        // A null QString binds nothing, so ?1 stays NULL, while an empty but non-null one binds an
        // empty text.
        if (!param.isNull())
            sqlite3_bind_text(st, 1, bound.constData(), bound.size(), SQLITE_TRANSIENT);
        QStringList out;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                // NULL cells become the word NULL so that every row joins into comparable text,
                // for example a column with no default reads agrin|TEXT|1|NULL|0|0.
                cells << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
            }
            out << cells.join(u'|');
        }
        sqlite3_finalize(st);
        // Anything but SQLITE_DONE after the loop is a step failure, raised only once the
        // statement has been finalized.
        if (rc != SQLITE_DONE)
            fail(rc);
        return out;
    }

private:
    QString m_path;
    sqlite3 *m_h = nullptr;
};

// The delivered schema, made in memory from its schema file.
std::unique_ptr<Handle> delivered(const QString &sqlName)
{
    // Running the script into memory gives the reference schema without a file on disk, and the
    // handle closes when the caller's pointer goes.
    auto h = std::make_unique<Handle>(QString(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    h->exec(sqlOf(sqlName));
    return h;
}

// Rows read name|strict|wr, so a table that differs only in STRICT or WITHOUT ROWID fails the
// whole-row comparison.
const char *const TablesSql =
    "SELECT name, strict, wr FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
    "AND name NOT LIKE 'sqlite_%' ORDER BY name";
// Columns with their declared type, NOT NULL, default and key place, in table order.
const char *const ColumnsSql =
    "SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(?1) ORDER BY cid";
// Indexes that SQLite makes itself for keys and UNIQUE constraints have no sql and are left out;
// rows read name|CREATE text.
const char *const IndexesSql =
    "SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL ORDER BY name";

// The text before the first |, which is the name in every row layout above.
QString columnName(const QString &row) { return row.section(u'|', 0, 0); }

// Indexes match by name only, so an index of the same name but different columns is left as it is;
// returns how many were added.
int addMissingIndexes(const QString &path, const QString &sqlName)
{
    db::requireFile(path);
    const auto reference = delivered(sqlName);
    Handle file(path, SQLITE_OPEN_READWRITE);
    QStringList have;
    for (const QString &row : file.rows(IndexesSql))
        have << columnName(row);
    const QStringList want = reference->rows(IndexesSql);
    QByteArray add;
    int added = 0;
    for (const QString &row : want) {
        if (have.contains(columnName(row)))
            continue;
        // Taking field 1 through the end keeps any | inside the CREATE text.
        add += row.section(u'|', 1).toUtf8() + ";\n";
        ++added;
    }
    if (added > 0)
        file.exec("BEGIN IMMEDIATE;\n" + add + "COMMIT;");
    return added;
}

} // namespace

QString dataDifference(const QString &path)
{
    db::requireFile(path);
    const auto reference = delivered(QStringLiteral("data.sql"));
    // The file is opened read-only, so checking never changes it.
    Handle file(path, SQLITE_OPEN_READONLY);

    const QString ourRevision = reference->rows("PRAGMA user_version").value(0);
    const QString theirRevision = file.rows("PRAGMA user_version").value(0);
    if (ourRevision != theirRevision)
        return QStringLiteral("نسخه ساختار فايل %1 است و برنامه نسخه %2 را مي خواهد").arg(theirRevision, ourRevision);

    QHash<QString, QString> theirTables;
    for (const QString &row : file.rows(TablesSql))
        theirTables.insert(columnName(row), row);
    // Only the reference's tables are walked, in name order, so a table that exists only in the
    // file raises no message.
    for (const QString &table : reference->rows(TablesSql)) {
        const QString name = columnName(table);
        if (!theirTables.contains(name))
            return QStringLiteral("جدول %1 در فايل نيست").arg(name);
        if (theirTables.value(name) != table)
            return QStringLiteral("جدول %1 از نوع جدول برنامه نيست (STRICT يا WITHOUT ROWID)").arg(name);
        const QStringList ours = reference->rows(ColumnsSql, name);
        const QStringList theirs = file.rows(ColumnsSql, name);
        // Columns are matched by name, not by position; a matched column must also agree on type,
        // NOT NULL, default, key place and hidden flag.
        for (const QString &column : ours) {
            const auto found = std::find_if(theirs.begin(), theirs.end(),
                                            [&](const QString &c) { return columnName(c) == columnName(column); });
            if (found == theirs.end())
                return QStringLiteral("جدول %1 ستون %2 را ندارد").arg(name, columnName(column));
            if (*found != column)
                return QStringLiteral("ستون %2 جدول %1 از نوع ستون برنامه نيست").arg(name, columnName(column));
        }
        // Every reference column has been found by now, so a differing count can only mean the
        // file has extra columns.
        if (theirs.size() != ours.size())
            return QStringLiteral("جدول %1 ستونهايي دارد كه برنامه نمي شناسد").arg(name);
    }
    const char *const DecimalsSql = "SELECT tbl, col FROM _decimals ORDER BY tbl, col";
    // Both lists come sorted by table and column and must match row for row.
    if (file.rows(DecimalsSql) != reference->rows(DecimalsSql))
        return QStringLiteral("فهرست ستونهاي اعشاري فايل با برنامه يكي نيست");
    return {};
}

int addMissingDataIndexes(const QString &path) { return addMissingIndexes(path, QStringLiteral("data.sql")); }
int addMissingUserIndexes(const QString &path) { return addMissingIndexes(path, QStringLiteral("users.sql")); }

void createData(const QString &path)
{
    create(path, QStringLiteral("data.sql"), std::nullopt);
}

void createUsers(const QString &path)
{
    // The password is the one the users' connection string carries.
    create(path, QStringLiteral("users.sql"), db::ConnectionString::parse(db::conn::users()).password.value_or(QString()));
}

void createTaxAuthority(const QString &path)
{
    // The tax authority file is made without a password, like the data file.
    create(path, QStringLiteral("tax.sql"), std::nullopt);
}

} // namespace schema
