/*
 * Backs up data.mdb into a folder the user picks, using the shared CopyScreen layout. Command3
 * fills the path box from a folder dialog. Command1 names the target from today's Shamsi date,
 * copies at once, keeps the outcome in m_result, and only then starts Timer1. The timer just
 * advances the bar and, once it is full enough, reports the stored outcome, so it must not run
 * before Command1_Click has set m_result.
 */
#include "shell/Form15.h"

#include "common/ScreenParts.h"
#include "common/Shamsi.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

Form15::Form15(QWidget *parent)
    : CopyScreen(parent, QStringLiteral(" تهيه نسخه پشتيبان "),
                 QStringLiteral("مسيري را كه مي خواهيد در آن نسخه پشتيبان ذخيره شود انتخاب نماييد"),
                 ui::pictureButton(nullptr, QStringLiteral("ايجاد"), ui::Picture::Tick))
{
    setObjectName(QStringLiteral("Form15"));
}

void Form15::Command3_Click()
{
    Text1->setText(platform::dialogs::chooseFolder(this, Text1->text(), QStringLiteral("&Select a directory:")));
}

void Form15::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        msg::show(this, QStringLiteral("لطفأ مسير ذخيره فايل را انتخاب نماييد"),
                  QStringLiteral("                    پيام"));
        return;
    }
    beginRunning();
    // Named once: a backup that runs past midnight keeps the name it was written under.
    m_target = shell::datafile::backupPath(Text1->text(), shamsi::today());
    // An empty name means today's date could not be had: no copy is tried, yet a failed outcome is
    // stored so the timer still runs and ends with the warning.
    if (m_target.isEmpty())
        m_result = {false, QStringLiteral("تاريخ امروز در دسترس نيست")};
    else
        m_result = shell::datafile::copyOver(platform::programFile(QStringLiteral("data.mdb")), m_target);
    Timer1->start();
}

void Form15::Timer1_Timer()
{
    // Steps by 3 before the check, so a bar starting at 0 reads 99 on the 33rd tick, the first
    // value not below 98.
    PB->setValue(PB->value() + 3);
    if (PB->value() < 98)
        return;
    // The message follows what the copy itself reported, never a file that happens to exist.
    if (m_result.ok)
        finish(QStringLiteral("فايل پشتيبان با موفقيت تهيه شد"), QStringLiteral("            پيام"),
               msg::Icon::None, false);
    else
        finish(QStringLiteral("براي تهيه فايل پشتيبان تمام کاربران بايد از سيستم خارج شوند") + u'\n' +
                   m_result.reason,
               QStringLiteral("اخطار"), msg::Icon::Critical, true);
}
