// File attachments: up to four file paths kept with a contract, opened from the screen.
#pragma once

#include "common/Ui.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui { class ContractNumberBox; }

namespace contracts {

class Form24 : public ui::Screen {
    Q_OBJECT
public:
    static constexpr int Slots = 4;
    static constexpr int MaxPathLength = 255;

    explicit Form24(QWidget *parent = nullptr);

    ui::ContractNumberBox *Text1 = nullptr; // contract number
    QPushButton *Command3 = nullptr;        // contract picker
    QLabel *text2 = nullptr;                // party name
    ui::DateBox *MaskEdBox1 = nullptr;      // end date, display only
    // Label1[0] is the number's caption; Label1[1..4] are the slots, each showing a full path.
    std::array<QLabel *, Slots + 1> Label1{};
    // Browse for slot 1..4 (index 0 unused).
    std::array<QPushButton *, Slots + 1> browse{}; // Command4..Command7
    // Clear slot 1..4 (index 0 unused).
    std::array<QPushButton *, Slots + 1> clear{};  // Command12, Command11, Command10, Command9
    QPushButton *Command1 = nullptr; // save
    QPushButton *Command2 = nullptr; // back (cancel button)
    QLabel *Label2 = nullptr, *Label3 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr;

    QString slot(int n) const;
    bool contractShown() const { return Command1->isEnabled(); }

    // A click on Label1(index): opens a slot's file and puts its path on the clipboard.
    void Label1_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Text1_Change();
    void Command1_Click();
    void browseFor(int n);
    void setSlot(int n, const QString &path);
    void setDate(const QString &date);
    void showNoContract();
};

} // namespace contracts
