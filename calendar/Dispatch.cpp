// Late-bound calls to ClassShamsi: names to dispatch identifiers and calls with variant
// arguments, which are written back as the vtable methods write theirs.
#include "calendar/ClassShamsiImpl.h"

#include <limits>

namespace {

// GetIDsOfNames hands out a name's index plus one as its dispatch identifier, so "Shamsi" is 1 and
// "MiladiMonthName" is 18; reordering this list changes the identifier each name receives.
const char *const methodNames[] = {
    "Shamsi",         "ShamsiDay",         "ShamsiCurrentDay",       "ShamsiMonth",
    "ShamsiCurrentMonth", "ShamsiYear",    "ShamsiCurrentYear",      "ShamsiWeekDay",
    "ShamsiWeekDayName",  "IsShamsi",      "ShamsiMonthName",        "ShamsiCurrentMonthName",
    "IsKabiseh",      "IsKabisehYear",     "Shamsi2Day",             "ShamsiDiff",
    "Day2Name",       "MiladiMonthName",
};

QVariant toVariant(const QString &v) { return v; }
QVariant toVariant(int16_t v) { return QVariant::fromValue<short>(v); }
QVariant toVariant(int32_t v) { return QVariant::fromValue<int>(v); }
// The unnamed bool parameter only keeps this overload apart from the numeric ones; any value other
// than com::VariantFalse becomes true.
QVariant toVariant(com::VariantBool v, bool) { return QVariant(v != com::VariantFalse); }

com::Result textArg(const QVariant &v, QString *out)
{
    // Any variant Qt can turn into text is accepted, numbers included; on TypeMismatch *out is
    // left untouched.
    if (!v.canConvert<QString>())
        return com::TypeMismatch;
    *out = v.toString();
    return com::Ok;
}

com::Result smallArg(const QVariant &v, int16_t *out)
{
    bool ok = false;
    // Reading through 64 bits lets an out-of-range value be reported rather than wrapped: 40000
    // gives Overflow instead of becoming -25536, and text that is no integer gives TypeMismatch.
    const qlonglong n = v.toLongLong(&ok);
    if (!ok)
        return com::TypeMismatch;
    if (n < std::numeric_limits<int16_t>::min() || n > std::numeric_limits<int16_t>::max())
        return com::Overflow;
    *out = int16_t(n);
    return com::Ok;
}

} // namespace

com::Result ClassShamsi::GetTypeInfoCount(uint32_t *count)
{
    if (!count)
        return com::InvalidPointer;
    *count = 0; // no type information objects; callers use the header
    return com::Ok;
}

// No type information is offered, matching the count of 0 above; *info is cleared when given so
// the caller never keeps an old pointer.
com::Result ClassShamsi::GetTypeInfo(uint32_t, uint32_t, com::Unknown **info)
{
    if (info)
        *info = nullptr;
    return com::NotImplemented;
}

com::Result ClassShamsi::GetIDsOfNames(const QString *names, uint32_t count, int32_t *dispIds)
{
    // Null arrays are refused only when there is something to resolve; a count of 0 returns Ok
    // whatever the pointers.
    if ((!names || !dispIds) && count > 0)
        return com::InvalidPointer;
    com::Result r = com::Ok;
    for (uint32_t i = 0; i < count; ++i) {
        // An unmatched name keeps -1; the comparison below ignores case, so "shamsiday" gets 2.
        dispIds[i] = -1;
        for (int slot = 0; slot < int(std::size(methodNames)); ++slot)
            if (names[i].compare(QLatin1String(methodNames[slot]), Qt::CaseInsensitive) == 0)
                dispIds[i] = slot + 1;
        // An unknown name does not stop the loop: the other names still get their identifiers, and
        // the whole call answers UnknownName.
        if (dispIds[i] < 0)
            r = com::UnknownName;
    }
    return r;
}

