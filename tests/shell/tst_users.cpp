// The security screen: users and rights in l.mdb, the duplicate test, the "Admin" protections,
// and save/delete acting only on the user that was clicked.
#include "support/TestProgramFolder.h"
#include "platform/MessageService.h"
#include "shell/Form20.h"
#include "shell/Users.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QtTest>

using shell::users::Rights;

namespace {

// Store and New are the two captions of Command3. New shows while the screen is idle and Store
// while a new user is being typed in, so the tests read the screen's mode from this caption.
const QString Store = QStringLiteral("ذخيره");
const QString New = QStringLiteral("جديد");

// Opens its own users connection on every call and scans all users for an exact, case-sensitive
// name match, so it reflects the table as it stands when called rather than what the grid shows;
// nullopt when no user has that name.
std::optional<shell::users::User> userNamed(const QString &name)
{
    db::Connection c(db::conn::users());
    for (const auto &u : shell::users::all(c))
        if (u.name == name)
            return u;
    return std::nullopt;
}

// Keeps the order in which shell::users::all returns users, so tests comparing whole lists also
// check that order, with Admin first in a fresh folder.
QStringList names()
{
    db::Connection c(db::conn::users());
    QStringList out;
    for (const auto &u : shell::users::all(c))
        out << u.name;
    return out;
}

// Tests call this before building Screen, so the form finds these users when it loads its grid, as
// gridListsUsersInTableOrder shows with three rows.
void addUser(const QString &name, const QString &pass, Rights r)
{
    db::Connection c(db::conn::users());
    shell::users::add(c, name, pass, r);
}

// Matches on column 2, the name column, comparing exact text; -1 when no row carries the name.
int rowOf(Form20 &f, const QString &name)
{
    for (int r = 0; r < f.df->rowCount(); ++r)
        if (f.df->item(r, 2)->text() == name)
            return r;
    return -1;
}

// Sends a real left click to the centre of the name cell in the viewport, which is the only way
// these tests choose a user; keyboard moves are kept apart on purpose in
// keyboardMovedRowIsNotActedOn.
void clickRow(Form20 &f, int row)
{
    const QRect rect = f.df->visualRect(f.df->model()->index(row, 2));
    QTest::mouseClick(f.df->viewport(), Qt::LeftButton, {}, rect.center());
}

void clickUser(Form20 &f, const QString &name)
{
    // QVERIFY2 fails with the missing name as message and returns from this helper only; the
    // calling test still goes on after the failure is recorded.
    const int row = rowOf(f, name);
    QVERIFY2(row >= 0, qPrintable(name));
    clickRow(f, row);
}

// Check1..Check4 stand for info, pay, report and tools in that order; the same order is used by
// the untick index in saveAdminRaisesLoweredRights.
void setRights(Form20 &f, Rights r)
{
    f.Check1->setChecked(r.info);
    f.Check2->setChecked(r.pay);
    f.Check3->setChecked(r.report);
    f.Check4->setChecked(r.tools);
}

// Compares the four rights only, not name or password.
bool sameRights(const shell::users::User &u, Rights r)
{
    return u.info == r.info && u.pay == r.pay && u.report == r.report && u.tools == r.tools;
}

// The form is shown and waited on so its cells have their laid-out geometry before clickRow
// computes a position; a window that never appears only warns, so the click-based checks fail
// instead of the constructor.
struct Screen {
    Form20 f;
    Screen()
    {
        f.show();
        if (!QTest::qWaitForWindowExposed(&f))
            qWarning("users screen not exposed");
    }
};

} // namespace

class TestUsers : public QObject {
    Q_OBJECT
private slots:
    void adminProtection_data();
    void adminProtection();
    void gridListsUsersInTableOrder();
    void addStoresUserWithTickedRights();
    void duplicateName_data();
    void duplicateName();
    void emptyNameOrPasswordWhileAdding_data();
    void emptyNameOrPasswordWhileAdding();
    void clickWhileAddingEndsAdding();
    void editAndDeleteRefusedWhileAdding_data();
    void editAndDeleteRefusedWhileAdding();
    void saveWritesPasswordAndRights();
    void saveAdminRaisesLoweredRights_data();
    void saveAdminRaisesLoweredRights();
    void cancelLeavesTableUnchanged_data();
    void cancelLeavesTableUnchanged();
    void deleteRemovesOnlyThatUser();
    void adminIsNeverDeleted();
    void nothingSelected_data();
    void nothingSelected();
    void selectedUserGone_data();
    void selectedUserGone();
    void keyboardMovedRowIsNotActedOn_data();
    void keyboardMovedRowIsNotActedOn();
    void enterMovesThroughNameAndPassword();
};

