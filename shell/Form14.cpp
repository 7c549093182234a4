#include "shell/Form14.h"

#include "platform/FileDialogs.h"
#include "platform/ProgramFolder.h"
#include "schema/Schema.h"
#include "shell/FileExist.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {
const QString Warning = QStringLiteral("اخطار");
const QString NotDataFile = QStringLiteral("فايل انتخاب شده فايل اطلاعات اين برنامه نيست. اطلاعات فعلي تغيير نكرد");
const QString NotRestored = QStringLiteral("بازيابي اطلاعات انجام نشد. اطلاعات فعلي تغيير نكرد");
} // namespace

Form14::Form14(QWidget *parent)
    : CopyScreen(parent, QStringLiteral(" بازيابي اطلاعات"), QStringLiteral("مسير فايل را مشخص نماييد"),
                 new QPushButton(QStringLiteral("شروع")))
{
    setObjectName(QStringLiteral("Form14"));
}

void Form14::Command3_Click()
{
    Text1->setText(platform::dialogs::chooseFile(this, QStringLiteral("Open File"), QStringLiteral("MDB Files (*.mdb)")));
}

void Form14::refuse(const QString &text)
{
    msg::show(this, text, Warning, msg::Buttons::Ok, msg::Icon::Critical, true);
}

// The chosen file is copied beside data.mdb and examined before the warning; only after OK
// does it replace data.mdb, in one rename. A wrong file or a failed copy leaves data.mdb as
// it was and the screen open.
void Form14::Command1_Click()
{
    const QString chosen = Text1->text();
    if (chosen.isEmpty()) {
        msg::show(this, QStringLiteral("مسير فايل را انتخاب كنيد"), QStringLiteral("               پيام"));
        return;
    }
    if (!shell::FileExist(chosen)) {
        refuse(QStringLiteral("...فايل مورد نظر يافت نشود. لطفآ مسير فايل را درست انتخاب كنيد"));
        return;
    }
    const QString data = platform::programFile(QStringLiteral("data.mdb"));
    if (shell::datafile::sameFile(chosen, data)) {
        refuse(QStringLiteral("فايل انتخاب شده همان فايل اطلاعات فعلي برنامه است"));
        return;
    }
    shell::datafile::StagedCopy staged(chosen, data, true);
    // A file that is no database at all cannot be copied through the database either.
    const shell::datafile::Outcome checked =
        staged.copied().ok ? shell::datafile::checkDataFile(staged.tempPath()) : staged.copied();
    if (!checked.ok) {
        refuse(NotDataFile + u'\n' + checked.reason);
        return;
    }
    // Indexes added to the program since the file was made; its rows stay as they are.
    try {
        schema::addMissingDataIndexes(staged.tempPath());
    } catch (const db::Error &e) {
        refuse(NotRestored + u'\n' + e.reason());
        return;
    }
    if (!msg::confirm(this,
                      QStringLiteral("با اين كار تمام اطلاعات فعلي شما حذف شده و اطلاعات فايل انتخاب شده جايگزين آن مي شود"),
                      Warning, msg::Icon::Critical, true)) {
        reject();
        return;
    }
    beginRunning();
    m_result = staged.install();
    Timer1->start();
}

void Form14::Timer1_Timer()
{
    if (PB->value() > 95) {
        if (m_result.ok)
            finish(QStringLiteral("بازيابي اطلاعات با موفقيت انجام شد"), QStringLiteral("تمام"), msg::Icon::None,
                   false);
        else
            finish(NotRestored + u'\n' + m_result.reason, Warning, msg::Icon::Critical, true);
        return;
    }
    PB->setValue(PB->value() + 5);
}
