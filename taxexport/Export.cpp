#include "taxexport/Export.h"

#include "platform/MessageService.h"
#include "platform/db/DayNumber.h"
#include "taxexport/Texts.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <optional>

namespace taxexport {

namespace {

const QString EconomicNo = QStringLiteral("P_EconomicNO");
const QString NationalCode = QStringLiteral("P_NationalCode");

// The ledger rows whose date is not in the form yyyy/mm/dd with a year, month and day the
// calendar takes, or none: exactly the rows of the partial index t2_oddDates, few or none.
// Asked for by id, with the index's own condition, so that the engine reads them from that
// index and not the whole ledger in a wider index's order.
const QString OddDate =
    QStringLiteral("id IN (SELECT id FROM t2 WHERE ") + QLatin1String(db::OddDateCondition) + u')';

// Every contract in t1 order beside the sums of its statement rows of a period: t1 is read
// once, and for each contract the covering index t2_dates gives its rows of a text range sure
// to hold every yyyy/mm/dd date of the period (rangeOf says why), in contract order, so the
// grouping needs no sort; the calendar's day number decides. A contract without such rows
// comes with null sums. With one max() in the query, statd and statn are those of the last
// stored row counted. The sums are exact in any row order: only a total beyond 64 bits fails.
const QString ContractSums = QStringLiteral(
    "SELECT t1.agrin, t1.companyn, t1.ckind, t1.econ, t1.tel, t1.addr, t1.agrid, t1.agrisu, t1.agriamo, "
    "velmora_sum(s.statm), velmora_sum(s.other), velmora_sum(s.vat), velmora_sum(s.tax), max(s.id), s.statd, s.statn "
    "FROM t1 LEFT JOIN t2 AS s ON s.agrin = t1.agrin AND s.statd >= ?1 AND s.statd < ?2 "
    "AND (s.statm > 0 OR s.other > 0 OR s.vat > 0) AND velmora_daynumber(s.statd) BETWEEN ?3 AND ?4 "
    "GROUP BY t1.rowid ORDER BY t1.rowid");
enum ContractColumn { Agrin, Companyn, Ckind, Econ, Tel, Addr, Agrid, Agrisu, Agriamo,
                      SumStatm, SumOther, SumVat, SumTax, SumLast, SumStatd, SumStatn };

// The same sums over the dates in other forms the calendar takes ("yyyy/mmxdd", a digit for a
// "/", blanks around), few or none, from t2_oddDates; those within the text range excepted.
const QString OddSums =
    QStringLiteral("SELECT agrin, velmora_sum(statm), velmora_sum(other), velmora_sum(vat), velmora_sum(tax), max(id), "
                   "statd, statn FROM t2 WHERE ")
    + OddDate
    + QStringLiteral(" AND NOT (statd >= ?1 AND statd < ?2) AND (statm > 0 OR other > 0 OR vat > 0)"
                     " AND velmora_daynumber(statd) BETWEEN ?3 AND ?4 GROUP BY agrin");
enum OddColumn { OddAgrin, OddStatm, OddOther, OddVat, OddTax, OddLast, OddStatd, OddStatn };

// Statement rows whose date the calendar refuses, whatever the period, from t2_oddDates.
const QString RefusedDates = QStringLiteral("SELECT agrin, count(*) FROM t2 WHERE ") + OddDate
    + QStringLiteral(" AND (statm > 0 OR other > 0 OR vat > 0) AND velmora_daynumber(statd) IS NULL "
                     "GROUP BY agrin");

// Is there a row of one of the contracts (?3, a JSON list; a number stored by another program
// compares by its text) dated within the period? The file is the tax authority's: no index of
// ours can be added to it, so one pass over its rows reads the two columns, tests the date
// first (most rows are of other periods), and stops at the first such row.
const QString ExportedInPeriod = QStringLiteral(
    "SELECT 1 FROM Pardakht_Detail WHERE velmora_daynumber(SuratVaziatDate) BETWEEN ?1 AND ?2 "
    "AND CAST(GharardadNumber AS TEXT) IN (SELECT value FROM json_each(?3)) LIMIT 1");

const QString UserVersion = QStringLiteral("SELECT user_version FROM pragma_user_version");

const QString TableColumns = QStringLiteral("SELECT name FROM pragma_table_info(?1)");

struct Sums {
    qint64 statm = 0;
    qint64 other = 0;
    qint64 vat = 0;
    qint64 tax = 0;
    qint64 last = 0; // id of the last stored row counted; 0: none
    db::Value lastDate;
    db::Value lastNumber;
};

const db::Value &at(const db::Row &row, int column)
{
    return row.values()[size_t(column)].second;
}

qint64 whole(const db::Value &v)
{
    const auto *n = std::get_if<qint64>(&v);
    return n ? *n : 0;
}

// "yyyy/mm" of the month `months` after (or before) the month of a date text the calendar
// accepts; "" past year 9999.
QString monthOf(const QString &date, int months)
{
    const QString t = date.trimmed();
    const int index = t.left(4).toInt() * 12 + (t.mid(5, 2).toInt() - 1) + months;
    if (index / 12 > 9999)
        return QString();
    return QString::asprintf("%04d/%02d", index / 12, index % 12 + 1);
}

// A text range [lo, hi) that holds every yyyy/mm/dd date with a day number in [from, to].
// Days count on past a month's end (07/31 is 08/01, 12/30 of a common year is the next 01/01,
// 12/31 the next 01/02), so only the 30th and 31st of the month before the period can fall
// in it, and only the 1st and 2nd of the month after.
std::pair<QString, QString> rangeOf(const QString &from, const QString &to)
{
    const QString after = monthOf(to, 1);
    return {monthOf(from, -1) + QStringLiteral("/30"), after.isEmpty() ? QStringLiteral(":") : after + QStringLiteral("/03")};
}

// The whole text is a number: digits, a fraction, an exponent, blanks after.
bool isNumber(const QString &t, bool &positive)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    const auto digit = [&](qsizetype k) { return k < n && t[k] >= u'0' && t[k] <= u'9'; };
    positive = false;
    bool any = false;
    for (; digit(i); ++i) {
        any = true;
        positive = positive || t[i] != u'0';
    }
    if (i < n && t[i] == u'.') {
        for (++i; digit(i); ++i) {
            any = true;
            positive = positive || t[i] != u'0';
        }
    }
    if (!any)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (!digit(i))
            return false;
        while (digit(i))
            ++i;
    }
    while (i < n && t[i] == u' ')
        ++i;
    return i == n;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The row's one statement, with the identification column it carries (the other keeps the
// file's default). The VAT shares are computed by the engine from the whole-number sum, in
// double precision as ExportRow says, since bound values are whole numbers or text.
const QString &insertOf(Identification::Column column)
{
    const auto sql = [](const QString &idColumn, const QString &idValue) {
        return QStringLiteral("INSERT INTO Pardakht_Detail (P_LastNameSherkatName, ") + idColumn
            + QStringLiteral("p_Tabeiat, P_Tell, P_Address, GharardadNumber, GharardadDate, GharardadSubject, "
                             "TotalPrice, SuratVaziatDate, SuratVaziatNumber, PardakhtDate, P_TypeCode, Nakhales, "
                             "KhalesPrice, MaliatArzeshAfzoodeh, AvarezArzeshAfzoodeh, MaliatMaksooreh, StateCode, "
                             "CityCode, SayerAvarez) VALUES (?1, ")
            + idValue
            + QStringLiteral("1, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?9, ?11, ?12, ?12, ?13 / 9.0 * 6, ?13 / 9.0 * 3, "
                             "?14, 0, 0, 0)");
    };
    static const QString none = sql(QString(), QString());
    static const QString economic = sql(EconomicNo + QStringLiteral(", "), QStringLiteral("?2, "));
    static const QString national = sql(NationalCode + QStringLiteral(", "), QStringLiteral("?2, "));
    switch (column) {
    case Identification::Column::EconomicNo: return economic;
    case Identification::Column::NationalCode: return national;
    case Identification::Column::None: break;
    }
    return none;
}

} // namespace

