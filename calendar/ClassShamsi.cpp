// The calendar class: validation, parts and names of Shamsi date text, leap years, day
// numbers and today's date. Objects keep no state; two objects always answer alike.
#include "calendar/ClassShamsiImpl.h"

#include "calendar/ShamsiRules.h"
#include "calendar/Server.h"

#include <limits>

namespace {

// Name tables: Arabic yeh and kaf throughout; zero-width non-joiners inside weekday 4 and
// the ordinals of days 21 to 31.
static const char16_t *const weekdayNames[7] = {
    u"شنبه",
    u"يكشنبه",
    u"دوشنبه",
    u"سه\u200Cشنبه",
    u"چهارشنبه",
    u"پنجشنبه",
    u"جمعه",
};
// Month number minus one is the index, through name(), so month 1 is the first entry;
// ShamsiMonthName and ShamsiCurrentMonthName read it.
static const char16_t *const shamsiMonthNames[12] = {
    u"فروردين",
    u"ارديبهشت",
    u"خرداد",
    u"تير",
    u"مرداد",
    u"شهريور",
    u"مهر",
    u"آبان",
    u"آذر",
    u"دي",
    u"بهمن",
    u"اسفند",
};
// Read only by MiladiMonthName, indexed by the caller's own number with no date behind it.
static const char16_t *const miladiMonthNames[12] = {
    u"ژانويه",
    u"فوريه",
    u"مارچ",
    u"آوريل",
    u"مي",
    u"جون",
    u"جولاي",
    u"آگست",
    u"سپتامبر",
    u"اكتبر",
    u"نوامبر",
    u"دسامبر",
};
// Day2Name's table of ordinals: 1 gives the first entry and 31 the last; any other number gives
// empty text.
static const char16_t *const dayNames[31] = {
    u"يكم",
    u"دوم",
    u"سوم",
    u"چهارم",
    u"پنجم",
    u"ششم",
    u"هفتم",
    u"هشتم",
    u"نهم",
    u"دهم",
    u"يازدهم",
    u"دوازدهم",
    u"سيزدهم",
    u"چهاردهم",
    u"پانزدهم",
    u"شانزدهم",
    u"هفدهم",
    u"هجدهم",
    u"نوزدهم",
    u"بيستم",
    u"بيست\u200Cو\u200Cيكم",
    u"بيست\u200Cو\u200Cدوم",
    u"بيست\u200Cو\u200Cسوم",
    u"بيست\u200Cو\u200Cچهارم",
    u"بيست\u200Cو\u200Cپنجم",
    u"بيست\u200Cو\u200Cششم",
    u"بيست\u200Cو\u200Cهفتم",
    u"بيست\u200Cو\u200Cهشتم",
    u"بيست\u200Cو\u200Cنهم",
    u"سي\u200Cام",
    u"سي\u200Cو\u200Cيكم",
};

// Gives empty text for any number outside 1 to count, so a zero left by a failed validation never
// indexes the table. Example: name(shamsiMonthNames, 12, 7) returns the entry at index 6.
QString name(const char16_t *const *table, int count, int number)
{
    if (number < 1 || number > count)
        return QString();
    return QString::fromUtf16(table[number - 1]); // a copy of our own, never our static data
}

// Leading and trailing space characters only, as the date boxes pad with them.
void trimBlanks(QString &s)
{
    // The two indices close in from both ends. Example: " 1391/07/15 " (12 characters) stops at
    // begin 1 and end 11 and keeps mid(1, 10). Text made only of blanks becomes empty.
    qsizetype begin = 0;
    qsizetype end = s.size();
    // Only U+0020 counts as a blank, so a tab or other whitespace stays and then fails the Shamsi
    // test.
    while (begin < end && s.at(begin) == u' ')
        ++begin;
    while (end > begin && s.at(end - 1) == u' ')
        --end;
    // The text is reassigned only when something was cut, so text without blanks is left as it is.
    if (begin > 0 || end < s.size())
        s = s.mid(begin, end - begin);
}

// The value of a run of ASCII digits (at most four here).
int number(QStringView s)
{
    // Each character is taken as a digit without checking, so the text must already have passed
    // the Shamsi test. Example: "07" gives 0 * 10 + 7 = 7.
    int v = 0;
    for (QChar c : s)
        v = v * 10 + (c.unicode() - u'0');
    return v;
}

// The test, on text already trimmed.
bool isShamsiText(const QString &t)
{
    // The view borrows the QString's UTF-16 buffer for the length of the call, so no copy is made.
    return shamsirules::isShamsiText(std::u16string_view(reinterpret_cast<const char16_t *>(t.utf16()), size_t(t.size())));
}

// The three parts are read at fixed places (left 4, mid 5 for 2, right 2), which assumes the
// yyyy/mm/dd layout that validation guarantees. Example: "1391/07/15" gives 1391, 7 and 15.
int16_t yearOf(const QString &t) { return int16_t(number(QStringView(t).left(4))); }
int16_t monthOf(const QString &t) { return int16_t(number(QStringView(t).mid(5, 2))); }
int16_t dayOf(const QString &t) { return int16_t(number(QStringView(t).right(2))); }

// Today's text read without validation: a part that does not read as a number fails the call.
com::Result todayPart(QStringView part, int16_t *result)
{
    // A part that is not a number returns TypeMismatch and one outside the 16-bit range returns
    // Overflow. In both cases *result keeps its old value, and it is written only on success.
    bool ok = false;
    const int v = part.toInt(&ok);
    if (!ok)
        return com::TypeMismatch;
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        return com::Overflow;
    *result = int16_t(v);
    return com::Ok;
}

// Maps the bool onto the two variant constants rather than onto 0 and 1.
com::VariantBool truth(bool b) { return b ? com::VariantTrue : com::VariantFalse; }

} // namespace