// Admin is recognised by exact spelling only: other case or a blank on either side makes an
// ordinary name, which neither lowers Admin nor is protected from deletion.
void TestUsers::adminProtection_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allTicked");
    QTest::addColumn<bool>("lowers");
    QTest::addColumn<bool>("protectedFromDelete");
    QTest::newRow("Admin, all rights") << "Admin" << true << false << true;
    QTest::newRow("Admin, one right off") << "Admin" << false << true << true;
    QTest::newRow("other case is ordinary") << "admin" << false << false << false;
    QTest::newRow("trailing blank is ordinary") << "Admin " << false << false << false;
    QTest::newRow("leading blank is ordinary") << " Admin" << false << false << false;
}

void TestUsers::adminProtection()
{
    QFETCH(QString, name);
    QFETCH(bool, allTicked);
    QFETCH(bool, lowers);
    QFETCH(bool, protectedFromDelete);
    // The not-all case turns off pay alone, giving {true, false, true, true}; one missing right is
    // enough for lowersAdmin to report true on "Admin".
    const Rights r = allTicked ? Rights{true, true, true, true} : Rights{true, false, true, true};
    QCOMPARE(shell::users::lowersAdmin(name, r), lowers);
    QCOMPARE(shell::users::isProtected(name), protectedFromDelete);
}

void TestUsers::gridListsUsersInTableOrder()
{
    testsupport::TestProgramFolder folder;
    addUser(QStringLiteral("zahra"), QStringLiteral("1"), {});
    addUser(QStringLiteral("ali"), QStringLiteral("2"), {});
    Screen s;
    // Admin plus the two added users; zahra comes before ali, so rows follow the table's order,
    // not alphabetical order.
    QCOMPARE(s.f.df->rowCount(), 3);
    // Column 0 holds the user's key and stays hidden, column 1 a row number counted from 1 and
    // column 2 the name, as the loop below checks for each row.
    QVERIFY(s.f.df->isColumnHidden(0));
    const QStringList expected{QStringLiteral("Admin"), QStringLiteral("zahra"), QStringLiteral("ali")};
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(s.f.df->item(r, 1)->text(), QString::number(r + 1));
        QCOMPARE(s.f.df->item(r, 2)->text(), expected.at(r));
        QCOMPARE(s.f.df->item(r, 0)->text(), userNamed(expected.at(r))->id);
    }
    // The header label is followed by exactly 35 blanks, and QCOMPARE checks that padding too.
    QCOMPARE(s.f.df->horizontalHeaderItem(2)->text(), QStringLiteral("نام کاربري") + QString(35, u' '));
    // Both boxes stay read-only until New is pressed or a row is clicked.
    QVERIFY(s.f.Text1->isReadOnly());
    QVERIFY(s.f.Text2->isReadOnly());
    QCOMPARE(s.f.Command3->text(), New);
    // The password shows as stars.
    QCOMPARE(s.f.Text2->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, s.f.Text2),
             int(u'*'));
}