const QStringList &taxColumns()
{
    static const QStringList columns{
        QStringLiteral("P_LastNameSherkatName"), EconomicNo, NationalCode, QStringLiteral("p_Tabeiat"),
        QStringLiteral("P_Tell"), QStringLiteral("P_Address"), QStringLiteral("GharardadNumber"),
        QStringLiteral("GharardadDate"), QStringLiteral("GharardadSubject"), QStringLiteral("TotalPrice"),
        QStringLiteral("SuratVaziatDate"), QStringLiteral("SuratVaziatNumber"), QStringLiteral("PardakhtDate"),
        QStringLiteral("P_TypeCode"), QStringLiteral("Nakhales"), QStringLiteral("KhalesPrice"),
        QStringLiteral("MaliatArzeshAfzoodeh"), QStringLiteral("AvarezArzeshAfzoodeh"),
        QStringLiteral("MaliatMaksooreh"), QStringLiteral("StateCode"), QStringLiteral("CityCode"),
        QStringLiteral("SayerAvarez")};
    return columns;
}

bool Identification::lacking() const
{
    if (column == Column::None || db::isNull(value))
        return true;
    if (const auto *n = std::get_if<qint64>(&value))
        return *n == 0;
    const QString t = db::toText(value);
    return t.isEmpty() || t.count(u'0') == t.size();
}

