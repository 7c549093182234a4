/*
 * Reads amount text under one grammar and formats amounts for display. scan reads the grammar from
 * the start of a text into ASCII number text; normalized then requires only blanks after it, and
 * rials and decimal narrow that further, while leadingText and leading keep whatever leading part
 * scan found. cleaned rewrites pasted text character by character without scan. All display goes
 * through groupDigits, and the bracketed forms move a leading minus into parentheses.
 */
#include "common/Amount.h"

#include <QRegularExpression>

namespace amount {

namespace {

int digitValue(QChar c)
{
    // Each of the three digit ranges maps to 0-9, so U+06F5 is 5; -1 means "not a digit" to every
    // caller.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= 0x06F0 && u <= 0x06F9) // Persian
        return u - 0x06F0;
    if (u >= 0x0660 && u <= 0x0669) // Arabic-Indic
        return u - 0x0660;
    return -1;
}

// A comma of either script: ',' or the Arabic thousands separator '٬'.
bool isComma(QChar c) { return c == u',' || c == QChar(0x066C); }

// Reads the grammar from the start of `t`; returns the number text and how far it read
// (0 when no digit was read).
qsizetype scan(QStringView t, QString &out)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    while (i < n && t[i].isSpace())
        ++i;
    out.clear();
    // Only one minus, right after the blanks: in "--1" the second minus stops the scan with no
    // digit read.
    if (i < n && t[i] == u'-') {
        out += u'-';
        ++i;
    }
    qsizetype end = 0;
    int digits = 0;
    while (i < n) {
        const int d = digitValue(t[i]);
        if (d >= 0) {
            out += QChar(u'0' + d);
            ++digits;
            ++i;
            end = i;
        } else if (isComma(t[i]) && digits > 0 && i + 1 < n && digitValue(t[i + 1]) >= 0) {
            ++i; // a comma between digits
        } else {
            break;
        }
    }
    // The point may lack whole digits (".5") or fraction digits ("12."), but not both: "." or "-."
    // alone reads nothing.
    if (i < n && isPoint(t[i])) {
        qsizetype j = i + 1;
        QString fraction;
        while (j < n && digitValue(t[j]) >= 0)
            fraction += QChar(u'0' + digitValue(t[j++]));
        if (digits > 0 || !fraction.isEmpty()) {
            out += u'.' + fraction;
            digits += int(fraction.size());
            end = j;
        }
    }
    // No digit at all, as in "" or "-", answers 0 even if a minus was copied into `out`.
    return digits > 0 ? end : 0;
}

// "12." is 12, ".5" is 0.5: the number text the rest of the program reads.
QString tidied(QString out)
{
    // "12." becomes "12", ".5" becomes "0.5" and "-.5" becomes "-0.5".
    if (out.endsWith(u'.'))
        out.chop(1);
    if (out.startsWith(u'.'))
        out.prepend(u'0');
    else if (out.startsWith(QStringLiteral("-.")))
        out.insert(1, u'0');
    return out;
}

QString groupDigits(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes before each digit whose remaining count is a multiple of three: "1234567"
        // becomes "1,234,567". The input must be bare digits with no sign.
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

} // namespace

std::optional<QString> normalized(const QString &text)
{
    QString out;
    const qsizetype end = scan(text, out);
    if (end == 0)
        return std::nullopt;
    // Anything but blanks after the number rejects the whole text, so "12abc" is nullopt.
    for (qsizetype i = end; i < text.size(); ++i)
        if (!text[i].isSpace())
            return std::nullopt;
    return tidied(out);
}

std::optional<qint64> rials(const QString &text)
{
    const auto n = normalized(text);
    if (!n)
        return std::nullopt;
    QString whole = *n;
    const qsizetype dot = whole.indexOf(u'.');
    // A fraction is allowed only when it is all zeros: "1500.00" gives 1500, "1500.5" gives
    // nullopt.
    if (dot >= 0) {
        for (qsizetype i = dot + 1; i < whole.size(); ++i)
            if (whole[i] != u'0')
                return std::nullopt;
        whole.truncate(dot);
    }
    bool ok = false;
    // toLongLong fails beyond the int64 range, so a 20-digit amount gives nullopt.
    const qint64 v = whole.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<db::Decimal> decimal(const QString &text)
{
    const auto n = normalized(text);
    if (!n)
        return std::nullopt;
    const qsizetype dot = n->indexOf(u'.');
    // Beyond four decimals only zeros may follow: "1.23450" passes, "1.23451" gives nullopt.
    if (dot >= 0 && n->size() - dot - 1 > 4) {
        for (qsizetype i = dot + 5; i < n->size(); ++i)
            if ((*n)[i] != u'0')
                return std::nullopt;
    }
    return db::Decimal::parse(*n);
}

QString cleaned(const QString &text)
{
    const QString t = text.trimmed();
    QString out;
    bool fraction = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (const int d = digitValue(c); d >= 0) {
            out += QChar(u'0' + d);
            continue;
        }
        // The commas the grammar skips: between digits, before any point.
        if (isComma(c) && !fraction && i > 0 && digitValue(t[i - 1]) >= 0 && i + 1 < t.size() && digitValue(t[i + 1]) >= 0)
            continue;
        // Once a point is seen, commas are kept as typed: "1.2,3" stays "1.2,3".
        fraction = fraction || isPoint(c);
        out += isPoint(c) ? QChar(u'.') : c;
    }
    return out;
}

QString leadingText(const QString &text)
{
    QString out;
    // A text with no leading number gives "0", never an empty string.
    if (scan(text, out) == 0)
        return QStringLiteral("0");
    return tidied(out);
}

db::Decimal leading(const QString &text)
{
    // When parse fails, as for a leading number out of the decimal's range, the default Decimal is
    // returned.
    return db::Decimal::parse(leadingText(text)).value_or(db::Decimal{});
}

QString grouped(qint64 rials)
{
    const bool negative = rials < 0;
    // The magnitude is taken in unsigned arithmetic so the most negative int64 negates without
    // overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(rials) : quint64(rials);
    return (negative ? QStringLiteral("-") : QString()) + groupDigits(QString::number(magnitude));
}

QString grouped(db::Decimal value, int places)
{
    QString fixed = value.toFixed(places);
    const bool negative = fixed.startsWith(u'-');
    if (negative)
        fixed.remove(0, 1);
    const qsizetype dot = fixed.indexOf(u'.');
    const QString whole = dot < 0 ? fixed : fixed.left(dot);
    const QString rest = dot < 0 ? QString() : fixed.mid(dot);
    // When the fixed text has no nonzero digit, the minus is dropped so no "-0.00" is shown.
    const bool zero = !fixed.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative && !zero ? QStringLiteral("-") : QString()) + groupDigits(whole) + rest;
}

QString bracketed(qint64 rials)
{
    if (rials < 0)
        return u'(' + grouped(rials).mid(1) + u')';
    return grouped(rials);
}

QString bracketedWide(__int128 rials)
{
    const bool negative = rials < 0;
    unsigned __int128 magnitude = negative ? 0 - static_cast<unsigned __int128>(rials) : static_cast<unsigned __int128>(rials);
    QString digits;
    // do-while, so a total of 0 still yields "0"; the unsigned magnitude avoids overflow on the
    // most negative value.
    do {
        digits.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    const QString g = groupDigits(digits);
    return negative ? u'(' + g + u')' : g;
}

QString bracketed(db::Decimal value, int places)
{
    const QString g = grouped(value, places);
    if (g.startsWith(u'-'))
        return u'(' + g.mid(1) + u')';
    return g;
}

} // namespace amount
