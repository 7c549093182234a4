#include "reports/LedgerReport.h"

#include "common/Amount.h"
#include "common/ContractNumberBox.h"
#include "platform/db/DayNumber.h"

#include <limits>

namespace ledgerreport {

namespace {

const QString T9 = QStringLiteral("t9");

// Which ledger rows a t9 refill takes; ?1 is the contract number or the list of ids.
enum class Rows { Contract, Statements, Ids };

QString selection(Rows rows)
{
    switch (rows) {
    case Rows::Contract:
        return QStringLiteral("agrin = ?1");
    case Rows::Statements:
        return QStringLiteral("agrin = ?1 AND statm <> 0");
    case Rows::Ids:
        return QStringLiteral("id IN (SELECT value FROM json_each(?1))");
    }
    return {};
}

// t9.statm and t9.statt hold four-place decimals: a rial amount fits while its
// ten-thousandths fit 64 bits.
constexpr qint64 RialLimit = std::numeric_limits<qint64>::max() / db::Decimal::Scale;

QString int128Text(__int128 v, bool decimal)
{
    const bool negative = v < 0;
    unsigned __int128 u = negative ? static_cast<unsigned __int128>(-(v + 1)) + 1 : static_cast<unsigned __int128>(v);
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(u % 10)));
        u /= 10;
    } while (u);
    if (decimal) {
        while (digits.size() < 5)
            digits.prepend(u'0');
        digits.insert(digits.size() - 4, u'.');
    }
    return negative ? u'-' + digits : digits;
}

// Hands t9 a number it cannot hold, so the refusal reaches the user in the data layer's
// own words; the caller's transaction then rolls back.
[[noreturn]] void refuse(db::Connection &data, const QString &column, const QString &number)
{
    data.add(T9, {{column, number}});
    throw db::Error(data.file(), number); // the layer refuses it first
}

// Stops the refill when an amount or a running total would not fit t9. The common case is
// answered by one sum over the rows; only amounts near the limit walk them in order.
void checkLimits(db::Connection &data, Rows rows, const QString &key, Mode mode, bool runningTotal)
{
    const QString amount = mode == Mode::Rial ? QStringLiteral("statm") : QStringLiteral("statmcur");
    const QString where = selection(rows);
    const auto total = data.query(QStringLiteral("SELECT TOTAL(abs(%1)) AS t FROM t2 WHERE %2").arg(amount, where), {key});
    const double limit = mode == Mode::Rial ? double(RialLimit) : 9.2e18;
    bool ok = false;
    const double sum = total.empty() ? 0.0 : total.front().text(QStringLiteral("t")).toDouble(&ok);
    if (!total.empty() && ok && sum <= limit)
        return;
    __int128 running = 0;
    for (const db::Row &r : data.query(QStringLiteral("SELECT %1 AS v FROM t2 WHERE %2 ORDER BY id").arg(amount, where), {key})) {
        const qint64 v = r.integer(QStringLiteral("v")).value_or(0);
        if (mode == Mode::Rial && (v > RialLimit || v < -RialLimit))
            refuse(data, QStringLiteral("statm"), QString::number(v));
        running += v;
        if (!runningTotal)
            continue;
        const __int128 bound = mode == Mode::Rial ? __int128(RialLimit) : __int128(std::numeric_limits<qint64>::max());
        if (running > bound || running < -bound)
            refuse(data, QStringLiteral("statt"), int128Text(running, mode == Mode::Currency));
    }
}

struct Extra {
    bool runningTotal = false;
    db::Value startr; // null: not written
    db::Value endr;
};

// Empties t9 and copies the chosen rows into it in ledger order, as one transaction.
void refill(db::Connection &data, Rows rows, const QString &key, const Contract &c, Mode mode,
            const Extra &extra, const Stamp &stamp)
{
    // In currency mode statm carries the foreign amount and other the rial statm; statt is
    // the exact running sum of this run's amounts, the row included.
    static const QString Columns = QStringLiteral(
        "INSERT INTO t9 (agrin, companyn, agried, agriamo, id, apayb, statn, statm, other, tax, insur, trust,"
        " ppay, apay, statdis, mapay, vat, statd, statt, datec, startr, endr, copn)"
        " SELECT ?2, ?3, ?4, ?5, id, apayb, statn,"
        " CASE ?6 WHEN 0 THEN statm * 10000 ELSE statmcur END,"
        " CASE ?6 WHEN 0 THEN other ELSE statm END,"
        " tax, insur, trust, ppay, apay, statdis, mapay, vat, statd, %1, ?8, ?9, ?10, ?11"
        " FROM t2 WHERE %2 ORDER BY id");
    static const QString Running = QStringLiteral(
        "SUM(CASE ?6 WHEN 0 THEN statm * 10000 ELSE statmcur END) OVER (ORDER BY id ROWS UNBOUNDED PRECEDING)");
    const QString sql = Columns.arg(extra.runningTotal ? Running : QStringLiteral("?7"), selection(rows));
    data.transaction([&] {
        data.execute(QStringLiteral("DELETE FROM t9"));
        checkLimits(data, rows, key, mode, extra.runningTotal);
        data.execute(sql, {key, c.agrin, c.companyn, c.agried, c.agriamo, qint64(mode == Mode::Rial ? 0 : 1),
                           db::Value(), stamp.datec, extra.startr, extra.endr, stamp.copn});
    });
}