void TestUsers::addStoresUserWithTickedRights()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    // The first click only enters adding mode: the caption becomes Store and the name box becomes
    // editable.
    s.f.Command3->click();
    QCOMPARE(s.f.Command3->text(), Store);
    QVERIFY(!s.f.Text1->isReadOnly());
    s.f.Text1->setText(QStringLiteral("مريم"));
    // A password with inner blanks is stored exactly as typed, as the check on u->pass shows.
    s.f.Text2->setText(QStringLiteral("p a ss"));
    setRights(s.f, {true, false, true, false});
    s.f.Command3->click();

    const auto u = userNamed(QStringLiteral("مريم"));
    QVERIFY(u);
    QCOMPARE(u->pass, QStringLiteral("p a ss"));
    QVERIFY(sameRights(*u, {true, false, true, false}));
    // A successful add shows no message box at all.
    QVERIFY(msg::script::shown().isEmpty());
    // The grid is reloaded with the new user as row 2, after Admin, numbered "2".
    QCOMPARE(s.f.df->rowCount(), 2);
    QCOMPARE(s.f.df->item(1, 1)->text(), QStringLiteral("2"));
    QCOMPARE(s.f.Command3->text(), New);
    // Adding ends by clearing both boxes and making them read-only again, while the ticks stay as
    // they were set.
    QVERIFY(s.f.Text1->text().isEmpty() && s.f.Text2->text().isEmpty());
    QVERIFY(s.f.Text1->isReadOnly() && s.f.Text2->isReadOnly());
    QVERIFY(s.f.Check1->isChecked() && s.f.Check3->isChecked()); // the ticks stay
}

void TestUsers::duplicateName_data()
{
    // Only an exact match is a duplicate: "ADMIN" and "Admin " are accepted as new users.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("exact Admin") << "Admin" << true;
    QTest::newRow("other case") << "ADMIN" << false;
    QTest::newRow("trailing blank") << "Admin " << false;
    QTest::newRow("existing user") << "reza" << true;
}

void TestUsers::duplicateName()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    testsupport::TestProgramFolder folder;
    addUser(QStringLiteral("reza"), QStringLiteral("x"), {});
    Screen s;
    s.f.Command3->click();
    s.f.Text1->setText(name);
    s.f.Text2->setText(QStringLiteral("pw"));
    s.f.Command3->click();

    // Holds both ways: a refused name leaves the existing user alone, and an accepted one adds
    // exactly one.
    QCOMPARE(names().count(name), 1);
    // A refusal keeps adding mode and the typed name and password, so the entry can be corrected
    // without retyping.
    if (refused) {
        QCOMPARE(msg::script::last().text, QStringLiteral("نام کاربري تکراري مي باشد"));
        QCOMPARE(msg::script::last().title, QStringLiteral("             پيام"));
        QCOMPARE(s.f.Command3->text(), Store); // adding goes on
        QCOMPARE(s.f.Text1->text(), name);
        QCOMPARE(s.f.Text2->text(), QStringLiteral("pw"));
        QCOMPARE(names().size(), 2);
    } else {
        QVERIFY(msg::script::shown().isEmpty());
        QCOMPARE(names().size(), 3);
    }
}

void TestUsers::emptyNameOrPasswordWhileAdding_data()
{
    // Empty name, empty password or both bring up the same message; OK goes back to typing, Cancel
    // leaves adding mode.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pass");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty name, OK") << "" << "pw" << true;
    QTest::newRow("empty password, OK") << "u" << "" << true;
    QTest::newRow("both empty, Cancel") << "" << "" << false;
    QTest::newRow("empty password, Cancel") << "u" << "" << false;
}

void TestUsers::emptyNameOrPasswordWhileAdding()
{
    QFETCH(QString, name);
    QFETCH(QString, pass);
    QFETCH(bool, ok);
    testsupport::TestProgramFolder folder;
    Screen s;
    s.f.Command3->click();
    s.f.Text1->setText(name);
    s.f.Text2->setText(pass);
    // The answer is scripted before the click, because the message box is shown during the click.
    msg::script::answer(ok ? msg::Answer::Ok : msg::Answer::Cancel);
    s.f.Command3->click();

    QCOMPARE(msg::script::last().text, QStringLiteral("لطفآ نام کاربري و کلمه عبور را وارد نماييد"));
    QCOMPARE(msg::script::last().title, QStringLiteral("                        پيام"));
    // Nothing is added whatever the answer.
    QCOMPARE(names(), QStringList{QStringLiteral("Admin")});
    // After OK the screen is still adding with the typed name kept; after Cancel it is idle with
    // both boxes empty and read-only.
    if (ok) {
        QCOMPARE(s.f.Command3->text(), Store);
        QCOMPARE(s.f.Text1->text(), name);
    } else {
        QCOMPARE(s.f.Command3->text(), New);
        QVERIFY(s.f.Text1->text().isEmpty() && s.f.Text2->text().isEmpty());
        QVERIFY(s.f.Text1->isReadOnly() && s.f.Text2->isReadOnly());
    }
}