// Each object reports its birth and its end to the server, once each, from its constructor and
// destructor.
ClassShamsi::ClassShamsi() { server::objectCreated(); }
ClassShamsi::~ClassShamsi() { server::objectDestroyed(); }

// All three identifiers give the same interface pointer. Each success adds a reference that the
// caller must release. An unknown identifier sets *out to null.
com::Result ClassShamsi::QueryInterface(const com::Guid &iid, void **out)
{
    if (!out)
        return com::InvalidPointer;
    if (iid == com::iidUnknown || iid == com::iidDispatch || iid == ravendix::iidClassShamsi) {
        *out = static_cast<_ClassShamsi *>(this);
        AddRef();
        return com::Ok;
    }
    *out = nullptr;
    return com::NoInterface;
}

uint32_t ClassShamsi::AddRef() { return ++m_refs; }

// The count is taken into a local before the delete, so no member is read after the object is
// gone. The caller gets the count that remains, 0 when the object was destroyed.
uint32_t ClassShamsi::Release()
{
    const uint32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

// IsShamsi trims *shdate in place, so the part readers that follow, and the message, see the
// trimmed text.
bool ClassShamsi::validate(QString *shdate)
{
    com::VariantBool ok = com::VariantFalse;
    IsShamsi(shdate, &ok);
    if (ok)
        return true;
    server::showMessage(*shdate + QStringLiteral(" is not a valid Hijri Shamsi date."));
    return false;
}

QString ClassShamsi::todayText()
{
    // The date comes from the today hook, or from the system clock when no hook is set. It is
    // converted to Shamsi and padded to at least four and two digits.
    const server::Today t = server::today();
    const shamsirules::Date s = shamsirules::fromGregorian(t.year, t.month, t.day);
    return QString::asprintf("%04d/%02d/%02d", s.year, s.month, s.day);
}

com::Result ClassShamsi::Shamsi(QString *result)
{
    if (!result)
        return com::InvalidPointer;
    *result = todayText();
    return com::Ok;
}

// An invalid date gives 0 with status Ok after its message has been shown. The same pattern holds
// for ShamsiMonth and ShamsiYear.
com::Result ClassShamsi::ShamsiDay(QString *shdate, int16_t *result)
{
    if (!shdate || !result)
        return com::InvalidPointer;
    *result = validate(shdate) ? dayOf(*shdate) : 0;
    return com::Ok;
}

com::Result ClassShamsi::ShamsiCurrentDay(int16_t *result)
{
    if (!result)
        return com::InvalidPointer;
    // Today's own text is parsed without validation, so a year before 1331 still yields its day
    // here.
    return todayPart(QStringView(todayText()).right(2), result);
}

com::Result ClassShamsi::ShamsiMonth(QString *shdate, int16_t *result)
{
    if (!shdate || !result)
        return com::InvalidPointer;
    *result = validate(shdate) ? monthOf(*shdate) : 0;
    return com::Ok;
}

com::Result ClassShamsi::ShamsiCurrentMonth(int16_t *result)
{
    if (!result)
        return com::InvalidPointer;
    return todayPart(QStringView(todayText()).mid(5, 2), result);
}

com::Result ClassShamsi::ShamsiYear(QString *shdate, int16_t *result)
{
    if (!shdate || !result)
        return com::InvalidPointer;
    *result = validate(shdate) ? yearOf(*shdate) : 0;
    return com::Ok;
}

com::Result ClassShamsi::ShamsiCurrentYear(int16_t *result)
{
    if (!result)
        return com::InvalidPointer;
    return todayPart(QStringView(todayText()).left(4), result);
}

com::Result ClassShamsi::ShamsiWeekDay(int16_t *result)
{
    if (!result)
        return com::InvalidPointer;
    // Monday 1 … Sunday 7 becomes Saturday 1 … Friday 7.
    *result = int16_t((server::today().weekday + 1) % 7 + 1);
    return com::Ok;
}

com::Result ClassShamsi::ShamsiWeekDayName(QString *result)
{
    if (!result)
        return com::InvalidPointer;
    int16_t day = 0;
    // Its status is not checked, since it can fail only on a null pointer and &day is never null;
    // the day always falls in 1 to 7.
    ShamsiWeekDay(&day);
    *result = name(weekdayNames, 7, day);
    return com::Ok;
}

com::Result ClassShamsi::IsShamsi(QString *expression, com::VariantBool *result)
{
    if (!expression || !result)
        return com::InvalidPointer;
    trimBlanks(*expression); // the caller's variable, valid or not
    *result = truth(isShamsiText(*expression));
    return com::Ok;
}

com::Result ClassShamsi::ShamsiMonthName(QString *shdate, QString *result)
{
    if (!shdate || !result)
        return com::InvalidPointer;
    *result = validate(shdate) ? name(shamsiMonthNames, 12, monthOf(*shdate)) : QString();
    return com::Ok;
}

com::Result ClassShamsi::ShamsiCurrentMonthName(QString *result)
{
    if (!result)
        return com::InvalidPointer;
    QString today = todayText();
    int16_t month = 0;
    ShamsiMonth(&today, &month); // validates: a clock date before year 1331 shows the message
    *result = name(shamsiMonthNames, 12, month);
    return com::Ok;
}

com::Result ClassShamsi::IsKabiseh(QString *shdate, com::VariantBool *result)
{
    if (!shdate || !result)
        return com::InvalidPointer;
    *result = com::VariantFalse;
    if (!validate(shdate))
        return com::Ok;
    int16_t year = yearOf(*shdate);
    // The trimmed text's year goes through IsKabisehYear, so both methods share one rule and its
    // overflow check.
    return IsKabisehYear(&year, result);
}

com::Result ClassShamsi::IsKabisehYear(int16_t *shyear, com::VariantBool *result)
{
    if (!shyear || !result)
        return com::InvalidPointer;
    // The difference is a 16-bit number: years below -31437 leave its range.
    const int difference = int(*shyear) - 1331;
    if (difference < std::numeric_limits<int16_t>::min())
        return com::Overflow;
    *result = truth(difference % 4 == 0);
    return com::Ok;
}

com::Result ClassShamsi::Shamsi2Day(QString *shdate, int32_t *result)
{
    if (!shdate || !result)
        return com::InvalidPointer;
    *result = validate(shdate)
                  ? shamsirules::dayNumber(yearOf(*shdate), monthOf(*shdate), dayOf(*shdate))
                  : 0;
    return com::Ok;
}

com::Result ClassShamsi::ShamsiDiff(QString *shdate1, QString *shdate2, int32_t *result)
{
    if (!shdate1 || !shdate2 || !result)
        return com::InvalidPointer;
    *result = 0;
    if (!validate(shdate1) || !validate(shdate2)) // the second is not looked at when the first fails
        return com::Ok;
    *result = shamsirules::dayNumber(yearOf(*shdate1), monthOf(*shdate1), dayOf(*shdate1))
              - shamsirules::dayNumber(yearOf(*shdate2), monthOf(*shdate2), dayOf(*shdate2));
    return com::Ok;
}

com::Result ClassShamsi::Day2Name(int16_t *daynum, QString *result)
{
    if (!daynum || !result)
        return com::InvalidPointer;
    *result = name(dayNames, 31, *daynum);
    return com::Ok;
}

com::Result ClassShamsi::MiladiMonthName(int16_t *monthnum, QString *result)
{
    if (!monthnum || !result)
        return com::InvalidPointer;
    *result = name(miladiMonthNames, 12, *monthnum);
    return com::Ok;
}
