// Registers this module's screens with the main window's menu table.
#include "common/Screens.h"

namespace payments {

void registerScreens()
{
}

} // namespace payments