// Clicking a row while adding drops the half-typed user with no question and loads the clicked
// user: name read-only, password editable, ticks taken from the stored rights; a fresh folder's
// Admin shows password "admin" and all four ticks.
void TestUsers::clickWhileAddingEndsAdding()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    s.f.Command3->click();
    s.f.Text1->setText(QStringLiteral("typed"));
    clickUser(s.f, QStringLiteral("Admin"));
    QCOMPARE(s.f.Command3->text(), New);
    QCOMPARE(s.f.Text1->text(), QStringLiteral("Admin"));
    QCOMPARE(s.f.Text2->text(), QStringLiteral("admin"));
    QVERIFY(s.f.Text1->isReadOnly());
    QVERIFY(!s.f.Text2->isReadOnly());
    QVERIFY(s.f.Check1->isChecked() && s.f.Check2->isChecked() && s.f.Check3->isChecked() &&
            s.f.Check4->isChecked());
    QVERIFY(msg::script::shown().isEmpty());
    QCOMPARE(names().size(), 1);
}

void TestUsers::editAndDeleteRefusedWhileAdding_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("edit") << "Command1";
    QTest::newRow("delete") << "Command4";
}

// The earlier click on reza no longer counts once New is pressed, so edit and delete ask for a row
// instead of acting on reza; exactly one message is shown and reza's password stays "x".
void TestUsers::editAndDeleteRefusedWhileAdding()
{
    QFETCH(QString, button);
    testsupport::TestProgramFolder folder;
    addUser(QStringLiteral("reza"), QStringLiteral("x"), {true, true, true, true});
    Screen s;
    clickUser(s.f, QStringLiteral("reza"));
    s.f.Command3->click();
    s.f.Text1->setText(QStringLiteral("reza"));
    s.f.Text2->setText(QStringLiteral("y"));
    // Buttons are found by object name, so the data rows must use Command1 and Command4 as they
    // are named in the form.
    s.f.findChild<QPushButton *>(button)->click();
    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().text, QStringLiteral("نام کاربري مورد نظر را از جدول انتخاب نماييد"));
    QCOMPARE(msg::script::last().title, QStringLiteral("                     پيام "));
    const auto u = userNamed(QStringLiteral("reza"));
    QVERIFY(u);
    QCOMPARE(u->pass, QStringLiteral("x"));
}

// With no scripted answer the save question counts as accepted, as the written password proves;
// the single message is that question.
void TestUsers::saveWritesPasswordAndRights()
{
    testsupport::TestProgramFolder folder;
    addUser(QStringLiteral("reza"), QStringLiteral("old"), {true, true, true, true});
    Screen s;
    clickUser(s.f, QStringLiteral("reza"));
    s.f.Text2->setText(QStringLiteral("new"));
    setRights(s.f, {false, true, false, false});
    s.f.Command1->click();

    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().text, QStringLiteral("آيا تغييرات ذخيره شود؟"));
    QCOMPARE(msg::script::last().title, QStringLiteral("              ذخيره            "));
    const auto u = userNamed(QStringLiteral("reza"));
    QCOMPARE(u->pass, QStringLiteral("new"));
    QVERIFY(sameRights(*u, {false, true, false, false}));
    // A save keeps both boxes filled, unlike an add or a delete, which clear them.
    QCOMPARE(s.f.Text1->text(), QStringLiteral("reza")); // both boxes keep their texts
    QCOMPARE(s.f.Text2->text(), QStringLiteral("new"));
    // Admin keeps all four rights, so only the clicked user was written.
    const auto admin = userNamed(QStringLiteral("Admin"));
    QVERIFY(sameRights(*admin, {true, true, true, true}));
}

void TestUsers::saveAdminRaisesLoweredRights_data()
{
    QTest::addColumn<int>("untick"); // 0: none, 1..4: that check box
    QTest::newRow("all ticked") << 0;
    QTest::newRow("info off") << 1;
    QTest::newRow("pay off") << 2;
    QTest::newRow("report off") << 3;
    QTest::newRow("tools off") << 4;
}

