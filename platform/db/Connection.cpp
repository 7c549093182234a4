/*
 * Opens a database file through the SQLite engine and serves table reads, sums, writes and nested
 * transactions on it. The constructor checks the file on disk and opens it read-write. It then
 * takes the file's facts (password verifier, decimal columns) from a shared cache keyed by
 * absolute path, reading them afresh when device, inode, schema version or user_version differs.
 * Table methods look up a table description, build SQL with quoted names and bound values, and let
 * withWhere add the filter and run it. m_transactionDepth counts nested levels, the outer one a
 * transaction and inner ones savepoints, so every begin needs one commit or rollback.
 */
#include "platform/db/Internal.h"

#include "platform/db/Password.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace db {

using namespace detail;

namespace {

// How long a step waits for another program's lock before it gives up.
constexpr int BusyTimeoutMs = 2000;

// The file as it stands, or the refusal of one that is not there to be opened as a database.
struct stat standing(const QString &file)
{
    struct stat fileStat = {};
    // A missing file, or a path running through something that is not a folder, is refused as
    // missing; any other stat failure is refused as an I/O error.
    if (::stat(QFile::encodeName(file).constData(), &fileStat) != 0)
        throw Error(file, errno == ENOENT || errno == ENOTDIR ? reason::missing() : reason::io(), Error::Kind::File);
    // A folder or device at the path is refused here, before the engine is asked to open it.
    if (!S_ISREG(fileStat.st_mode))
        throw Error(file, reason::notADatabase(), Error::Kind::File);
    return fileStat;
}

} // namespace

// The constructor's file checks, without opening anything; the stat result is dropped.
void requireFile(const QString &file)
{
    standing(file);
}

Connection::Connection(const QString &connectionString)
    : m_tables(std::make_unique<Tables>())
{
    const ConnectionString parsed = ConnectionString::parse(connectionString);
    m_file = parsed.dataSource;
    // A connection text with no Data Source, or an empty one, is refused before the disk is
    // touched.
    if (m_file.isEmpty())
        throw Error(connectionString, reason::noSource(), Error::Kind::File);
    // Its device and inode tie any cached facts to this very file, so a different file put at the
    // same path is read afresh.
    const struct stat fileStat = standing(m_file);

    const QByteArray nativePath = QFile::encodeName(m_file);
    // Without SQLITE_OPEN_CREATE, a file gone since the stat is not created empty; SQLite may
    // still set m_db when the open fails, and the catch below closes it.
    const int rc = sqlite3_open_v2(nativePath.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    try {
        if (rc != SQLITE_OK)
            fail(m_db, m_file, rc);
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, BusyTimeoutMs);

        // The first read proves that the file is a database and that no other program holds
        // it locked. A file that never had a table (version 0) is none of ours.
        qint64 version = 0, revision = 0;
        {
            // One row carries both numbers: the schema version, which the engine raises on each
            // schema change, and the user_version stored in the file.
            Statement st(m_db, m_file, QStringLiteral("SELECT s.schema_version, u.user_version FROM pragma_schema_version s, pragma_user_version u"));
            if (st.step()) {
                version = sqlite3_column_int64(st.get(), 0);
                revision = sqlite3_column_int64(st.get(), 1);
            }
        }
        if (version == 0)
            throw Error(m_file, reason::notADatabase(), Error::Kind::File);

        const QString key = QFileInfo(m_file).absoluteFilePath();
        {
            QMutexLocker lock(&factsMutex);
            const auto known = factsByPath.constFind(key);
            // Reuse needs all four to match; a new schema version or user_version means the facts
            // are read again.
            if (known != factsByPath.constEnd() && (*known)->device == fileStat.st_dev
                && (*known)->inode == fileStat.st_ino && (*known)->schemaVersion == version
                && (*known)->revision == revision)
                m_tables->facts = *known;
        }
        if (!m_tables->facts) {
            auto facts = std::make_shared<FileFacts>();
            facts->device = fileStat.st_dev;
            facts->inode = fileStat.st_ino;
            facts->schemaVersion = version;
            facts->revision = revision;
            // Table names come first, so that _dbpass and _decimals are only queried in files that
            // have them.
            QSet<QString> names;
            {
                Statement st(m_db, m_file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
                while (st.step())
                    names.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))));
            }
            if (names.contains(QStringLiteral("_dbpass"))) {
                // Only the first row counts; a _dbpass table with no rows leaves the file without
                // a verifier.
                Statement st(m_db, m_file, QStringLiteral("SELECT salt, rounds, verifier FROM _dbpass LIMIT 1"));
                if (st.step()) {
                    const auto blob = [&](int i) {
                        return QByteArray(static_cast<const char *>(sqlite3_column_blob(st.get(), i)), sqlite3_column_bytes(st.get(), i));
                    };
                    facts->verifier = FileFacts::Verifier{blob(0), sqlite3_column_int(st.get(), 1), blob(2)};
                }
            }
            if (names.contains(QStringLiteral("_decimals"))) {
                Statement st(m_db, m_file, QStringLiteral("SELECT tbl, col FROM _decimals"));
                while (st.step()) {
                    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
                    const QString c = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1)));
                    // Keys are lowercased "table.column": tbl "Sales" with col "Amt" is stored as
                    // "sales.amt", whatever case the rows use.
                    facts->decimals.insert(t.toLower() + u'.' + c.toLower());
                }
            }
            // The lock covers only the insert; two connections opening the same file together may
            // both read the facts, and the later entry replaces the earlier.
            QMutexLocker lock(&factsMutex);
            factsByPath.insert(key, facts);
            m_tables->facts = facts;
        }

        // The database password: refused unless it matches the file's verifier.
        if (const auto &verifier = m_tables->facts->verifier) {
            // A text with no password is checked as the empty password.
            const QString password = parsed.password.value_or(QString());
            bool known = false;
            {
                QMutexLocker lock(&factsMutex);
                // The facts remember the one password last accepted; the same password again skips
                // recomputing the verifier.
                known = m_tables->facts->accepted == password;
            }
            if (!known) {
                if (passwordVerifier(verifier->salt, verifier->rounds, password) != verifier->value)
                    throw Error(m_file, reason::wrongPassword());
                QMutexLocker lock(&factsMutex);
                m_tables->facts->accepted = password;
            }
        } else if (parsed.password == conn::usersPassword()) {
            // The users' file is always protected: one without its verifier is some other
            // file in its place, and must not open with any password.
            throw Error(m_file, reason::noPassword(), Error::Kind::File);
        }

        detail::registerFunctions(m_db, m_file);
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

