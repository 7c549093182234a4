// Registers this module's screens with the main window's menu table.
#include "common/Screens.h"

namespace statements {

void registerScreens()
{
}

} // namespace statements
