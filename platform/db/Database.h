// The data layer: the program's only way to data.mdb, l.mdb and the tax authority's file.
//
// A handler opens a Connection through one of the connection strings, works and lets it go;
// no connection outlives a handler. Every failure (missing file, wrong database password,
// a file that is no database, a locked file, a value that does not fit its column) comes
// back as db::Error, which the screen shows; nothing fails silently.
#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;

namespace db {

// A failed database step: the file it concerns and a reason a user can read.
class Error : public std::runtime_error {
public:
    enum class Kind {
        Request,    // what was asked of the file was refused (a value, a name, a constraint)
        File,       // the file itself failed (missing, not a regular file, locked, read-only,
                    // full, damaged, unreadable)
        SumTooLarge // an exact sum of whole numbers leaves 64 bits
    };
    Error(QString file, QString reason, bool aboutFile = false);
    Error(QString file, QString reason, Kind kind);
    // The one refusal of a sum beyond 64 bits, with its one text.
    static Error sumTooLarge(QString file);

    const QString &file() const { return m_file; }
    const QString &reason() const { return m_reason; }
    Kind kind() const { return m_kind; }
    bool aboutFile() const { return m_kind == Kind::File; }
    bool isSumTooLarge() const { return m_kind == Kind::SumTooLarge; }

private:
    QString m_file;
    QString m_reason;
    Kind m_kind = Kind::Request;
};

// For code that keeps an engine handle of its own (the schema check, the restore's copy): the
// engine's failure `rc` on `handle` (null where no handle was made) as the Error every step of
// the layer gives, with the reason a user reads and the kind that tells a failure of the file
// itself from a refusal of what was asked.
Error engineError(sqlite3 *handle, const QString &file, int rc);
[[noreturn]] void fail(sqlite3 *handle, const QString &file, int rc);
// Refuses, as a Connection does, a file that is not there to be opened as a database:
// missing, unreadable, or no regular file.
void requireFile(const QString &file);

// A column value. Whole numbers (rials, flags, keys) are qint64, exact decimals (foreign
// amounts, rates) are Decimal, everything else is text; monostate is a missing value.
using Value = std::variant<std::monostate, qint64, Decimal, QString>;

bool isNull(const Value &v);
// Number text for numbers ("." separator, no grouping), the text itself for text, "" for null.
QString toText(const Value &v);

// One row as read, with the position that keeps its place in table order.
class Row {
public:
    qint64 rowid() const { return m_rowid; }
    bool has(const QString &column) const;
    Value value(const QString &column) const; // null when the row has no such column
    QString text(const QString &column) const { return toText(value(column)); }
    bool isNull(const QString &column) const { return db::isNull(value(column)); }
    // Numeric reads; a missing or non-numeric value reads as std::nullopt.
    std::optional<qint64> integer(const QString &column) const;
    std::optional<Decimal> decimal(const QString &column) const;

    // Filled by the layer.
    Row(qint64 rowid, std::vector<std::pair<QString, Value>> values)
        : m_rowid(rowid), m_values(std::move(values)) {}
    const std::vector<std::pair<QString, Value>> &values() const { return m_values; }

private:
    qint64 m_rowid = 0;
    std::vector<std::pair<QString, Value>> m_values;
};

// Column := value, in the order given. A text value written to a number column is converted
// by the column's type ("12", "-3", "10.25" for decimals); text that is no number is refused.
using Fields = std::vector<std::pair<QString, Value>>;

// Exact equality conditions, all of which must hold. A text compared with a number column
// matches when it equals the number's text form ("05" never finds 5); text with text is
// compared exactly, letter case and blanks counting.
using Where = std::vector<std::pair<QString, Value>>;

// The parsed parts of a connection string; "\" and "/" in the path name the same file.
struct ConnectionString {
    QString dataSource;
    std::optional<QString> password; // present when the string carries "Jet OLEDB:Database Password="
    static ConnectionString parse(const QString &text);
};

// The connection strings the screens build, each anew before use, from the program folder.
namespace conn {
QString dataSlash();          // every access to data.mdb not named below
QString dataBackslash();      // the coefficient table t10
QString dataEmptyPassword();  // the seasonal tax export's reads of data.mdb
QString users();              // l.mdb, with its database password
QString outside(const QString &path); // the tax authority's chosen file
QString usersPassword();      // l.mdb's database password, the last part of users()
} // namespace conn

class Connection {
public:
    explicit Connection(const QString &connectionString); // throws Error
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    const QString &file() const { return m_file; }

