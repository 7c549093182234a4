// The desktop's calculator, started from the main window's facilities menu.
#pragma once

#include <QString>

namespace shell {

// The path of the first of gnome-calculator, kcalc, mate-calc, galculator and xcalc found on
// the search path; "" when there is none.
QString calculatorProgram();
// Starts it on its own; no calculator or a failed start changes nothing.
void startCalculator();

} // namespace shell
