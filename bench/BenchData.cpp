/*
 * Builds the benchmark data set and points the program at it. useProgramFolder keeps one data.mdb
 * in the temp folder and regenerates it when it is missing or has no numbered statements. It does
 * this once per process. generate writes contracts to t1 and interleaved ledger rows to t2 from a
 * fixed seed, through a part file renamed at the end. wanted gives every seventh contract number
 * in a fixed shuffled order.
 */
#include "BenchData.h"

#include "platform/ProgramFolder.h"
#include "platform/db/Database.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <random>

namespace benchdata {

QString contractNumber(int i)
{
    // Numbers are offset by 10000, so i from 0 to 19999 gives "10000" to "29999".
    return QString::number(10000 + i);
}

const QStringList &balanceColumns()
{
    // The order of this list decides which column a payment row gets, by i % 6.
    static const QStringList columns{QStringLiteral("ppay"), QStringLiteral("apay"), QStringLiteral("trust"),
                                     QStringLiteral("insur"), QStringLiteral("apayb"), QStringLiteral("mapay")};
    return columns;
}

namespace {

bool hasStatements(const QString &path)
{
    try {
        db::Connection c(db::conn::outside(path));
        // A positive statn anywhere counts as numbered statements. A file that cannot be opened or
        // queried counts as lacking them, so it is made anew.
        return !c.query(QStringLiteral("SELECT 1 FROM t2 WHERE statn > 0 LIMIT 1")).empty();
    } catch (const db::Error &) {
        return false;
    }
}

void generate(const QString &dir, const QString &path)
{
    std::fprintf(stderr, "generating %s (%d contracts, %d ledger rows)...\n", qPrintable(path), Contracts, LedgerRows);
    const QString part = dir + QStringLiteral("/data.part.mdb");
    QFile::remove(part);
    schema::createData(part);
    db::Connection c(db::conn::outside(part));
    std::mt19937 random(1402);
    std::uniform_int_distribution<int> anyContract(0, Contracts - 1);
    std::uniform_int_distribution<int> amount(1, 50000000);
    // These are per-contract counters, so contract k's statements are numbered 1, 2, 3 in row
    // order.
    std::vector<qint64> statements(Contracts, 0);
    c.transaction([&] {
        for (int i = 0; i < Contracts; ++i)
            c.add(QStringLiteral("t1"), {{QStringLiteral("agrin"), contractNumber(i)},
                                         {QStringLiteral("companyn"), QStringLiteral("شركت %1").arg(i)},
                                         {QStringLiteral("agriamo"), qint64(amount(random)) * 100},
                                         {QStringLiteral("agrid"), QStringLiteral("1400/01/01")}});
        // Rows of all contracts interleaved, as operations come in; every seventh a statement.
        for (int i = 0; i < LedgerRows; ++i) {
            const int k = anyContract(random);
            db::Fields row{{QStringLiteral("agrin"), contractNumber(k)},
                           {QStringLiteral("statd"), QStringLiteral("1401/06/15")},
                           {QStringLiteral("statdis"), QStringLiteral("رديف %1").arg(i)}};
            // Rows 0, 7, 14 … are statements, 142,858 of the 1,000,000 rows.
            if (i % 7 == 0) {
                row.push_back({QStringLiteral("statn"), ++statements[k]});
                row.push_back({QStringLiteral("statm"), qint64(amount(random))});
                row.push_back({QStringLiteral("other"), qint64(amount(random) / 10)});
                row.push_back({QStringLiteral("mapay"), qint64(amount(random))});
            } else {
                // Row 1 gets apay, row 2 gets trust, and row 6 gets ppay again (6 % 6 = 0).
                row.push_back({balanceColumns()[i % balanceColumns().size()], qint64(amount(random))});
            }
            c.add(QStringLiteral("t2"), row);
        }
    });
    QFile::rename(part, path);
}

} // namespace

void useProgramFolder()
{
    static const QString folder = [] {
        const QString dir = QDir::temp().filePath(QStringLiteral("velmora-bench"));
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/data.mdb");
        if (QFile::exists(path) && !hasStatements(path))
            QFile::remove(path);
        if (!QFile::exists(path))
            generate(dir, path);
        return dir;
    }();
    platform::setProgramFolder(folder);
}

const std::vector<QString> &wanted()
{
    static const std::vector<QString> numbers = [] {
        std::vector<QString> out;
        for (int i = 0; i < Contracts; i += 7)
            out.push_back(contractNumber(i));
        // This has its own fixed seed, so the lookup order repeats every run. It holds 2,858
        // numbers: 0, 7, … 19999.
        std::shuffle(out.begin(), out.end(), std::mt19937(7));
        return out;
    }();
    return numbers;
}

} // namespace benchdata