// A date text in the form the program writes (yyyy/mm/dd) that the calendar accepts; the
// rows the period query narrows by text. Mirrors the query of nonCanonical below.
bool canonical(const QString &date)
{
    if (date.size() != 10 || date.at(4) != u'/' || date.at(7) != u'/')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date.at(i) < u'0' || date.at(i) > u'9')
            return false;
    return db::dayNumber(date).has_value();
}

struct YearMonth {
    int year = 0;
    int month = 0;
};

YearMonth yearMonth(const QString &date)
{
    const QString t = date.trimmed();
    return {t.left(4).toInt(), t.mid(5, 2).toInt()};
}

QString monthText(int year, int month, const char *day)
{
    return QString::asprintf("%04d/%02d/", year, month) + QLatin1String(day);
}

// A number box's leading number: blanks, a sign, digits (Persian ones read as theirs),
// one decimal point ("." or "٫"), an exponent, up to the first character that cannot
// continue it; 0 when the text begins with none. Kept exact as digits × 10^exponent, so no
// typed bound wraps, rounds or falls to 0.
struct LeadingNumber {
    bool negative = false;
    QString digits; // without leading zeros; empty for 0
    qint64 exponent = 0;
};

LeadingNumber leadingNumber(QStringView t)
{
    constexpr qint64 ExponentCap = qint64(1) << 40; // far past any 64-bit number, either way
    LeadingNumber n;
    qsizetype i = 0;
    const qsizetype size = t.size();
    const auto digitAt = [&](qsizetype k) { return k < size && t[k].isDigit() ? t[k].digitValue() : -1; };
    while (i < size && t[i].isSpace())
        ++i;
    if (i < size && (t[i] == u'+' || t[i] == u'-'))
        n.negative = t[i++] == u'-';
    bool any = false;
    qint64 fraction = 0;
    for (; digitAt(i) >= 0; ++i, any = true)
        n.digits += QChar(u'0' + digitAt(i));
    if (i < size && amount::isPoint(t[i])) {
        for (++i; digitAt(i) >= 0; ++i, any = true, ++fraction)
            n.digits += QChar(u'0' + digitAt(i));
    }
    if (!any)
        return {};
    if (i < size && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype k = i + 1;
        const bool down = k < size && t[k] == u'-';
        if (k < size && (t[k] == u'+' || t[k] == u'-'))
            ++k;
        qint64 e = 0;
        for (; digitAt(k) >= 0; ++k)
            e = std::min(ExponentCap, e * 10 + digitAt(k));
        n.exponent = down ? -e : e;
    }
    n.exponent -= fraction;
    qsizetype lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == u'0')
        ++lead;
    n.digits.remove(0, lead);
    if (n.digits.isEmpty())
        n.negative = false;
    return n;
}

// The least whole number >= the number (`ceiling`) or the greatest <= it, in 128 bits;
// anything beyond 64 bits stands as ±2^64, which no statement number reaches.
__int128 wholeBound(const LeadingNumber &n, bool ceiling)
{
    constexpr __int128 Beyond = __int128(1) << 64;
    const qsizetype whole = n.digits.size() + n.exponent; // digits before the point
    __int128 magnitude = 0;
    bool fraction = false;
    if (whole > 20) {
        magnitude = Beyond;
    } else {
        for (qsizetype i = 0; i < whole; ++i)
            magnitude = magnitude * 10 + (i < n.digits.size() ? n.digits[i].unicode() - u'0' : 0);
        magnitude = std::min(magnitude, Beyond);
        for (qsizetype i = std::max<qsizetype>(whole, 0); i < n.digits.size() && !fraction; ++i)
            fraction = n.digits[i] != u'0';
    }
    const bool up = ceiling != n.negative; // away from zero on this side
    const __int128 m = magnitude + (fraction && up ? 1 : 0);
    return n.negative ? -m : m;
}

// The statn range the two number boxes admit, both ends included, as 64-bit bounds for the
// query; both boxes must hold something, else every statn passes. statn >= 2.5 is statn >= 3.
std::pair<qint64, qint64> numberRange(const QString &first, const QString &last)
{
    constexpr qint64 Min = std::numeric_limits<qint64>::min(), Max = std::numeric_limits<qint64>::max();
    if (first.isEmpty() || last.isEmpty())
        return {Min, Max};
    const __int128 low = wholeBound(leadingNumber(first), true);
    const __int128 high = wholeBound(leadingNumber(last), false);
    if (low > Max || high < Min || low > high)
        return {1, 0}; // nothing
    return {qint64(std::max<__int128>(low, Min)), qint64(std::min<__int128>(high, Max))};
}

} // namespace