Connection::~Connection()
{
    m_tables.reset(); // its kept statements first
    // Closing rolls back whatever transaction is still open.
    sqlite3_close_v2(m_db);
}

std::optional<Row> Connection::first(const QString &table, const Where &where)
{
    // t refers into held, so held stays alive for the whole call, the callback included.
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    Query q{QStringLiteral("SELECT ") + t.selectList + QStringLiteral(" FROM ") + quoted(t.name), {}};
    // The lowest-rowid row that matches, or nullopt when none does.
    return withWhere(m_db, m_file, m_tables->statements, t, q, where, QStringLiteral(" ORDER BY rowid LIMIT 1"),
                     [&](Statement &st) -> std::optional<Row> {
                         if (!st.step())
                             return std::nullopt;
                         return detail::readRow(st.get(), t);
                     });
}

void Connection::forEach(const QString &table, const Where &where, const std::function<void(const Row &)> &visit)
{
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    Query q{QStringLiteral("SELECT ") + t.selectList + QStringLiteral(" FROM ") + quoted(t.name), {}};
    // Rows reach visit one at a time in rowid order, while the statement is still open.
    withWhere(m_db, m_file, m_tables->statements, t, q, where, QStringLiteral(" ORDER BY rowid"), [&](Statement &st) {
        while (st.step())
            visit(detail::readRow(st.get(), t));
    });
}

std::vector<Row> Connection::rows(const QString &table, const Where &where)
{
    std::vector<Row> out;
    forEach(table, where, [&](const Row &r) { out.push_back(r); });
    return out;
}

qint64 Connection::count(const QString &table, const Where &where)
{
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    Query q{QStringLiteral("SELECT count(*) FROM ") + quoted(t.name), {}};
    return withWhere(m_db, m_file, m_tables->statements, t, q, where, QString(), [](Statement &st) {
        // count(*) yields exactly one row even when nothing matches, so one step is enough.
        st.step();
        return qint64(sqlite3_column_int64(st.get(), 0));
    });
}

