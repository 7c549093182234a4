// ClassShamsi as the program uses it: created through the class registry from the built
// library, its messages going through the program's message service, its today following
// the program's clock.
#include "calendar/ClassShamsi.h"
#include "common/Shamsi.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/registry/Registry.h"
#include "support/TestCalendar.h"

#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// This sentence ends every invalid-date message and follows the trimmed date directly; its leading
// blank keeps the two apart. For an empty date the message is this sentence alone.
const QString notValid = QStringLiteral(" is not a valid Hijri Shamsi date.");
// The zero-width non-joiner, which some day and weekday names carry between their parts.
const QChar zwnj(0x200C);

// Only the texts of the messages recorded since init called msg::script::begin, in the order they
// were shown, so a row can compare against an empty or one-item list.
QStringList shownTexts()
{
    QStringList texts;
    for (const msg::Shown &s : msg::script::shown())
        texts << s.text;
    return texts;
}

// Leading and trailing spaces removed, nothing else.
QString blanksTrimmed(QString s)
{
    // Only U+0020 is removed, unlike QString::trimmed, which also drops tabs and newlines; this
    // matches the rule the calendar keeps, where a trailing tab stays and the date is invalid.
    while (s.startsWith(u' '))
        s.remove(0, 1);
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// A fixed time of day leaves the date as the only thing a row changes; cleanup puts the system
// clock back.
void setToday(const QDate &d) { platform::clock::setNow(QDateTime(d, QTime(9, 30))); }

template <typename T>
QString asText(const std::optional<T> &v)
{
    // An empty optional means the call gave no answer at all, such as the 16-bit overflow rows of
    // IsKabisehYear, and is told apart from a 0, false or empty answer.
    if (!v)
        return QStringLiteral("<failed>");
    // if constexpr picks one branch per answer type; the 16-bit and 32-bit numbers all fall to
    // QString::number.
    if constexpr (std::is_same_v<T, QString>)
        return *v;
    else if constexpr (std::is_same_v<T, bool>)
        return *v ? QStringLiteral("true") : QStringLiteral("false");
    else
        return QString::number(*v);
}

// The validating methods of one date text, by name, their answer as text.
QString callByName(shamsi::Object &o, const QString &name, QString &date)
{
    // The date goes by reference, so the caller can check afterwards how the method trimmed it.
    if (name == u"ShamsiYear")
        return asText(o.ShamsiYear(date));
    if (name == u"ShamsiMonth")
        return asText(o.ShamsiMonth(date));
    if (name == u"ShamsiDay")
        return asText(o.ShamsiDay(date));
    if (name == u"ShamsiMonthName")
        return asText(o.ShamsiMonthName(date));
    if (name == u"IsKabiseh")
        return asText(o.IsKabiseh(date));
    if (name == u"Shamsi2Day")
        return asText(o.Shamsi2Day(date));
    // No row expects this text, so a misspelt method name makes the compare fail instead of
    // passing quietly.
    return QStringLiteral("<no such method>");
}

// A ClassShamsi object of its own, made through the class registry, released at scope end.
struct Releaser {
    // The object's life is ended through its own Release, not delete, because it comes from the
    // class registry.
    void operator()(_ClassShamsi *o) const { o->Release(); }
};
std::unique_ptr<_ClassShamsi, Releaser> newObject()
{
    void *p = nullptr;
    // The status of createInstance is not read. If creation fails, p stays null and the returned
    // pointer is empty, which every caller checks with QVERIFY(o).
    registry::createInstance(ravendix::clsidClassShamsi, ravendix::iidClassShamsi, &p);
    return std::unique_ptr<_ClassShamsi, Releaser>(static_cast<_ClassShamsi *>(p));
}

// Position of a virtual method in the table of virtual functions (Itanium C++ ABI): the
// pointer to a virtual member holds its byte offset in the table, plus 1 where the ABI marks
// virtuals in the pointer itself.
template <typename Method>
int vtableIndex(Method method)
{
    // This mirrors the Itanium layout of a pointer to member function: one word for the function
    // or table offset, one for the this adjustment.
    struct {
        uintptr_t ptr;
        ptrdiff_t adj;
    } rep;
    // Any Method that is not two words wide is refused at compile time instead of being copied
    // wrongly.
    static_assert(sizeof(Method) == sizeof(rep));
    std::memcpy(&rep, &method, sizeof rep);
#if defined(__aarch64__) || defined(__arm__)
    // On ARM the ABI marks a virtual in the adjustment word, so ptr is the plain byte offset;
    // elsewhere it is offset plus 1. Example with 8-byte pointers at slot 7: x86-64 holds 57 and
    // (57-1)/8 = 7, while ARM holds 56 and 56/8 = 7.
    return int(rep.ptr / sizeof(void *));
#else
    return int((rep.ptr - 1) / sizeof(void *));
#endif
}

} // namespace

