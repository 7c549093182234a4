#include "platform/db/Database.h"

#include "platform/ProgramFolder.h"

#include <QMutex>

#include <algorithm>

namespace db {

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

} // namespace db