// When Admin is saved with a right off, the password is still written but all four rights are
// stored and the boxes are ticked again; a notice follows the save question, giving two messages.
void TestUsers::saveAdminRaisesLoweredRights()
{
    QFETCH(int, untick);
    testsupport::TestProgramFolder folder;
    Screen s;
    clickUser(s.f, QStringLiteral("Admin"));
    s.f.Text2->setText(QStringLiteral("changed"));
    // untick 1..4 picks boxes[untick - 1], so 1 is Check1 (info) and 4 is Check4 (tools).
    QCheckBox *boxes[] = {s.f.Check1, s.f.Check2, s.f.Check3, s.f.Check4};
    if (untick)
        boxes[untick - 1]->setChecked(false);
    s.f.Command1->click();

    const auto admin = userNamed(QStringLiteral("Admin"));
    QCOMPARE(admin->pass, QStringLiteral("changed"));
    QVERIFY(sameRights(*admin, {true, true, true, true}));
    for (QCheckBox *b : boxes)
        QVERIFY(b->isChecked());
    if (untick) {
        QCOMPARE(msg::script::shown().size(), 2);
        QCOMPARE(msg::script::last().text, QStringLiteral("دسترسي نام کاربري ادمين را نمي شود کاهش داد"));
        QCOMPARE(msg::script::last().title, QStringLiteral("                       پيام "));
    } else {
        QCOMPARE(msg::script::shown().size(), 1); // the question only
    }
}

void TestUsers::cancelLeavesTableUnchanged_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("title");
    QTest::newRow("save") << "Command1" << "آيا تغييرات ذخيره شود؟" << "              ذخيره            ";
    QTest::newRow("delete") << "Command4" << "نام کاربري انتخاب شده حذف شود؟ " << "                پيام";
}

// The data gives each button's question and title exactly, including their padding; answering
// Cancel leaves reza's stored password and rights as they were.
void TestUsers::cancelLeavesTableUnchanged()
{
    QFETCH(QString, button);
    QFETCH(QString, question);
    QFETCH(QString, title);
    testsupport::TestProgramFolder folder;
    addUser(QStringLiteral("reza"), QStringLiteral("old"), {true, false, false, false});
    Screen s;
    clickUser(s.f, QStringLiteral("reza"));
    s.f.Text2->setText(QStringLiteral("new"));
    setRights(s.f, {true, true, true, true});
    // Scripted before the click because the question appears during it.
    msg::script::answer(msg::Answer::Cancel);
    s.f.findChild<QPushButton *>(button)->click();

    QCOMPARE(msg::script::last().text, question);
    QCOMPARE(msg::script::last().title, title);
    const auto u = userNamed(QStringLiteral("reza"));
    QVERIFY(u);
    QCOMPARE(u->pass, QStringLiteral("old"));
    QVERIFY(sameRights(*u, {true, false, false, false}));
}

// b is in the middle, so the test shows the neighbours before and after it survive.
void TestUsers::deleteRemovesOnlyThatUser()
{
    testsupport::TestProgramFolder folder;
    addUser(QStringLiteral("a"), QStringLiteral("1"), {});
    addUser(QStringLiteral("b"), QStringLiteral("2"), {});
    addUser(QStringLiteral("c"), QStringLiteral("3"), {});
    Screen s;
    clickUser(s.f, QStringLiteral("b"));
    s.f.Command4->click();

    // Only b is gone, and a and c keep their order.
    QCOMPARE(names(), (QStringList{QStringLiteral("Admin"), QStringLiteral("a"), QStringLiteral("c")}));
    // The row numbers are renumbered to 1..3 with no gap where b was.
    QCOMPARE(s.f.df->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(s.f.df->item(r, 1)->text(), QString::number(r + 1));
    // Deleting clears both boxes.
    QVERIFY(s.f.Text1->text().isEmpty() && s.f.Text2->text().isEmpty());

    // Nothing is selected any more: a second delete asks for a choice.
    s.f.Command4->click();
    QCOMPARE(msg::script::last().title, QStringLiteral("                  پيام "));
    QCOMPARE(names().size(), 3);
}

void TestUsers::adminIsNeverDeleted()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    clickUser(s.f, QStringLiteral("Admin"));
    // Refused straight away with a single message, and no delete question is asked first.
    s.f.Command4->click();
    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().text, QStringLiteral("نام کاربري ادمين قابل حذف نمي باشد"));
    QCOMPARE(msg::script::last().title, QStringLiteral("                  پيام "));
    QCOMPARE(names(), QStringList{QStringLiteral("Admin")});
}

