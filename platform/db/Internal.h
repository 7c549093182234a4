// What the data layer's own files share and its public header keeps out: the reasons a user
// reads, statements and bound values, what the layer knows of a file's tables, and the
// pickers' match.
#pragma once

#include "platform/db/Database.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>

#include <sqlite3.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace db {

// Reasons a user reads under "خطا در دسترسي به بانك اطلاعات".
namespace reason {
QString noSource();
QString missing();
QString notADatabase();
QString damaged();
QString wrongPassword();
QString noPassword();
QString locked();
QString readOnly();
QString diskFull();
QString io();
QString badTable(const QString &t);
QString badColumn(const QString &c);
QString noTable(const QString &t);
QString noColumn(const QString &t, const QString &c);
QString notNumber(const QString &t, const QString &c, const QString &v);
QString fraction(const QString &t, const QString &c, const QString &v);
QString tooLarge(const QString &t, const QString &c, const QString &v);
QString notNumeric(const QString &t, const QString &c);
QString tooLong(const QString &c);
QString required(const QString &c);
QString notAllowed(const QStringList &columns);
QString refused(const QString &detail);
QString other(const QString &detail);
QString sumTooLarge();
} // namespace reason

namespace detail {

// Prepared statements a connection keeps for reuse while it lives: a handler that runs the
// same lookup or sum many times (a report, the tax export) prepares it once.
struct StatementCache {
    QHash<QString, sqlite3_stmt *> kept;
    QSet<sqlite3_stmt *> inUse;
    ~StatementCache()
    {
        for (sqlite3_stmt *st : std::as_const(kept))
            sqlite3_finalize(st);
    }
};

class Statement {
public:
    Statement(sqlite3 *handle, const QString &file, const QString &sql, StatementCache *cache = nullptr)
        : m_handle(handle), m_file(file), m_cache(cache)
    {
        if (cache) {
            sqlite3_stmt *kept = cache->kept.value(sql);
            if (kept && !cache->inUse.contains(kept)) {
                m_st = kept;
                cache->inUse.insert(kept);
                return;
            }
            if (kept) // the same statement is still running (a nested pass): use a fresh one
                m_cache = nullptr;
        }
        const QByteArray text = sql.toUtf8();
        const int rc = sqlite3_prepare_v3(handle, text.constData(), int(text.size()),
                                          m_cache ? SQLITE_PREPARE_PERSISTENT : 0, &m_st, nullptr);
        if (rc != SQLITE_OK)
            fail(handle, file, rc);
        if (m_cache) {
            m_cache->kept.insert(sql, m_st);
            m_cache->inUse.insert(m_st);
        }
    }
    ~Statement()
    {
        if (m_cache) {
            sqlite3_reset(m_st);
            sqlite3_clear_bindings(m_st);
            m_cache->inUse.remove(m_st);
        } else {
            sqlite3_finalize(m_st);
        }
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *get() const { return m_st; }
    // true: a row is ready; false: done.
    bool step()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        fail(m_handle, m_file, rc);
    }

private:
    sqlite3 *m_handle;
    const QString &m_file;
    StatementCache *m_cache;
    sqlite3_stmt *m_st = nullptr;
};

void exec(sqlite3 *handle, const QString &file, const char *sql);
// A name the layer may splice into SQL: up to 64 ASCII letters, digits and "_", no digit first.
bool isIdentifier(const QString &name);
QString quoted(const QString &identifier);

// A value ready to be bound.
struct Bound {
    enum class Type { Null, Integer, Real, Text } type = Type::Null;
    qint64 integer = 0;
    double real = 0;
    QString text;

    static Bound null() { return {}; }
    static Bound of(qint64 v) { Bound b; b.type = Type::Integer; b.integer = v; return b; }
    static Bound of(double v) { Bound b; b.type = Type::Real; b.real = v; return b; }
    static Bound of(const QString &v) { Bound b; b.type = Type::Text; b.text = v; return b; }
};

void bind(sqlite3_stmt *st, int index, const Bound &b);

enum class Kind { Whole, Decimal, Text, Real, Any };

struct Column {
    QString name;
    Kind kind = Kind::Any;
};

enum class WholeParse { Ok, NotNumber, Fraction, Overflow };
WholeParse parseWhole(QStringView text, qint64 &out);
std::optional<double> parseReal(const QString &text);
Value readValue(sqlite3_stmt *st, int index, Kind kind);
void bindAll(sqlite3_stmt *st, const std::vector<Value> &params);

struct Query {
    QString sql;
    std::vector<Bound> binds;
    void bindAll(sqlite3_stmt *st, int first = 1) const
    {
        for (size_t i = 0; i < binds.size(); ++i)
            bind(st, first + int(i), binds[i]);
    }
};

// What the layer knows of one table: its columns in order and how each holds its values.
struct Table {
    QString name;
    std::vector<Column> columns;
    QHash<QString, int> byName; // lower-case name -> index
    QString selectList;         // "rowid", then every column, quoted
};

// What the layer knows of one database file: its decimal columns, its password verifier and
// its tables. It changes only with the file's schema, so it is kept for the whole process,
// keyed by the file's path, identity, schema version and the schema files' own revision
// (user_version: a file put in place of another may share its schema version, not its
// decimal list); a handler that opens the file again asks the engine only for its data.
struct FileFacts {
    dev_t device = 0;
    ino_t inode = 0;
    qint64 schemaVersion = 0;
    qint64 revision = 0;
    QSet<QString> decimals; // "table.column", lower case
    struct Verifier {
        QByteArray salt;
        int rounds = 0;
        QByteArray value;
    };
    std::optional<Verifier> verifier;
    std::optional<QString> accepted; // a password that passed the verifier
    std::map<QString, std::shared_ptr<const Table>> tables; // lower-case name
};

extern QMutex factsMutex;
extern QHash<QString, std::shared_ptr<FileFacts>> factsByPath;

const Column &column(const QString &file, const Table &t, const QString &name);
void addWhere(const QString &file, const Table &t, const Where &where, Query &q);
std::vector<std::pair<const Column *, Bound>> assignments(const QString &file, const Table &t, const Fields &fields);
Row readRow(sqlite3_stmt *st, const Table &t);

// Runs `q` with the WHERE clause of `where` and then `tail` added, bound, and hands the
// ready statement to `use`.
template <class Use>
auto withWhere(sqlite3 *handle, const QString &file, StatementCache &cache, const Table &t, Query q,
               const Where &where, const QString &tail, Use &&use)
{
    detail::addWhere(file, t, where, q);
    q.sql += tail;
    Statement st(handle, file, q.sql, &cache);
    q.bindAll(st.get());
    return use(st);
}

bool matchFolded(QStringView p, QStringView t);
void likeFunction(sqlite3_context *ctx, int, sqlite3_value **argv);
// Registers the layer's own SQL functions (velmora_like, velmora_sum) on a new connection.
void registerFunctions(sqlite3 *handle, const QString &file);

} // namespace detail

// What the layer knows of the file's tables, and the statements the connection keeps.
struct Connection::Tables {
    std::shared_ptr<detail::FileFacts> facts;
    detail::StatementCache statements;

    std::shared_ptr<const detail::Table> table(sqlite3 *handle, const QString &file, const QString &name);
};

} // namespace db
