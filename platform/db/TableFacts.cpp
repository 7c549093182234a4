/*
 * Describes a table's columns from SQLite's table_info and caches the description per file, then
 * uses it to turn caller values into the bound values each column stores, to build equality WHERE
 * clauses and update assignments, and to read result rows back into Row. Each column's kind
 * (Whole, Decimal as integer units, Text, Real or Any) decides every conversion. Statements read
 * through readRow must select the table's selectList, whose rowid comes first.
 */
#include "platform/db/Internal.h"

#include <algorithm>

namespace db {

namespace {

QString shown(const QString &value)
{
    // Long values are cut to 40 characters plus an ellipsis before they appear in a reason.
    return value.size() > 40 ? value.left(40) + QStringLiteral("…") : value;
}

} // namespace

namespace detail {

// Held around each lookup in and insert into a FileFacts table cache below.
QMutex factsMutex;
QHash<QString, std::shared_ptr<FileFacts>> factsByPath;

} // namespace detail

using namespace detail;

std::shared_ptr<const Table> Connection::Tables::table(sqlite3 *handle, const QString &file, const QString &name)
{
    // Names starting with '_' (the layer's own tables, such as _dbpass) or sqlite_ are refused
    // just like malformed ones.
    if (!isIdentifier(name) || name.startsWith(u'_') || name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
        throw Error(file, reason::badTable(name));
    // Descriptions are cached under the lower-case name, so "Items" and "items" share one.
    const QString key = name.toLower();
    {
        QMutexLocker lock(&factsMutex);
        const auto found = facts->tables.find(key);
        if (found != facts->tables.end())
            return found->second;
    }
    auto t = std::make_shared<Table>();
    t->name = name;
    // rowid leads the select list, so table column i is result column i + 1, as readRow expects.
    t->selectList = QStringLiteral("rowid");
    Statement st(handle, file, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
    // The table name is bound as a parameter, not spliced into the SQL.
    bind(st.get(), 1, Bound::of(name));
    while (st.step()) {
        Column c;
        c.name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)));
        // INT is tested first, so INTEGER or BIGINT is whole, and such a column is Decimal only
        // when facts->decimals lists "table.column" in lower case; a BLOB or untyped column falls
        // to Any.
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
    // table_info returns no rows for an unknown table, which is reported as noTable.
    if (t->columns.empty())
        throw Error(file, reason::noTable(name));
    QMutexLocker lock(&factsMutex);
    // If another thread cached the same table meanwhile, emplace keeps that entry and returns it,
    // so every caller shares one description.
    return facts->tables.emplace(key, std::move(t)).first->second;
}

// Helpers that need the table description; kept out of the header.
namespace detail {

const Column &column(const QString &file, const Table &t, const QString &name)
{
    if (!isIdentifier(name))
        throw Error(file, reason::badColumn(name));
    // Lookup is case-insensitive; the returned reference points into t.columns and lives as long
    // as the table.
    const auto found = t.byName.constFind(name.toLower());
    if (found == t.byName.constEnd())
        throw Error(file, reason::noColumn(t.name, name));
    return t.columns[size_t(*found)];
}

bool isNumberText(const QString &text)
{
    qint64 ignored = 0;
    // True for any number-shaped text, including fractions and overflowing values; only NotNumber
    // gives false.
    return parseWhole(text, ignored) != WholeParse::NotNumber;
}

// The value stored for `v` in column `c`, or a refusal.
Bound stored(const QString &file, const Table &t, const Column &c, const Value &v)
{
    // NULL passes through unchanged for every column kind; below, a value that is neither whole
    // nor decimal is taken to be text.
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
            // A decimal enters a whole column only with no fractional units: a decimal of 3 is
            // stored as 3, one of 2.5 is refused.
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
            // Decimal columns store integer units, so a whole number is multiplied by Scale and
            // refused if that overflows.
            if (__builtin_mul_overflow(*whole, Decimal::Scale, &units))
                throw Error(file, reason::tooLarge(t.name, c.name, QString::number(*whole)));
            return Bound::of(units);
        }
        if (decimal)
            return Bound::of(decimal->units);
        if (const auto d = Decimal::parse(*text))
            return Bound::of(d->units);
        // Number-shaped text that Decimal::parse rejects is reported as too large rather than as
        // not a number.
        if (isNumberText(*text))
            throw Error(file, reason::tooLarge(t.name, c.name, shown(*text)));
        throw Error(file, reason::notNumber(t.name, c.name, shown(*text)));
    }
    case Kind::Text:
        // Any value is stored in a text column as its text form, so numbers never fail here.
        return Bound::of(toText(v));
    case Kind::Real: {
        if (whole)
            return Bound::of(double(*whole));
        // Decimals become doubles in Real and Any columns, which can lose exactness.
        if (decimal)
            return Bound::of(double(decimal->units) / double(Decimal::Scale));
        if (const auto r = parseReal(*text))
            return Bound::of(*r);
        throw Error(file, reason::notNumber(t.name, c.name, shown(*text)));
    }
    case Kind::Any:
        break;
    }
    // Any columns keep integers and text as they are.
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
        // For "007" parseWhole gives 7, but "7" differs from the text, so no row can match; " 7"
        // fails the same way.
        if (c.kind == Kind::Whole) {
            qint64 out = 0;
            if (parseWhole(*text, out) != WholeParse::Ok || QString::number(out) != *text)
                return std::nullopt;
            return Bound::of(out);
        }
        if (c.kind == Kind::Decimal) {
            const auto d = Decimal::parse(*text);
            // Only the canonical text that Decimal::toText produces can match a decimal column.
            if (!d || d->toText() != *text)
                return std::nullopt;
            return Bound::of(d->units);
        }
    }
    try {
        // Other values go through the same conversion as writes, so a comparison binds what a
        // write would have stored.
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
        // Equality with NULL never holds in SQL, so a null value becomes IS NULL.
        if (std::holds_alternative<std::monostate>(value)) {
            terms << quoted(c.name) + QStringLiteral(" IS NULL");
            continue;
        }
        const auto b = matched(file, t, c, value);
        if (!b) {
            // A value no row can hold becomes the constant false term 0, so the query matches
            // nothing instead of failing.
            terms << QStringLiteral("0");
            continue;
        }
        // Binds are appended in term order, matching the order of the anonymous ? markers.
        terms << quoted(c.name) + QStringLiteral(" = ?");
        q.binds.push_back(*b);
    }
    // An empty where adds no clause, so every row qualifies; several terms are joined with AND.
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
        // Every value is converted, even one a later field replaces, so an unstorable earlier
        // value still throws.
        Bound b = stored(file, t, c, value);
        // Columns are compared by address, which works because column() returns references into
        // the same t.columns. Fields {a: 1, b: 2, a: 3} give [(a, 3), (b, 2)]: a column keeps its
        // first place and takes its last value.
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
    // The row id comes from result column 0, the leading rowid of selectList.
    return Row(sqlite3_column_int64(st, 0), std::move(values));
}

} // namespace detail

} // namespace db
