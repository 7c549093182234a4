// The fields of one contract as the definition (Form1) and editing (Form2) screens show them:
// boxes, captions, person-type switch, date boxes, amount echoes and the Enter chain.
#pragma once

#include "common/Ui.h"
#include "platform/db/Database.h"

#include <QHash>

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace contracts {

class ContractForm : public ui::Screen {
    Q_OBJECT
public:
    QGroupBox *Frame1 = nullptr; // fields 1 to 9
    QGroupBox *Frame2 = nullptr; // fields 10 to 15
    QGroupBox *Frame3 = nullptr; // the buttons

    QLineEdit *Text1 = nullptr; // contract number
    ui::DateBox *MaskEdBox1 = nullptr; // signing date
    QComboBox *Combo1 = nullptr; // person type
    QLineEdit *Text10 = nullptr; // first name (natural person)
    QLineEdit *Text3 = nullptr;  // company name or surname
    QLineEdit *text4 = nullptr;  // economic number / national code
    QLineEdit *text5 = nullptr;  // address
    QLineEdit *Text6 = nullptr;  // telephone
    QLineEdit *Text7 = nullptr;  // rial amount
    QLineEdit *Text2 = nullptr;  // foreign amount
    ui::DateBox *MaskEdBox2 = nullptr; // start date
    ui::DateBox *MaskEdBox3 = nullptr; // end date
    QLineEdit *Text8 = nullptr;  // subject
    QLineEdit *Text9 = nullptr;  // description

    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label17 = nullptr, *Label18 = nullptr,
           *Label19 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label10 = nullptr, *Label16 = nullptr,
           *Label11 = nullptr, *Label12 = nullptr, *Label9 = nullptr, *Label13 = nullptr;
    QLabel *Label14 = nullptr; // echo of the rial amount
    QLabel *Label15 = nullptr; // echo of the foreign amount
    // Shadows under the boxes; 2 under the wide company-name box, 11 under the narrow
    // surname box, 12 under the first-name box.
    std::array<QLabel *, 13> Label8{};

    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr; // cancel button: Esc closes

    // The advance-percentage box (Text11 on Form1, Text12 on Form2).
    QLineEdit *percentBox() const { return m_percent; }

protected:
    // `makeNumberBox` builds the screen's number box inside the given frame.
    ContractForm(const std::function<QLineEdit *(QWidget *frame)> &makeNumberBox,
                 const QString &percentName, QWidget *parent);

    // Places the screen's main button and the back button (Esc presses it) in the button frame;
    // Enter in the description moves to the main button.
    void placeButtons(QPushButton *command1);
    // Person-type switch: legal (0) or natural (1) layout; contents untouched.
    void personTypeSwitch();
    // Text3, Text10, text4, text5, Text6, Text7, Text2, Text8, Text9.
    QList<QLineEdit *> textFields() const;
    QList<ui::DateBox *> dateBoxes() const;
    void setTextFieldsReadOnly(bool readOnly);
    void setDatesEnabled(bool enabled);
    void emptyDates();
    // Every required box filled and no date box empty.
    bool requiredFilled() const;
    // The columns companyn to preper as the boxes hold them (ckind from the list index).
    db::Fields fieldColumns() const;
    // A digit key or Backspace makes `box` writable again while `active()` holds.
    void unlockOnDigitKey(QLineEdit *box, std::function<bool()> active);
    // The save's own test of the three dates: an invalid one gets the date message and the
    // focus (with its got-focus value); false then.
    bool savedDatesValid();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFields(const std::function<QLineEdit *(QWidget *)> &makeNumberBox, const QString &percentName);
    void dateEntered(ui::DateBox *box);
    bool dateLeft(ui::DateBox *box);
    void returnToDate(ui::DateBox *box);
    void echo(QLineEdit *box, QLabel *label);

    QLineEdit *m_percent = nullptr;
    QHash<QObject *, std::function<bool()>> m_unlock;
    QList<QObject *> m_digitBoxes;
};

} // namespace contracts