// Each slot pair of a _data table and its test checks one rule of the calendar, either through
// shamsi::cshamsi(), or through a registry-made object and its late-bound Invoke.
class TestClassShamsi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The built library is loaded once, and a first call must answer, so a missing library
        // fails here once rather than in every row.
        testsupport::useBuiltCalendar();
        QVERIFY(shamsi::cshamsi().Shamsi().has_value());
    }
    // Every row starts with an empty message record; cleanup stops recording and returns to the
    // system clock, so neither a row's messages nor its setToday carries into the next row.
    void init() { msg::script::begin(); }
    void cleanup()
    {
        msg::script::end();
        platform::clock::useSystem();
    }

    void isShamsi_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("valid");
        // These rows show the rule: after trimming blanks the text must be exactly 10 characters,
        // year 1331-9999, month 1-12, day 1-31. At least one of the two slash positions must hold
        // a slash, and every other character must be an ASCII digit.
        QTest::newRow("1391/07/15") << "1391/07/15" << true;
        // The day is not checked against the month's length, so 12/30 of a common year and 02/31
        // pass.
        QTest::newRow("no days-per-month test 12/30") << "1392/12/30" << true;
        QTest::newRow("no days-per-month test 02/31") << "1391/02/31" << true;
        QTest::newRow("first slash in place") << "1391/01012" << true;
        QTest::newRow("second slash in place") << "1391901/12" << true;
        QTest::newRow("first day") << "1331/01/01" << true;
        QTest::newRow("last day") << "9999/12/31" << true;
        QTest::newRow("blanks around") << "  1391/01/05 " << true;
        QTest::newRow("year below 1331") << "1330/12/29" << false;
        QTest::newRow("month 0") << "1391/00/10" << false;
        QTest::newRow("month 13") << "1391/13/01" << false;
        QTest::newRow("day 0") << "1391/01/00" << false;
        QTest::newRow("day 32") << "1391/01/32" << false;
        // The placeholder underscores of an unfilled date box are not digits, so an untouched or
        // half-filled box is invalid.
        QTest::newRow("empty date box") << "____/__/__" << false;
        QTest::newRow("half-filled date box") << "1391/01/__" << false;
        QTest::newRow("neither slash in place") << "1391-01-05" << false;
        QTest::newRow("9 characters") << "1391/1/05" << false;
        QTest::newRow("11 characters") << "1391/01/050" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("blanks around an invalid date") << " 1391/13/01 " << false;
        QTest::newRow("letter in the day") << "1391/01/0a" << false;
        QTest::newRow("letter in the year") << "13a1/01/05" << false;
        QTest::newRow("letter in the month") << "1391/a1/05" << false;
        QTest::newRow("other character for the first slash") << "1391x01/05" << false;
        QTest::newRow("inner blank") << "1391/ 1/05" << false;
        // The tab is not removed, so the text is 11 characters long.
        QTest::newRow("tab is not a blank") << "1391/01/05\t" << false;
        QTest::newRow("sign") << "1391/+1/05" << false;
        // Only ASCII digits are accepted.
        QTest::newRow("Persian digits") << QString::fromUtf8("۱۳۹۱/۰۱/۰۵") << false;
    }
    void isShamsi()
    {
        QFETCH(QString, input);
        QFETCH(bool, valid);
        // IsShamsi trims its argument in place, so it gets a copy and the row's input stays intact
        // for the later compares.
        QString variable = input;
        QCOMPARE(shamsi::cshamsi().IsShamsi(variable), std::optional<bool>(valid));
        QCOMPARE(variable, blanksTrimmed(input)); // trimmed in place, valid or not
        // shamsi::isValid is given the untrimmed input and must agree with IsShamsi.
        QCOMPARE(shamsi::isValid(input), valid);
        QVERIFY(msg::script::shown().isEmpty()); // IsShamsi never shows a message
    }

    // Each part is read from its fixed position, so in 1391/01012 the month is 01 and the day is
    // 12 even though one slash is missing. The leap column marks 1391 and 1403 leap and 1392 and
    // 1404 common.
    void partsOfADate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("monthName");
        QTest::addColumn<bool>("leap");
        QTest::newRow("1391/07/15") << "1391/07/15" << 1391 << 7 << 15 << QString::fromUtf8("مهر") << true;
        QTest::newRow("1392/12/30") << "1392/12/30" << 1392 << 12 << 30 << QString::fromUtf8("اسفند") << false;
        QTest::newRow("1391/01012") << "1391/01012" << 1391 << 1 << 12 << QString::fromUtf8("فروردين") << true;
        QTest::newRow("1391901/12") << "1391901/12" << 1391 << 1 << 12 << QString::fromUtf8("فروردين") << true;
        QTest::newRow("1403/02/01") << "1403/02/01" << 1403 << 2 << 1 << QString::fromUtf8("ارديبهشت") << true;
        QTest::newRow("1404/10/09") << "1404/10/09" << 1404 << 10 << 9 << QString::fromUtf8("دي") << false;
        QTest::newRow("blanks around") << " 1391/01/05  " << 1391 << 1 << 5 << QString::fromUtf8("فروردين") << true;
    }
    void partsOfADate()
    {
        QFETCH(QString, date);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, monthName);
        QFETCH(bool, leap);
        auto &c = shamsi::cshamsi();
        // d is reset before each call because each call trims it. Every method then starts from
        // the untrimmed text and its own trimming is checked.
        QString d = date;
        QCOMPARE(c.ShamsiYear(d), std::optional<int16_t>(year));
        QCOMPARE(d, blanksTrimmed(date)); // the caller's variable comes back trimmed
        d = date;
        QCOMPARE(c.ShamsiMonth(d), std::optional<int16_t>(month));
        d = date;
        QCOMPARE(c.ShamsiDay(d), std::optional<int16_t>(day));
        d = date;
        QCOMPARE(c.ShamsiMonthName(d), std::optional<QString>(monthName));
        d = date;
        QCOMPARE(c.IsKabiseh(d), std::optional<bool>(leap));
        QVERIFY(msg::script::shown().isEmpty());
    }

    // A validating method given an invalid date shows one message, the trimmed text followed
    // by the fixed sentence, and answers 0, an empty text or false.
    void invalidDateMessage_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::newRow("ShamsiYear month 13") << "ShamsiYear" << "1391/13/05" << "0" << "1391/13/05" + notValid;
        QTest::newRow("ShamsiMonth empty box") << "ShamsiMonth" << "____/__/__" << "0" << "____/__/__" + notValid;
        QTest::newRow("ShamsiDay blanks around") << "ShamsiDay" << "  1391/01/32 " << "0" << "1391/01/32" + notValid;
        // An empty date gives a message that is the sentence alone, with no date in front.
        QTest::newRow("ShamsiMonthName empty") << "ShamsiMonthName" << "" << "" << notValid;
        QTest::newRow("IsKabiseh year 1330") << "IsKabiseh" << "1330/12/29" << "false" << "1330/12/29" + notValid;
        // Shamsi2Day validates too, so a 9-character date shows the message and answers 0.
        QTest::newRow("Shamsi2Day 9 characters") << "Shamsi2Day" << "1391/1/05" << "0" << "1391/1/05" + notValid;
    }
    void invalidDateMessage()
    {
        QFETCH(QString, method);
        QFETCH(QString, input);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QString variable = input;
        QCOMPARE(callByName(shamsi::cshamsi(), method, variable), answer);
        QCOMPARE(variable, blanksTrimmed(input));
        const QList<msg::Shown> shown = msg::script::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, message);
        QCOMPARE(shown.first().title, QStringLiteral("Ravendix"));
        QCOMPARE(shown.first().icon, msg::Icon::Critical);
        QCOMPARE(shown.first().buttons, msg::Buttons::Ok);
    }

    void shamsi2Day_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("number");
        // The day number counts 1331/01/01 as 1. Because 1331 is leap, 12/30 is day 366 and
        // 1332/01/01 is day 367.
        QTest::newRow("1331/01/01") << "1331/01/01" << 1;
        QTest::newRow("1331/12/29") << "1331/12/29" << 365;
        QTest::newRow("1331/12/30") << "1331/12/30" << 366;
        QTest::newRow("1332/01/01") << "1332/01/01" << 367;
        QTest::newRow("1391/01/01") << "1391/01/01" << 21916;
        QTest::newRow("1392/01/01") << "1392/01/01" << 22282;
        // The first six months have 31 days each, so month 7 starts 6 x 31 = 186 days after 01/01.
        QTest::newRow("1391/07/01") << "1391/07/01" << 21916 + 186;
        // The last valid date still gets a number, so the range 1331-9999 is covered end to end.
        QTest::newRow("9999/12/31") << "9999/12/31" << 3166354;
    }
    void shamsi2Day()
    {
        QFETCH(QString, date);
        QFETCH(int, number);
        QCOMPARE(shamsi::cshamsi().Shamsi2Day(date), std::optional<int32_t>(number));
    }

    void shamsiDiff_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("days");
        // The answer is the first date's day number minus the second's, so an earlier first date
        // gives a negative count.
        QTest::newRow("leap year 1391") << "1392/01/01" << "1391/01/01" << 366;
        QTest::newRow("common year 1392") << "1393/01/01" << "1392/01/01" << 365;
        QTest::newRow("earlier first") << "1391/01/01" << "1391/01/02" << -1;
        QTest::newRow("equal") << "1391/05/17" << "1391/05/17" << 0;
        // Months 7-12 have 30 days, so a 31st has the same day number as the next month's first
        // day. In the same way 12/30 of a common year, and any 12/31, equal the next 01/01.
        QTest::newRow("07/31 rolls into 08/01") << "1391/07/31" << "1391/08/01" << 0;
        QTest::newRow("12/30 of a common year is next 01/01") << "1392/12/30" << "1393/01/01" << 0;
        QTest::newRow("12/31 is next 01/01") << "1391/12/31" << "1392/01/01" << 0;
        QTest::newRow("12/30 of a leap year") << "1391/12/30" << "1392/01/01" << -1;
        QTest::newRow("across six-month boundary") << "1391/07/01" << "1391/06/31" << 1;
        // 69 x 365 + 18 = 25185 + 18 = 25203.
        QTest::newRow("across years") << "1400/01/01" << "1331/01/01" << 25203; // 69 years, 18 of them leap
        QTest::newRow("blanks around both") << " 1391/01/10 " << "  1391/01/01" << 9;
    }
    void shamsiDiff()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, days);
        QString a = first, b = second;
        QCOMPARE(shamsi::cshamsi().ShamsiDiff(a, b), std::optional<int32_t>(days));
        QCOMPARE(a, blanksTrimmed(first));
        QCOMPARE(b, blanksTrimmed(second));
        QVERIFY(msg::script::shown().isEmpty());
    }

    // At most one message per call: the first invalid argument's; the second is not even
    // looked at (nor trimmed) when the first is invalid.
    void shamsiDiffInvalid_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("firstAfter");
        QTest::addColumn<QString>("secondAfter");
        QTest::addColumn<QString>("message");
        // The second argument is not touched when the first is invalid; in the "first invalid" row
        // it keeps its blanks.
        QTest::newRow("both invalid") << "1391/13/01" << "____/__/__" << "1391/13/01" << "____/__/__" << "1391/13/01" + notValid;
        QTest::newRow("first invalid") << " 1391/00/01 " << " 1391/01/01 " << "1391/00/01" << " 1391/01/01 " << "1391/00/01" + notValid;
        QTest::newRow("second invalid") << " 1391/01/01 " << " 1391/01/32 " << "1391/01/01" << "1391/01/32" << "1391/01/32" + notValid;
        QTest::newRow("second empty") << "1391/01/01" << "" << "1391/01/01" << "" << notValid;
    }
    void shamsiDiffInvalid()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, firstAfter);
        QFETCH(QString, secondAfter);
        QFETCH(QString, message);
        // An invalid argument still gives an answer, 0, and not an empty optional.
        QCOMPARE(shamsi::cshamsi().ShamsiDiff(first, second), std::optional<int32_t>(0));
        QCOMPARE(first, firstAfter);
        QCOMPARE(second, secondAfter);
        QCOMPARE(shownTexts(), QStringList{message});
    }

    void isKabisehYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("answer");
        // These rows fit one rule: a year is leap when year - 1331 is a multiple of 4, worked out
        // in 16 bits. Examples: 1403 - 1331 = 72, leap; 1404 gives 73, common; 1327 gives -4,
        // leap.
        QTest::newRow("1403") << 1403 << "true";
        QTest::newRow("1404") << 1404 << "false";
        QTest::newRow("1331") << 1331 << "true";
        QTest::newRow("1327") << 1327 << "true";
        QTest::newRow("1330") << 1330 << "false";
        QTest::newRow("0") << 0 << "false";
        QTest::newRow("-1") << -1 << "true"; // -1332 is a multiple of 4
        QTest::newRow("32767") << 32767 << "true";
        // -31437 - 1331 = -32768, the smallest 16-bit value and a multiple of 4. One year lower,
        // -32769 does not fit, and the call gives no answer.
        QTest::newRow("-31437 difference just fits") << -31437 << "true";
        QTest::newRow("-31438 difference overflows") << -31438 << "<failed>";
        QTest::newRow("-32768 difference overflows") << -32768 << "<failed>";
    }
    void isKabisehYear()
    {
        QFETCH(int, year);
        QFETCH(QString, answer);
        int16_t y = int16_t(year);
        QCOMPARE(asText(shamsi::cshamsi().IsKabisehYear(y)), answer);
        QCOMPARE(y, int16_t(year)); // numeric arguments are never written
        QVERIFY(msg::script::shown().isEmpty());
    }

    void names_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        const QString bist = QString::fromUtf8("بيست");
        const QString va = QString::fromUtf8("و");
        // Numbers outside 1-31 for days, or 1-12 for Gregorian months, give an empty name; they do
        // not fail and do not show a message.
        QTest::newRow("day 0") << "Day2Name" << 0 << QString();
        QTest::newRow("day 32") << "Day2Name" << 32 << QString();
        QTest::newRow("day -1") << "Day2Name" << -1 << QString();
        QTest::newRow("day 1") << "Day2Name" << 1 << QString::fromUtf8("يكم");
        QTest::newRow("day 20") << "Day2Name" << 20 << QString::fromUtf8("بيستم");
        // Days 21-29 and 31 are built from three pieces joined by two non-joiners; day 30 has one
        // non-joiner.
        QTest::newRow("day 21") << "Day2Name" << 21 << bist + zwnj + va + zwnj + QString::fromUtf8("يكم");
        QTest::newRow("day 24") << "Day2Name" << 24 << bist + zwnj + va + zwnj + QString::fromUtf8("چهارم");
        QTest::newRow("day 29") << "Day2Name" << 29 << bist + zwnj + va + zwnj + QString::fromUtf8("نهم");
        QTest::newRow("day 30") << "Day2Name" << 30 << QString::fromUtf8("سي") + zwnj + QString::fromUtf8("ام");
        QTest::newRow("day 31") << "Day2Name" << 31 << QString::fromUtf8("سي") + zwnj + va + zwnj + QString::fromUtf8("يكم");
        QTest::newRow("Gregorian month 0") << "MiladiMonthName" << 0 << QString();
        QTest::newRow("Gregorian month 13") << "MiladiMonthName" << 13 << QString();
        QTest::newRow("Gregorian month 1") << "MiladiMonthName" << 1 << QString::fromUtf8("ژانويه");
        QTest::newRow("Gregorian month 3") << "MiladiMonthName" << 3 << QString::fromUtf8("مارچ");
        QTest::newRow("Gregorian month 12") << "MiladiMonthName" << 12 << QString::fromUtf8("دسامبر");
    }
    void names()
    {
        QFETCH(QString, method);
        QFETCH(int, number);
        QFETCH(QString, name);
        int16_t n = int16_t(number);
        const auto got = method == u"Day2Name" ? shamsi::cshamsi().Day2Name(n) : shamsi::cshamsi().MiladiMonthName(n);
        QCOMPARE(got, std::optional<QString>(name));
        QCOMPARE(n, int16_t(number));
    }

    // Every name keeps the Arabic yeh and kaf; non-joiners only where they belong.
    void namesUseArabicLetters()
    {
        auto &c = shamsi::cshamsi();
        QStringList all;
        for (int16_t i = 1; i <= 31; ++i)
            all << *c.Day2Name(i);
        for (int16_t i = 1; i <= 12; ++i) {
            all << *c.MiladiMonthName(i);
            // arg pads the month to two digits with zeros (1 becomes "01"), so every text is a
            // valid 10-character date.
            QString date = QStringLiteral("1391/%1/01").arg(i, 2, 10, QLatin1Char('0'));
            all << *c.ShamsiMonthName(date);
        }
        for (int day = 1; day <= 7; ++day) {
            // Adding 1 to 7 days covers 2013-03-23 to 03-29, one of each weekday from Saturday to
            // Friday.
            setToday(QDate(2013, 3, 22).addDays(day)); // 2013-03-23 is a Saturday
            all << *c.ShamsiWeekDayName();
        }
        for (const QString &name : std::as_const(all)) {
            QVERIFY2(!name.isEmpty(), "a name is missing");
            // U+06CC is the Farsi yeh and U+06A9 the keheh; neither may appear in any name.
            QVERIFY2(!name.contains(QChar(0x06CC)) && !name.contains(QChar(0x06A9)), qPrintable(name));
        }
        // Nine days from 21 to 29 plus day 31 make ten names with two non-joiners each, plus one
        // in day 30 and one in Tuesday: 22. The month names carry none.
        QCOMPARE(all.join(QString()).count(zwnj), 2 * 10 + 1 + 1); // days 21-29, 31; day 30; Tuesday
    }

    // Today comes from the program's clock.
    void today_data()
    {
        QTest::addColumn<QDate>("clock");
        QTest::addColumn<QString>("shamsi");
        QTest::addColumn<QString>("monthName");
        QTest::newRow("2012-02-29") << QDate(2012, 2, 29) << "1390/12/10" << QString::fromUtf8("اسفند");
        // 2012-03-20 is 1391/01/01. Because 1391 is leap, 2013-03-20 is 1391/12/30 and the next
        // day starts 1392; in common 1392 the year ends on 12/29 (2014-03-20).
        QTest::newRow("2012-03-20") << QDate(2012, 3, 20) << "1391/01/01" << QString::fromUtf8("فروردين");
        QTest::newRow("2012-03-21") << QDate(2012, 3, 21) << "1391/01/02" << QString::fromUtf8("فروردين");
        QTest::newRow("2012-12-21") << QDate(2012, 12, 21) << "1391/10/01" << QString::fromUtf8("دي");
        QTest::newRow("2013-01-01") << QDate(2013, 1, 1) << "1391/10/12" << QString::fromUtf8("دي");
        QTest::newRow("2013-03-20") << QDate(2013, 3, 20) << "1391/12/30" << QString::fromUtf8("اسفند");
        QTest::newRow("2013-03-21") << QDate(2013, 3, 21) << "1392/01/01" << QString::fromUtf8("فروردين");
        QTest::newRow("2014-03-20") << QDate(2014, 3, 20) << "1392/12/29" << QString::fromUtf8("اسفند");
        QTest::newRow("2014-07-15") << QDate(2014, 7, 15) << "1393/04/24" << QString::fromUtf8("تير");
        QTest::newRow("2016-09-22") << QDate(2016, 9, 22) << "1395/07/01" << QString::fromUtf8("مهر");
    }
    void today()
    {
        QFETCH(QDate, clock);
        QFETCH(QString, shamsi);
        QFETCH(QString, monthName);
        setToday(clock);
        auto &c = shamsi::cshamsi();
        QCOMPARE(c.Shamsi(), std::optional<QString>(shamsi));
        QCOMPARE(shamsi::today(), shamsi);
        // The current year, month and day must match the fixed positions 0-3, 5-6 and 8-9 of the
        // Shamsi() text.
        QCOMPARE(c.ShamsiCurrentYear(), std::optional<int16_t>(shamsi.left(4).toShort()));
        QCOMPARE(c.ShamsiCurrentMonth(), std::optional<int16_t>(shamsi.mid(5, 2).toShort()));
        QCOMPARE(c.ShamsiCurrentDay(), std::optional<int16_t>(shamsi.right(2).toShort()));
        QCOMPARE(c.ShamsiCurrentMonthName(), std::optional<QString>(monthName));
        QVERIFY(msg::script::shown().isEmpty());
    }

    void weekday_data()
    {
        QTest::addColumn<QDate>("clock");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("Saturday") << QDate(2013, 3, 23) << 1 << QString::fromUtf8("شنبه");
        QTest::newRow("Sunday") << QDate(2013, 3, 24) << 2 << QString::fromUtf8("يكشنبه");
        QTest::newRow("Monday") << QDate(2013, 3, 25) << 3 << QString::fromUtf8("دوشنبه");
        QTest::newRow("Tuesday") << QDate(2013, 3, 26) << 4 << QString::fromUtf8("سه") + zwnj + QString::fromUtf8("شنبه");
        QTest::newRow("Wednesday") << QDate(2013, 3, 27) << 5 << QString::fromUtf8("چهارشنبه");
        QTest::newRow("Thursday") << QDate(2013, 3, 28) << 6 << QString::fromUtf8("پنجشنبه");
        QTest::newRow("Friday") << QDate(2013, 3, 29) << 7 << QString::fromUtf8("جمعه");
    }
    void weekday()
    {
        QFETCH(QDate, clock);
        QFETCH(int, number);
        QFETCH(QString, name);
        // Qt numbers Monday 1 to Sunday 7. Here Saturday 6 gives 7 % 7 + 1 = 1, Sunday 7 gives 2,
        // and Friday 5 gives 7, which is the numbering ShamsiWeekDay must answer.
        QCOMPARE((clock.dayOfWeek() + 1) % 7 + 1, number); // the row's date is that weekday
        setToday(clock);
        QCOMPARE(shamsi::cshamsi().ShamsiWeekDay(), std::optional<int16_t>(number));
        QCOMPARE(shamsi::cshamsi().ShamsiWeekDayName(), std::optional<QString>(name));
    }

    // A clock date whose Shamsi year is below 1331: the parts are read without a test, the
    // month name validates and so shows the message.
    void todayBefore1331()
    {
        // 1952-01-15 falls in 1330, below the validated range.
        setToday(QDate(1952, 1, 15));
        auto &c = shamsi::cshamsi();
        QCOMPARE(c.Shamsi(), std::optional<QString>(QStringLiteral("1330/10/25")));
        QCOMPARE(c.ShamsiCurrentYear(), std::optional<int16_t>(1330));
        QVERIFY(msg::script::shown().isEmpty());
        // Only the month name goes through validation, so it alone answers empty and shows the one
        // message checked below.
        QCOMPARE(c.ShamsiCurrentMonthName(), std::optional<QString>(QString()));
        QCOMPARE(shownTexts(), QStringList{"1330/10/25" + notValid});
    }

    // The program is compiled against this order: the seven methods every dual interface
    // starts with, then the eighteen in slot order; dispatch identifiers follow the slots.
    void interfaceSlots_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("vtable");
