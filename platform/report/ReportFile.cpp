/*
 * Parses a report file, a JSON object, into a ReportFile, and turns stored values into the texts a
 * column shows. parseReportFile checks the envelope itself: the file must not be empty, must be an
 * object, and must carry the expected format name and version. It then reads every key through one
 * Reader, which keeps reading after a problem but records only the first reason; any problem makes
 * the whole parse fail. formatValue, leftToRight and summable are the per-format rules applied
 * when columns are laid out.
 */
#include "platform/report/ReportFile.h"

#include "common/Amount.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace report {

namespace {

struct FormatEntry {
    const char *name;
    Format format;
};
// The names accepted for a column's "format" key; formatByName searches this table in order.
constexpr FormatEntry Formats[] = {
    {"text", Format::Text},         {"date", Format::Date},         {"number", Format::Number},
    {"rial", Format::Rial},         {"currency", Format::Currency}, {"rial-abs", Format::RialAbs},
    {"as-is", Format::AsIs},
};

// A stored amount as an exact decimal: whole numbers, decimals, or number text.
std::optional<db::Decimal> asDecimal(const db::Value &value)
{
    // A whole number becomes an exact decimal and text is parsed; any other kind of value gives
    // nullopt, so formatValue falls back to showing it as text.
    if (const auto *i = std::get_if<qint64>(&value))
        return db::Decimal::fromInt(*i);
    if (const auto *d = std::get_if<db::Decimal>(&value))
        return *d;
    if (const auto *t = std::get_if<QString>(&value))
        return db::Decimal::parse(*t);
    return std::nullopt;
}

// Whole rials of a stored amount; a decimal is rounded half to even.
std::optional<qint64> asRials(const db::Value &value)
{
    // Whole numbers are returned untouched; decimals, including ones parsed from text, are
    // rounded.
    if (const auto *i = std::get_if<qint64>(&value))
        return *i;
    if (const auto d = asDecimal(value))
        return d->roundedWhole();
    return std::nullopt;
}

bool isIdentifier(const QString &name)
{
    // Table and column names must be plain ASCII identifiers, which keeps them fit to be named in
    // the database; "2x" or "a-b" fail.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Reads one key of an object, recording the first problem met.
class Reader {
public:
    explicit Reader(QString *reason) : m_reason(reason) {}
    bool ok() const { return m_ok; }
    // Only the first failure's reason is kept: later calls still clear m_ok but leave *m_reason
    // alone, and a null reason pointer is allowed.
    void fail(const QString &why)
    {
        if (m_ok && m_reason)
            *m_reason = why;
        m_ok = false;
    }

    QString text(const QJsonObject &o, const QString &key, bool required = true)
    {
        const QJsonValue v = o.value(key);
        // A missing key is returned as empty text only when the key is optional; a missing
        // required key fails as not being text.
        if (v.isUndefined() && !required)
            return QString();
        if (!v.isString()) {
            fail(QStringLiteral("كليد %1 بايد متن باشد").arg(key));
            return QString();
        }
        return v.toString();
    }

    double number(const QJsonObject &o, const QString &key, double fallback, double low, double high)
    {
        const QJsonValue v = o.value(key);
        // A missing key silently gives the fallback; a value out of range fails and also gives the
        // fallback, so margin top 70 fails against the range 0 to 60.
        if (v.isUndefined())
            return fallback;
        if (!v.isDouble() || v.toDouble() < low || v.toDouble() > high) {
            fail(QStringLiteral("كليد %1 بايد عددي از %2 تا %3 باشد").arg(key).arg(low).arg(high));
            return fallback;
        }
        return v.toDouble();
    }

    std::vector<Field> fields(const QJsonObject &o, const QString &key, bool required)
    {
        std::vector<Field> out;
        const QJsonValue v = o.value(key);
        if (v.isUndefined() && !required)
            return out;
        // An optional list may be absent but not of the wrong type; a required list must also hold
        // at least one entry.
        if (!v.isArray() || (required && v.toArray().isEmpty())) {
            fail(QStringLiteral("كليد %1 بايد فهرستي از ستون ها باشد").arg(key));
            return out;
        }
        for (const QJsonValue &item : v.toArray()) {
            if (!item.isObject()) {
                fail(QStringLiteral("هر عضو %1 بايد يك ستون باشد").arg(key));
                return out;
            }
            out.push_back(field(item.toObject(), key));
            // Reading stops at the first bad column, so its position decides which reason is
            // reported.
            if (!m_ok)
                return out;
        }
        return out;
    }

private:
    Field field(const QJsonObject &o, const QString &list)
    {
        Field f;
        f.caption = text(o, QStringLiteral("caption"));
        // A non-string "value" reads as empty text, so the field is treated as a normal column and
        // must then name one.
        const bool rowNumber = o.value(QStringLiteral("value")).toString() == QLatin1String("row-number");
        if (!rowNumber) {
            f.column = text(o, QStringLiteral("column"));
            if (m_ok && !isIdentifier(f.column))
                fail(QStringLiteral("نام ستون «%1» در %2 درست نيست").arg(f.column, list));
        }
        // The format defaults to "text" only when the key is absent; a key that is present but not
        // a string fails.
        const QString formatName = o.contains(QStringLiteral("format"))
                                       ? text(o, QStringLiteral("format"))
                                       : QStringLiteral("text");
        const auto format = formatByName(formatName);
        if (m_ok && !format)
            fail(QStringLiteral("قالب «%1» ستون %2 شناخته نيست").arg(formatName, columnName(f)));
        // The unknown-format check runs only while nothing has failed yet, so a failed text read
        // is never reported twice.
        f.format = format.value_or(Format::Text);
        // A row-number field is always Number, whatever format the file gave it.
        if (rowNumber)
            f.format = Format::Number;
        // Width defaults to 1 and must lie between 0.01 and 100.
        f.width = number(o, QStringLiteral("width"), 1, 0.01, 100);
        const QJsonValue total = o.value(QStringLiteral("total"));
        // An absent "total" reads as false; any value that is not a boolean fails.
        if (!total.isUndefined() && !total.isBool())
            fail(QStringLiteral("كليد total ستون %1 بايد true يا false باشد").arg(columnName(f)));
        f.total = total.toBool();
        // Totals are allowed only on real columns whose format is summable, so a date or text
        // column marked total is rejected.
        if (m_ok && f.total && (rowNumber || !summable(f.format)))
            fail(QStringLiteral("ستون %1 با قالب %2 جمع زدني نيست").arg(columnName(f), formatName));
        return f;
    }

    static QString columnName(const Field &f)
    {
        return f.rowNumber() ? QStringLiteral("row-number") : f.column;
    }

    QString *m_reason;
    bool m_ok = true;
};

} // namespace

std::optional<Format> formatByName(const QString &name)
{
    for (const FormatEntry &e : Formats)
        if (name == QLatin1String(e.name))
            return e.format;
    return std::nullopt;
}

bool leftToRight(Format format)
{
    return format != Format::Text;
}

bool summable(Format format)
{
    return format == Format::Number || format == Format::Rial || format == Format::Currency ||
           format == Format::RialAbs;
}

QString formatValue(Format format, const db::Value &value)
{
    // A null value shows as empty text in every format.
    if (db::isNull(value))
        return QString();
    switch (format) {
    case Format::Text:
    case Format::Date:
    case Format::AsIs:
    case Format::Number:
        return db::toText(value);
    case Format::Rial:
        if (const auto r = asRials(value))
            return amount::bracketed(*r);
        break;
    case Format::RialAbs:
        if (const auto r = asRials(value)) {
            const QString g = amount::grouped(*r);
            // The grouped text loses a leading minus sign, so a negative amount shows as its
            // absolute value.
            return g.startsWith(u'-') ? g.mid(1) : g;
        }
        break;
    case Format::Currency:
        if (const auto d = asDecimal(value))
            return amount::bracketed(*d, 2);
        break;
    }
    return db::toText(value); // a text that is no number shows as it stands
}

QStringList ReportFile::tableColumns() const
{
    QStringList out;
    // Header columns come first, then body columns; each name is listed once, and row-number
    // fields, which have no column, are skipped.
    for (const auto *list : {&header, &columns})
        for (const Field &f : *list)
            if (!f.rowNumber() && !out.contains(f.column))
                out.append(f.column);
    return out;
}

std::optional<ReportFile> parseReportFile(const QByteArray &bytes, QString *reason)
{
    // Input made only of whitespace counts as empty.
    if (bytes.trimmed().isEmpty()) {
        *reason = QStringLiteral("فايل خالي است");
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        *reason = QStringLiteral("متن فايل JSON درست نيست (نويسه %1)").arg(error.offset);
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    if (o.value(QStringLiteral("format")).toString() != QLatin1String(FormatName)) {
        *reason = QStringLiteral("فايل از قالب %1 نيست").arg(QLatin1String(FormatName));
        return std::nullopt;
    }
    const QJsonValue version = o.value(QStringLiteral("version"));
    // The version must be a JSON number equal to FormatVersion; a version given as text fails.
    if (!version.isDouble() || version.toDouble() != FormatVersion) {
        *reason = QStringLiteral("نسخه %1 فايل شناخته نيست").arg(version.toVariant().toString());
        return std::nullopt;
    }

    Reader r(reason);
    ReportFile f;
    f.title = r.text(o, QStringLiteral("title"));
    f.table = r.text(o, QStringLiteral("table"));
    if (r.ok() && !isIdentifier(f.table))
        r.fail(QStringLiteral("نام جدول «%1» درست نيست").arg(f.table));
    const QString layout = r.text(o, QStringLiteral("layout"));
    // "list" leaves f.layout at its default; any other text fails, unless reading the key already
    // failed.
    if (layout == QLatin1String("voucher"))
        f.layout = Layout::Voucher;
    else if (r.ok() && layout != QLatin1String("list"))
        r.fail(QStringLiteral("layout بايد list يا voucher باشد، نه «%1»").arg(layout));

    // A missing "page" object reads as empty, so its required "size" key then fails.
    const QJsonObject page = o.value(QStringLiteral("page")).toObject();
    const QString size = r.text(page, QStringLiteral("size"));
    if (r.ok() && size != QLatin1String("A4"))
        r.fail(QStringLiteral("اندازه صفحه «%1» شناخته نيست").arg(size));
    const QString orientation = r.text(page, QStringLiteral("orientation"));
    f.landscape = orientation == QLatin1String("landscape");
    if (r.ok() && !f.landscape && orientation != QLatin1String("portrait"))
        r.fail(QStringLiteral("orientation بايد portrait يا landscape باشد"));
    const QJsonObject margins = page.value(QStringLiteral("margins")).toObject();
    // Each margin falls back to the value ReportFile starts with when its key is absent.
    f.marginTop = r.number(margins, QStringLiteral("top"), f.marginTop, 0, 60);
    f.marginRight = r.number(margins, QStringLiteral("right"), f.marginRight, 0, 60);
    f.marginBottom = r.number(margins, QStringLiteral("bottom"), f.marginBottom, 0, 60);
    f.marginLeft = r.number(margins, QStringLiteral("left"), f.marginLeft, 0, 60);

    const QJsonObject font = o.value(QStringLiteral("font")).toObject();
    // The font family is optional and stays empty when absent; the size must lie between 5 and 24.
    f.fontFamily = r.text(font, QStringLiteral("family"), false);
    f.fontSize = r.number(font, QStringLiteral("size"), f.fontSize, 5, 24);

    f.header = r.fields(o, QStringLiteral("header"), false);
    f.columns = r.fields(o, QStringLiteral("columns"), true);
    f.emptyText = r.text(o, QStringLiteral("empty"));
    f.countCaption = r.text(o, QStringLiteral("count"), false);
    const QJsonValue signatures = o.value(QStringLiteral("signatures"));
    if (!signatures.isUndefined()) {
        if (!signatures.isArray())
            r.fail(QStringLiteral("كليد signatures بايد فهرستي از متن ها باشد"));
        // toArray of a non-array is empty, so nothing is appended after that failure; items that
        // are not strings are appended as empty text.
        for (const QJsonValue &s : signatures.toArray())
            f.signatures.append(s.toString());
    }
    // Every key is read before this check, but only the first reason recorded by the Reader
    // reaches the caller.
    if (!r.ok())
        return std::nullopt;
    return f;
}

} // namespace report
