#include "taxexport/Export.h"

#include "platform/db/DayNumber.h"
#include "taxexport/Texts.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <optional>

namespace taxexport {

namespace {

const QString EconomicNo = QStringLiteral("P_EconomicNO");
const QString NationalCode = QStringLiteral("P_NationalCode");

// The statement rows of a period, summed per contract. The covering index that starts with
// statd lets the engine read only the rows of the period's text range; the exact test is the
// calendar's day number. The range is sure to hold the period: from the month before its
// first month (whose 31st may still be the period's first day) to the end of the month after
// its last (whose first days may be the period's last, after a 30th or 31st that the calendar
// counts on). The second range holds the only other form the calendar accepts that sorts
// outside the first ("yyyymm/dd", a digit in place of the first "/") for the last year. With
// one max() in the query, statd and statn are those of the last stored row counted.
const QString PeriodSums = QStringLiteral(
    "SELECT agrin, sum(statm) AS statm, sum(other) AS other, sum(vat) AS vat, sum(tax) AS tax, "
    "max(id) AS last, statd, statn "
    "FROM (SELECT id, agrin, statd, statn, statm, other, vat, tax FROM t2 WHERE statd >= ?1 AND statd < ?2 "
    "UNION ALL "
    "SELECT id, agrin, statd, statn, statm, other, vat, tax FROM t2 WHERE statd >= ?3 AND statd < ?4) "
    "WHERE (statm > 0 OR other > 0 OR vat > 0) AND velmora_daynumber(statd) BETWEEN ?5 AND ?6 "
    "GROUP BY agrin");

// Statement rows whose date the calendar refuses, whatever the period: the distinct dates are
// walked through the statd index (one seek each, a few thousand over years of ledger) and
// only the refused ones are looked up.
const QString RefusedDates = QStringLiteral(
    "WITH RECURSIVE dates(d) AS ("
    "SELECT min(statd) FROM t2 "
    "UNION ALL "
    "SELECT (SELECT min(statd) FROM t2 WHERE statd > dates.d) FROM dates WHERE dates.d IS NOT NULL) "
    "SELECT agrin, count(*) AS n FROM t2 "
    "WHERE (statd IS NULL OR statd IN (SELECT d FROM dates WHERE d IS NOT NULL AND velmora_daynumber(d) IS NULL)) "
    "AND (statm > 0 OR other > 0 OR vat > 0) "
    "GROUP BY agrin");

const QString Contracts = QStringLiteral(
    "SELECT agrin, companyn, name, ckind, econ, tel, addr, agrid, agrisu, agriamo FROM t1 ORDER BY rowid");

const QString ExportedInPeriod = QStringLiteral(
    "SELECT DISTINCT GharardadNumber AS n FROM Pardakht_Detail "
    "WHERE velmora_daynumber(SuratVaziatDate) BETWEEN ?1 AND ?2");

const QString TableColumns = QStringLiteral("SELECT name FROM pragma_table_info(?1)");

struct Sums {
    qint64 statm = 0;
    qint64 other = 0;
    qint64 vat = 0;
    qint64 tax = 0;
    db::Value lastDate;
    db::Value lastNumber;
};

qint64 whole(const db::Row &row, const QString &column)
{
    return row.integer(column).value_or(0);
}

// A date text the calendar accepts, as year and month.
struct YearMonth {
    int year = 0;
    int month = 0;
};

YearMonth yearMonth(const QString &date)
{
    const QString t = date.trimmed();
    return {t.left(4).toInt(), t.mid(5, 2).toInt()};
}

// The text that every date of the month `months` after (or before) ym sorts at or after.
QString monthStart(YearMonth ym, int months)
{
    int index = ym.year * 12 + (ym.month - 1) + months;
    const int year = index / 12, month = index % 12 + 1;
    if (year > 9999)
        return QStringLiteral(":"); // past every date text
    return QString::asprintf("%04d/%02d/", year, month);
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

QString shortestText(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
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

    QHash<QString, Sums> sums;
    if (first && last) {
        const QString lo = monthStart(yearMonth(from), -1);
        const QString hi = monthStart(yearMonth(to), 2);
        // The other form's range lies after the first range's end, within its year.
        const QString otherLo = hi == QStringLiteral(":") ? hi : hi.left(4) + u'0';
        const QString otherHi = hi == QStringLiteral(":") ? hi : hi.left(4) + u':';
        std::vector<db::Row> found;
        try {
            found = data.query(PeriodSums, {lo, hi, otherLo, otherHi, qint64(*first), qint64(*last)});
        } catch (const db::Error &e) {
            if (e.reason().contains(QStringLiteral("integer overflow")))
                throw ExportError(text::SumsTooLarge);
            throw;
        }
        for (const db::Row &r : found)
            sums.insert(r.text(QStringLiteral("agrin")),
                        Sums{whole(r, QStringLiteral("statm")), whole(r, QStringLiteral("other")),
                             whole(r, QStringLiteral("vat")), whole(r, QStringLiteral("tax")),
                             r.value(QStringLiteral("statd")), r.value(QStringLiteral("statn"))});
    }

    QHash<QString, qint64> refused;
    for (const db::Row &r : data.query(RefusedDates))
        refused.insert(r.text(QStringLiteral("agrin")), whole(r, QStringLiteral("n")));

    QSet<QString> named;
    for (const db::Row &c : data.query(Contracts)) {
        if (perContract)
            perContract();
        const QString agrin = c.text(QStringLiteral("agrin"));
        if (const auto bad = refused.constFind(agrin); bad != refused.constEnd() && !named.contains(agrin)) {
            named.insert(agrin);
            out.invalidDates.emplace_back(agrin, *bad);
        }
        const auto s = sums.constFind(agrin);
        if (s == sums.constEnd())
            continue;
        qint64 gross = 0;
        if (__builtin_add_overflow(s->statm, s->other, &gross))
            throw ExportError(text::SumTooLarge.arg(agrin));
        if (gross <= 0 && s->vat <= 0)
            continue;

        const db::Value ckind = c.value(QStringLiteral("ckind"));
        const Identification id = identify(ckind, c.value(QStringLiteral("econ")));
        const auto *kind = std::get_if<qint64>(&ckind);
        const db::Value subject = c.isNull(QStringLiteral("agrisu"))
                                      ? db::Value{}
                                      : db::Value{c.text(QStringLiteral("agrisu")).left(50)};
        // The VAT splits into its tax and levy shares, each once per contract and unrounded.
        const double vatTax = double(s->vat) / 9 * 6;
        const double vatLevy = double(s->vat) / 9 * 3;

        ExportRow row;
        row.contract = agrin;
        row.fields = {{QStringLiteral("P_LastNameSherkatName"), c.value(QStringLiteral("companyn"))}};
        if (id.column == Identification::Column::EconomicNo)
            row.fields.emplace_back(EconomicNo, id.value);
        else if (id.column == Identification::Column::NationalCode)
            row.fields.emplace_back(NationalCode, id.value);
        row.fields.insert(row.fields.end(), {
            {QStringLiteral("p_Tabeiat"), qint64(1)},
            {QStringLiteral("P_Tell"), c.value(QStringLiteral("tel"))},
            {QStringLiteral("P_Address"), c.value(QStringLiteral("addr"))},
            {QStringLiteral("GharardadNumber"), c.value(QStringLiteral("agrin"))},
            {QStringLiteral("GharardadDate"), c.value(QStringLiteral("agrid"))},
            {QStringLiteral("GharardadSubject"), subject},
            {QStringLiteral("TotalPrice"), c.value(QStringLiteral("agriamo"))},
            {QStringLiteral("SuratVaziatDate"), s->lastDate},
            {QStringLiteral("SuratVaziatNumber"), s->lastNumber},
            {QStringLiteral("PardakhtDate"), s->lastDate},
            {QStringLiteral("P_TypeCode"), qint64(kind && *kind == 0 ? 2 : 1)},
            {QStringLiteral("Nakhales"), gross},
            {QStringLiteral("KhalesPrice"), gross},
            {QStringLiteral("MaliatArzeshAfzoodeh"), shortestText(vatTax)},
            {QStringLiteral("AvarezArzeshAfzoodeh"), shortestText(vatLevy)},
            {QStringLiteral("MaliatMaksooreh"), s->tax},
            {QStringLiteral("StateCode"), qint64(0)},
            {QStringLiteral("CityCode"), qint64(0)},
            {QStringLiteral("SayerAvarez"), qint64(0)},
        });
        out.rows.push_back(std::move(row));
        if (id.lacking() && !out.unidentified.contains(agrin))
            out.unidentified << agrin;
    }
    return out;
}

void checkTarget(db::Connection &tax)
{
    QSet<QString> present;
    for (const db::Row &r : tax.query(TableColumns, {TaxTable}))
        present.insert(r.text(QStringLiteral("name")).toLower());
    if (present.isEmpty())
        throw db::Error(tax.file(), text::NoTable.arg(TaxTable));
    QStringList missing;
    for (const QString &c : taxColumns())
        if (!present.contains(c.toLower()))
            missing << c;
    if (!missing.isEmpty())
        throw db::Error(tax.file(), text::NoColumns.arg(missing.join(text::ListSeparator), TaxTable));
}

QStringList alreadyExported(db::Connection &tax, const std::vector<ExportRow> &rows, const QString &from,
                            const QString &to)
{
    const auto first = db::dayNumber(from), last = db::dayNumber(to);
    if (!first || !last || rows.empty())
        return {};
    db::registerDayNumber(tax);
    QSet<QString> there;
    for (const db::Row &r : tax.query(ExportedInPeriod, {qint64(*first), qint64(*last)}))
        there.insert(r.text(QStringLiteral("n")));
    QStringList out;
    for (const ExportRow &row : rows)
        if (there.contains(row.contract) && !out.contains(row.contract))
            out << row.contract;
    return out;
}

void write(db::Connection &tax, const std::vector<ExportRow> &rows)
{
    tax.transaction([&] {
        for (const ExportRow &row : rows) {
            try {
                tax.add(TaxTable, row.fields);
            } catch (const db::Error &e) {
                throw db::Error(e.file(), text::RowRefused.arg(row.contract, e.reason()));
            }
        }
    });
}

QString warnings(const Computation &computation)
{
    QStringList parts;
    if (!computation.unidentified.isEmpty())
        parts << text::Unidentified + u'\n' + computation.unidentified.join(text::ListSeparator);
    if (!computation.invalidDates.empty()) {
        QStringList named;
        for (const auto &[contract, count] : computation.invalidDates)
            named << text::ContractRows.arg(contract).arg(count);
        parts << text::InvalidDates + u'\n' + named.join(text::ListSeparator);
    }
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace taxexport
