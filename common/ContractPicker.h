// The caller table of the contract picker: which screen's number box a pick writes into.
//
// A screen with a contract-number box joins the table under its own screen name while it
// lives (ui::ContractNumberBox does this by itself). Opening the picker names the caller in
// session::callerform(); a pick writes the chosen number into that caller's box, whose change
// handler (the screen's lookup) runs at once, before the picker closes.
//
//   picker::registerCaller("Form8", Text1);   // on construction
//   picker::open("Form8", this);              // the "..." button: callerform := "Form8", Form21
//   picker::unregisterCaller("Form8", Text1); // on destruction (a destroyed box drops out anyway)
//
// The picker window itself (Form21) is made through the screen table (screens::create), so
// modules that use the picker do not depend on the module that provides it.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace picker {

// `box` receives picks made while session::callerform() is `formName` (exact text). A later
// registration under the same name replaces the earlier one.
void registerCaller(const QString &formName, QLineEdit *box);
// Leaves the table; with a box given, only when that box is the one registered.
void unregisterCaller(const QString &formName, QLineEdit *box = nullptr);
// The live box of a screen, or nullptr.
QLineEdit *callerBox(const QString &formName);

// The "..." handler: callerform := formName, then shows the contract picker modally over
// `parent`. Returns when the picker has closed (picked or not); opens nothing while no module
// has registered "Form21".
void open(const QString &formName, QWidget *parent);

// The pick: writes `number` into the box of the screen named by callerform; the box's change
// handler runs before this returns. False (nothing written) when that screen has no live box.
bool deliver(const QString &number);

} // namespace picker