com::Result ClassShamsi::Invoke(int32_t dispId, QVariantList *args, QVariant *result)
{
    using namespace ravendix;
    if (!args || !result)
        return com::InvalidPointer;

    // Methods without arguments.
    auto none = [&](auto method, auto value) -> com::Result {
        if (!args->isEmpty())
            return com::BadArgumentCount;
        const com::Result r = (this->*method)(&value);
        if (com::succeeded(r))
            *result = toVariant(value);
        return r;
    };
    // Methods of one date text, written back.
    auto text = [&](auto method, auto value) -> com::Result {
        if (args->size() != 1)
            return com::BadArgumentCount;
        QString date;
        if (const com::Result r = textArg(args->at(0), &date); com::failed(r))
            return r;
        // The date goes in by pointer and is written back to the first argument even when the
        // method fails, so a non-text argument is replaced by its text form.
        const com::Result r = (this->*method)(&date, &value);
        (*args)[0] = date;
        if (com::succeeded(r))
            *result = toVariant(value);
        return r;
    };
    // Methods of one small number, never written.
    auto small = [&](auto method, auto value) -> com::Result {
        if (args->size() != 1)
            return com::BadArgumentCount;
        int16_t n = 0;
        if (const com::Result r = smallArg(args->at(0), &n); com::failed(r))
            return r;
        const com::Result r = (this->*method)(&n, &value);
        if (com::succeeded(r))
            *result = toVariant(value);
        return r;
    };
    // After a successful inner call, the value it stored is read back as a short and replaced by a
    // bool variant; failures pass through with *result untouched.
    auto boolResult = [&](com::Result r) {
        if (com::succeeded(r))
            *result = toVariant(result->value<short>(), true);
        return r;
    };

    switch (dispId) {
    case DispShamsi: return none(&ClassShamsi::Shamsi, QString());
    case DispShamsiDay: return text(&ClassShamsi::ShamsiDay, int16_t());
    case DispShamsiCurrentDay: return none(&ClassShamsi::ShamsiCurrentDay, int16_t());
    case DispShamsiMonth: return text(&ClassShamsi::ShamsiMonth, int16_t());
    case DispShamsiCurrentMonth: return none(&ClassShamsi::ShamsiCurrentMonth, int16_t());
    case DispShamsiYear: return text(&ClassShamsi::ShamsiYear, int16_t());
    case DispShamsiCurrentYear: return none(&ClassShamsi::ShamsiCurrentYear, int16_t());
    case DispShamsiWeekDay: return none(&ClassShamsi::ShamsiWeekDay, int16_t());
    case DispShamsiWeekDayName: return none(&ClassShamsi::ShamsiWeekDayName, QString());
    case DispIsShamsi: return boolResult(text(&ClassShamsi::IsShamsi, com::VariantBool()));
    case DispShamsiMonthName: return text(&ClassShamsi::ShamsiMonthName, QString());
    case DispShamsiCurrentMonthName: return none(&ClassShamsi::ShamsiCurrentMonthName, QString());
    case DispIsKabiseh: return boolResult(text(&ClassShamsi::IsKabiseh, com::VariantBool()));
    case DispIsKabisehYear: return boolResult(small(&ClassShamsi::IsKabisehYear, com::VariantBool()));
    case DispShamsi2Day: return text(&ClassShamsi::Shamsi2Day, int32_t());
    // Both texts are checked before the call, so a bad second argument returns before anything is
    // written back; after the call both are written back whether or not it succeeded.
    case DispShamsiDiff: {
        if (args->size() != 2)
            return com::BadArgumentCount;
        QString first, second;
        if (const com::Result r = textArg(args->at(0), &first); com::failed(r))
            return r;
        if (const com::Result r = textArg(args->at(1), &second); com::failed(r))
            return r;
        int32_t days = 0;
        const com::Result r = ShamsiDiff(&first, &second, &days);
        (*args)[0] = first;
        (*args)[1] = second;
        if (com::succeeded(r))
            *result = toVariant(days);
        return r;
    }
    case DispDay2Name: return small(&ClassShamsi::Day2Name, QString());
    case DispMiladiMonthName: return small(&ClassShamsi::MiladiMonthName, QString());
    // Also reached for -1, the identifier of a name GetIDsOfNames could not find.
    default: return com::UnknownDispatchId;
    }
}
