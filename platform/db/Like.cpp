/*
 * Matches text against a pattern in which each '*' stands for any run of characters and every
 * other character must match itself, with both sides case-folded first. The SQL function keeps the
 * folded pattern across rows of a statement, and likeMatch applies the same rule to plain strings.
 */
#include "platform/db/Internal.h"

namespace db {

namespace detail {

// The pickers' match, registered as velmora_like(pattern, text).
bool matchFolded(QStringView p, QStringView t)
{
    // Greedy scan that falls back to the last '*': star holds its index and mark the text position
    // it has swallowed up to. For "a*c" against "abc", 'b' fails, so the star takes one more
    // character and 'c' then matches.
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
    // Trailing stars match the empty rest, so "ab*" accepts "ab"; an empty pattern accepts only
    // empty text.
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
    // A NULL argument yields 0 rather than SQL NULL, so the row simply does not match.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    QString pattern;
    // Slot 0 keeps the folded pattern for later rows of the same statement; SQLite frees it
    // through the given deleter.
    if (const auto *kept = static_cast<const QString *>(sqlite3_get_auxdata(ctx, 0))) {
        pattern = *kept;
    } else {
        pattern = textArgument(argv[0]).toCaseFolded();
        sqlite3_set_auxdata(ctx, 0, new QString(pattern), [](void *p) { delete static_cast<QString *>(p); });
    }
    sqlite3_result_int(ctx, matchFolded(pattern, textArgument(argv[1]).toCaseFolded()) ? 1 : 0);
}

} // namespace detail

bool likeMatch(const QString &pattern, const QString &text)
{
    return detail::matchFolded(pattern.toCaseFolded(), text.toCaseFolded());
}

} // namespace db
