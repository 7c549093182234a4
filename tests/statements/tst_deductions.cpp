// The deduction computation without a window: the worked statements, ticks, rounding of
// halves, fractional rates, empty boxes, the widest amounts and the refusal to wrap.
#include "statements/Deductions.h"

#include <QtTest>

using namespace deductions;

namespace {

// A box text as the computation reads it.
Units read(const QString &text)
{
    // Unreadable test data stops the run with qFatal, instead of entering the computation as a
    // silent zero.
    const auto v = leadingUnits(text);
    if (!v)
        qFatal("unreadable test value %s", qPrintable(text));
    return *v;
}

// value() returns an empty string past a list's end, which reads as 0, so short lists leave the
// later amounts and rates at zero; ticks is indexed directly and must hold all 8 characters.
Input input(const QStringList &amounts, const QString &ticks, const QStringList &rates)
{
    Input in;
    in.statement = read(amounts.value(0));
    in.other = read(amounts.value(1));
    in.advance = read(amounts.value(2));
    in.onAccount = read(amounts.value(3));
    in.payables = read(amounts.value(4));
    for (int k = 0; k < 4; ++k) {
        // Characters 0..3 tick the four deductions on the statement amount and 4..7 tick them on
        // the other amount, in the order VAT, good performance, insurance, tax.
        in.onStatement[k] = ticks[k] == u'1';
        in.onOther[k] = ticks[4 + k] == u'1';
        in.statementRates[k] = read(rates.value(k));
        in.otherRates[k] = read(rates.value(4 + k));
    }
    return in;
}

// Rates 9, 10, 5 and 3 for VAT, good performance, insurance and tax, the same on both amounts.
const QStringList Usual{"9", "10", "5", "3", "9", "10", "5", "3"};

} // namespace

class TestDeductions : public QObject {
    Q_OBJECT
private slots:
    void computation_data();
    void computation();
    void leadingValue_data();
    void leadingValue();
};

void TestDeductions::computation_data()
{
    // Amounts: A, B, S1, S2, AP. Ticks: Check1..Check8. Results: VAT, good performance,
    // insurance, tax, payable; an empty list where the computation must refuse.
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<QList<qint64>>("expected");

    // Traced for all ticks: VAT is 111109.5 + 9000 = 120109.5, rounded half to even to 120110;
    // payable is A + B + VAT − other deductions − S1 − S2 − AP = 1334550 + 120110 − 240219 −
    // 250000 = 964441.
    const QStringList worked{"1234550", "100000", "200000", "50000", "0"};
    QTest::newRow("worked statement, all ticks") << worked << "11111111" << Usual
                                                 << QList<qint64>{120110, 133455, 66728, 40036, 964441};
    QTest::newRow("worked statement, statement ticks only")
        << worked << "11110000" << Usual << QList<qint64>{111110, 123455, 61728, 37036, 973441};
    QTest::newRow("worked statement negated, as an adjustment recomputes it")
        << QStringList{"-1234550", "-100000", "0", "0", "0"} << "11111111" << Usual
        << QList<qint64>{-120110, -133455, -66728, -40036, -1214441};
    QTest::newRow("all ticks off") << worked << "00000000" << Usual << QList<qint64>{0, 0, 0, 0, 1084550};
    QTest::newRow("other-amount ticks only")
        << worked << "00001111" << Usual << QList<qint64>{9000, 10000, 5000, 3000, 1075550};
    QTest::newRow("grouped amounts read whole")
        << QStringList{"1,234,550", "100,000", "200,000", "50,000", ""} << "11111111" << Usual
        << QList<qint64>{120110, 133455, 66728, 40036, 964441};
    // 5 at 10% is 0.5, which rounds to the even 0, while 15 gives 1.5, which rounds to 2.
    QTest::newRow("half rounds down to even") << QStringList{"5"} << "10000000" << QStringList{"10"}
                                              << QList<qint64>{0, 0, 0, 0, 5};
    QTest::newRow("half rounds up to even") << QStringList{"15"} << "10000000" << QStringList{"10"}
                                            << QList<qint64>{2, 0, 0, 0, 17};
    QTest::newRow("negative half rounds to even") << QStringList{"-15"} << "10000000" << QStringList{"10"}
                                                  << QList<qint64>{-2, 0, 0, 0, -17};
    QTest::newRow("negative half toward zero when zero is even")
        << QStringList{"-5"} << "10000000" << QStringList{"10"} << QList<qint64>{0, 0, 0, 0, -5};
    // Each amount gives 0.5; their sum of 1 is rounded, not each 0.5 to 0 separately, giving 5 + 5
    // + 1 = 11.
    QTest::newRow("partials summed before rounding")
        << QStringList{"5", "5"} << "10001000" << QStringList{"10", "", "", "", "10"}
        << QList<qint64>{1, 0, 0, 0, 11};
    // 1000000 × 16.67% + 100 × 16.67% = 166716.67, rounded to 166717; payable is 1000100 − 166717
    // = 833383.
    QTest::newRow("insurance 16.67") << QStringList{"1000000", "100"} << "00100010"
                                     << QStringList{"", "", "16.67", "", "", "", "16.67", ""}
                                     << QList<qint64>{0, 0, 166717, 0, 833383};
    QTest::newRow("empty boxes count 0") << QStringList{"", "", "", "", ""} << "11111111" << Usual
                                         << QList<qint64>{0, 0, 0, 0, 0};
    QTest::newRow("empty rate counts 0") << QStringList{"1000"} << "11110000" << QStringList{"", "10", "5", "3"}
                                         << QList<qint64>{0, 100, 50, 30, 820};
    // "12/5" reads as 12 and "abc" as 0; 50% gives 6 and payable 18.
    QTest::newRow("text after the number is ignored") << QStringList{"12/5", "abc"} << "10000000"
                                                      << QStringList{"50"} << QList<qint64>{6, 0, 0, 0, 18};
    QTest::newRow("15-digit amount at 99") << QStringList{"999999999999999"} << "10000000" << QStringList{"99"}
                                           << QList<qint64>{989999999999999, 0, 0, 0, 1989999999999998};
    // Two amounts at the 64-bit maximum overflow the sum, so compute must return nothing.
    QTest::newRow("largest rial amount at 99 on both")
        << QStringList{"9223372036854775807", "9223372036854775807"} << "10001000"
        << QStringList{"99", "", "", "", "99"} << QList<qint64>{};
    // The maximum plus 1 is one past the 64-bit range and is refused, while the next row reaches
    // the maximum exactly and is accepted.
    QTest::newRow("payable beyond 64 bits") << QStringList{"9223372036854775807", "1"} << "00000000" << Usual
                                            << QList<qint64>{};
    QTest::newRow("payable exactly the largest") << QStringList{"9223372036854775806", "1"} << "00000000"
                                                 << Usual << QList<qint64>{0, 0, 0, 0, 9223372036854775807LL};
}