Identification identify(const db::Value &ckind, const db::Value &econ)
{
    using C = Identification::Column;
    const auto *kind = std::get_if<qint64>(&ckind);
    const bool natural = kind && *kind == 1;
    if (db::isNull(econ))
        return natural ? Identification{} : Identification{C::NationalCode, qint64(0)};
    const QString t = db::toText(econ);
    if (natural)
        return t.size() <= 11 ? Identification{C::NationalCode, econ} : Identification{};
    if (t.size() == 11 && t[0] == u'1')
        return {C::NationalCode, econ};
    if (t.isEmpty() || !isDigit(t[0]))
        return t.size() <= 11 ? Identification{C::NationalCode, econ} : Identification{};
    bool positive = false;
    if (!isNumber(t, positive))
        return {C::EconomicNo, econ};
    if (!positive || t.size() > 12)
        return {C::NationalCode, qint64(0)};
    return {C::EconomicNo, econ};
}

Computation compute(db::Connection &data, const QString &from, const QString &to,
                    const std::function<void()> &perContract)
{
    Computation out;
    const auto first = db::dayNumber(from), last = db::dayNumber(to);
    db::registerDayNumber(data);

    // A period with an end the calendar refuses holds no day: the text range is then empty.
    std::vector<db::Value> period{QString(), QString(), qint64(0), qint64(-1)};
    if (first && last) {
        const auto [lo, hi] = rangeOf(from, to);
        period = {lo, hi, qint64(*first), qint64(*last)};
    }
    const auto run = [](const auto &query) {
        try {
            query();
        } catch (const db::Error &e) {
            if (e.isSumTooLarge())
                throw ExportError(text::SumsTooLarge);
            throw;
        }
    };

    QHash<QString, Sums> odd;
    run([&] {
        for (const db::Row &r : data.query(OddSums, period))
            odd.insert(db::toText(at(r, OddAgrin)),
                       Sums{whole(at(r, OddStatm)), whole(at(r, OddOther)), whole(at(r, OddVat)),
                            whole(at(r, OddTax)), whole(at(r, OddLast)), at(r, OddStatd), at(r, OddStatn)});
    });
    const QHash<QString, qint64> refused = refusedDates(data);

    QSet<QString> named, lacking;
    run([&] {
        data.each(ContractSums, period, [&](const std::vector<db::Value> &c) {
            if (perContract)
                perContract();
            const QString agrin = db::toText(c[Agrin]);
            if (const auto bad = refused.constFind(agrin); bad != refused.constEnd() && !named.contains(agrin)) {
                named.insert(agrin);
                out.invalidDates.emplace_back(agrin, *bad);
            }
            Sums s{whole(c[SumStatm]), whole(c[SumOther]), whole(c[SumVat]), whole(c[SumTax]),
                   whole(c[SumLast]), c[SumStatd], c[SumStatn]};
            if (const auto o = odd.constFind(agrin); o != odd.constEnd()) {
                if (__builtin_add_overflow(s.statm, o->statm, &s.statm) || __builtin_add_overflow(s.other, o->other, &s.other)
                    || __builtin_add_overflow(s.vat, o->vat, &s.vat) || __builtin_add_overflow(s.tax, o->tax, &s.tax))
                    throw ExportError(text::SumTooLarge.arg(agrin));
                if (o->last > s.last) {
                    s.last = o->last;
                    s.lastDate = o->lastDate;
                    s.lastNumber = o->lastNumber;
                }
            }
            if (s.last == 0)
                return; // no statement of the contract in the period
            ExportRow row;
            if (__builtin_add_overflow(s.statm, s.other, &row.gross))
                throw ExportError(text::SumTooLarge.arg(agrin));
            if (row.gross <= 0 && s.vat <= 0)
                return;
            row.contract = agrin;
            row.company = c[Companyn];
            row.id = identify(c[Ckind], c[Econ]);
            row.tel = c[Tel];
            row.address = c[Addr];
            row.contractDate = c[Agrid];
            if (!db::isNull(c[Agrisu]))
                row.subject = db::toText(c[Agrisu]).left(50);
            row.amount = c[Agriamo];
            row.statementDate = s.lastDate;
            row.statementNumber = s.lastNumber;
            const auto *kind = std::get_if<qint64>(&c[Ckind]);
            row.typeCode = kind && *kind == 0 ? 2 : 1;
            row.vat = s.vat;
            row.tax = s.tax;
            if (row.id.lacking() && !lacking.contains(agrin)) {
                lacking.insert(agrin);
                out.unidentified << agrin;
            }
            out.rows.push_back(std::move(row));
        });
    });
    return out;
}

