// The about window: the panel's scrolling steps and wrap, the pause while a mouse button is
// held, and Esc through the hidden cancel button. Also: the screens this module gives the
// main window's menus.
#include "common/Screens.h"
#include "shell/Form16.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void step_data();
    void step();
    void positionAfterTicks_data();
    void positionAfterTicks();
    void pauseWhileButtonHeld_data();
    void pauseWhileButtonHeld();
    void escCloses();
    void texts();
    void screensRegistered_data();
    void screensRegistered();
};

// aboutPanelStep moves the top up by 5 while it is at or above -3600, so -3600 still gives -3605;
// anything below -3600 jumps back to 3970, for example -3605 and -9000.
void TestAbout::step_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("next");
    QTest::newRow("start") << 0 << -5;
    QTest::newRow("near the bottom") << 3970 << 3965;
    QTest::newRow("just above the limit") << -3595 << -3600;
    QTest::newRow("at the limit moves once more") << -3600 << -3605;
    QTest::newRow("below the limit wraps") << -3605 << 3970;
    QTest::newRow("far below wraps") << -9000 << 3970;
}

void TestAbout::step()
{
    QFETCH(int, top);
    QFETCH(int, next);
    QCOMPARE(shell::aboutPanelStep(top), next);
}

// From 0, 720 ticks of -5 reach -3600 and tick 721 reaches -3605, so tick 722 wraps. From 3970,
// 1515 ticks (7575 / 5) come back to -3605 and one more wraps again, which makes a full cycle 1516
// ticks.
void TestAbout::positionAfterTicks_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("top");
    QTest::newRow("opened") << 0 << 0;
    QTest::newRow("one tick") << 1 << -5;
    QTest::newRow("three ticks") << 3 << -15;
    QTest::newRow("at the limit") << 720 << -3600;
    QTest::newRow("once past it") << 721 << -3605;
    QTest::newRow("wrapped") << 722 << 3970;
    QTest::newRow("end of the next pass") << 722 + 1515 << -3605;
    QTest::newRow("a full cycle later") << 722 + 1516 << 3970;
}

void TestAbout::positionAfterTicks()
{
    QFETCH(int, ticks);
    QFETCH(int, top);
    Form16 f;
    // With the timer stopped, only the explicit Timer1_Timer calls below move the panel.
    f.Timer1->stop();
    for (int i = 0; i < ticks; ++i)
        f.Timer1_Timer();
    QCOMPARE(f.panelTop(), top);
    // The panel's top is divided by 15 and rounded down for the frame's y, so -5 gives -1 and not
    // the 0 that integer division would give.
    QCOMPARE(f.Frame1->y(), int(std::floor(top / 15.0)));
    // Scrolling never changes x, which stays at 120 / 15 = 8.
    QCOMPARE(f.Frame1->x(), 120 / 15);
}

void TestAbout::pauseWhileButtonHeld_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("pauses");
    QTest::newRow("window background") << "Form16" << true;
    QTest::newRow("panel") << "Frame1" << true;
    QTest::newRow("name label") << "Label1" << true;
    QTest::newRow("version label") << "Label2" << true;
    QTest::newRow("contact label 8") << "Label8" << true;
    QTest::newRow("contact label 3") << "Label3" << true;
    QTest::newRow("contact label 4") << "Label4" << true;
    // Only a press on the picture leaves the timer running.
    QTest::newRow("picture") << "Image1" << false;
}

void TestAbout::pauseWhileButtonHeld()
{
    QFETCH(QString, target);
    QFETCH(bool, pauses);
    Form16 f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QVERIFY(f.Timer1->isActive());
    QCOMPARE(f.Timer1->interval(), 10);
    f.Timer1->stop(); // the panel stays put so the press lands where it is meant to
    f.Timer1->start();
    // findChild does not return the object it is called on, so the window itself is used for its
    // own row.
    QWidget *w = target == QLatin1String("Form16") ? static_cast<QWidget *>(&f) : f.findChild<QWidget *>(target);
    QVERIFY(w);
    // The window is pressed near its bottom-left corner, where the checks expect background and no
    // child; each child is pressed at its top centre.
    const QPoint at = target == QLatin1String("Form16") ? QPoint(2, f.height() - 2) : QPoint(w->width() / 2, 2);

    QTest::mousePress(w, Qt::LeftButton, {}, at);
    QCOMPARE(f.Timer1->isActive(), !pauses);
    if (pauses) {
        const int held = f.panelTop();
        // 40 ms is four of the timer's 10 ms intervals, so an unchanged top shows that no tick ran
        // while the button was down.
        QTest::qWait(40);
        QCOMPARE(f.panelTop(), held);
    }
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    // A release restarts the timer in every row.
    QVERIFY(f.Timer1->isActive());
}

void TestAbout::escCloses()
{
    Form16 f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The cancel button is hidden, yet Esc still triggers it; the dialog then closes as Rejected
    // and its timer stops.
    QVERIFY(!f.Command1->isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Rejected));
    QVERIFY(!f.Timer1->isActive());
}

void TestAbout::texts()
{
    Form16 f;
    QCOMPARE(f.windowTitle(), QStringLiteral("                               در باره     مـــــــــــا"));
    QCOMPARE(f.Label1->text(), QStringLiteral("Velmora"));
    QVERIFY(f.Label2->text().endsWith(QStringLiteral(VELMORA_VERSION)));
    // Integer division gives 274 x 284 for the window and 257 x 265 for the panel.
    QCOMPARE(f.size(), QSize(4110 / 15, 4260 / 15));
    QCOMPARE(f.Frame1->size(), QSize(3855 / 15, 3975 / 15));
}

void TestAbout::screensRegistered_data()
{
    QTest::addColumn<QString>("form");
    for (const char *name : {"Form14", "Form15", "Form16", "Form20", "Form27", "Form28"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAbout::screensRegistered()
{
    QFETCH(QString, form);
    // Registration runs again for every row, so repeated calls must still leave each screen
    // available.
    shell::registerScreens();
    QVERIFY(screens::available(form));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
