/*
 * Runs a report from its file name. prepare() reads and parses the report file from the program
 * folder, checks that its table and columns exist, reads the rows in table order and lays them out
 * with today's date and the session's title. run() then presents the Document. Each failure shows
 * its own message box, and nothing is presented after it. Two process-wide callbacks set by tests
 * can take the place of the preview: the hook learns only the file name, while the presenter gets
 * the Document itself.
 */
#include "platform/report/Report.h"

#include "common/Session.h"
#include "common/Shamsi.h"
#include "common/Ui.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/file/RegularFile.h"
#include "platform/report/Layout.h"
#include "platform/report/PreviewDialog.h"

#include <QFile>

namespace report {

namespace {
// Function-local statics, created on first use, so setTestHook and setPresenter work whenever they
// are called.
TestHook &hook()
{
    static TestHook h;
    return h;
}

Presenter &presenter()
{
    static Presenter p;
    return p;
}

const QString ErrorTitle = QStringLiteral("پيام خطا");

void showUnusable(QWidget *parent, const QString &fileName, const QString &reason)
{
    msg::show(parent, QStringLiteral("فايل گزارش %1 قابل استفاده نيست").arg(msg::name(fileName)) + u'\n' + reason,
              ErrorTitle, msg::Buttons::Ok, msg::Icon::Critical);
}

// The file's table and columns as data.mdb has them; a reason when they do not fit.
QString checkTable(db::Connection &conn, const ReportFile &file)
{
    QStringList present;
    for (const db::Row &r : conn.query(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {file.table}))
        present.append(r.text(QStringLiteral("name")));
    if (present.isEmpty())
        return QStringLiteral("جدول %1 در %2 نيست").arg(msg::name(file.table), msg::name(QStringLiteral("data.mdb")));
    // Columns are checked in tableColumns order, and the first one missing is the only one
    // reported.
    for (const QString &column : file.tableColumns())
        if (!present.contains(column))
            return QStringLiteral("ستون %1 در جدول %2 نيست").arg(msg::name(column), msg::name(file.table));
    return QString();
}
} // namespace

std::optional<Document> prepare(QWidget *parent, const QString &fileName)
{
    QFile f;
    const platform::file::Result opened = platform::file::openForReading(f, platform::programFile(fileName));
    // A missing file gets its own "not found" message; every other open failure is reported as an
    // unusable file, together with the reason from openForReading.
    if (opened.status == platform::file::Status::Missing) {
        msg::show(parent, QStringLiteral("فايل گزارش %1 پيدا نشد").arg(msg::name(fileName)), ErrorTitle,
                  msg::Buttons::Ok, msg::Icon::Critical);
        return std::nullopt;
    }
    if (!opened.ok()) {
        showUnusable(parent, fileName, QStringLiteral("فايل خوانده نشد: ") + opened.reason);
        return std::nullopt;
    }
    QString reason;
    const std::optional<ReportFile> file = parseReportFile(f.readAll(), &reason);
    if (!file) {
        showUnusable(parent, fileName, reason);
        return std::nullopt;
    }

    std::vector<db::Row> rows;
    try {
        // The connection lives only inside the try block, so it is closed before any message box
        // about the file is shown.
        db::Connection conn(db::conn::dataSlash());
        reason = checkTable(conn, *file);
        if (reason.isEmpty())
            rows = conn.rows(file->table); // table order: rowid, never sorted
    } catch (const db::Error &e) {
        ui::showDbError(parent, e);
        return std::nullopt;
    }
    // A table mismatch is reported outside the try block, through the same unusable-file message
    // used for parse errors.
    if (!reason.isEmpty()) {
        showUnusable(parent, fileName, reason);
        return std::nullopt;
    }

    Context context;
    context.printDate = shamsi::today();
    context.companyName = session::values().title();
    return layout(fileName, *file, rows, context);
}

bool run(QWidget *parent, const QString &fileName)
{
    std::optional<Document> doc = prepare(parent, fileName);
    if (!doc)
        return false;
    // The hook only observes the call; if a presenter is also set, it still runs afterwards.
    if (hook())
        hook()(fileName);
    if (presenter()) {
        presenter()(parent, *doc);
        return true;
    }
    // With only the hook set, the report counts as presented without a preview, so tests never
    // block on a modal dialog.
    if (hook())
        return true;
    PreviewDialog dialog(*doc, parent);
    dialog.exec();
    return true;
}

void setTestHook(TestHook h)
{
    hook() = std::move(h);
}

void setPresenter(Presenter p)
{
    presenter() = std::move(p);
}

} // namespace report
