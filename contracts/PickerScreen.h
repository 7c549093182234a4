// What the contract picker (Form21) and the subject picker (Form30) share: the search box,
// the list of contracts in ascending number, and the close button.
#pragma once

#include "common/Ui.h"
#include "contracts/ContractTable.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace contracts {

class PickerScreen : public ui::Screen {
    Q_OBJECT
public:
    QLineEdit *Text1 = nullptr;   // the search box
    QTableWidget *df = nullptr;   // the list: number, company name[, subject]
    QPushButton *Command2 = nullptr; // closes without a pick

    // The number cell of the list's current row; "" when there is none.
    QString currentNumber() const;

protected:
    using Search = std::function<std::vector<ListedContract>(const QString &)>;
    // `headers`: the captions of the list's columns, which also gives their count;
    // `firstRowCurrent`: whether a search leaves the first listed row current.
    PickerScreen(const QStringList &headers, Search search, bool firstRowCurrent, QWidget *parent);

    // Runs the search for the search box's text and refills the list.
    void Text1_Change();

private:
    Search m_search;
    bool m_firstRowCurrent;
};

} // namespace contracts