void TestUsers::nothingSelected_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("save") << "Command1"
                          << "نام کاربري و کلمه عبور نمي تواند خالي باشد. ابتدا نام کاربري مورد نظر را از جدول انتخاب نماييد"
                          << "                                                پيام";
    QTest::newRow("delete") << "Command4" << "نام کاربري مورد نظر را از جدول انتخاب نماييد"
                            << "                  پيام ";
}

// On a fresh form nothing is clicked, so save and delete each give one message of their own and
// nothing changes; the titles differ only in padding and are compared exactly.
void TestUsers::nothingSelected()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(QString, title);
    testsupport::TestProgramFolder folder;
    Screen s;
    s.f.findChild<QPushButton *>(button)->click();
    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().text, text);
    QCOMPARE(msg::script::last().title, title);
    QCOMPARE(names(), QStringList{QStringLiteral("Admin")});
}

// The clicked user is gone by the time of the save or delete (another copy of the program
// removed it, or another user now stands under its key): nothing is written or deleted.
void TestUsers::selectedUserGone_data()
{
    // otherUnderSameKey chooses between leaving b's key empty and putting user c in its place.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("otherUnderSameKey");
    QTest::newRow("save, user deleted") << "Command1" << false;
    QTest::newRow("delete, user deleted") << "Command4" << false;
    QTest::newRow("save, another user under its key") << "Command1" << true;
    QTest::newRow("delete, another user under its key") << "Command4" << true;
}

void TestUsers::selectedUserGone()
{
    QFETCH(QString, button);
    QFETCH(bool, otherUnderSameKey);
    testsupport::TestProgramFolder folder;
    addUser(QStringLiteral("b"), QStringLiteral("pb"), {true, true, true, true});
    Screen s;
    clickUser(s.f, QStringLiteral("b"));
    // The key is read back from the table after the click; the form still holds it as the clicked
    // user while b is removed below.
    const qint64 id = userNamed(QStringLiteral("b"))->id.toLongLong();
    {
        db::Connection c(db::conn::users());
        // Removed through a separate connection, while the form still holds b as the clicked user.
        QVERIFY(shell::users::remove(c, QString::number(id)));
        // c is inserted into t1 under b's old id with its own password and all rights, so the key
        // alone would now lead to c rather than to b.
        if (otherUnderSameKey)
            c.add(QStringLiteral("t1"), {{QStringLiteral("id"), id}, {QStringLiteral("user"), QStringLiteral("c")},
                                         {QStringLiteral("pass"), QStringLiteral("pc")},
                                         {QStringLiteral("info"), qint64(1)}, {QStringLiteral("pay"), qint64(1)},
                                         {QStringLiteral("report"), qint64(1)}, {QStringLiteral("tools"), qint64(1)}});
    }
    s.f.Text2->setText(QStringLiteral("changed"));
    setRights(s.f, {false, false, false, false});
    s.f.findChild<QPushButton *>(button)->click();

    // The save asks its question first; nothing else is shown and nothing is written.
    QCOMPARE(msg::script::shown().size(), button == QLatin1String("Command1") ? 1 : 0);
    // b is gone either way; when c was inserted it must stay, with its password and rights
    // untouched.
    const QStringList expected = otherUnderSameKey ? QStringList{QStringLiteral("Admin"), QStringLiteral("c")}
                                                   : QStringList{QStringLiteral("Admin")};
    QCOMPARE(names(), expected);
    if (otherUnderSameKey) {
        const auto other = userNamed(QStringLiteral("c"));
        QCOMPARE(other->pass, QStringLiteral("pc"));
        QVERIFY(sameRights(*other, {true, true, true, true}));
    }
}

