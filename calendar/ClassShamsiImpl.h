// The class behind _ClassShamsi, as the library's class factory makes it.
#pragma once

#include "calendar/ClassShamsi.h"

#include <atomic>

// The object is born holding one reference for its creator. It destroys itself in Release when the
// count reaches zero, and its destructor is private, so no caller can delete it directly or keep
// it on the stack.
class ClassShamsi final : public _ClassShamsi {
public:
    ClassShamsi();

    // Reference counting over m_refs. QueryInterface adds one reference for every interface it
    // hands out.
    com::Result QueryInterface(const com::Guid &iid, void **out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;

    // The four dispatch methods that com::Dispatch declares.
    com::Result GetTypeInfoCount(uint32_t *count) override;
    com::Result GetTypeInfo(uint32_t index, uint32_t locale, com::Unknown **info) override;
    com::Result GetIDsOfNames(const QString *names, uint32_t count, int32_t *dispIds) override;
    com::Result Invoke(int32_t dispId, QVariantList *args, QVariant *result) override;

    // The interface methods, in the same slot order as _ClassShamsi.
    com::Result Shamsi(QString *result) override;
    com::Result ShamsiDay(QString *shdate, int16_t *result) override;
    com::Result ShamsiCurrentDay(int16_t *result) override;
    com::Result ShamsiMonth(QString *shdate, int16_t *result) override;
    com::Result ShamsiCurrentMonth(int16_t *result) override;
    com::Result ShamsiYear(QString *shdate, int16_t *result) override;
    com::Result ShamsiCurrentYear(int16_t *result) override;
    com::Result ShamsiWeekDay(int16_t *result) override;
    com::Result ShamsiWeekDayName(QString *result) override;
    com::Result IsShamsi(QString *expression, com::VariantBool *result) override;
    com::Result ShamsiMonthName(QString *shdate, QString *result) override;
    com::Result ShamsiCurrentMonthName(QString *result) override;
    com::Result IsKabiseh(QString *shdate, com::VariantBool *result) override;
    com::Result IsKabisehYear(int16_t *shyear, com::VariantBool *result) override;
    com::Result Shamsi2Day(QString *shdate, int32_t *result) override;
    com::Result ShamsiDiff(QString *shdate1, QString *shdate2, int32_t *result) override;
    com::Result Day2Name(int16_t *daynum, QString *result) override;
    com::Result MiladiMonthName(int16_t *monthnum, QString *result) override;

private:
    ~ClassShamsi();
    // IsShamsi on the caller's text (trimming it); on false shows the invalid-date message.
    bool validate(QString *shdate);
    // Static because the text depends only on the today source and not on any object.
    static QString todayText();

    // Atomic, so that AddRef and Release from different threads do not lose counts. It starts at 1
    // for the creator's reference.
    std::atomic<uint32_t> m_refs{1};
};
