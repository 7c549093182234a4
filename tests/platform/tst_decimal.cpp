// Exact decimals: parsing number text, rounding half to even, text forms.
#include "platform/db/Decimal.h"

#include <QtTest>

using db::Decimal;

// Each private slot is one QtTest test, and a slot ending in _data supplies the rows for the slot
// of the same name without the suffix. Amounts are compared as whole units of one ten-thousandth,
// so 12 is 120000.
class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        // The expected stored integer is the amount times 10000: "10.25" gives 102500, and "-3"
        // gives -30000.
        QTest::addColumn<qint64>("units");
        QTest::newRow("whole") << "12" << true << qint64(120000);
        QTest::newRow("negative") << "-3" << true << qint64(-30000);
        QTest::newRow("plus sign") << "+3" << true << qint64(30000);
        QTest::newRow("two places") << "10.25" << true << qint64(102500);
        QTest::newRow("blanks around") << "  7.5 " << true << qint64(75000);
        QTest::newRow("no whole digits") << ".5" << true << qint64(5000);
        QTest::newRow("point without fraction") << "5." << true << qint64(50000);
        // Only a fifth decimal place needs rounding. 0.00005 is exactly half a unit, and 0 is
        // already even, so it stays 0. 0.00015 is one and a half units and goes to the even 2.
        QTest::newRow("half to even down") << "0.00005" << true << qint64(0);
        QTest::newRow("half to even up") << "0.00015" << true << qint64(2);
        QTest::newRow("above half") << "0.000051" << true << qint64(1);
        // Any nonzero digit after the half, however far out, makes the amount more than half a
        // unit, so it rounds up to 1.
        QTest::newRow("far digits above half") << "0.00005000000000000000000000000001" << true << qint64(1);
        // -2.00025 is -20002.5 units, and half to even gives -20002, so negatives round by
        // magnitude the same way positives do.
        QTest::newRow("negative half to even") << "-2.00025" << true << qint64(-20002);
        // This is the largest qint64 read as units. One unit more cannot be held, and the next row
        // expects parsing to fail rather than wrap.
        QTest::newRow("largest") << "922337203685477.5807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("too large") << "922337203685477.5808" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        // Only '.' is accepted as the decimal point, and no digit grouping is allowed.
        QTest::newRow("comma separator") << "10,25" << false << qint64(0);
        QTest::newRow("grouping") << "1,000" << false << qint64(0);
        QTest::newRow("exponent") << "1e3" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("persian digits") << QString::fromUtf8("۱۲") << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        const auto d = Decimal::parse(text);
        QCOMPARE(d.has_value(), ok);
        // Units are compared only when a value is expected. For a refused text, the empty optional
        // is the whole result.
        if (ok)
            QCOMPARE(d->units, units);
    }

    void texts_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("text");
        // fixed2 and fixed0 are toFixed with two and zero places, and whole is roundedWhole; each
        // of them rounds half to even.
        QTest::addColumn<QString>("fixed2");
        QTest::addColumn<QString>("fixed0");
        QTest::addColumn<qint64>("whole");
        QTest::newRow("zero") << qint64(0) << "0" << "0.00" << "0" << qint64(0);
        QTest::newRow("whole") << qint64(120000) << "12" << "12.00" << "12" << qint64(12);
        QTest::newRow("fraction") << qint64(102500) << "10.25" << "10.25" << "10" << qint64(10);
        // -5000 units is -0.5, which rounds to the even 0 and is written "0" with no minus sign.
        QTest::newRow("negative fraction") << qint64(-5000) << "-0.5" << "-0.50" << "0" << qint64(0);
        QTest::newRow("half even down") << qint64(25000) << "2.5" << "2.50" << "2" << qint64(2);
        QTest::newRow("half even up") << qint64(35000) << "3.5" << "3.50" << "4" << qint64(4);
        // 1250 units is 0.125. At two places the dropped 5 is exactly half and 12 is even, so the
        // result is "0.12", while 0.135 goes up to the even "0.14".
        QTest::newRow("third place half") << qint64(1250) << "0.125" << "0.12" << "0" << qint64(0);
        QTest::newRow("third place half odd") << qint64(1350) << "0.135" << "0.14" << "0" << qint64(0);
        QTest::newRow("negative half") << qint64(-25000) << "-2.5" << "-2.50" << "-2" << qint64(-2);
        QTest::newRow("four places") << qint64(1) << "0.0001" << "0.00" << "0" << qint64(0);
    }
    void texts()
    {
        QFETCH(qint64, units);
        const Decimal d = Decimal::fromUnits(units);
        QTEST(d.toText(), "text");
        QTEST(d.toFixed(2), "fixed2");
        QTEST(d.toFixed(0), "fixed0");
        QTEST(d.roundedWhole(), "whole");
        // The text form reads back to the same amount.
        QCOMPARE(Decimal::parse(d.toText()), std::optional<Decimal>(d));
    }

    void sumsAreExact()
    {
        // Sums work on units: 102500 + 7500 = 110000, exactly 11. Likewise 0.1 + 0.2 is 1000 +
        // 2000 units, which reads as "0.3" with no binary fraction error.
        QCOMPARE(*Decimal::parse(u"10.25") + *Decimal::parse(u"0.75"), Decimal::fromInt(11));
        QCOMPARE((*Decimal::parse(u"0.1") + *Decimal::parse(u"0.2")).toText(), QStringLiteral("0.3"));
        // 10000 - 10001 = -1 unit, which is written with all four places and a minus sign.
        QCOMPARE((Decimal::fromInt(1) - *Decimal::parse(u"1.0001")).toText(), QStringLiteral("-0.0001"));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
