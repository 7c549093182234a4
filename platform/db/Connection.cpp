#include "platform/db/Database.h"

#include "platform/ProgramFolder.h"
#include "platform/db/Password.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QSet>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <map>
#include <limits>

namespace db {

// ---------------------------------------------------------------------------------------
// Reasons a user reads under "خطا در دسترسي به بانك اطلاعات".

namespace reason {
QString noSource() { return QStringLiteral("مسير فايل بانك اطلاعات داده نشده است"); }
QString missing() { return QStringLiteral("فايل بانك اطلاعات پيدا نشد"); }
QString notADatabase() { return QStringLiteral("اين فايل بانك اطلاعات نيست"); }
QString damaged() { return QStringLiteral("فايل بانك اطلاعات خراب است"); }
QString wrongPassword() { return QStringLiteral("كلمه عبور بانك اطلاعات درست نيست"); }
QString noPassword() { return QStringLiteral("اين فايل كلمه عبور ندارد: بانك اطلاعات خواسته شده نيست"); }
QString locked() { return QStringLiteral("فايل بانك اطلاعات در دست برنامه ديگري است (قفل است)"); }
QString readOnly() { return QStringLiteral("فايل بانك اطلاعات فقط خواندني است"); }
QString diskFull() { return QStringLiteral("جاي خالي ديسك براي بانك اطلاعات كافي نيست"); }
QString io() { return QStringLiteral("فايل بانك اطلاعات خوانده يا نوشته نشد"); }
QString badTable(const QString &t) { return QStringLiteral("نام جدول «%1» پذيرفته نيست").arg(t); }
QString badColumn(const QString &c) { return QStringLiteral("نام ستون «%1» پذيرفته نيست").arg(c); }
QString noTable(const QString &t) { return QStringLiteral("جدول %1 در بانك اطلاعات نيست").arg(t); }
QString noColumn(const QString &t, const QString &c) { return QStringLiteral("ستون %1 در جدول %2 نيست").arg(c, t); }
QString notNumber(const QString &t, const QString &c, const QString &v)
{
    return QStringLiteral("مقدار «%1» براي ستون %2 جدول %3 عدد نيست").arg(v, c, t);
}
QString fraction(const QString &t, const QString &c, const QString &v)
{
    return QStringLiteral("ستون %2 جدول %3 عدد صحيح مي خواهد و «%1» اعشار دارد").arg(v, c, t);
}
QString tooLarge(const QString &t, const QString &c, const QString &v)
{
    return QStringLiteral("عدد «%1» در ستون %2 جدول %3 نمي گنجد").arg(v, c, t);
}
QString notNumeric(const QString &t, const QString &c) { return QStringLiteral("ستون %1 جدول %2 عددي نيست").arg(c, t); }
QString tooLong(const QString &c) { return QStringLiteral("متن ستون %1 بلندتر از اندازه آن است").arg(c); }
QString required(const QString &c) { return QStringLiteral("ستون %1 بايد مقدار داشته باشد").arg(c); }
QString notAllowed(const QString &c) { return QStringLiteral("مقدار ستون %1 پذيرفته نيست").arg(c); }
QString other(const QString &detail) { return QStringLiteral("خطاي بانك اطلاعات: %1").arg(detail); }
} // namespace reason

Error::Error(QString file, QString why)
    : std::runtime_error(QStringLiteral("%1: %2").arg(file, why).toStdString())
    , m_file(std::move(file))
    , m_reason(std::move(why))
{
}

namespace {

// How long a step waits for another program's lock before it gives up.
constexpr int BusyTimeoutMs = 2000;

QString shown(const QString &value)
{
    return value.size() > 40 ? value.left(40) + QStringLiteral("…") : value;
}

[[noreturn]] void fail(sqlite3 *handle, const QString &file, int rc)
{
    const QString detail = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(file, reason::locked());
    case SQLITE_NOTADB:
        throw Error(file, reason::notADatabase());
    case SQLITE_CORRUPT:
        throw Error(file, reason::damaged());
    case SQLITE_READONLY:
        throw Error(file, reason::readOnly());
    case SQLITE_FULL:
        throw Error(file, reason::diskFull());
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
        throw Error(file, reason::io());
    case SQLITE_CONSTRAINT: {
        // "NOT NULL constraint failed: t2.agrin", "CHECK constraint failed: agrin_length".
        const QString what = detail.section(u':', 1).trimmed();
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            throw Error(file, reason::required(what.section(u'.', -1)));
        if (rc == SQLITE_CONSTRAINT_CHECK && what.endsWith(QStringLiteral("_length")))
            throw Error(file, reason::tooLong(what.chopped(7)));
        throw Error(file, reason::notAllowed(what));
    }
    default:
        throw Error(file, reason::other(detail));
    }
}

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

void bind(sqlite3_stmt *st, int index, const Bound &b)
{
    switch (b.type) {
    case Bound::Type::Null:
        sqlite3_bind_null(st, index);
        break;
    case Bound::Type::Integer:
        sqlite3_bind_int64(st, index, b.integer);
        break;
    case Bound::Type::Real:
        sqlite3_bind_double(st, index, b.real);
        break;
    case Bound::Type::Text: {
        const QByteArray utf8 = b.text.toUtf8();
        sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

enum class Kind { Whole, Decimal, Text, Real, Any };

struct Column {
    QString name;
    Kind kind = Kind::Any;
};

// Whole-number text: blanks, sign, digits, and a "." only when nothing but zeros follows.
enum class WholeParse { Ok, NotNumber, Fraction, Overflow };
WholeParse parseWhole(QStringView text, qint64 &out)
{
    qsizetype i = 0, n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    while (n > i && text[n - 1].isSpace())
        --n;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    unsigned long long magnitude = 0;
    bool overflow = false;
    int digits = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits) {
        const unsigned d = text[i].unicode() - u'0';
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - d) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + d;
    }
    bool fraction = false;
    if (i < n && text[i] == u'.') {
        for (++i; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits)
            fraction = fraction || text[i] != u'0';
    }
    if (digits == 0 || i != n)
        return WholeParse::NotNumber;
    if (fraction)
        return WholeParse::Fraction;
    constexpr unsigned long long maxPositive = std::numeric_limits<qint64>::max();
    if (overflow || magnitude > maxPositive + (negative ? 1 : 0))
        return WholeParse::Overflow;
    out = negative ? static_cast<qint64>(0 - magnitude) : static_cast<qint64>(magnitude);
    return WholeParse::Ok;
}

// Real-number text: blanks, sign, digits, ".", digits, an exponent; the C locale.
std::optional<double> parseReal(const QString &text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A stored double (the tax authority's sums, files made elsewhere): the decimal it equals
// when it has at most four places, else its shortest exact text, so nothing read is rounded.
Value decimalFromReal(double v)
{
    const double scaled = v * double(Decimal::Scale);
    if (std::isfinite(scaled) && std::fabs(scaled) < 9.2e18) {
        const qint64 units = static_cast<qint64>(std::nearbyint(scaled));
        if (double(units) / double(Decimal::Scale) == v)
            return Decimal::fromUnits(units);
    }
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

Value readValue(sqlite3_stmt *st, int index, Kind kind)
{
    switch (sqlite3_column_type(st, index)) {
    case SQLITE_NULL:
        return std::monostate{};
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(st, index);
        if (kind == Kind::Decimal)
            return Decimal::fromUnits(v);
        return v;
    }
    case SQLITE_FLOAT:
        return decimalFromReal(sqlite3_column_double(st, index));
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, index));
        return QString::fromUtf8(text, sqlite3_column_bytes(st, index));
    }
    }
}

struct Query {
    QString sql;
    std::vector<Bound> binds;
    void bindAll(sqlite3_stmt *st, int first = 1) const
    {
        for (size_t i = 0; i < binds.size(); ++i)
            bind(st, first + int(i), binds[i]);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------

namespace {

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

QMutex factsMutex;
QHash<QString, std::shared_ptr<FileFacts>> factsByPath;

} // namespace

struct Connection::Tables {
    std::shared_ptr<FileFacts> facts;
    StatementCache statements;

    std::shared_ptr<const Table> table(sqlite3 *handle, const QString &file, const QString &name)
    {
        if (!isIdentifier(name) || name.startsWith(u'_') || name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
            throw Error(file, reason::badTable(name));
        const QString key = name.toLower();
        {
            QMutexLocker lock(&factsMutex);
            const auto found = facts->tables.find(key);
            if (found != facts->tables.end())
                return found->second;
        }
        auto t = std::make_shared<Table>();
        t->name = name;
        t->selectList = QStringLiteral("rowid");
        Statement st(handle, file, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
        bind(st.get(), 1, Bound::of(name));
        while (st.step()) {
            Column c;
            c.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
            const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1))).toUpper();
            // STRICT types first, then the affinity rules for files made elsewhere.
            if (type.contains(QStringLiteral("INT")))
                c.kind = facts->decimals.contains(key + u'.' + c.name.toLower()) ? Kind::Decimal : Kind::Whole;
            else if (type.contains(QStringLiteral("CHAR")) || type.contains(QStringLiteral("CLOB")) || type.contains(QStringLiteral("TEXT")))
                c.kind = Kind::Text;
            else if (type.contains(QStringLiteral("REAL")) || type.contains(QStringLiteral("FLOA")) || type.contains(QStringLiteral("DOUB")))
                c.kind = Kind::Real;
            else
                c.kind = Kind::Any;
            t->byName.insert(c.name.toLower(), int(t->columns.size()));
            t->selectList += QStringLiteral(", ") + quoted(c.name);
            t->columns.push_back(c);
        }
        if (t->columns.empty())
            throw Error(file, reason::noTable(name));
        QMutexLocker lock(&factsMutex);
        return facts->tables.emplace(key, std::move(t)).first->second;
    }
};

// Helpers that need the table description; kept out of the header.
namespace detail {

const Column &column(const QString &file, const Table &t, const QString &name)
{
    if (!isIdentifier(name))
        throw Error(file, reason::badColumn(name));
    const auto found = t.byName.constFind(name.toLower());
    if (found == t.byName.constEnd())
        throw Error(file, reason::noColumn(t.name, name));
    return t.columns[size_t(*found)];
}

bool isNumberText(const QString &text)
{
    qint64 ignored = 0;
    return parseWhole(text, ignored) != WholeParse::NotNumber;
}

// The value stored for `v` in column `c`, or a refusal.
Bound stored(const QString &file, const Table &t, const Column &c, const Value &v)
{
    if (std::holds_alternative<std::monostate>(v))
        return Bound::null();
    const auto *whole = std::get_if<qint64>(&v);
    const auto *decimal = std::get_if<Decimal>(&v);
    const auto *text = std::get_if<QString>(&v);
    switch (c.kind) {
    case Kind::Whole: {
        if (whole)
            return Bound::of(*whole);
        if (decimal) {
            if (decimal->units % Decimal::Scale != 0)
                throw Error(file, reason::fraction(t.name, c.name, decimal->toText()));
            return Bound::of(qint64(decimal->units / Decimal::Scale));
        }
        qint64 out = 0;
        switch (parseWhole(*text, out)) {
        case WholeParse::Ok:
            return Bound::of(out);
        case WholeParse::Fraction:
            throw Error(file, reason::fraction(t.name, c.name, shown(*text)));
        case WholeParse::Overflow:
            throw Error(file, reason::tooLarge(t.name, c.name, shown(*text)));
        case WholeParse::NotNumber:
            break;
        }
        throw Error(file, reason::notNumber(t.name, c.name, shown(*text)));
    }
    case Kind::Decimal: {
        if (whole) {
            qint64 units = 0;
            if (__builtin_mul_overflow(*whole, Decimal::Scale, &units))
                throw Error(file, reason::tooLarge(t.name, c.name, QString::number(*whole)));
            return Bound::of(units);
        }
        if (decimal)
            return Bound::of(decimal->units);
        if (const auto d = Decimal::parse(*text))
            return Bound::of(d->units);
        if (isNumberText(*text))
            throw Error(file, reason::tooLarge(t.name, c.name, shown(*text)));
        throw Error(file, reason::notNumber(t.name, c.name, shown(*text)));
    }
    case Kind::Text:
        return Bound::of(toText(v));
    case Kind::Real: {
        if (whole)
            return Bound::of(double(*whole));
        if (decimal)
            return Bound::of(double(decimal->units) / double(Decimal::Scale));
        if (const auto r = parseReal(*text))
            return Bound::of(*r);
        throw Error(file, reason::notNumber(t.name, c.name, shown(*text)));
    }
    case Kind::Any:
        break;
    }
    if (whole)
        return Bound::of(*whole);
    if (decimal)
        return Bound::of(double(decimal->units) / double(Decimal::Scale));
    return Bound::of(*text);
}

// The bound value an equality test on `c` compares with, or nullopt when no stored value
// can equal `v`.
std::optional<Bound> matched(const QString &file, const Table &t, const Column &c, const Value &v)
{
    // A text equals a stored number only when it is that number's exact text form.
    if (const auto *text = std::get_if<QString>(&v)) {
        if (c.kind == Kind::Whole) {
            qint64 out = 0;
            if (parseWhole(*text, out) != WholeParse::Ok || QString::number(out) != *text)
                return std::nullopt;
            return Bound::of(out);
        }
        if (c.kind == Kind::Decimal) {
            const auto d = Decimal::parse(*text);
            if (!d || d->toText() != *text)
                return std::nullopt;
            return Bound::of(d->units);
        }
    }
    try {
        return stored(file, t, c, v);
    } catch (const Error &) {
        return std::nullopt; // a value the column cannot hold equals none that it holds
    }
}

void addWhere(const QString &file, const Table &t, const Where &where, Query &q)
{
    QStringList terms;
    for (const auto &[name, value] : where) {
        const Column &c = column(file, t, name);
        if (std::holds_alternative<std::monostate>(value)) {
            terms << quoted(c.name) + QStringLiteral(" IS NULL");
            continue;
        }
        const auto b = matched(file, t, c, value);
        if (!b) {
            terms << QStringLiteral("0");
            continue;
        }
        terms << quoted(c.name) + QStringLiteral(" = ?");
        q.binds.push_back(*b);
    }
    if (!terms.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

// The fields to write, each column once: a later assignment of a column replaces an earlier
// one, as assigning a field twice before the update does.
std::vector<std::pair<const Column *, Bound>> assignments(const QString &file, const Table &t, const Fields &fields)
{
    std::vector<std::pair<const Column *, Bound>> out;
    for (const auto &[name, value] : fields) {
        const Column &c = column(file, t, name);
        Bound b = stored(file, t, c, value);
        auto same = std::find_if(out.begin(), out.end(), [&](const auto &a) { return a.first == &c; });
        if (same != out.end())
            same->second = std::move(b);
        else
            out.emplace_back(&c, std::move(b));
    }
    return out;
}

Row readRow(sqlite3_stmt *st, const Table &t)
{
    std::vector<std::pair<QString, Value>> values;
    values.reserve(t.columns.size());
    for (size_t i = 0; i < t.columns.size(); ++i)
        values.emplace_back(t.columns[i].name, readValue(st, int(i) + 1, t.columns[i].kind));
    return Row(sqlite3_column_int64(st, 0), std::move(values));
}

// The pickers' match, registered as velmora_like(pattern, text).
bool matchFolded(QStringView p, QStringView t)
{
    qsizetype pi = 0, ti = 0, star = -1, mark = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == u'*') {
            star = pi++;
            mark = ti;
        } else if (pi < p.size() && p[pi] == t[ti]) {
            ++pi;
            ++ti;
        } else if (star >= 0) {
            pi = star + 1;
            ti = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'*')
        ++pi;
    return pi == p.size();
}

QString textArgument(sqlite3_value *v)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return QString::fromUtf8(text, sqlite3_value_bytes(v));
}

void likeFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    QString pattern;
    if (const auto *kept = static_cast<const QString *>(sqlite3_get_auxdata(ctx, 0))) {
        pattern = *kept;
    } else {
        pattern = textArgument(argv[0]).toCaseFolded();
        sqlite3_set_auxdata(ctx, 0, new QString(pattern), [](void *p) { delete static_cast<QString *>(p); });
    }
    sqlite3_result_int(ctx, matchFolded(pattern, textArgument(argv[1]).toCaseFolded()) ? 1 : 0);
}

} // namespace detail

namespace {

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

} // namespace

// ---------------------------------------------------------------------------------------

bool isNull(const Value &v)
{
    return std::holds_alternative<std::monostate>(v);
}

QString toText(const Value &v)
{
    if (const auto *i = std::get_if<qint64>(&v))
        return QString::number(*i);
    if (const auto *d = std::get_if<Decimal>(&v))
        return d->toText();
    if (const auto *s = std::get_if<QString>(&v))
        return *s;
    return QString();
}

bool likeMatch(const QString &pattern, const QString &text)
{
    return detail::matchFolded(pattern.toCaseFolded(), text.toCaseFolded());
}

namespace {
int indexOf(const std::vector<std::pair<QString, Value>> &values, const QString &column)
{
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i].first.compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}
} // namespace

