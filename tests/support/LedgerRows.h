// A small ledger for the payment and transfer screens' tests: contract 1234 with one row of
// every kind, interleaved with rows of contract 12345 (whose number begins with 1234), and an
// inactive contract 5555. Amounts are chosen so every balance differs.
#pragma once

#include "common/Session.h"
#include "support/ContractRows.h"

#include <QMap>
#include <QString>

namespace testledger {

// Row kinds of contract 1234, by name.
enum RowKind {
    Statement, Adjustment, Advance, OnAccount, GoodReturn, PayablesSettlement, InsuranceReturn,
    Transfer, DebtorsAdjustment,
};

struct Fixture {
    QMap<RowKind, qint64> ids;      // contract 1234's rows
    QMap<QString, qint64> other; // contract 12345's rows: "statement", "advance", "insurance"
};

// Contract 1234's balances in the fixture.
constexpr qint64 Ppay = 950000;
constexpr qint64 Apay = 1390000;
constexpr qint64 Trust = 700000;
constexpr qint64 Insur = 300000;
constexpr qint64 Apayb = 250000;
constexpr qint64 Mapay = 9950000;

inline db::Fields ledgerRow(const QString &agrin, const QString &date, const QString &description,
                            const db::Fields &amounts, const QString &section)
{
    db::Fields row{{"agrin", agrin}, {"statd", date}, {"statdis", description}};
    for (const auto &a : amounts)
        row.push_back(a);
    row.push_back({"useraction", "Admin"});
    row.push_back({"timeaction", "10:00:00"});
    row.push_back({"dateaction", date});
    row.push_back({"sectionaction", section});
    return row;
}

inline qint64 addLedger(const QString &agrin, const QString &date, const QString &description,
                        const db::Fields &amounts, const QString &section = "test")
{
    return testrows::add("t2", ledgerRow(agrin, date, description, amounts, section));
}

// The contracts and rows above, written into the test's data.mdb.
inline Fixture write()
{
    testrows::addContract("1234", "Alpha Co");
    testrows::addContract("12345", "Beta Co");
    db::Fields inactive = testrows::contract("5555", "Gamma Co");
    inactive.push_back({"cpos", "1"});
    testrows::add("t1", inactive);

    Fixture f;
    f.ids[Statement] = addLedger("1234", "1402/01/10", "statement 1",
                                 {{"statn", "1"}, {"statm", "10000000"}, {"vat", "900000"}, {"tax", "300000"},
                                  {"insur", "500000"}, {"trust", "1000000"}, {"ppay", "-2000000"},
                                  {"apay", "-1000000"}, {"apayb", "400000"}, {"mapay", "5000000"}});
    f.other["statement"] = addLedger("12345", "1402/01/11", "other statement",
                                     {{"statn", "1"}, {"statm", "5000"}, {"insur", "250"}, {"trust", "500"},
                                      {"ppay", "-100"}, {"apay", "-100"}, {"apayb", "50"}, {"mapay", "4000"}});
    f.ids[Adjustment] = addLedger("1234", "1402/02/01", "adjustment 2",
                                  {{"statn", "2"}, {"statm", "-1000000"}, {"vat", "-90000"}, {"tax", "-30000"},
                                   {"insur", "-50000"}, {"trust", "-100000"}, {"apay", "910000"}});
    f.ids[Advance] = addLedger("1234", "1402/02/05", "advance", {{"ppay", "3000000"}, {"mapay", "3000000"}});
    f.other["advance"] = addLedger("12345", "1402/02/06", "other advance", {{"ppay", "700"}, {"mapay", "700"}});
    f.ids[OnAccount] = addLedger("1234", "1402/02/07", "on account", {{"apay", "1500000"}, {"mapay", "1500000"}});
    f.ids[GoodReturn] = addLedger("1234", "1402/03/01", "deposit back", {{"trust", "-200000"}, {"mapay", "200000"}});
    f.ids[PayablesSettlement] = addLedger("1234", "1402/03/02", "payables", {{"apayb", "-150000"}, {"mapay", "150000"}});
    f.ids[InsuranceReturn] = addLedger("1234", "1402/03/03", "insurance back", {{"insur", "-100000"}, {"mapay", "100000"}});
    f.ids[Transfer] = addLedger("1234", "1402/03/04", "transfer",
                                {{"insur", "-50000"}, {"ppay", "-50000"}, {"trans", "yes"}});
    f.other["insurance"] = addLedger("12345", "1402/03/05", "other insurance", {{"insur", "-50"}, {"mapay", "50"}});
    f.ids[DebtorsAdjustment] = addLedger("1234", "1402/03/06", "debtors", {{"apay", "-20000"}, {"trans", "tadil"}});
    return f;
}

// One ledger row by id, or nullopt when it is gone.
inline std::optional<db::Row> ledgerRowById(qint64 id)
{
    db::Connection c(db::conn::dataSlash());
    return c.first("t2", {{"id", id}});
}

inline qint64 ledgerCount()
{
    db::Connection c(db::conn::dataSlash());
    return c.count("t2");
}

inline std::vector<db::Row> tableRows(const QString &table)
{
    db::Connection c(db::conn::dataSlash());
    return c.rows(table);
}

// The main window's values a booking stamps its row with, and the check of that stamp.
inline void setSession()
{
    session::values().user = "Sara";
    session::values().clock = "11:22:33";
    session::values().date = "1402/04/01";
}

inline void verifyStamp(const db::Row &row, const QString &section)
{
    QCOMPARE(row.text("useraction"), QString("Sara"));
    QCOMPARE(row.text("timeaction"), QString("11:22:33"));
    QCOMPARE(row.text("dateaction"), QString("1402/04/01"));
    QCOMPARE(row.text("sectionaction"), section);
}

// Amount texts every booking refuses with the number message, for each of `forms`: columns
// "form" and "typed".
inline void addRefusedAmountRows(const QStringList &forms)
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("typed");
    for (const QString &form : forms) {
        QTest::addRow("%s zero", qPrintable(form)) << form << "0";
        QTest::addRow("%s negative", qPrintable(form)) << form << "-5";
        QTest::addRow("%s fraction", qPrintable(form)) << form << "12.5";
        QTest::addRow("%s letters", qPrintable(form)) << form << "12a";
        QTest::addRow("%s 25 digits", qPrintable(form)) << form << "1234567890123456789012345";
        QTest::addRow("%s two points", qPrintable(form)) << form << "1.2.3";
    }
}

// The start of the database failure message.
inline const QString DbErrorText = QStringLiteral("خطا در دسترسي به بانك اطلاعات");

} // namespace testledger