std::vector<Value> Connection::sums(const QString &table, const QStringList &columns, const Where &where)
{
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    std::vector<const Column *> cols;
    QStringList terms;
    for (const QString &name : columns) {
        const Column &c = detail::column(m_file, t, name);
        // Text columns are refused before any SQL runs, naming the table and column.
        if (c.kind == Kind::Text)
            throw Error(m_file, reason::notNumeric(t.name, c.name));
        cols.push_back(&c);
        // Stored doubles keep the engine's own sum; whole numbers and decimal units are exact.
        terms << (c.kind == Kind::Real ? QStringLiteral("SUM(") : QStringLiteral("velmora_sum(")) + quoted(c.name) + u')';
    }
    std::vector<Value> out;
    // No columns asked for: no query runs and the result is empty.
    if (cols.empty())
        return out;
    Query q{QStringLiteral("SELECT ") + terms.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoted(t.name), {}};
    withWhere(m_db, m_file, m_tables->statements, t, q, where, QString(), [&](Statement &st) {
        st.step();
        for (size_t i = 0; i < cols.size(); ++i) {
            const Kind kind = cols[i]->kind;
            // A sum over no matching rows comes back NULL and reads as zero: a Decimal zero for
            // Decimal and Real columns, qint64 0 otherwise; results keep the order of the columns
            // asked for.
            if (sqlite3_column_type(st.get(), int(i)) == SQLITE_NULL)
                out.push_back(kind == Kind::Decimal || kind == Kind::Real ? Value(Decimal{}) : Value(qint64(0)));
            else
                out.push_back(readValue(st.get(), int(i), kind));
        }
    });
    return out;
}

std::vector<Row> Connection::query(const QString &sql, const std::vector<Value> &params)
{
    Statement st(m_db, m_file, sql, &m_tables->statements);
    bindAll(st.get(), params);
    std::vector<Row> out;
    const int columns = sqlite3_column_count(st.get());
    std::vector<QString> names;
    for (int c = 0; c < columns; ++c)
        names.push_back(QString::fromUtf8(sqlite3_column_name(st.get(), c)));
    qint64 n = 0;
    while (st.step()) {
        std::vector<std::pair<QString, Value>> values;
        values.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c)
            values.emplace_back(names[size_t(c)], readValue(st.get(), c, Kind::Any));
        // Rows are numbered from 1 in result order; the number is not a stored rowid.
        out.emplace_back(++n, std::move(values));
    }
    return out;
}

void Connection::each(const QString &sql, const std::vector<Value> &params,
                      const std::function<void(const std::vector<Value> &)> &visit)
{
    Statement st(m_db, m_file, sql, &m_tables->statements);
    bindAll(st.get(), params);
    const int columns = sqlite3_column_count(st.get());
    // One vector is refilled for each row, so visit must copy whatever it keeps past its call.
    std::vector<Value> values(static_cast<size_t>(columns));
    while (st.step()) {
        for (int c = 0; c < columns; ++c)
            values[size_t(c)] = readValue(st.get(), c, Kind::Any);
        visit(values);
    }
}

int Connection::execute(const QString &sql, const std::vector<Value> &params)
{
    Statement st(m_db, m_file, sql, &m_tables->statements);
    bindAll(st.get(), params);
    while (st.step()) {
    }
    // sqlite3_changes counts only the latest finished INSERT, UPDATE or DELETE; after any other
    // statement it still reports the count of the write before.
    return sqlite3_changes(m_db);
}

qint64 Connection::add(const QString &table, const Fields &fields)
{
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    const auto set = detail::assignments(m_file, t, fields);
    Query q;
    // Nothing to assign: the row takes every column's default.
    if (set.empty()) {
        q.sql = QStringLiteral("INSERT INTO ") + quoted(t.name) + QStringLiteral(" DEFAULT VALUES");
    } else {
        QStringList names, marks;
        for (const auto &[c, b] : set) {
            names << quoted(c->name);
            marks << QStringLiteral("?");
            q.binds.push_back(b);
        }
        q.sql = QStringLiteral("INSERT INTO ") + quoted(t.name) + QStringLiteral(" (") + names.join(QStringLiteral(", "))
            + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + u')';
    }
    Statement st(m_db, m_file, q.sql, &m_tables->statements);
    q.bindAll(st.get());
    st.step();
    return sqlite3_last_insert_rowid(m_db);
}

bool Connection::rewrite(const QString &table, qint64 rowid, const Fields &fields)
{
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    const auto set = detail::assignments(m_file, t, fields);
    // Nothing to assign: no write, only whether a row with this rowid exists.
    if (set.empty()) {
        Statement st(m_db, m_file, QStringLiteral("SELECT 1 FROM ") + quoted(t.name) + QStringLiteral(" WHERE rowid = ?1"), &m_tables->statements);
        sqlite3_bind_int64(st.get(), 1, rowid);
        return st.step();
    }
    Query q;
    QStringList terms;
    for (const auto &[c, b] : set) {
        terms << quoted(c->name) + QStringLiteral(" = ?");
        q.binds.push_back(b);
    }
    // The rowid binds last, for the final "?" in the WHERE clause after the SET values.
    q.binds.push_back(Bound::of(rowid));
    q.sql = QStringLiteral("UPDATE ") + quoted(t.name) + QStringLiteral(" SET ") + terms.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE rowid = ?");
    Statement st(m_db, m_file, q.sql, &m_tables->statements);
    q.bindAll(st.get());
    st.step();
    // SQLite counts a matched row even when its values stay the same, so this is true whenever the
    // row exists.
    return sqlite3_changes(m_db) > 0;
}

