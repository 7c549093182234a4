// The backup screen: copies data.mdb into a chosen folder under today's Shamsi date.
#pragma once

#include "shell/CopyScreen.h"
#include "shell/DataFile.h"

class Form15 : public CopyScreen {
    Q_OBJECT
public:
    explicit Form15(QWidget *parent = nullptr);
    void Timer1_Timer() override;

    // The file the running backup writes, named once at its start.
    QString target() const { return m_target; }

private:
    void Command3_Click() override;
    void Command1_Click() override;

    QString m_target;
    shell::datafile::Outcome m_result;
};
