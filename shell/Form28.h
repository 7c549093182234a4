// The daily notes screen: lists every note, adds notes, shows a chosen note and deletes it.
#pragma once

#include "common/Ui.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class Form28 : public ui::Screen {
    Q_OBJECT
public:
    explicit Form28(QWidget *parent = nullptr);

    ui::DateBox *ms;
    QLabel *Label1;
    QLineEdit *Text1; // the note
    QLabel *Label2;
    QLineEdit *Text2; // hidden: the id of the note last chosen in the grid
    QTableWidget *df;
    QPushButton *Command1; // New / Save; its caption is the state
    QPushButton *Command2; // delete
    QPushButton *Command3; // back

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillnotes();
    void Command1_Click();
    void df_Click(int row);
    void Command2_Click();
    void toIdle();
    bool entering() const;
    bool dateLeft();

    bool m_filled = false;
};