std::optional<Contract> lookup(db::Connection &data, const QString &number)
{
    const auto row = data.first(QStringLiteral("t1"), {{QStringLiteral("agrin"), number}});
    if (!row)
        return std::nullopt;
    return Contract{number, ui::partyName(*row),
                    row->text(QStringLiteral("agried")), row->value(QStringLiteral("agriamo"))};
}

void fillFlow(db::Connection &data, const Contract &c, Mode mode, const Stamp &stamp)
{
    refill(data, Rows::Contract, c.agrin, c, mode, {true, {}, {}}, stamp);
}

void fillStatements(db::Connection &data, const Contract &c, const Stamp &stamp)
{
    refill(data, Rows::Statements, c.agrin, c, Mode::Rial, {true, {}, {}}, stamp);
}

int fillPeriod(db::Connection &data, const Contract &c, Mode mode, const Period &period, const Stamp &stamp)
{
    const auto first = db::dayNumber(period.from);
    const auto last = db::dayNumber(period.to);
    const auto [lowest, highest] = numberRange(period.firstNumber, period.lastNumber);

    std::vector<qint64> ids;
    int refused = 0;
    if (first && last && *first <= *last) {
        // Dates in the usual form through the (agrin, statd) index, over a text range a
        // little wider than the period (a day past a month's end counts into the next);
        // the day numbers decide.
        const YearMonth from = yearMonth(period.from), to = yearMonth(period.to);
        const QString low = from.month == 1 ? monthText(from.year - 1, 12, "00") : monthText(from.year, from.month - 1, "00");
        const QString high = to.month < 12 ? monthText(to.year, to.month + 1, "99")
                             : to.year < 9999  ? monthText(to.year + 1, 1, "99")
                                               : monthText(9999, 12, "99");
        for (const db::Row &r : data.query(QStringLiteral("SELECT id, statd FROM t2 WHERE agrin = ?1"
                                                          " AND statd BETWEEN ?2 AND ?3 AND statn BETWEEN ?4 AND ?5"),
                                           {c.agrin, low, high, lowest, highest})) {
            const QString date = r.text(QStringLiteral("statd"));
            if (!canonical(date))
                continue; // among the rows below
            const int32_t day = *db::dayNumber(date);
            if (day >= *first && day <= *last)
                ids.push_back(*r.integer(QStringLiteral("id")));
        }
        // Every other date of the contract, wherever it sorts (the partial index t2_oddDates
        // holds exactly these rows): read by the calendar's rule, or counted as refused.
        static const QString NonCanonical = QStringLiteral("SELECT id, statd FROM t2 WHERE agrin = ?1"
                                                           " AND statn BETWEEN ?2 AND ?3 AND (")
                                            + QLatin1String(db::OddDateCondition) + u')';
        for (const db::Row &r : data.query(NonCanonical, {c.agrin, lowest, highest})) {
            const auto day = db::dayNumber(r.text(QStringLiteral("statd")));
            if (!day)
                ++refused;
            else if (*day >= *first && *day <= *last)
                ids.push_back(*r.integer(QStringLiteral("id")));
        }
    }
    QString list = QStringLiteral("[");
    for (size_t i = 0; i < ids.size(); ++i)
        list += (i ? QStringLiteral(",") : QString()) + QString::number(ids[i]);
    list += u']';
    refill(data, Rows::Ids, list, c, mode, {false, period.from, period.to}, stamp);
    return refused;
}

void fillContracts(db::Connection &data, const QString &lower, const QString &upper, const Stamp &stamp)
{
    // A bound that is all digits compares by value with a number that is all digits too;
    // any other pair compares as text.
    auto byValue = [](const QString &bound) -> db::Value {
        bool digits = !bound.isEmpty();
        for (QChar ch : bound)
            digits = digits && ch >= u'0' && ch <= u'9';
        bool ok = false;
        const qint64 v = bound.toLongLong(&ok);
        return digits && ok ? db::Value(v) : db::Value();
    };
    static const QString Sql = QStringLiteral(
        "INSERT INTO t12 (agrin, companyn, agrisd, agried, agriamo, agridis, datec, copn)"
        " SELECT agrin, companyn, agrisd, agried, agriamo, agrisu, ?5, ?6 FROM t1"
        " WHERE agrin IS NOT NULL"
        " AND (?1 IS NULL OR CASE WHEN ?2 IS NOT NULL AND agrin <> '' AND agrin NOT GLOB '*[^0-9]*'"
        "  THEN CAST(agrin AS INTEGER) >= ?2 ELSE agrin >= ?1 END)"
        " AND CASE WHEN ?4 IS NOT NULL AND agrin <> '' AND agrin NOT GLOB '*[^0-9]*'"
        "  THEN CAST(agrin AS INTEGER) <= ?4 ELSE agrin <= ?3 END"
        " ORDER BY rowid");
    data.transaction([&] {
        data.execute(QStringLiteral("DELETE FROM t12"));
        if (upper.isEmpty())
            return; // nothing sorts at or before an empty bound
        data.execute(Sql, {lower.isEmpty() ? db::Value() : db::Value(lower), byValue(lower), upper, byValue(upper),
                           stamp.datec, stamp.copn});
    });
}

} // namespace ledgerreport
