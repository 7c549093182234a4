// The table of screens the main window's menus open, filled by each module at start-up.
#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace screens {

using Factory = std::function<QDialog *(QWidget *parent)>;

void add(const QString &formName, Factory factory);
bool available(const QString &formName);
// A new screen, or nullptr when no module provides it.
QDialog *create(const QString &formName, QWidget *parent);
// Creates the screen and shows it modally; false when no module provides it.
bool showModal(const QString &formName, QWidget *parent);

} // namespace screens

// Each module's registration; main() calls them all.
namespace shell { void registerScreens(); }
namespace contracts { void registerScreens(); }
namespace statements { void registerScreens(); }
namespace payments { void registerScreens(); }
namespace reports { void registerScreens(); }
namespace taxexport { void registerScreens(); }
