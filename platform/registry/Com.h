// Our small stand-in for the component model: identifiers, status codes and the base
// interfaces that an in-process server library and its callers share.
//
// Interfaces are plain C++ classes of pure virtual methods; their order is the slot order.
// Objects free themselves when their last reference is released, so the interfaces have no
// public destructor.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <optional>

namespace com {

// A fixed 128-bit identifier, written {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};

    friend constexpr bool operator==(const Guid &a, const Guid &b)
    {
        if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.data4[i] != b.data4[i])
                return false;
        return true;
    }

    QString toString() const; // upper-case hex in braces
    static std::optional<Guid> fromString(const QString &text);
};

// Status of a call: 0 or more succeeded, below 0 failed.
using Result = int32_t;
enum : Result {
    Ok = 0,
    False = 1,              // succeeded, answer "no"
    Failed = -1,
    NoInterface = -2,       // the object does not have the asked interface
    InvalidPointer = -3,    // a required pointer argument was null
    NotImplemented = -4,
    ClassNotAvailable = -5, // the library does not serve that class
    ClassNotRegistered = -6,
    ModuleNotFound = -7,    // the registered library file cannot be loaded
    EntryPointNotFound = -8,
    NoAggregation = -9,
    Overflow = -10,         // arithmetic left the range of its type
    TypeMismatch = -11,
    UnknownName = -12,
    BadArgumentCount = -13,
    RegistryWriteFailed = -14,
    UnknownDispatchId = -15,
};
constexpr bool succeeded(Result r) { return r >= 0; }
constexpr bool failed(Result r) { return r < 0; }

// Automation truth value: true is all bits set.
using VariantBool = int16_t;
inline constexpr VariantBool VariantTrue = -1;
inline constexpr VariantBool VariantFalse = 0;

inline constexpr Guid iidUnknown{0xABF3A029, 0x22C7, 0x45CD, {0xA5, 0x0C, 0x24, 0xA0, 0x01, 0x6E, 0x85, 0x7A}};
inline constexpr Guid iidDispatch{0xDA75C146, 0x3D05, 0x4DC3, {0x97, 0x16, 0x0A, 0x86, 0x0E, 0x3C, 0x55, 0x09}};
inline constexpr Guid iidClassFactory{0x3CC9CF1F, 0xF13E, 0x44A8, {0x83, 0xAF, 0xC9, 0x17, 0x9A, 0x45, 0xB5, 0x9C}};

class Unknown {
public:
    virtual Result QueryInterface(const Guid &iid, void **out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~Unknown() = default;
};

// Late-bound calls: methods named and numbered; arguments as variants, passed by reference
// (a method that writes an argument writes it back into `args`).
class Dispatch : public Unknown {
public:
    virtual Result GetTypeInfoCount(uint32_t *count) = 0;
    virtual Result GetTypeInfo(uint32_t index, uint32_t locale, Unknown **info) = 0;
    virtual Result GetIDsOfNames(const QString *names, uint32_t count, int32_t *dispIds) = 0;
    virtual Result Invoke(int32_t dispId, QVariantList *args, QVariant *result) = 0;

protected:
    ~Dispatch() = default;
};

class ClassFactory : public Unknown {
public:
    virtual Result CreateInstance(Unknown *outer, const Guid &iid, void **out) = 0;
    virtual Result LockServer(bool lock) = 0;

protected:
    ~ClassFactory() = default;
};

// The entry points every in-process server library exports (C linkage, these names).
extern "C" {
using RegisterServerFn = Result (*)();
using UnregisterServerFn = Result (*)();
using GetClassObjectFn = Result (*)(const Guid *clsid, const Guid *iid, void **out);
using CanUnloadNowFn = Result (*)(); // Ok: may be unloaded; False: not now
}
inline constexpr char RegisterServerName[] = "DllRegisterServer";
inline constexpr char UnregisterServerName[] = "DllUnregisterServer";
inline constexpr char GetClassObjectName[] = "DllGetClassObject";
inline constexpr char CanUnloadNowName[] = "DllCanUnloadNow";

} // namespace com
