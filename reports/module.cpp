// Registers this module's screens with the main window's menu table.
#include "common/Screens.h"
#include "reports/Form17.h"
#include "reports/Form22.h"
#include "reports/Form26.h"
#include "reports/Form32.h"

namespace reports {

void registerScreens()
{
    screens::add(QStringLiteral("Form17"), [](QWidget *parent) { return new Form17(parent); });
    screens::add(QStringLiteral("Form26"), [](QWidget *parent) { return new Form26(parent); });
    screens::add(QStringLiteral("Form32"), [](QWidget *parent) { return new Form32(parent); });
    screens::add(QStringLiteral("Form22"), [](QWidget *parent) { return new Form22(parent); });
}

} // namespace reports