bool Row::has(const QString &column) const
{
    return indexOf(m_values, column) >= 0;
}

Value Row::value(const QString &column) const
{
    const int i = indexOf(m_values, column);
    return i < 0 ? Value{} : m_values[size_t(i)].second;
}

std::optional<qint64> Row::integer(const QString &column) const
{
    const Value v = value(column);
    if (const auto *i = std::get_if<qint64>(&v))
        return *i;
    if (const auto *d = std::get_if<Decimal>(&v)) {
        if (d->units % Decimal::Scale != 0)
            return std::nullopt;
        return d->units / Decimal::Scale;
    }
    if (const auto *s = std::get_if<QString>(&v)) {
        qint64 out = 0;
        if (parseWhole(*s, out) == WholeParse::Ok)
            return out;
    }
    return std::nullopt;
}

std::optional<Decimal> Row::decimal(const QString &column) const
{
    const Value v = value(column);
    if (const auto *i = std::get_if<qint64>(&v)) {
        qint64 units = 0;
        if (__builtin_mul_overflow(*i, Decimal::Scale, &units))
            return std::nullopt;
        return Decimal::fromUnits(units);
    }
    if (const auto *d = std::get_if<Decimal>(&v))
        return *d;
    if (const auto *s = std::get_if<QString>(&v))
        return Decimal::parse(*s);
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------

namespace {

bool looksLikeKey(const QString &key)
{
    if (key.isEmpty() || !key[0].isLetter())
        return false;
    for (const QChar c : key)
        if (!(c.isLetterOrNumber() || c == u' ' || c == u':' || c == u'.' || c == u'_'))
            return false;
    return true;
}

QString unquoted(QString v)
{
    if (v.size() >= 2 && ((v.startsWith(u'"') && v.endsWith(u'"')) || (v.startsWith(u'\'') && v.endsWith(u'\''))))
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

namespace {
// Paths handed to conn::outside(), taken literally when they come back in a connection text.
QMutex outsideMutex;
QStringList &outsidePaths()
{
    static QStringList paths;
    return paths;
}
// Stands for a literal path while the text is cut at ";" and "=".
constexpr QChar PathMark(0xE000);
} // namespace

ConnectionString ConnectionString::parse(const QString &fullText)
{
    // The folder (or chosen file) the program put into the text is one part, whatever
    // characters its name holds: it is set aside before the text is cut into pairs.
    QString text = fullText;
    QString literal;
    {
        QStringList roots{platform::programFolder()};
        QMutexLocker lock(&outsideMutex);
        roots += outsidePaths();
        std::sort(roots.begin(), roots.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        const QString key = QStringLiteral("Data Source=");
        for (const QString &root : std::as_const(roots)) {
            if (root.isEmpty())
                continue;
            const qsizetype at = text.indexOf(key + root);
            const qsizetype end = at + key.size() + root.size();
            if (at < 0 || (end < text.size() && text.at(end) != u'/' && text.at(end) != u'\\' && text.at(end) != u';'))
                continue;
            text.replace(at + key.size(), root.size(), PathMark);
            literal = root;
            break;
        }
    }

    // "Key=value;Key=value". A piece that starts no "Key=" belongs to the value before it,
    // so a folder name with ";" in it stays whole.
    std::vector<std::pair<QString, QString>> pairs;
    const QStringList pieces = text.split(u';');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces[i];
        const qsizetype eq = piece.indexOf(u'=');
        const QString key = eq > 0 ? piece.left(eq).trimmed() : QString();
        if (looksLikeKey(key))
            pairs.emplace_back(key, piece.mid(eq + 1));
        else if (!pairs.empty() && !(i == pieces.size() - 1 && piece.trimmed().isEmpty()))
            pairs.back().second += u';' + piece;
    }
    ConnectionString out;
    for (const auto &[key, value] : pairs) {
        if (key.compare(QStringLiteral("Data Source"), Qt::CaseInsensitive) == 0) {
            out.dataSource = unquoted(value.trimmed());
            out.dataSource.replace(u'\\', u'/');
            if (!literal.isNull() && out.dataSource.startsWith(PathMark)) {
                // A separator right after the folder ends it; the folder itself stays as it is.
                QString rest = out.dataSource.mid(1);
                out.dataSource = literal + rest;
            }
        } else if (key.compare(QStringLiteral("Jet OLEDB:Database Password"), Qt::CaseInsensitive) == 0) {
            out.password = unquoted(value);
        }
    }
    return out;
}

namespace conn {

namespace {
const QString &provider()
{
    static const QString text = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=");
    return text;
}
} // namespace

QString usersPassword() { return QStringLiteral("5926!%&"); }

QString dataSlash()
{
    return provider() + platform::programFolder() + QStringLiteral("/") + QStringLiteral("data.mdb;Persist Security Info=False");
}

QString dataBackslash()
{
    return provider() + platform::programFolder() + QStringLiteral("\\data.mdb") + QStringLiteral(";Persist Security Info=False");
}

QString dataEmptyPassword()
{
    return provider() + platform::programFolder()
        + QStringLiteral("\\data.mdb;Persist Security Info=True;Jet OLEDB:Database Password=");
}

QString users()
{
    return provider() + platform::programFolder()
        + QStringLiteral("\\l.mdb;Persist Security Info=True;Jet OLEDB:Database Password=") + usersPassword();
}

QString outside(const QString &path)
{
    {
        QMutexLocker lock(&outsideMutex);
        if (!outsidePaths().contains(path)) {
            outsidePaths().append(path);
            if (outsidePaths().size() > 16)
                outsidePaths().removeFirst();
        }
    }
    return provider() + path + QStringLiteral(";Persist Security Info=True;Jet OLEDB:Database Password=");
}

} // namespace conn

// ---------------------------------------------------------------------------------------

Connection::Connection(const QString &connectionString)
    : m_tables(std::make_unique<Tables>())
{
    const ConnectionString parsed = ConnectionString::parse(connectionString);
    m_file = parsed.dataSource;
    if (m_file.isEmpty())
        throw Error(connectionString, reason::noSource());
    const QByteArray nativePath = QFile::encodeName(m_file);
    struct stat fileStat = {};
    if (::stat(nativePath.constData(), &fileStat) != 0)
        throw Error(m_file, errno == ENOENT || errno == ENOTDIR ? reason::missing() : reason::io());
    if (!S_ISREG(fileStat.st_mode))
        throw Error(m_file, reason::notADatabase());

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
            Statement st(m_db, m_file, QStringLiteral("SELECT s.schema_version, u.user_version FROM pragma_schema_version s, pragma_user_version u"));
            if (st.step()) {
                version = sqlite3_column_int64(st.get(), 0);
                revision = sqlite3_column_int64(st.get(), 1);
            }
        }
        if (version == 0)
            throw Error(m_file, reason::notADatabase());

        const QString key = QFileInfo(m_file).absoluteFilePath();
        {
            QMutexLocker lock(&factsMutex);
            const auto known = factsByPath.constFind(key);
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
            QSet<QString> names;
            {
                Statement st(m_db, m_file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
                while (st.step())
                    names.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0))));
            }
            if (names.contains(QStringLiteral("_dbpass"))) {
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
                    facts->decimals.insert(t.toLower() + u'.' + c.toLower());
                }
            }
            QMutexLocker lock(&factsMutex);
            factsByPath.insert(key, facts);
            m_tables->facts = facts;
        }

        // The database password: refused unless it matches the file's verifier.
        if (const auto &verifier = m_tables->facts->verifier) {
            const QString password = parsed.password.value_or(QString());
            bool known = false;
            {
                QMutexLocker lock(&factsMutex);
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
            throw Error(m_file, reason::noPassword());
        }

        const int frc = sqlite3_create_function_v2(m_db, "velmora_like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                                   nullptr, detail::likeFunction, nullptr, nullptr, nullptr);
        if (frc != SQLITE_OK)
            fail(m_db, m_file, frc);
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
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    Query q{QStringLiteral("SELECT ") + t.selectList + QStringLiteral(" FROM ") + quoted(t.name), {}};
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
        if (c.kind == Kind::Text)
            throw Error(m_file, reason::notNumeric(t.name, c.name));
        cols.push_back(&c);
        terms << QStringLiteral("SUM(") + quoted(c.name) + u')';
    }
    std::vector<Value> out;
    if (cols.empty())
        return out;
    Query q{QStringLiteral("SELECT ") + terms.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + quoted(t.name), {}};
    withWhere(m_db, m_file, m_tables->statements, t, q, where, QString(), [&](Statement &st) {
        st.step();
        for (size_t i = 0; i < cols.size(); ++i) {
            const Kind kind = cols[i]->kind;
            if (sqlite3_column_type(st.get(), int(i)) == SQLITE_NULL)
                out.push_back(kind == Kind::Decimal || kind == Kind::Real ? Value(Decimal{}) : Value(qint64(0)));
            else
                out.push_back(readValue(st.get(), int(i), kind));
        }
    });
    return out;
}

