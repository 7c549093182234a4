// The calendar's arithmetic without the class: today's Shamsi date for any Gregorian day, and
// day numbers.
#include "calendar/ShamsiRules.h"

#include <QDate>
#include <QtTest>

using shamsirules::Date;

namespace {

QString show(const Date &d) { return QString::asprintf("%04d/%02d/%02d", d.year, d.month, d.day); }

Date fromGregorian(const QDate &g) { return shamsirules::fromGregorian(g.year(), g.month(), g.day()); }

// The day after `d`: months 1-6 have 31 days, 7-11 30, month 12 30 in a leap year, else 29.
Date next(Date d)
{
    const int length = d.month <= 6 ? 31 : d.month <= 11 ? 30 : shamsirules::isLeapYear(d.year) ? 30 : 29;
    if (++d.day > length) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}

} // namespace

class TestShamsiRules : public QObject {
    Q_OBJECT

private slots:
    void today_data()
    {
        QTest::addColumn<QDate>("gregorian");
        QTest::addColumn<QString>("shamsi");
        // The worked dates.
        QTest::newRow("2012-02-29") << QDate(2012, 2, 29) << "1390/12/10";
        QTest::newRow("2012-03-21 leap shift") << QDate(2012, 3, 21) << "1391/01/02";
        QTest::newRow("2012-04-01") << QDate(2012, 4, 1) << "1391/01/13";
        QTest::newRow("2012-12-21 shift crosses month") << QDate(2012, 12, 21) << "1391/10/01";
        QTest::newRow("2012-12-31") << QDate(2012, 12, 31) << "1391/10/11";
        QTest::newRow("2013-01-01 year unchanged") << QDate(2013, 1, 1) << "1391/10/12";
        QTest::newRow("2013-02-19") << QDate(2013, 2, 19) << "1391/12/01";
        QTest::newRow("2013-03-20 month 12 has 30") << QDate(2013, 3, 20) << "1391/12/30";
        QTest::newRow("2013-03-21") << QDate(2013, 3, 21) << "1392/01/01";
        QTest::newRow("2014-07-15") << QDate(2014, 7, 15) << "1393/04/24";
        QTest::newRow("2016-09-22 shift crosses month") << QDate(2016, 9, 22) << "1395/07/01";
        // Month and year boundaries.
        QTest::newRow("2014-01-20 month 10 ends") << QDate(2014, 1, 20) << "1392/10/30";
        QTest::newRow("2014-01-21") << QDate(2014, 1, 21) << "1392/11/01";
        QTest::newRow("2014-02-19 month 11 ends") << QDate(2014, 2, 19) << "1392/11/30";
        QTest::newRow("2014-02-20") << QDate(2014, 2, 20) << "1392/12/01";
        QTest::newRow("2014-03-21 new year") << QDate(2014, 3, 21) << "1393/01/01";
        QTest::newRow("2014-09-22 month 6 has 31") << QDate(2014, 9, 22) << "1393/06/31";
        QTest::newRow("2014-09-23") << QDate(2014, 9, 23) << "1393/07/01";
        QTest::newRow("2016-12-31 last shifted day") << QDate(2016, 12, 31) << "1395/10/11";
        QTest::newRow("2017-01-01 carry") << QDate(2017, 1, 1) << "1395/10/12";
        QTest::newRow("2017-01-19 carry") << QDate(2017, 1, 19) << "1395/10/30";
        QTest::newRow("2017-01-20 carry") << QDate(2017, 1, 20) << "1395/11/01";
        QTest::newRow("2017-02-18 carry") << QDate(2017, 2, 18) << "1395/11/30";
        QTest::newRow("2017-02-19 carry") << QDate(2017, 2, 19) << "1395/12/01";
        QTest::newRow("1953-03-21") << QDate(1953, 3, 21) << "1332/01/01";
        QTest::newRow("1622-06-01 four digits") << QDate(1622, 6, 1) << "1001/03/11";
        // The March days the table leaves open: the day that continues the sequence.
        QTest::newRow("2012-03-01 leap February") << QDate(2012, 3, 1) << "1390/12/11";
        QTest::newRow("2012-03-10 leap February") << QDate(2012, 3, 10) << "1390/12/20";
        QTest::newRow("2012-03-19 leap February") << QDate(2012, 3, 19) << "1390/12/29";
        QTest::newRow("2012-03-20 first day of a leap year") << QDate(2012, 3, 20) << "1391/01/01";
        QTest::newRow("2016-03-01 leap February") << QDate(2016, 3, 1) << "1394/12/11";
        QTest::newRow("2016-03-20 first day of a leap year") << QDate(2016, 3, 20) << "1395/01/01";
        QTest::newRow("2000-03-20 first day of a leap year") << QDate(2000, 3, 20) << "1379/01/01";
        QTest::newRow("2014-03-20 last day of a common year") << QDate(2014, 3, 20) << "1392/12/29";
        QTest::newRow("2015-03-20 last day of a common year") << QDate(2015, 3, 20) << "1393/12/29";
        QTest::newRow("2014-03-19") << QDate(2014, 3, 19) << "1392/12/28";
        // March 20 with carry 1 is not open: the 30th of a leap year's last month.
        QTest::newRow("2017-03-20 carry") << QDate(2017, 3, 20) << "1395/12/30";
    }
    void today()
    {
        QFETCH(QDate, gregorian);
        QFETCH(QString, shamsi);
        QCOMPARE(show(fromGregorian(gregorian)), shamsi);
    }