// The arrow keys move the grid's highlighted row without a click; save and delete must still
// act on the user that was clicked, and the "Admin" protection follows that user.
void TestUsers::keyboardMovedRowIsNotActedOn_data()
{
    QTest::addColumn<QString>("clicked");
    // From a, Down lands on b and Up lands on Admin; from Admin, Down lands on a, as the grid
    // follows table order.
    QTest::addColumn<int>("keyMoves"); // +1: Down, -1: Up
    QTest::addColumn<QString>("button");
    QTest::newRow("delete after Down") << "a" << 1 << "Command4";
    QTest::newRow("save after Down") << "a" << 1 << "Command1";
    QTest::newRow("delete of a user, moved onto Admin") << "a" << -1 << "Command4";
    QTest::newRow("delete of Admin, moved onto a user") << "Admin" << 1 << "Command4";
    QTest::newRow("save of a user, moved onto Admin") << "a" << -1 << "Command1";
}

void TestUsers::keyboardMovedRowIsNotActedOn()
{
    QFETCH(QString, clicked);
    QFETCH(int, keyMoves);
    QFETCH(QString, button);
    testsupport::TestProgramFolder folder;
    // All rights are ticked for both users, so any write to the wrong user would show in its
    // rights.
    addUser(QStringLiteral("a"), QStringLiteral("pa"), {true, true, true, true});
    addUser(QStringLiteral("b"), QStringLiteral("pb"), {true, true, true, true});
    Screen s;
    clickUser(s.f, clicked);
    const int clickedRow = rowOf(s.f, clicked);
    const QString clickedId = s.f.df->item(clickedRow, 0)->text();
    // The arrow key moves the grid's current row without a click; the next line proves the row
    // really moved.
    QTest::keyClick(s.f.df, keyMoves > 0 ? Qt::Key_Down : Qt::Key_Up);
    QVERIFY(s.f.df->currentRow() != clickedRow);
    const QString movedTo = s.f.df->item(s.f.df->currentRow(), 2)->text();
    // selectedId follows the last click, not the current row.
    QCOMPARE(s.f.selectedId(), clickedId);

    if (button == QLatin1String("Command1")) {
        // Only tools is ticked, a set that differs from both stored users.
        setRights(s.f, {false, false, false, true});
        s.f.Text2->setText(QStringLiteral("changed"));
        s.f.Command1->click();
        const auto changed = userNamed(clicked);
        QCOMPARE(changed->pass, QStringLiteral("changed"));
        QVERIFY(sameRights(*changed, {false, false, false, true}));
        // The row moved onto keeps its password and all four rights.
        const auto other = userNamed(movedTo);
        QVERIFY(other->pass != QStringLiteral("changed"));
        QVERIFY(sameRights(*other, {true, true, true, true}));
    } else {
        s.f.Command4->click();
        // The Admin refusal comes from the clicked user; with Admin clicked and the row moved onto
        // a, a is not deleted either.
        if (clicked == QLatin1String("Admin")) {
            QCOMPARE(msg::script::last().text, QStringLiteral("نام کاربري ادمين قابل حذف نمي باشد"));
            QVERIFY(names().contains(movedTo));
        } else {
            QVERIFY(!names().contains(clicked));
            QVERIFY(names().contains(movedTo));
        }
        // Admin survives every row, including those where the row was moved onto it.
        QVERIFY(names().contains(QStringLiteral("Admin")));
    }
}

void TestUsers::enterMovesThroughNameAndPassword()
{
    testsupport::TestProgramFolder folder;
    Screen s;
    // Focus only moves inside an active window, so the test waits for activation before pressing
    // keys.
    s.f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.f));
    s.f.Command3->click();
    // Focus may be given after pending events are processed, so this check retries instead of
    // reading focus once.
    QTRY_VERIFY(s.f.Text1->hasFocus());
    // Return in the name box moves on to the password box, and Return there moves on to Command3,
    // so adding can be finished by keyboard.
    QTest::keyClick(s.f.Text1, Qt::Key_Return);
    QVERIFY(s.f.Text2->hasFocus());
    QTest::keyClick(s.f.Text2, Qt::Key_Return);
    QVERIFY(s.f.Command3->hasFocus());
}

QTEST_MAIN(TestUsers)
#include "tst_users.moc"
