// The restore screen: replaces data.mdb with a chosen backup of it, after a warning.
#pragma once

#include "shell/CopyScreen.h"
#include "shell/DataFile.h"

class Form14 : public CopyScreen {
    Q_OBJECT
public:
    explicit Form14(QWidget *parent = nullptr);
    void Timer1_Timer() override;

private:
    void Command3_Click() override;
    void Command1_Click() override;
    void refuse(const QString &text);

    shell::datafile::Outcome m_result;
};
