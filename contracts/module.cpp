// Registers this module's screens with the main window's menu table.
#include "common/Screens.h"

namespace contracts {

void registerScreens()
{
}

} // namespace contracts