void TestDeductions::computation()
{
    QFETCH(QStringList, amounts);
    QFETCH(QString, ticks);
    QFETCH(QStringList, rates);
    QFETCH(QList<qint64>, expected);
    const auto result = compute(input(amounts, ticks, rates));
    // An empty expected list marks a row where compute must refuse.
    if (expected.isEmpty()) {
        QVERIFY(!result);
        return;
    }
    QVERIFY(result);
    const QList<qint64> got{result->deduction[Vat], result->deduction[Trust], result->deduction[Insur],
                            result->deduction[Tax], result->payable};
    QCOMPARE(got, expected);
}

void TestDeductions::leadingValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("units"); // "" where the reader refuses
    QTest::newRow("empty") << "" << "0";
    // Units carry four decimals: "1,000" becomes 10000000 and "16.67" becomes 166700; commas are
    // skipped.
    QTest::newRow("grouped") << "1,000" << "10000000";
    QTest::newRow("letters after digits") << "12abc" << "120000";
    QTest::newRow("rate with two decimals") << "16.67" << "166700";
    QTest::newRow("Persian digits") << QString::fromUtf8("۱۲") << "120000";
    // A fifth decimal rounds half to even: 0.5 units go to 0, 1.5 to 2, and 0.51 to 1.
    QTest::newRow("fifth decimal half, to even below") << "0.00005" << "0";
    QTest::newRow("fifth decimal half, to even above") << "0.00015" << "2";
    QTest::newRow("beyond the half") << "0.000051" << "1";
    QTest::newRow("negative") << "-2.5" << "-25000";
    // Sixty-four nines do not fit and leadingUnits refuses them.
    QTest::newRow("64 digits") << QString(64, u'9') << "";
}

void TestDeductions::leadingValue()
{
    QFETCH(QString, text);
    QFETCH(QString, units);
    const auto v = leadingUnits(text);
    if (units.isEmpty()) {
        QVERIFY(!v);
        return;
    }
    QVERIFY(v);
    QCOMPARE(qint64(*v), units.toLongLong());
}

QTEST_APPLESS_MAIN(TestDeductions)
#include "tst_deductions.moc"
