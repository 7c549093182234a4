// The data layer's day numbers, which the period reports and the seasonal export test dates
// with, answer as the calendar does: its validity test (blanks around are spaces only) and its
// day differences.
#include "common/Shamsi.h"
#include "platform/db/DayNumber.h"
#include "support/TestCalendar.h"

#include <QtTest>

class TestDayNumber : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::useBuiltCalendar(); }
    void agreesWithTheCalendar_data();
    void agreesWithTheCalendar();
};

void TestDayNumber::agreesWithTheCalendar_data()
{
    QTest::addColumn<QString>("date");
    for (const char *d : {// ends of years and months, days past a month's end
                          "1331/01/01", "1398/12/29", "1398/12/30", "1399/01/01", "1399/07/31", "1399/08/01",
                          "1399/12/30", "1399/12/31", "1400/12/30", "1403/12/30", "9999/12/31",
                          // out of range
                          "1330/12/29", "1399/13/01", "1399/00/10", "1399/01/00", "1399/01/32",
                          // one slash in its place is enough
                          "1399/04005", "1399004/05", "1399001/05", "1399/01501", "1399001501", "1399//1/01",
                          // blanks: spaces are trimmed, other white space is not
                          " 1399/02/03 ", " 1399/01/01", "1399/01/1 ", "\t1399/01/01", "1399/01/01\n",
                          "1399/01/01\t", "\u00a01399/01/01",
                          // other forms
                          "____/__/__", "", "1399/1/05", "1399-04-05", "13a9/01/01", "۱۳۹۹/۰۱/۰۱",
                          "١٣٩٩/٠١/٠١"})
        QTest::newRow(d) << QString::fromUtf8(d);
}

void TestDayNumber::agreesWithTheCalendar()
{
    QFETCH(QString, date);
    shamsi::Object calendar;
    QString copy = date;
    const auto valid = calendar.IsShamsi(copy);
    QVERIFY(valid);
    const auto day = db::dayNumber(date);
    QCOMPARE(day.has_value(), *valid);
    if (*valid) {
        QString a = date, b = QStringLiteral("1331/01/01"), c = date;
        QCOMPARE(*day, *calendar.ShamsiDiff(a, b) + 1);
        QCOMPARE(*day, *calendar.Shamsi2Day(c));
    }
}

QTEST_MAIN(TestDayNumber)
#include "tst_daynumber.moc"
