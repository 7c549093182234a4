// Registers this module's screens with the main window's menu table.
#include "common/Screens.h"
#include "payments/Form10.h"
#include "payments/Form11.h"
#include "payments/Form12.h"
#include "payments/Form23.h"
#include "payments/Form25.h"
#include "payments/Form8.h"
#include "payments/Form9.h"

namespace payments {

// Adds seven entries, one for each screen name. Each pairs the name with a function that makes a
// new screen of that class under the parent it is given, so a screen is built only when its
// function is called.
void registerScreens()
{
    screens::add(QStringLiteral("Form8"), [](QWidget *parent) { return new Form8(parent); });
    screens::add(QStringLiteral("Form9"), [](QWidget *parent) { return new Form9(parent); });
    screens::add(QStringLiteral("Form10"), [](QWidget *parent) { return new Form10(parent); });
    screens::add(QStringLiteral("Form11"), [](QWidget *parent) { return new Form11(parent); });
    screens::add(QStringLiteral("Form12"), [](QWidget *parent) { return new Form12(parent); });
    screens::add(QStringLiteral("Form23"), [](QWidget *parent) { return new Form23(parent); });
    screens::add(QStringLiteral("Form25"), [](QWidget *parent) { return new Form25(parent); });
}

} // namespace payments