    // The first row in table order whose columns equal `where`.
    std::optional<Row> first(const QString &table, const Where &where = {});
    // Every matching row, in table order.
    std::vector<Row> rows(const QString &table, const Where &where = {});
    // Hands every matching row to `visit`, in table order, one at a time (for whole-table
    // passes that need not hold the table in memory). `visit` must not write the table.
    void forEach(const QString &table, const Where &where, const std::function<void(const Row &)> &visit);
    qint64 count(const QString &table, const Where &where = {});
    // Sum of each column over the matching rows, exact (0 over no rows); a whole or decimal
    // sum beyond 64 bits throws Error::sumTooLarge, however the rows' partial sums run.
    std::vector<Value> sums(const QString &table, const QStringList &columns, const Where &where);

    // Appends a row; returns its rowid (the id where the table has one).
    qint64 add(const QString &table, const Fields &fields);
    // Rewrites one row in place; false when that row is gone.
    bool rewrite(const QString &table, qint64 rowid, const Fields &fields);
    // Rewrites every matching row in place; returns how many.
    int rewriteAll(const QString &table, const Where &where, const Fields &fields);
    bool remove(const QString &table, qint64 rowid);
    int removeAll(const QString &table, const Where &where = {});

    // Rows whose `column` matches `pattern` ignoring letter case, where "*" stands for any
    // run of characters and every other character is itself; in table order. The pattern is
    // bound as data, never spliced into the query.
    std::vector<Row> rowsLike(const QString &table, const QString &column, const QString &pattern);

    // A fixed, indexed query of a screen or report that the calls above cannot say (a join,
    // a grouped aggregate, a range). `sql` is program text, never built from user input;
    // every value travels in `params` (?1, ?2 …). Decimals bind as their stored units.
    // The layer's aggregate velmora_sum(x) sums whole numbers exactly, in whatever order the rows
    // come: only a final sum beyond 64 bits fails, as Error::sumTooLarge (so does the engine's
    // own SUM, which fails as soon as a partial sum leaves 64 bits).
    // Result values keep the engine's own types: whole numbers (decimal columns as units),
    // text, or null; a stored double reads as in Row. Columns are named as the query names them;
    // a result row's rowid() is its place in the result (1, 2, …).
    std::vector<Row> query(const QString &sql, const std::vector<Value> &params = {});
    // The same, handing each result row's values (in the query's column order) to `visit` as
    // they come, for long results that need neither names nor all rows at once. `visit` must
    // not use this connection.
    void each(const QString &sql, const std::vector<Value> &params,
              const std::function<void(const std::vector<Value> &)> &visit);
    // The same for a statement that writes; returns how many rows it changed.
    int execute(const QString &sql, const std::vector<Value> &params = {});
    // The raw engine handle, for registering a function of the layer's own; never for SQL text.
    sqlite3 *handle() const { return m_db; }

    // Runs `work` as one transaction: everything or nothing is written.
    template <class F>
    void transaction(F &&work)
    {
        begin();
        try {
            work();
        } catch (...) {
            rollback();
            throw;
        }
        commit();
    }

private:
    void begin();
    void commit();
    void rollback();

    struct Tables; // what the layer knows of the file's tables and columns

    sqlite3 *m_db = nullptr;
    QString m_file;
    std::unique_ptr<Tables> m_tables;
    int m_transactionDepth = 0;
};

// True when `pattern` ("*" any run, case-insensitive) matches `text`; the rule of rowsLike.
bool likeMatch(const QString &pattern, const QString &text);

} // namespace db
