// The contract screens as a user reaches them: the main window's items of the contract register
// are enabled and each opens its own screen.
#include "common/Screens.h"
#include "shell/Form13.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>

// Each data row names a menu item and the objectName of the dialog it must open.
class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void itemsOpenTheirScreens_data();
    void itemsOpenTheirScreens();
};

void TestMenu::initTestCase()
{
    testsupport::useBuiltCalendar();
    // Registering the contract screens lets the menu items open them.
    contracts::registerScreens();
}

void TestMenu::itemsOpenTheirScreens_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::newRow("definition") << "AA" << "Form1";
    QTest::newRow("editing") << "AAA" << "Form2";
    QTest::newRow("deletion") << "AAAA" << "Form3";
    QTest::newRow("date addendum") << "AAAAAA" << "Form4";
    QTest::newRow("amount addendum") << "AAAAA" << "Form5";
    QTest::newRow("status") << "i1" << "Form33";
    QTest::newRow("attachments") << "AAAAAAAAAA" << "Form24";
}

void TestMenu::itemsOpenTheirScreens()
{
    QFETCH(QString, item);
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    Form13 w;
    // Looks the action up by its item name; it must already be enabled.
    QAction *action = w.item(item);
    QVERIFY(action->isEnabled());
    QString opened;
    // Queued before trigger so it runs inside the modal dialog's loop, records its objectName and
    // closes it. opened stays empty if no dialog is modal.
    QTimer::singleShot(0, [&] {
        if (auto *screen = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            opened = screen->objectName();
            screen->reject();
        }
    });
    action->trigger();
    QCOMPARE(opened, form);
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