int Connection::rewriteAll(const QString &table, const Where &where, const Fields &fields)
{
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    const auto set = detail::assignments(m_file, t, fields);
    // Nothing to assign: no write, only the count of rows the filter matches.
    if (set.empty())
        return int(count(table, where));
    Query q;
    QStringList terms;
    for (const auto &[c, b] : set) {
        terms << quoted(c->name) + QStringLiteral(" = ?");
        q.binds.push_back(b);
    }
    q.sql = QStringLiteral("UPDATE ") + quoted(t.name) + QStringLiteral(" SET ") + terms.join(QStringLiteral(", "));
    return withWhere(m_db, m_file, m_tables->statements, t, q, where, QString(), [&](Statement &st) {
        st.step();
        return sqlite3_changes(m_db);
    });
}

bool Connection::remove(const QString &table, qint64 rowid)
{
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    Statement st(m_db, m_file, QStringLiteral("DELETE FROM ") + quoted(t.name) + QStringLiteral(" WHERE rowid = ?1"), &m_tables->statements);
    sqlite3_bind_int64(st.get(), 1, rowid);
    st.step();
    // False when no row had this rowid.
    return sqlite3_changes(m_db) > 0;
}

int Connection::removeAll(const QString &table, const Where &where)
{
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    Query q{QStringLiteral("DELETE FROM ") + quoted(t.name), {}};
    return withWhere(m_db, m_file, m_tables->statements, t, q, where, QString(), [&](Statement &st) {
        st.step();
        return sqlite3_changes(m_db);
    });
}

std::vector<Row> Connection::rowsLike(const QString &table, const QString &column, const QString &pattern)
{
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    const Column &c = detail::column(m_file, t, column);
    // The pattern goes in as the first argument and the column's value as the second, once per
    // row.
    const QString sql = QStringLiteral("SELECT ") + t.selectList + QStringLiteral(" FROM ") + quoted(t.name)
        + QStringLiteral(" WHERE velmora_like(?1, ") + quoted(c.name) + QStringLiteral(") ORDER BY rowid");
    Statement st(m_db, m_file, sql, &m_tables->statements);
    bind(st.get(), 1, Bound::of(pattern));
    std::vector<Row> out;
    while (st.step())
        out.push_back(detail::readRow(st.get(), t));
    return out;
}

void Connection::begin()
{
    // The outer level starts with BEGIN IMMEDIATE, taking the write lock at once (waiting up to
    // the busy timeout), so a locked file fails here rather than mid-way. Inner levels are
    // savepoints named by the depth before the increment: three begins give BEGIN IMMEDIATE,
    // SAVEPOINT s1, SAVEPOINT s2, leaving depth 3.
    if (m_transactionDepth == 0)
        exec(m_db, m_file, "BEGIN IMMEDIATE");
    else
        exec(m_db, m_file, QStringLiteral("SAVEPOINT s%1").arg(m_transactionDepth).toUtf8().constData());
    ++m_transactionDepth;
}

void Connection::commit()
{
    --m_transactionDepth;
    try {
        // From depth 3, commit drops to 2 and releases s2; from depth 1, it drops to 0 and commits
        // the whole transaction.
        if (m_transactionDepth == 0)
            exec(m_db, m_file, "COMMIT");
        else
            exec(m_db, m_file, QStringLiteral("RELEASE s%1").arg(m_transactionDepth).toUtf8().constData());
    } catch (...) {
        // The depth goes back up so that rollback, which lowers it again, undoes the very level
        // whose commit failed.
        ++m_transactionDepth;
        rollback();
        throw;
    }
}

void Connection::rollback()
{
    --m_transactionDepth;
    // Autocommit mode means no transaction is open any more, so every level is forgotten at once.
    if (sqlite3_get_autocommit(m_db)) {
        // The engine already undid the whole transaction.
        m_transactionDepth = 0;
        return;
    }
    if (m_transactionDepth == 0) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        // ROLLBACK TO undoes the savepoint's work but keeps it open; RELEASE then drops it, as
        // commit would. From depth 2 this runs "ROLLBACK TO s1; RELEASE s1".
        const QByteArray sql = QStringLiteral("ROLLBACK TO s%1; RELEASE s%1").arg(m_transactionDepth).toUtf8();
        sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    }
}

} // namespace db
