#include "schema/Schema.h"

#include "platform/db/Database.h"
#include "platform/db/Password.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

#include <sqlite3.h>

namespace schema {

namespace {

QByteArray sqlOf(const QString &name)
{
    QFile file(QStringLiteral(":/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw db::Error(name, QStringLiteral("پرونده ساختار بانك اطلاعات در برنامه نيست"));
    return file.readAll();
}

// Makes `path` from the schema file `sqlName`: built beside it under a temporary name and
// renamed into place only when whole, so an interrupted run never leaves half a database.
void create(const QString &path, const QString &sqlName, const std::optional<QString> &password)
{
    if (QFileInfo::exists(path))
        throw db::Error(path, QStringLiteral("اين فايل از پيش هست و جايگزين نمي شود"));
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    const QByteArray sql = sqlOf(sqlName);

    sqlite3 *handle = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    const QString detail = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
    sqlite3_close_v2(handle);
    try {
        if (rc != SQLITE_OK)
            throw db::Error(path, QStringLiteral("ساختن بانك اطلاعات ممكن نشد: %1").arg(detail));
        if (password)
            db::setDatabasePassword(part, *password);
        if (!QFile::rename(part, path))
            throw db::Error(path, QStringLiteral("فايل بانك اطلاعات نوشته نشد"));
    } catch (...) {
        QFile::remove(part);
        throw;
    }
}

} // namespace

void createData(const QString &path)
{
    create(path, QStringLiteral("data.sql"), std::nullopt);
}

void createUsers(const QString &path)
{
    // The password is the one the users' connection string carries.
    create(path, QStringLiteral("users.sql"), db::ConnectionString::parse(db::conn::users()).password.value_or(QString()));
}

void createTaxAuthority(const QString &path)
{
    create(path, QStringLiteral("tax.sql"), std::nullopt);
}

} // namespace schema
