// Statement rows written straight into a test's data.mdb, and the rows of a tax authority's
// file read back with the types they were stored with.
#pragma once

#include "platform/ProgramFolder.h"
#include "platform/db/Database.h"
#include "support/ContractRows.h"

#include <QHash>
#include <QLocale>
#include <QStringList>
#include <QTest>

#include <sqlite3.h>

namespace taxfixture {

// A contract of the given person kind and economic or national number (null: no value).
inline void addContract(const QString &agrin, const db::Value &ckind = qint64(0),
                        const db::Value &econ = QStringLiteral("411122233444"))
{
    db::Fields f = testrows::contract(agrin);
    for (auto &[column, value] : f) {
        if (column == QStringLiteral("ckind"))
            value = ckind;
        else if (column == QStringLiteral("econ"))
            value = econ;
    }
    testrows::add(QStringLiteral("t1"), f);
}

inline void addRow(const QString &agrin, const QString &statd, qint64 statn, qint64 statm, qint64 other = 0,
                   qint64 vat = 0, qint64 tax = 0)
{
    testrows::add(QStringLiteral("t2"), {{"agrin", agrin}, {"statd", statd}, {"statn", statn}, {"statm", statm},
                                         {"other", other}, {"vat", vat}, {"tax", tax}});
}

// Each row of Pardakht_Detail as column -> "type:value" (sqlite's typeof and the value's text;
// reals in their shortest exact form).
inline std::vector<QHash<QString, QString>> taxRows(const QString &path)
{
    std::vector<QHash<QString, QString>> out;
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return out;
    }
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM Pardakht_Detail ORDER BY rowid", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        QHash<QString, QString> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(st, i));
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_NULL: row.insert(name, QStringLiteral("null")); break;
            case SQLITE_INTEGER: row.insert(name, QStringLiteral("integer:") + QString::number(sqlite3_column_int64(st, i))); break;
            case SQLITE_FLOAT:
                row.insert(name, QStringLiteral("real:") + QString::number(sqlite3_column_double(st, i), 'g', QLocale::FloatingPointShortest));
                break;
            default:
                row.insert(name, QStringLiteral("text:") + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i))));
            }
        }
        out.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

inline QString real(double v) { return QStringLiteral("real:") + QString::number(v, 'g', QLocale::FloatingPointShortest); }
inline QString integer(qint64 v) { return QStringLiteral("integer:") + QString::number(v); }
inline QString textValue(const QString &v) { return QStringLiteral("text:") + v; }

} // namespace taxfixture