QHash<QString, qint64> refusedDates(db::Connection &data)
{
    db::registerDayNumber(data);
    QHash<QString, qint64> out;
    for (const db::Row &r : data.query(RefusedDates))
        out.insert(db::toText(at(r, 0)), whole(at(r, 1)));
    return out;
}

void checkTarget(db::Connection &tax)
{
    QSet<QString> present;
    for (const db::Row &r : tax.query(TableColumns, {TaxTable}))
        present.insert(r.text(QStringLiteral("name")).toLower());
    if (present.isEmpty())
        throw db::Error(tax.file(), text::NoTable.arg(msg::name(TaxTable)));
    QStringList missing;
    for (const QString &c : taxColumns())
        if (!present.contains(c.toLower()))
            missing << msg::name(c); // each on its own, so the list reads right to left
    if (!missing.isEmpty())
        throw db::Error(tax.file(), text::NoColumns.arg(missing.join(text::ListSeparator), msg::name(TaxTable)));
}

void checkWritable(db::Connection &tax)
{
    // A write that is undone: it takes the file's write lock and makes the journal beside the
    // file, as the export's own write will, and leaves the file as it was.
    struct Undo {};
    try {
        tax.transaction([&] {
            const qint64 version = tax.query(UserVersion).at(0).integer(QStringLiteral("user_version")).value_or(0);
            tax.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
            throw Undo{};
        });
    } catch (const Undo &) {
    }
}

bool alreadyExported(db::Connection &tax, const std::vector<ExportRow> &rows, const QString &from, const QString &to)
{
    const auto first = db::dayNumber(from), last = db::dayNumber(to);
    if (!first || !last || rows.empty())
        return false;
    db::registerDayNumber(tax);
    QJsonArray contracts;
    for (const ExportRow &row : rows)
        contracts.append(row.contract);
    const QString list = QString::fromUtf8(QJsonDocument(contracts).toJson(QJsonDocument::Compact));
    return !tax.query(ExportedInPeriod, {qint64(*first), qint64(*last), list}).empty();
}

void write(db::Connection &tax, const std::vector<ExportRow> &rows)
{
    // A page cache that holds the whole transaction (this connection's only, nothing is kept in
    // the file): pages spilled before the commit would cost the journal a sync of their own.
    tax.execute(QStringLiteral("PRAGMA cache_size = -131072"));
    tax.transaction([&] {
        for (const ExportRow &row : rows) {
            try {
                tax.execute(insertOf(row.id.column),
                            {row.company, row.id.value, row.tel, row.address, row.contract, row.contractDate,
                             row.subject, row.amount, row.statementDate, row.statementNumber, row.typeCode,
                             row.gross, row.vat, row.tax});
            } catch (const db::Error &e) {
                if (e.aboutFile())
                    throw; // the file's failure, not the row's
                throw db::Error(e.file(), text::RowRefused.arg(row.contract, e.reason()));
            }
        }
    });
}

QString warnings(const Computation &computation)
{
    QStringList parts;
    if (!computation.unidentified.isEmpty())
        parts << text::Unidentified + u' ' + computation.unidentified.join(text::ListSeparator);
    if (!computation.invalidDates.empty()) {
        QStringList named;
        for (const auto &[contract, count] : computation.invalidDates)
            named << text::ContractRows.arg(contract).arg(count);
        parts << text::InvalidDates + u' ' + named.join(text::ListSeparator);
    }
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace taxexport
