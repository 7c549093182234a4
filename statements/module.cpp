// Registers this module's screens with the main window's menu table.
#include "common/Screens.h"
#include "statements/Form18.h"
#include "statements/Form6.h"
#include "statements/Form7.h"

namespace statements {

void registerScreens()
{
    screens::add(QStringLiteral("Form6"), [](QWidget *parent) { return new Form6(parent); });
    screens::add(QStringLiteral("Form7"), [](QWidget *parent) { return new Form7(parent); });
    screens::add(QStringLiteral("Form18"), [](QWidget *parent) { return new Form18(parent); });
}

} // namespace statements