namespace {

Bound boundOf(const Value &v)
{
    if (const auto *i = std::get_if<qint64>(&v))
        return Bound::of(*i);
    if (const auto *d = std::get_if<Decimal>(&v))
        return Bound::of(d->units);
    if (const auto *s = std::get_if<QString>(&v))
        return Bound::of(*s);
    return Bound::null();
}

// Binds `params` to ?1, ?2 … of a query.
void bindAll(sqlite3_stmt *st, const std::vector<Value> &params)
{
    for (size_t i = 0; i < params.size(); ++i)
        bind(st, int(i) + 1, boundOf(params[i]));
}

} // namespace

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
    return sqlite3_changes(m_db);
}

qint64 Connection::add(const QString &table, const Fields &fields)
{
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    const auto set = detail::assignments(m_file, t, fields);
    Query q;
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
    q.binds.push_back(Bound::of(rowid));
    q.sql = QStringLiteral("UPDATE ") + quoted(t.name) + QStringLiteral(" SET ") + terms.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE rowid = ?");
    Statement st(m_db, m_file, q.sql, &m_tables->statements);
    q.bindAll(st.get());
    st.step();
    return sqlite3_changes(m_db) > 0;
}

int Connection::rewriteAll(const QString &table, const Where &where, const Fields &fields)
{
    const auto held = m_tables->table(m_db, m_file, table);
    const Table &t = *held;
    const auto set = detail::assignments(m_file, t, fields);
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
        if (m_transactionDepth == 0)
            exec(m_db, m_file, "COMMIT");
        else
            exec(m_db, m_file, QStringLiteral("RELEASE s%1").arg(m_transactionDepth).toUtf8().constData());
    } catch (...) {
        ++m_transactionDepth;
        rollback();
        throw;
    }
}

void Connection::rollback()
{
    --m_transactionDepth;
    if (sqlite3_get_autocommit(m_db)) {
        // The engine already undid the whole transaction.
        m_transactionDepth = 0;
        return;
    }
    if (m_transactionDepth == 0) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray sql = QStringLiteral("ROLLBACK TO s%1; RELEASE s%1").arg(m_transactionDepth).toUtf8();
        sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    }
}

} // namespace db
