// Registers this module's screens with the main window's menu table.
#include "common/Screens.h"

namespace shell {

void registerScreens()
{
}

} // namespace shell
