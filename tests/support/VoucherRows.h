// The statement voucher against the ledger: a print from a statement screen either shows the
// stored t2 row or is refused and leaves t3 as it was.
#pragma once

#include "support/ContractRows.h"
#include "support/ReportRuns.h"
#include "support/ScreenTest.h"

#include <QAbstractButton>
#include <QtTest>

namespace testvoucher {

// A save of a statement screen as a row of a test table: how it was stopped, if it was.
struct SaveStop {
    QString fixture;   // SQL before the contract is shown
    QString change;    // box=value, on top of the statement the test enters
    bool cancel = false; // the first question answered Cancel
    QString meanwhile; // SQL of another writer, between the screen's look-up and the write
    bool saved = false;
};

inline void saveStopColumns()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("saved");
}

inline void saveStopRow(const char *name, const SaveStop &s)
{
    QTest::newRow(name) << s.fixture << s.change << s.cancel << s.meanwhile << s.saved;
}

inline SaveStop saveStop()
{
    QFETCH(QString, fixture);
    QFETCH(QString, change);
    QFETCH(bool, cancel);
    QFETCH(QString, meanwhile);
    QFETCH(bool, saved);
    if (!fixture.isEmpty())
        testrows::rawSql(fixture);
    return {fixture, change, cancel, meanwhile, saved};
}

// The statement columns a voucher carries, settlements as stored: negative on the ledger,
// positive as the screens show them on the voucher.
inline QStringList statement(const db::Row &row, bool voucher)
{
    QStringList out;
    for (const char *column : {"agrin", "statn", "statd", "statm", "other", "vat", "tax", "insur", "trust", "ppay",
                               "apay", "apayb", "mapay", "statdis"}) {
        const QString name = QString::fromLatin1(column);
        const bool settlement = name == "ppay" || name == "apay";
        out << (voucher && settlement ? QString::number(-row.integer(name).value_or(0)) : row.text(name));
    }
    return out;
}

// Clicks `print` over a marker row in t3. With `refusal` empty the print must show the t2 row
// `id` as stored; otherwise it must show `refusal` alone, run no report and keep the marker.
inline void printShowsOnlyTheLedger(QAbstractButton *print, qint64 id, const QString &refusal)
{
    testrows::add("t3", {{"agrin", "marker"}});
    msg::script::clearShown();
    const int runs = testreports::runs().size();
    print->click();
    db::Connection c(db::conn::dataSlash());
    const auto printed = c.rows("t3");
    QCOMPARE(printed.size(), size_t(1));
    if (!refusal.isEmpty()) {
        QCOMPARE(testscreen::shownTexts(), QStringList{refusal});
        QCOMPARE(testreports::runs().size(), runs);
        QCOMPARE(printed.front().text("agrin"), QString("marker"));
        return;
    }
    QCOMPARE(testscreen::shownTexts(), QStringList{});
    QCOMPARE(testreports::runs().size(), runs + 1);
    const auto stored = c.first("t2", {{"id", id}});
    QVERIFY(stored);
    QCOMPARE(statement(printed.front(), true), statement(*stored, false));
}

} // namespace testvoucher
