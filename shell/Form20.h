// The security screen: the program's users, their passwords and their four rights.
#pragma once

#include "common/Ui.h"
#include "shell/Users.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class Form20 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form20(QWidget *parent = nullptr);

    QTableWidget *df;
    QLineEdit *Text1; // name
    QLineEdit *Text2; // password
    QLabel *Label1;
    QLabel *Label2;
    QGroupBox *Frame2; // the rights
    QCheckBox *Check1; // info
    QCheckBox *Check2; // pay
    QCheckBox *Check3; // report
    QCheckBox *Check4; // tools
    QPushButton *Command3; // New / Save; its caption is the mode
    QPushButton *Command1; // save changes
    QPushButton *Command4; // delete
    QPushButton *Command2; // back

    // The user chosen by the last click on the grid: save and delete act on this user only.
    QString selectedId() const { return m_selectedId; }

private:
    void fillusers();
    void df_Click(int row);
    void Command3_Click();
    void Command1_Click();
    void Command4_Click();
    bool adding() const;
    void forgetSelection();
    std::optional<shell::users::User> selectedUser();

    QString m_selectedId;
    QString m_selectedName;
};
