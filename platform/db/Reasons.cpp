/*
 * Builds the fixed user-facing reason texts and the Error that carries one, whose what() text
 * reads "file: reason". Each reason is a plain function, so a caller only picks one and passes the
 * names it mentions.
 */
#include "platform/db/Internal.h"

#include "platform/MessageService.h"

namespace db {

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
// arg(c, t) fills %1 with the column and %2 with the table, wherever they stand in the sentence.
QString noColumn(const QString &t, const QString &c) { return QStringLiteral("ستون %1 در جدول %2 نيست").arg(c, t); }
QString notNumber(const QString &t, const QString &c, const QString &v)
{
    // arg(v, c, t) maps value, column and table to %1, %2 and %3; callers may pass the value
    // already shortened.
    return QStringLiteral("مقدار «%1» براي ستون %2 جدول %3 عدد نيست").arg(v, c, t);
}
QString fraction(const QString &t, const QString &c, const QString &v)
{
    // The placeholders are numbered, so the sentence can name the column and table before the
    // value even though the value is the first argument.
    return QStringLiteral("ستون %2 جدول %3 عدد صحيح مي خواهد و «%1» اعشار دارد").arg(v, c, t);
}
QString tooLarge(const QString &t, const QString &c, const QString &v)
{
    return QStringLiteral("عدد «%1» در ستون %2 جدول %3 نمي گنجد").arg(v, c, t);
}
QString notNumeric(const QString &t, const QString &c) { return QStringLiteral("ستون %1 جدول %2 عددي نيست").arg(c, t); }
// The engine's refusals of a write name the file's own columns, each isolated so that a Latin
// name keeps its place in the sentence, and a list of them reads right to left.
QString tooLong(const QString &c) { return QStringLiteral("متن ستون %1 بلندتر از اندازه آن است").arg(msg::name(c)); }
QString required(const QString &c) { return QStringLiteral("ستون %1 بايد مقدار داشته باشد").arg(msg::name(c)); }
// Each column is isolated on its own before the names are joined with an Arabic comma.
QString notAllowed(const QStringList &columns)
{
    QStringList names;
    for (const QString &c : columns)
        names << msg::name(c);
    return QStringLiteral("مقدار ستون %1 پذيرفته نيست").arg(names.join(QStringLiteral("، ")));
}
QString refused(const QString &detail) { return QStringLiteral("بانك اطلاعات مقدار را نپذيرفت: %1").arg(msg::name(detail)); }
// Unlike refused, this inserts the detail without isolation.
QString other(const QString &detail) { return QStringLiteral("خطاي بانك اطلاعات: %1").arg(detail); }
QString sumTooLarge() { return QStringLiteral("جمع مبالغ از اندازه بيشتر است"); }
} // namespace reason

// true picks Kind::File and false Kind::Request; both paths delegate to the Kind constructor.
Error::Error(QString file, QString why, bool aboutFile) : Error(std::move(file), std::move(why), aboutFile ? Kind::File : Kind::Request)
{
}

// The base class is initialised first, so the message is built from file and why before they are
// moved into the members.
Error::Error(QString file, QString why, Kind kind)
    : std::runtime_error(QStringLiteral("%1: %2").arg(file, why).toStdString())
    , m_file(std::move(file))
    , m_reason(std::move(why))
    , m_kind(kind)
{
}

// The one reason with a Kind of its own, so a caller can tell an overflowing sum apart from other
// refusals.
Error Error::sumTooLarge(QString file) { return Error(std::move(file), reason::sumTooLarge(), Kind::SumTooLarge); }

} // namespace db