// The table position is computed while the rows are built, from the compiled class itself.
#define SLOT_ROW(n, method) \
    QTest::newRow(#method) << n << QStringLiteral(#method) << vtableIndex(&_ClassShamsi::method)
        SLOT_ROW(1, Shamsi);
        SLOT_ROW(2, ShamsiDay);
        SLOT_ROW(3, ShamsiCurrentDay);
        SLOT_ROW(4, ShamsiMonth);
        SLOT_ROW(5, ShamsiCurrentMonth);
        SLOT_ROW(6, ShamsiYear);
        SLOT_ROW(7, ShamsiCurrentYear);
        SLOT_ROW(8, ShamsiWeekDay);
        SLOT_ROW(9, ShamsiWeekDayName);
        SLOT_ROW(10, IsShamsi);
        SLOT_ROW(11, ShamsiMonthName);
        SLOT_ROW(12, ShamsiCurrentMonthName);
        SLOT_ROW(13, IsKabiseh);
        SLOT_ROW(14, IsKabisehYear);
        SLOT_ROW(15, Shamsi2Day);
        SLOT_ROW(16, ShamsiDiff);
        SLOT_ROW(17, Day2Name);
        SLOT_ROW(18, MiladiMonthName);
#undef SLOT_ROW
    }
    void interfaceSlots()
    {
#if !defined(__GNUC__)
        // Any compiler not defining __GNUC__ skips the row, since vtableIndex reads the member
        // pointer in the Itanium layout.
        QSKIP("the table position is read by the Itanium C++ ABI");
#endif
        QFETCH(int, slot);
        QFETCH(QString, name);
        QFETCH(int, vtable);
        // These fixed positions confirm the seven leading entries sit at 0-6 before the slot
        // positions are checked.
        QCOMPARE(vtableIndex(&_ClassShamsi::QueryInterface), 0);
        QCOMPARE(vtableIndex(&_ClassShamsi::Release), 2);
        QCOMPARE(vtableIndex(&_ClassShamsi::GetTypeInfoCount), 3);
        QCOMPARE(vtableIndex(&_ClassShamsi::Invoke), 6);
        // Slot n sits at table entry 6 + n, right after Invoke.
        QCOMPARE(vtable, 6 + slot);

        auto o = newObject();
        QVERIFY(o);
        int32_t id = 0;
        // The dispatch identifier looked up by name must equal the slot number.
        QCOMPARE(o->GetIDsOfNames(&name, 1, &id), com::Ok);
        QCOMPARE(id, slot);
        const QString lower = name.toLower(); // names are found without regard to case
        QCOMPARE(o->GetIDsOfNames(&lower, 1, &id), com::Ok);
        QCOMPARE(id, slot);
    }

    // Late-bound calls answer as the vtable does: date arguments written back trimmed,
    // numbers never written, the same messages; wrong calls fail without an answer.
    void lateBound_data()
    {
        // A leading "#" skips the name lookup and passes the number straight to Invoke.
        QTest::addColumn<QString>("method"); // a name, or "#" and a dispatch identifier
        QTest::addColumn<QVariantList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<QVariantList>("argsAfter");
        QTest::addColumn<QString>("message");
        const QVariant none;
        // Expected 16-bit answers are made as short, so the meta-type compare in lateBound can
        // tell them from 32-bit ones.
        const auto small = [](int v) { return QVariant::fromValue<short>(short(v)); };
        const auto text = [](const char *v) { return QVariant(QString::fromUtf8(v)); };
        const QVariant tuesday(QString::fromUtf8("سه") + zwnj + QString::fromUtf8("شنبه"));
        const QVariant day21(QString::fromUtf8("بيست") + zwnj + QString::fromUtf8("و") + zwnj
                             + QString::fromUtf8("يكم"));
        // Today is 2014-07-15, a Tuesday: 1393/04/24.
        QTest::newRow("Shamsi") << "Shamsi" << QVariantList{} << 0 << text("1393/04/24") << QVariantList{} << "";
        QTest::newRow("ShamsiDay") << "ShamsiDay" << QVariantList{" 1391/07/15 "} << 0 << small(15)
                                   << QVariantList{"1391/07/15"} << "";
        QTest::newRow("ShamsiCurrentDay") << "ShamsiCurrentDay" << QVariantList{} << 0 << small(24) << QVariantList{} << "";
        QTest::newRow("ShamsiMonth invalid") << "ShamsiMonth" << QVariantList{"1391/13/05 "} << 0 << small(0)
                                             << QVariantList{"1391/13/05"} << "1391/13/05" + notValid;
        QTest::newRow("ShamsiCurrentMonth") << "ShamsiCurrentMonth" << QVariantList{} << 0 << small(4) << QVariantList{} << "";
        QTest::newRow("ShamsiYear") << "ShamsiYear" << QVariantList{" 1391/07/15"} << 0 << small(1391)
                                    << QVariantList{"1391/07/15"} << "";
        QTest::newRow("ShamsiCurrentYear") << "ShamsiCurrentYear" << QVariantList{} << 0 << small(1393) << QVariantList{} << "";
        QTest::newRow("ShamsiWeekDay") << "ShamsiWeekDay" << QVariantList{} << 0 << small(4) << QVariantList{} << "";
        QTest::newRow("ShamsiWeekDayName") << "ShamsiWeekDayName" << QVariantList{} << 0 << tuesday << QVariantList{} << "";
        QTest::newRow("IsShamsi empty box") << "IsShamsi" << QVariantList{" ____/__/__ "} << 0 << QVariant(false)
                                            << QVariantList{"____/__/__"} << "";
        QTest::newRow("IsShamsi valid") << "IsShamsi" << QVariantList{"1391/01012"} << 0 << QVariant(true)
                                        << QVariantList{"1391/01012"} << "";
        QTest::newRow("ShamsiMonthName") << "ShamsiMonthName" << QVariantList{"1391/07/15"} << 0
                                         << text("مهر") << QVariantList{"1391/07/15"} << "";
        QTest::newRow("ShamsiCurrentMonthName") << "ShamsiCurrentMonthName" << QVariantList{} << 0 << text("تير")
                                                << QVariantList{} << "";
        QTest::newRow("IsKabiseh") << "IsKabiseh" << QVariantList{"1392/01/01"} << 0 << QVariant(false)
                                   << QVariantList{"1392/01/01"} << "";
        // A number argument comes back unchanged.
        QTest::newRow("IsKabisehYear") << "IsKabisehYear" << QVariantList{1403} << 0 << QVariant(true)
                                       << QVariantList{1403} << "";
        QTest::newRow("IsKabisehYear overflow") << "IsKabisehYear" << QVariantList{-31438} << int(com::Overflow)
                                                << none << QVariantList{-31438} << "";
        // 40000 does not fit the 16-bit argument at all, and gives the same Overflow status as a
        // 16-bit difference that does not fit.
        QTest::newRow("IsKabisehYear beyond 16 bits") << "IsKabisehYear" << QVariantList{40000}
                                                      << int(com::Overflow) << none << QVariantList{40000} << "";
        QTest::newRow("IsKabisehYear not a number") << "IsKabisehYear" << QVariantList{"abc"}
                                                    << int(com::TypeMismatch) << none << QVariantList{"abc"} << "";
        QTest::newRow("Shamsi2Day") << "Shamsi2Day" << QVariantList{" 1391/01/01"} << 0 << QVariant(21916)
                                    << QVariantList{"1391/01/01"} << "";
        QTest::newRow("ShamsiDiff") << "ShamsiDiff" << QVariantList{" 1392/01/01 ", "1391/01/01 "} << 0
                                    << QVariant(366) << QVariantList{"1392/01/01", "1391/01/01"} << "";
        // The status is still Ok with answer 0, and the invalid first argument's message is the
        // only one. The second argument keeps its blanks because it is never looked at.
        QTest::newRow("ShamsiDiff first invalid") << "ShamsiDiff" << QVariantList{" 1391/00/01 ", " 1391/01/32 "} << 0
                                                  << QVariant(0) << QVariantList{"1391/00/01", " 1391/01/32 "}
                                                  << "1391/00/01" + notValid;
        QTest::newRow("Day2Name") << "Day2Name" << QVariantList{21} << 0 << day21 << QVariantList{21} << "";
        // An out-of-range month is a normal answer, an empty text, not a failure.
        QTest::newRow("MiladiMonthName 13") << "MiladiMonthName" << QVariantList{13} << 0 << QVariant(QString())
                                            << QVariantList{13} << "";
        // A wrong argument count fails before the method runs: no answer, arguments untouched, no
        // message.
        QTest::newRow("argument missing") << "IsKabisehYear" << QVariantList{} << int(com::BadArgumentCount) << none
                                          << QVariantList{} << "";
        QTest::newRow("argument too many") << "Shamsi" << QVariantList{"1391/01/01"} << int(com::BadArgumentCount)
                                           << none << QVariantList{"1391/01/01"} << "";
        QTest::newRow("no such name") << "NoSuchMethod" << QVariantList{} << int(com::UnknownName) << none
                                      << QVariantList{} << "";
        QTest::newRow("no such identifier") << "#99" << QVariantList{} << int(com::UnknownDispatchId) << none
                                            << QVariantList{} << "";
    }
    void lateBound()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, args);
        QFETCH(int, status);
        QFETCH(QVariant, result);
        QFETCH(QVariantList, argsAfter);
        QFETCH(QString, message);
        setToday(QDate(2014, 7, 15));
        auto o = newObject();
        QVERIFY(o);
        int32_t id = -1;
        com::Result r = com::Ok;
        if (method.startsWith(u'#'))
            id = method.mid(1).toInt();
        else
            r = o->GetIDsOfNames(&method, 1, &id);
        QVariant got;
        // Invoke runs only after a lookup that succeeded, so an unknown name leaves got as an
        // invalid QVariant, matching the row's empty result.
        if (com::succeeded(r))
            r = o->Invoke(id, &args, &got);
        QCOMPARE(int(r), status);
        // The types are compared apart from the values because QVariant may call values of
        // different numeric types equal.
        QCOMPARE(got.metaType(), result.metaType()); // 16-bit, 32-bit, truth value or text
        QCOMPARE(got, result);
        // The argument list after the call shows how Invoke wrote the trimmed dates back.
        QCOMPARE(args, argsAfter);
        QCOMPARE(shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void twoObjectsAnswerAlike()
    {
        setToday(QDate(2014, 7, 15));
        // Two separate objects must give the same answers and the same messages, so no object
        // keeps its own state that changes them.
        shamsi::Object a, b;
        QString d1 = QStringLiteral("1391/07/15"), d2 = QStringLiteral("1391/07/15");
        QCOMPARE(a.Shamsi(), b.Shamsi());
        QCOMPARE(a.ShamsiWeekDayName(), b.ShamsiWeekDayName());
        QCOMPARE(a.Shamsi2Day(d1), b.Shamsi2Day(d2));
        QString x1 = QStringLiteral("1392/01/01"), x2 = x1, y1 = QStringLiteral("1390/05/05"), y2 = y1;
        QCOMPARE(a.ShamsiDiff(x1, y1), b.ShamsiDiff(x2, y2));
        QString bad1 = QStringLiteral("1391/13/05"), bad2 = bad1;
        QCOMPARE(a.ShamsiYear(bad1), b.ShamsiYear(bad2));
        // Each object shows its own message for the invalid date, two in all, with the same text.
        QCOMPARE(msg::script::shown().size(), 2);
        QCOMPARE(msg::script::shown().at(0).text, msg::script::shown().at(1).text);
    }
};

// QTEST_MAIN supplies main and runs every private slot of the class.
QTEST_MAIN(TestClassShamsi)
#include "tst_classshamsi.moc"
