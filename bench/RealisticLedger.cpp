/*
 * Generates a repeatable ledger that looks like years of bookings. generate first writes the
 * contracts to t1. For each ledger row it then chooses a contract, with every hundredth row going
 * to the big one, and draws a weighted kind. It builds the row from that contract's running
 * Account, so balances and statement numbers follow from the earlier rows. Rows are dated evenly
 * over five years in booking order. keptFolder wraps this with a folder per name and a part file
 * that is renamed into place.
 */
#include "RealisticLedger.h"

#include "platform/db/Database.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>

#include <cstdio>

#include <random>
#include <vector>

namespace realistic {

namespace {

constexpr int FirstYear = 1398;
constexpr int Years = 5;
constexpr int DaysPerYear = 365;

// Uses 365-day years, months 1–6 of 31 days and months 7–12 of 30. For example, day 400 gives year
// 1399 and rest 35. Month 1 takes 31, leaving 4, so the result is "1399/02/05".
QString dateOfDay(int day)
{
    const int year = FirstYear + day / DaysPerYear;
    int rest = day % DaysPerYear;
    int month = 1;
    for (; month < 12; ++month) {
        const int length = month <= 6 ? 31 : 30;
        if (rest < length)
            break;
        rest -= length;
    }
    return QString::asprintf("%04d/%02d/%02d", year, month, rest + 1);
}

// What one contract has booked so far, so every row follows from the ones before.
struct Account {
    // nextStatement starts at 1 and is shared by Statement and Adjustment rows, so each contract's
    // numbers run 1, 2, 3.
    qint64 nextStatement = 1;
    qint64 advance = 0, onAccount = 0, trust = 0, insur = 0, payable = 0;
};

enum class Kind { Statement, Adjustment, Advance, OnAccount, TrustReturn, InsurReturn, Settlement, Transfer, Debtors };

// The weights sum to 100, so each draw is a percentage mapped onto Kind in declaration order.
// Statement is 40%, Settlement 15%, and Advance and OnAccount 12% each.
Kind pick(std::mt19937 &random)
{
    // Mostly statements and payments, now and then the rest.
    static const std::discrete_distribution<int> weights{40, 3, 12, 12, 4, 4, 15, 5, 5};
    // The static distribution is const and a distribution's call operator is not, so each draw
    // uses a copy.
    auto d = weights;
    return Kind(d(random));
}

db::Fields row(Kind kind, Account &a, std::mt19937 &random)
{
    std::uniform_int_distribution<qint64> size(1000, 500000);
    // m ranges from 1,000,000 to 500,000,000.
    const qint64 m = size(random) * 1000; // a statement's amount in rials
    switch (kind) {
    case Kind::Statement:
    case Kind::Adjustment: {
        // An Adjustment books the same breakdown negated, which reverses a statement's effect on
        // the account. It still takes a statement number.
        const qint64 sign = kind == Kind::Statement ? 1 : -1;
        // With m = 100,000,000 and no advance or on-account balance, other is 5,000,000, vat
        // 9,000,000, tax 3,000,000, insur 5,000,000 and trust 10,000,000. ppay and apay are 0, so
        // payable is 96,000,000.
        const qint64 other = m / 20, vat = m * 9 / 100, tax = m * 3 / 100, insur = m * 5 / 100,
                     trust = m / 10, ppay = std::min(a.advance, m / 4), apay = std::min(a.onAccount, m / 5);
        const qint64 payable = m + other + vat - tax - insur - trust - ppay - apay;
        a.trust += sign * trust;
        a.insur += sign * insur;
        a.advance -= sign * ppay;
        a.onAccount -= sign * apay;
        a.payable += sign * payable;
        const qint64 number = a.nextStatement++;
        // The row's ppay and apay carry the same signed change as a.advance and a.onAccount. mapay
        // is filled only for statements.
        return {{"statn", number},
                {"statm", sign * m},
                {"statmcur", db::Decimal::fromUnits(sign * m / 4200 * 100 + 2500)},
                {"other", sign * other},
                {"vat", sign * vat},
                {"tax", sign * tax},
                {"insur", sign * insur},
                {"trust", sign * trust},
                {"ppay", -sign * ppay},
                {"apay", -sign * apay},
                {"apayb", sign * payable},
                {"mapay", kind == Kind::Statement ? payable : 0},
                {"statdis", QStringLiteral("صورت وضعيت شماره %1").arg(number)}};
    }
    case Kind::Advance:
        a.advance += m / 2;
        return {{"ppay", m / 2}, {"mapay", m / 2}, {"statdis", QStringLiteral("پيش پرداخت")}};
    case Kind::OnAccount:
        a.onAccount += m / 3;
        return {{"apay", m / 3}, {"mapay", m / 3}, {"statdis", QStringLiteral("علي الحساب")}};
    case Kind::TrustReturn: {
        // Once adjustments have pushed trust below zero, half of it is negative, and the max makes
        // the return 0.
        const qint64 back = std::max<qint64>(a.trust / 2, 0);
        a.trust -= back;
        return {{"trust", -back}, {"mapay", back}, {"statdis", QStringLiteral("استرداد حسن انجام كار")}};
    }
    case Kind::InsurReturn: {
        const qint64 back = std::max<qint64>(a.insur / 2, 0);
        a.insur -= back;
        return {{"insur", -back}, {"mapay", back}, {"statdis", QStringLiteral("استرداد بيمه")}};
    }
    case Kind::Settlement: {
        // Three quarters is paid, so a payable of 96,000,000 pays 72,000,000 and leaves
        // 24,000,000.
        const qint64 paid = std::max<qint64>(a.payable * 3 / 4, 0);
        a.payable -= paid;
        return {{"apayb", -paid}, {"mapay", paid}, {"statdis", QStringLiteral("تسويه بدهي")}};
    }
    case Kind::Transfer: {
        const qint64 moved = std::max<qint64>(a.trust / 4, 0);
        a.trust -= moved;
        a.advance -= moved;
        return {{"trust", -moved}, {"ppay", -moved}, {"trans", QStringLiteral("yes")},
                {"statdis", QStringLiteral("انتقال از حسن انجام كار به پيش پرداخت")}};
    }
    case Kind::Debtors: {
        const qint64 adjusted = std::max<qint64>(a.onAccount / 3, 0);
        a.onAccount -= adjusted;
        return {{"apay", -adjusted}, {"trans", QStringLiteral("tadil")}, {"statdis", QStringLiteral("تعديل بدهكاران")}};
    }
    }
    // Reached only for a value outside the enumerators, giving an empty row.
    return {};
}

} // namespace

QString contractNumber(int i) { return QString::number(10000 + i); }
// Index 0 takes every hundredth ledger row.
QString bigContract() { return contractNumber(0); }
// Index 10000 is drawn at random like the others.
QString typicalContract() { return contractNumber(Contracts / 2); }

void generate(const QString &path)
{
    QFile::remove(path);
    schema::createData(path);
    db::Connection c(db::conn::outside(path));
    std::mt19937 random(1402);
    // Index 0 is left out of the random draw, so the big contract gets exactly the rows where i %
    // 100 == 0. That is 1,000,000 / 10,000 = 100, giving 10,000 rows.
    std::uniform_int_distribution<int> smallContract(1, Contracts - 1);
    std::uniform_int_distribution<qint64> amount(100, 50000);
    // There is one running Account per contract index. row() updates it, so each later row depends
    // on the earlier ones.
    std::vector<Account> accounts(Contracts);
    c.transaction([&] {
        // Contract dates spread over the first year by i % 365. The start is 10 days later and the
        // end two years later. Every third contract gets a name and ckind 1.
        for (int i = 0; i < Contracts; ++i)
            c.add(QStringLiteral("t1"), {{"agrin", contractNumber(i)},
                                         {"companyn", QStringLiteral("شركت %1").arg(i)},
                                         {"name", i % 3 == 0 ? QStringLiteral("علي") : QString()},
                                         {"ckind", qint64(i % 3 == 0 ? 1 : 0)},
                                         {"agriamo", amount(random) * 1000000},
                                         {"agriamocur", amount(random) * 100},
                                         {"agrid", dateOfDay(i % DaysPerYear)},
                                         {"agrisd", dateOfDay(i % DaysPerYear + 10)},
                                         {"agried", dateOfDay(i % DaysPerYear + 2 * DaysPerYear)},
                                         {"agrisu", QStringLiteral("موضوع قرارداد %1").arg(i)},
                                         {"preper", qint64(25)},
                                         {"cpos", QStringLiteral("0")}});
        // Rows of all contracts interleaved in booking order over five years; every
        // hundredth row belongs to the big contract.
        const int every = LedgerRows / BigContractRows;
        for (int i = 0; i < LedgerRows; ++i) {
            const int contract = i % every == 0 ? 0 : smallContract(random);
            const Kind kind = pick(random);
            db::Fields f = row(kind, accounts[size_t(contract)], random);
            // agrin and statd go in front of the kind's fields.
            f.insert(f.begin(), {{"agrin", contractNumber(contract)},
                                 {"statd", dateOfDay(int(qint64(i) * Years * DaysPerYear / LedgerRows))}});
            c.add(QStringLiteral("t2"), f);
        }
    });
}

QString keptFolder(const QString &name)
{
    const QString dir = QDir::temp().filePath(QStringLiteral("velmora-bench/") + name);
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/data.mdb");
    // Only a missing data.mdb triggers generation. An existing one is kept whatever it holds.
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "generating %s (%d contracts, %d ledger rows)...\n", qPrintable(path), Contracts, LedgerRows);
        const QString part = dir + QStringLiteral("/data.part.mdb");
        generate(part);
        QFile::rename(part, path);
    }
    return dir;
}

} // namespace realistic
