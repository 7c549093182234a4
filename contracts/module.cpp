// Registers this module's screens with the main window's menu table.
#include "common/Screens.h"
#include "contracts/AddendumForm.h"
#include "contracts/Form1.h"
#include "contracts/Form2.h"
#include "contracts/Form21.h"
#include "contracts/Form24.h"
#include "contracts/Form3.h"
#include "contracts/Form33.h"

namespace contracts {

void registerScreens()
{
    screens::add(QStringLiteral("Form1"), [](QWidget *parent) { return new Form1(parent); });
    screens::add(QStringLiteral("Form2"), [](QWidget *parent) { return new Form2(parent); });
    screens::add(QStringLiteral("Form3"), [](QWidget *parent) { return new Form3(parent); });
    screens::add(QStringLiteral("Form4"),
                 [](QWidget *parent) { return new AddendumForm(AddendumForm::Kind::Date, parent); });
    screens::add(QStringLiteral("Form5"),
                 [](QWidget *parent) { return new AddendumForm(AddendumForm::Kind::Amount, parent); });
    screens::add(QStringLiteral("Form33"), [](QWidget *parent) { return new Form33(parent); });
    screens::add(QStringLiteral("Form24"), [](QWidget *parent) { return new Form24(parent); });
    // The contract picker, opened through picker::open by every screen with a number box.
    screens::add(QStringLiteral("Form21"), [](QWidget *parent) { return new Form21(parent); });
}

} // namespace contracts
