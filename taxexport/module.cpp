// Registers this module's screens with the main window's menu table.
#include "common/Screens.h"
#include "taxexport/Form29.h"

namespace taxexport {

void registerScreens()
{
    screens::add(QStringLiteral("Form29"), [](QWidget *parent) { return new Form29(parent); });
}

} // namespace taxexport
