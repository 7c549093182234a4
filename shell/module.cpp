// Registers this module's screens with the main window's menu table.
#include "common/Screens.h"
#include "shell/Form14.h"
#include "shell/Form15.h"
#include "shell/Form16.h"
#include "shell/Form20.h"
#include "shell/Form27.h"
#include "shell/Form28.h"

namespace shell {

void registerScreens()
{
    // Each screen name is paired with a factory that builds a new screen under the given parent. A
    // screen is only created when it is asked for, and each call gives a fresh one.
    screens::add(QStringLiteral("Form14"), [](QWidget *p) { return new Form14(p); });
    screens::add(QStringLiteral("Form15"), [](QWidget *p) { return new Form15(p); });
    screens::add(QStringLiteral("Form16"), [](QWidget *p) { return new Form16(p); });
    screens::add(QStringLiteral("Form20"), [](QWidget *p) { return new Form20(p); });
    screens::add(QStringLiteral("Form27"), [](QWidget *p) { return new Form27(p); });
    screens::add(QStringLiteral("Form28"), [](QWidget *p) { return new Form28(p); });
}

} // namespace shell
