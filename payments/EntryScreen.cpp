/*
 * Copies the widget pointers of a built contract row and entry onto the screen's own public
 * fields, which stay null until takeContractRow and takeEntry have run.
 */
#include "payments/EntryScreen.h"

#include "payments/EntryFields.h"
#include "payments/ScreenLayout.h"

namespace payments {

void EntryScreen::takeContractRow(const layout::ContractRow &row)
{
    Text1 = row.Text1;
    Command5 = row.Command5;
    Label5 = row.Label5;
}

void EntryScreen::takeEntry(EntryFields *fields)
{
    entry = fields;
    MaskEdBox7 = fields->MaskEdBox7;
    text4 = fields->text4;
    Label14 = fields->Label14;
    Text21 = fields->Text21;
    Text2 = fields->Text2;
}

} // namespace payments