    // Around each new year, every Gregorian day is the Shamsi day after its predecessor's, and
    // the first day of the Shamsi year falls where the leap rule puts it.
    void newYearRuns_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("newYearDay"); // the March day that is 01/01
        QTest::newRow("2012 leap February, carry 0") << 2012 << 20;
        QTest::newRow("2013 carry 1") << 2013 << 21;
        QTest::newRow("2014 carry 0") << 2014 << 21;
        QTest::newRow("2015 carry 0") << 2015 << 21;
        QTest::newRow("2016 leap February, carry 0") << 2016 << 20;
        QTest::newRow("2017 carry 1") << 2017 << 21;
        QTest::newRow("1996 leap February") << 1996 << 20;
        QTest::newRow("2000 leap February") << 2000 << 20;
        QTest::newRow("1953 carry 0") << 1953 << 21;
        QTest::newRow("2096 leap February") << 2096 << 20;
        QTest::newRow("2097 carry 1") << 2097 << 21;
    }
    void newYearRuns()
    {
        QFETCH(int, year);
        QFETCH(int, newYearDay);
        QCOMPARE(fromGregorian(QDate(year, 3, newYearDay)), (Date{year - 621, 1, 1}));
        for (QDate g(year, 2, 1); g <= QDate(year, 4, 30); g = g.addDays(1)) {
            const Date want = next(fromGregorian(g.addDays(-1)));
            if (!(fromGregorian(g) == want))
                QFAIL(qPrintable(QStringLiteral("%1 gives %2, the day before it %3")
                                     .arg(g.toString(Qt::ISODate), show(fromGregorian(g)),
                                          show(fromGregorian(g.addDays(-1))))));
        }
    }

    // The same over every day of 1901 to 2099, the years in which the Gregorian leap rule and
    // ours agree.
    void everyDayFollowsItsPredecessor()
    {
        Date previous = fromGregorian(QDate(1900, 12, 31));
        for (QDate g(1901, 1, 1); g <= QDate(2099, 12, 31); g = g.addDays(1)) {
            const Date d = fromGregorian(g);
            if (!(d == next(previous)))
                QFAIL(qPrintable(QStringLiteral("%1 gives %2 after %3")
                                     .arg(g.toString(Qt::ISODate), show(d), show(previous))));
            previous = d;
        }
    }

    // The clock hook is outside input: a month no clock gives finds no row of the table and
    // leaves month and day at 0 instead of reading past it.
    void monthOutsideTheTable_data()
    {
        QTest::addColumn<int>("month");
        QTest::newRow("0") << 0;
        QTest::newRow("13") << 13;
        QTest::newRow("-1") << -1;
    }
    void monthOutsideTheTable()
    {
        QFETCH(int, month);
        const Date d = shamsirules::fromGregorian(2014, month, 10);
        QCOMPARE(d.month, 0);
        QCOMPARE(d.day, 0);
    }

    // The closed formula gives the numbers of counting the years one by one, for every year.
    void dayNumberMatchesYearByYearCount()
    {
        int32_t count = 0; // days of the years 1331 … year-1
        for (int year = 1331; year <= 9999; ++year) {
            QCOMPARE(shamsirules::dayNumber(year, 1, 1), count + 1);
            QCOMPARE(shamsirules::dayNumber(year, 12, 31), count + 336 + 31);
            count += shamsirules::isLeapYear(year) ? 366 : 365;
        }
        int32_t months = 0;
        for (int month = 1; month <= 12; ++month) {
            QCOMPARE(shamsirules::dayNumber(1391, month, 1), shamsirules::dayNumber(1391, 1, 1) + months);
            months += month <= 6 ? 31 : 30;
        }
    }
};

QTEST_APPLESS_MAIN(TestShamsiRules)
#include "tst_shamsirules.moc"
