// The Ravendix type library (version 1.0): the creatable class ClassShamsi and its default
// interface _ClassShamsi, with the identifiers callers create it by, and the Shamsi library's
// exported entry points besides the four of every server library (platform/registry/Com.h).
//
// Every method returns a status and delivers its result through its last parameter; every
// other parameter is passed by pointer (in and out). A date text a method validates comes
// back with its surrounding blanks removed; numeric arguments are never written.
#pragma once

#include "platform/registry/Com.h"

#include <QString>

#include <cstdint>

namespace ravendix {

inline constexpr com::Guid libid{0x45A6F943, 0x289F, 0x4BC4, {0xAF, 0xC5, 0x77, 0x8E, 0x0E, 0x35, 0x1D, 0x3A}};
inline constexpr com::Guid clsidClassShamsi{0xCE30E8A9, 0x5552, 0x46A0, {0x96, 0xA7, 0x91, 0x27, 0xEB, 0xED, 0x02, 0x2B}};
inline constexpr com::Guid iidClassShamsi{0x357BF9DB, 0xB89D, 0x447B, {0x92, 0x9D, 0xF2, 0x02, 0x32, 0xF3, 0xBA, 0x3D}};

inline constexpr char typeLibName[] = "Ravendix";
inline constexpr char typeLibVersion[] = "1.0";
inline constexpr char className[] = "ClassShamsi";
inline constexpr char interfaceName[] = "_ClassShamsi";
inline constexpr char progId[] = "Ravendix.ClassShamsi";
inline constexpr char threadingModel[] = "Apartment";

// Dispatch identifiers, numbered in slot order.
enum DispId : int32_t {
    DispShamsi = 1,
    DispShamsiDay,
    DispShamsiCurrentDay,
    DispShamsiMonth,
    DispShamsiCurrentMonth,
    DispShamsiYear,
    DispShamsiCurrentYear,
    DispShamsiWeekDay,
    DispShamsiWeekDayName,
    DispIsShamsi,
    DispShamsiMonthName,
    DispShamsiCurrentMonthName,
    DispIsKabiseh,
    DispIsKabisehYear,
    DispShamsi2Day,
    DispShamsiDiff,
    DispDay2Name,
    DispMiladiMonthName,
};

// Style of the library's message box, as handed to the message hook.
enum MessageStyle : int32_t {
    MessageOkOnly = 0x00,
    MessageCritical = 0x10,
};

} // namespace ravendix

// The interface in slot order (after the base and dispatch methods).
struct _ClassShamsi : public com::Dispatch {
    virtual com::Result Shamsi(QString *result) = 0;
    virtual com::Result ShamsiDay(QString *shdate, int16_t *result) = 0;
    virtual com::Result ShamsiCurrentDay(int16_t *result) = 0;
    virtual com::Result ShamsiMonth(QString *shdate, int16_t *result) = 0;
    virtual com::Result ShamsiCurrentMonth(int16_t *result) = 0;
    virtual com::Result ShamsiYear(QString *shdate, int16_t *result) = 0;
    virtual com::Result ShamsiCurrentYear(int16_t *result) = 0;
    virtual com::Result ShamsiWeekDay(int16_t *result) = 0;
    virtual com::Result ShamsiWeekDayName(QString *result) = 0;
    virtual com::Result IsShamsi(QString *expression, com::VariantBool *result) = 0;
    virtual com::Result ShamsiMonthName(QString *shdate, QString *result) = 0;
    virtual com::Result ShamsiCurrentMonthName(QString *result) = 0;
    virtual com::Result IsKabiseh(QString *shdate, com::VariantBool *result) = 0;
    virtual com::Result IsKabisehYear(int16_t *shyear, com::VariantBool *result) = 0;
    virtual com::Result Shamsi2Day(QString *shdate, int32_t *result) = 0;
    virtual com::Result ShamsiDiff(QString *shdate1, QString *shdate2, int32_t *result) = 0;
    virtual com::Result Day2Name(int16_t *daynum, QString *result) = 0;
    virtual com::Result MiladiMonthName(int16_t *monthnum, QString *result) = 0;

protected:
    ~_ClassShamsi() = default;
};

// The Shamsi library's own exports (C linkage).
extern "C" {
// Shows the library's modal message box; returns when it is closed. Default without a hook:
// the text is written to standard error.
using ShamsiMessageHook = void (*)(const QString *text, const QString *caption, int32_t style);
// Today's local date: Gregorian year, month 1-12, day 1-31, weekday 1 (Monday) to 7 (Sunday).
// Default without a hook: the system clock.
using ShamsiTodayHook = void (*)(int32_t *year, int32_t *month, int32_t *day, int32_t *weekday);

using ShamsiSetMessageHookFn = void (*)(ShamsiMessageHook hook); // nullptr: the default again
using ShamsiSetTodayHookFn = void (*)(ShamsiTodayHook hook);     // nullptr: the default again
// A text of the version resource by its key (FileVersion, ProductVersion, FileDescription,
// InternalName, OriginalFilename, OLESelfRegister); nullptr for a key it does not have.
using ShamsiVersionInfoFn = const char *(*)(const char *key);
}
inline constexpr char ShamsiSetMessageHookName[] = "ShamsiSetMessageHook";
inline constexpr char ShamsiSetTodayHookName[] = "ShamsiSetTodayHook";
inline constexpr char ShamsiVersionInfoName[] = "ShamsiVersionInfo";
