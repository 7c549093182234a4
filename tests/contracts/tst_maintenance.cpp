// A user's round through contract maintenance from the main window's information menu: amend
// the end date and the amount, deactivate the contract, activate it again only with the tools
// right, attach a file, and find every change when the screens are opened again.
#include "common/AmountBox.h"
#include "common/ContractNumberBox.h"
#include "common/Screens.h"
#include "common/Session.h"
#include "contracts/AddendumForm.h"
#include "contracts/Form24.h"
#include "contracts/Form33.h"
#include "contracts/Texts.h"
#include "platform/FileDialogs.h"
#include "shell/Form13.h"
#include "support/ContractRows.h"
#include "support/ScreenTest.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace contracts;
using testscreen::shownTexts;

namespace {

// Opens the screen of the menu item `item` as the user would and runs `work` on it while it
// is shown; false when the item did not open a screen of type S.
template <class S>
bool fromMenu(Form13 &w, const QString &item, const std::function<void(S &)> &work)
{
    // The single-shot timer fires inside the modal screen's own event loop, so work runs while the
    // screen is shown. reject then ends that loop.
    bool ran = false;
    QTimer::singleShot(0, [&] {
        // Only a screen of type S runs work and counts as ran.
        if (auto *screen = qobject_cast<S *>(QApplication::activeModalWidget())) {
            work(*screen);
            ran = true;
            screen->reject();
        }
    });
    // trigger returns only after the screen closes, so ran is read after work has finished.
    w.item(item)->trigger();
    return ran;
}

void logIn(bool tools)
{
    // Both log-ins are the same except the last field, which is 1 with the tools right and 0
    // without.
    session::login() = {"Clerk", qint64(1), qint64(1), qint64(1), qint64(tools ? 1 : 0)};
}

} // namespace

class TestMaintenance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void aRoundThroughTheMenu();
};

void TestMaintenance::initTestCase()
{
    // The built calendar and the registered screens let the menu items open the real contract
    // screens.
    testsupport::useBuiltCalendar();
    contracts::registerScreens();
}

void TestMaintenance::aRoundThroughTheMenu()
{
    testsupport::TestProgramFolder folder;
    // Scripts the file dialogs, so Form24's browse returns plan.pdf and opening a slot is recorded
    // instead of shown.
    platform::dialogs::script::begin();
    testrows::addContract("1000");
    // An empty file is enough to attach.
    QFile plan(folder.file("plan.pdf"));
    QVERIFY(plan.open(QIODevice::WriteOnly));
    plan.close();

    logIn(false);
    {
        Form13 w;
        // The date addendum: addendum number 1 with a new end date.
        QVERIFY(fromMenu<AddendumForm>(w, "AAAAAA", [](AddendumForm &f) {
            QCOMPARE(f.kind(), AddendumForm::Kind::Date);
            f.Text1->setText("1000");
            f.Text3->setText("1");
            f.MaskEdBox1->setDateText("1405/06/31");
            f.Command1->click();
        }));
        // After the date addendum, the amount screen proposes 1 as the addendum number; the amount
        // is entered grouped.
        QVERIFY(fromMenu<AddendumForm>(w, "AAAAA", [](AddendumForm &f) {
            QCOMPARE(f.kind(), AddendumForm::Kind::Amount);
            f.Text1->setText("1000");
            QCOMPARE(f.Text3->text(), QString("1"));
            f.Text3->setText("2");
            f.text4->setValue("3,000,000");
            f.Command1->click();
        }));
        // Deactivating is allowed without the tools right, but the second save, back to active, is
        // refused.
        QVERIFY(fromMenu<Form33>(w, "i1", [](Form33 &f) {
            f.Text1->setText("1000");
            QCOMPARE(f.Combo1->currentIndex(), 0);
            f.Combo1->setCurrentIndex(1);
            f.Text3->setText("paused");
            f.Command1->click();
            // Without the tools right it cannot be made active again.
            f.Text1->setText("1000");
            // The first save cleared the screen, so the number is typed again; the look-up shows
            // the stored inactive item.
            QCOMPARE(f.Combo1->currentIndex(), 1);
            f.Combo1->setCurrentIndex(0);
            f.Text3->setText("resumed");
            f.Command1->click();
        }));
        QVERIFY(fromMenu<Form24>(w, "AAAAAAAAAA", [&](Form24 &f) {
            f.Text1->setText("1000");
            platform::dialogs::script::nextFile(plan.fileName());
            // Puts the scripted file into attachment slot 2.
            f.browse[2]->click();
            f.Command1->click();
        }));
    }
    // Each save that goes through asks first and reports afterwards; the refused activation shows
    // only NoActivateRight.
    QCOMPARE(shownTexts(), (QStringList{text::ChangeQuestion, text::Edited, text::ChangeQuestion, text::Edited,
                                        text::ChangeQuestion, text::StatusChanged, text::NoActivateRight,
                                        text::ChangeQuestion, text::Edited}));
    // Cleared so the next check sees only the second pass's texts.
    msg::script::clearShown();

    // With the tools right, the same activation now saves.
    logIn(true);
    Form13 w;
    QVERIFY(fromMenu<Form33>(w, "i1", [](Form33 &f) {
        f.Text1->setText("1000");
        QCOMPARE(f.Combo1->currentIndex(), 1);
        QCOMPARE(f.Text3->text(), QString("paused"));
        f.Combo1->setCurrentIndex(0);
        f.Text3->setText("resumed");
        f.Command1->click();
    }));
    QCOMPARE(shownTexts(), (QStringList{text::ChangeQuestion, text::StatusChanged}));

    // Every change is there on reopening.
    QVERIFY(fromMenu<AddendumForm>(w, "AAAAAA", [](AddendumForm &f) {
        f.Text1->setText("1000");
        QCOMPARE(f.MaskEdBox1->dateText(), QString("1405/06/31"));
        QCOMPARE(f.Text3->text(), QString("2")); // the last addendum of either kind
    }));
    QVERIFY(fromMenu<AddendumForm>(w, "AAAAA", [](AddendumForm &f) {
        f.Text1->setText("1000");
        // The box's value holds bare digits, while Label14 shows the amount grouped.
        QCOMPARE(f.text4->value(), QString("3000000"));
        QCOMPARE(f.Label14->text(), QString("3,000,000"));
    }));
    QVERIFY(fromMenu<Form33>(w, "i1", [](Form33 &f) {
        f.Text1->setText("1000");
        QCOMPARE(f.Combo1->currentIndex(), 0);
        QCOMPARE(f.Text3->text(), QString("resumed"));
    }));
    QVERIFY(fromMenu<Form24>(w, "AAAAAAAAAA", [&](Form24 &f) {
        f.Text1->setText("1000");
        QCOMPARE(f.slot(2), plan.fileName());
        // Clicking the slot's label opens the attached file through the scripted dialogs.
        f.Label1_Click(2);
        QCOMPARE(platform::dialogs::script::opened(), QStringList{plan.fileName()});
        // Clearing slot 2 and saving empties attn2, which is checked below.
        f.clear[2]->click();
        f.Command1->click();
    }));
    const db::Row row = testrows::contracts("1000").front();
    QCOMPARE(row.text("attn2"), QString());
    QCOMPARE(row.text("cpos"), QString("0"));
    QCOMPARE(row.text("agriamo"), QString("3000000"));
    // The row keeps the amount addendum's section stamp, although the status and attachment saves
    // came later.
    QCOMPARE(row.text("sectionaction"), text::AmountSection);
    platform::dialogs::script::end();
}

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
