// The program's side of the calendar: ClassShamsi objects made through the class registry.
//
// An Object creates its ClassShamsi instance on first use and keeps it while it lives, as the
// program-wide `cshamsi` does for the whole run. Every call returns std::nullopt when it
// failed: the class could not be created (library missing or not registered) or the call
// itself reported an error. Date arguments are passed by reference and come back trimmed.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

struct _ClassShamsi;

namespace shamsi {

class Object {
public:
    Object();
    ~Object();
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;

    std::optional<QString> Shamsi();
    std::optional<int16_t> ShamsiDay(QString &shdate);
    std::optional<int16_t> ShamsiCurrentDay();
    std::optional<int16_t> ShamsiMonth(QString &shdate);
    std::optional<int16_t> ShamsiCurrentMonth();
    std::optional<int16_t> ShamsiYear(QString &shdate);
    std::optional<int16_t> ShamsiCurrentYear();
    std::optional<int16_t> ShamsiWeekDay();
    std::optional<QString> ShamsiWeekDayName();
    std::optional<bool> IsShamsi(QString &expression);
    std::optional<QString> ShamsiMonthName(QString &shdate);
    std::optional<QString> ShamsiCurrentMonthName();
    std::optional<bool> IsKabiseh(QString &shdate);
    std::optional<bool> IsKabisehYear(int16_t &shyear);
    std::optional<int32_t> Shamsi2Day(QString &shdate);
    std::optional<int32_t> ShamsiDiff(QString &shdate1, QString &shdate2);
    std::optional<QString> Day2Name(int16_t &daynum);
    std::optional<QString> MiladiMonthName(int16_t &monthnum);

private:
    _ClassShamsi *instance(); // created on first use; nullptr when it cannot be created
    _ClassShamsi *m_obj = nullptr;
};

// The program-wide calendar object.
Object &cshamsi();

// Conveniences for the screens' usual questions, on `cshamsi`:
// today's date text, "" when the call fails;
QString today();
// whether a date text is valid, false when the call fails (the screen's own message follows);
// the text is passed as a copy, as the screens pass an input box's text.
bool isValid(const QString &dateText);

// The Shamsi library's file name in the program folder.
inline constexpr char LibraryFileName[] = "libshamsi.so";

// Whether the class registry has a working entry for ClassShamsi (its library loads and
// serves the class).
bool classWorks();

// Start-up: when the registry has no working entry for ClassShamsi, registers the Shamsi
// library found in `folder` (empty: the running executable's folder). True when the class
// can be created then.
bool registerBesideProgram(const QString &folder = QString());

} // namespace shamsi
