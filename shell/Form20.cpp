/*
 * The security screen lists the users in a grid, loads a clicked user's name, password and four
 * rights into the boxes, and adds, saves or deletes users through shell::users. Command3's caption
 * holds the mode: New means idle and Store means a new user is being typed; adding() reads the
 * caption and each handler branches on it. A grid click records m_selectedId and m_selectedName,
 * and selectedUser re-reads that user and drops it if its name has changed, so save and delete act
 * only on the user that was clicked. Each database step opens its own connection inside
 * ui::guarded, and fillusers rebuilds the grid after each add, save or delete.
 */
#include "shell/Form20.h"

#include "common/ScreenParts.h"
#include "platform/MessageService.h"
#include "shell/Users.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString New = QStringLiteral("جديد");
// adding() compares Command3's text with this constant, so the caption must be set from these same
// constants and never from other text.
const QString Store = QStringLiteral("ذخيره");

const QString PickUser = QStringLiteral("نام کاربري مورد نظر را از جدول انتخاب نماييد");

// message1 and message2 show the same text and differ only in the padding of their title.
void message1(QWidget *w) { msg::show(w, PickUser, QStringLiteral("                     پيام ")); }
void message2(QWidget *w) { msg::show(w, PickUser, QStringLiteral("                  پيام ")); }
void message3(QWidget *w)
{
    msg::show(w,
              QStringLiteral("نام کاربري و کلمه عبور نمي تواند خالي باشد. ابتدا نام کاربري مورد نظر را از جدول انتخاب نماييد"),
              QStringLiteral("                                                پيام"));
}
bool message4(QWidget *w)
{
    return msg::confirm(w, QStringLiteral("آيا تغييرات ذخيره شود؟"),
                        QStringLiteral("              ذخيره            "));
}
void message5(QWidget *w)
{
    msg::show(w, QStringLiteral("دسترسي نام کاربري ادمين را نمي شود کاهش داد"),
              QStringLiteral("                       پيام "));
}
bool message6(QWidget *w)
{
    return msg::confirm(w, QStringLiteral("لطفآ نام کاربري و کلمه عبور را وارد نماييد"),
                        QStringLiteral("                        پيام"));
}
void message7(QWidget *w)
{
    msg::show(w, QStringLiteral("نام کاربري تکراري مي باشد"), QStringLiteral("             پيام"));
}
void message8(QWidget *w)
{
    msg::show(w, QStringLiteral("نام کاربري ادمين قابل حذف نمي باشد"), QStringLiteral("                  پيام "));
}
bool message9(QWidget *w)
{
    return msg::confirm(w, QStringLiteral("نام کاربري انتخاب شده حذف شود؟ "),
                        QStringLiteral("                پيام"));
}

// Reads the four boxes at the moment of the call, so the rights stored by add and save are
// whatever is ticked when the button is pressed.
shell::users::Rights ticked(const Form20 *f)
{
    return {f->Check1->isChecked(), f->Check2->isChecked(), f->Check3->isChecked(),
            f->Check4->isChecked()};
}

// When a stored right has no value, the box keeps the tick left by the previous user, and a later
// save stores that tick.
void showRight(QCheckBox *box, const std::optional<bool> &stored)
{
    if (stored) // a right without a value leaves its box as it was
        box->setChecked(*stored);
}

} // namespace

Form20::Form20(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Form20"));
    setWindowTitle(QStringLiteral(" سيستم امنيتي"));

    auto *names = new QGroupBox(this);
    Label1 = new QLabel(QStringLiteral(": نام كاربري "), names);
    Text1 = new QLineEdit(names);
    Label2 = new QLabel(QStringLiteral(": كلمه عبور "), names);
    Text2 = new QLineEdit(names);
    Text2->setEchoMode(QLineEdit::Password);
    Text2->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // "*"
    for (QLineEdit *box : {Text1, Text2}) {
        // Both boxes start read-only: New unlocks both, and a grid click unlocks only the
        // password.
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
        box->setLayoutDirection(Qt::RightToLeft);
        ui::focusBehaviour(box, ui::SelectOnly);
    }
    auto *namesLayout = new QGridLayout(names);
    namesLayout->addWidget(Label1, 0, 0);
    namesLayout->addWidget(Text1, 0, 1);
    namesLayout->addWidget(Label2, 1, 0);
    namesLayout->addWidget(Text2, 1, 1);

    Frame2 = new QGroupBox(QStringLiteral(" سطح دسترسي"), this);
    Check1 = new QCheckBox(QStringLiteral("اطلاعات اوليه"), Frame2);
    Check2 = new QCheckBox(QStringLiteral("پرداخت"), Frame2);
    Check3 = new QCheckBox(QStringLiteral("گزارشات"), Frame2);
    Check4 = new QCheckBox(QStringLiteral("امکانات"), Frame2);
    auto *rightsLayout = new QHBoxLayout(Frame2);
    for (QCheckBox *c : {Check1, Check2, Check3, Check4})
        rightsLayout->addWidget(c);

    // Columns: the untitled key that ui::rowKey reads back, the running row number, and the name;
    // fillusers makes column 2 the current cell.
    df = ui::keyedGrid(this, {QString(), QStringLiteral("رديف    "),
                              QStringLiteral("نام کاربري") + QString(35, u' ')});
    df->setMinimumHeight(160);

    auto *buttons = new QGroupBox(this);
    Command3 = new QPushButton(New, buttons);
    Command1 = ui::pictureButton(buttons, QStringLiteral("ويرايش"), ui::Picture::Pencil);
    Command4 = ui::pictureButton(buttons, QStringLiteral("حذف"), ui::Picture::Cross);
    Command2 = ui::pictureButton(buttons, QStringLiteral("بازگشت"), ui::Picture::BackArrow);
    auto *buttonsLayout = new QHBoxLayout(buttons);
    for (QPushButton *b : {Command3, Command1, Command4, Command2})
        buttonsLayout->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(names);
    layout->addWidget(Frame2);
    layout->addWidget(df);
    layout->addWidget(buttons);

    for (auto [w, name] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {df, "df"}, {Text1, "Text1"}, {Text2, "Text2"}, {Label1, "Label1"}, {Label2, "Label2"},
             {Frame2, "Frame2"}, {Check1, "Check1"}, {Check2, "Check2"}, {Check3, "Check3"},
             {Check4, "Check4"}, {Command3, "Command3"}, {Command1, "Command1"},
             {Command4, "Command4"}, {Command2, "Command2"}})
        w->setObjectName(QString::fromLatin1(name));

    // The grid takes focus only by a click, and it is also left out of the tab order below.
    df->setFocusPolicy(Qt::ClickFocus);
    ui::tabOrder({Text1, Text2, Check1, Check2, Check3, Check4, Command3, Command1, Command4, Command2});
    enterChain({Text1, Text2, Command3});
    setCancelButton(Command2);

    connect(df, &QTableWidget::cellClicked, this, [this](int row, int) { df_Click(row); });
    connect(Command3, &QPushButton::clicked, this, &Form20::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &Form20::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &Form20::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Filled while m_selectedId is still empty, so no row is made current at the start.
    fillusers();
}

// True while a new user is being typed, that is, while Command3 shows the Store caption.
bool Form20::adding() const { return Command3->text() == Store; }

void Form20::forgetSelection()
{
    // Called when New starts an entry and after a delete. Until the next grid click, neither save
    // nor delete has a user to act on.
    m_selectedId.clear();
    m_selectedName.clear();
}

void Form20::fillusers()
{
    // The grid is emptied before the read, so an error leaves only the rows that were appended
    // before it.
    df->setRowCount(0);
    ui::guarded(this, [&] {
        db::Connection c(db::conn::users());
        const std::vector<shell::users::User> users = shell::users::all(c);
        for (const shell::users::User &u : users) {
            // The number is taken before the append: rowCount is 0 for the first user, who gets 1,
            // and the second gets 2.
            const int row = ui::appendRow(df, {u.id, QString::number(df->rowCount() + 1), u.name},
                                          {{}, Qt::AlignCenter, Qt::AlignLeading | Qt::AlignVCenter});
            // Keeps the clicked user highlighted after a refill, for example after a save.
            if (u.id == m_selectedId)
                df->setCurrentCell(row, 2);
        }
    });
}

// Selects the user of the clicked row. Only a click selects: moving through the grid with the
// keyboard changes the highlighted row but never the user that save and delete act on.
void Form20::df_Click(int row)
{
    // A click during an entry ends adding mode, and the typed texts are replaced below when the
    // user is found.
    if (adding())
        Command3->setText(New);
    // An existing user's name is never editable, so a save changes only the password and the
    // rights.
    Text1->setReadOnly(true);
    const QString id = ui::rowKey(df, row);
    ui::guarded(this, [&] {
        db::Connection c(db::conn::users());
        const std::optional<shell::users::User> user = shell::users::find(c, id);
        // For an id that is not found, nothing below runs: the boxes and the previous selection
        // stay, while the caption and the read-only name above have already changed.
        if (!user)
            return;
        Text1->setText(user->name);
        Text2->setText(user->pass);
        showRight(Check1, user->info);
        showRight(Check2, user->pay);
        showRight(Check3, user->report);
        showRight(Check4, user->tools);
        Text2->setReadOnly(false);
        // Both the id and the name are kept. selectedUser uses the name to tell whether the row
        // with this id still holds the same user.
        m_selectedId = user->id;
        m_selectedName = user->name;
    });
}

void Form20::Command3_Click()
{
    // The first press opens an entry and the second press stores it.
    if (!adding()) {
        Text1->setReadOnly(false);
        Text2->setReadOnly(false);
        Command3->setText(Store);
        Text1->setFocus();
        Text1->clear();
        Text2->clear();
        // Dropping the clicked user means a later save or delete cannot touch the user who was
        // shown before the entry.
        forgetSelection();
        return;
    }

    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        // message6 asks a question: yes keeps the entry open on the name, and no returns to idle
        // with both boxes cleared.
        if (message6(this)) {
            Text1->setFocus();
        } else {
            Text1->setReadOnly(true);
            Text2->setReadOnly(true);
            Command3->setText(New);
            Text1->clear();
            Text2->clear();
        }
        return;
    }

    // guarded reports only whether the lambda finished without error, so the duplicate outcome
    // comes out through this flag. The check and the add share one connection.
    bool duplicate = false;
    const bool stored = ui::guarded(this, [&] {
        db::Connection c(db::conn::users());
        if (shell::users::nameTaken(c, Text1->text())) {
            duplicate = true;
            return;
        }
        shell::users::add(c, Text1->text(), Text2->text(), ticked(this));
    });
    if (!stored)
        return; // adding goes on with the typed texts
    // On a duplicate name, the entry stays open with the typed texts so the name can be changed.
    if (duplicate) {
        message7(this);
        Text1->setFocus();
        return;
    }
    // m_selectedId is empty here, so the refilled grid has no current row.
    fillusers();
    Text2->setReadOnly(true);
    Text1->setReadOnly(true);
    Command3->setText(New);
    Text1->clear();
    Text2->clear();
}

// The clicked user as stored now, still under the name it was clicked by; none when it is
// gone or could not be read (shown).
std::optional<shell::users::User> Form20::selectedUser()
{
    std::optional<shell::users::User> user;
    ui::guarded(this, [&] {
        db::Connection c(db::conn::users());
        user = shell::users::find(c, m_selectedId);
    });
    // For example, if id 7 was clicked under name a and the row with id 7 now holds name b, no
    // user is returned.
    if (user && user->name != m_selectedName)
        user.reset();
    return user;
}

void Form20::Command1_Click()
{
    if (adding()) {
        // During an entry there is no clicked user to save, so this message asks the user to pick
        // one from the grid.
        message1(this);
        return;
    }
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        message3(this);
        Text1->setFocus();
        return;
    }
    // The user is read only after the answer, so the save uses the row as it stands after the
    // question.
    if (!message4(this))
        return;

    const std::optional<shell::users::User> user = selectedUser();
    if (!user)
        return;
    // lowersAdmin gets the stored name and the ticks. When it refuses, all four boxes are ticked,
    // and because ticked is read again for the save, all four rights are stored.
    if (shell::users::lowersAdmin(user->name, ticked(this))) {
        message5(this);
        for (QCheckBox *box : {Check1, Check2, Check3, Check4})
            box->setChecked(true);
    }
    bool saved = false;
    ui::guarded(this, [&] {
        db::Connection c(db::conn::users());
        // The name is not passed: only the password and the rights are written, by id.
        saved = shell::users::save(c, user->id, Text2->text(), ticked(this));
    });
    // A save that returned false leaves the grid as it is.
    if (saved)
        fillusers();
}

void Form20::Command4_Click()
{
    if (adding()) {
        message1(this);
        return;
    }
    if (Text1->text().isEmpty()) {
        message2(this);
        return;
    }
    // The protection looks at the selected user's own name, as read when it was clicked.
    if (shell::users::isProtected(m_selectedName)) {
        message8(this);
        return;
    }

    // The user is re-read so that a row now holding another name is not deleted.
    const std::optional<shell::users::User> user = selectedUser();
    if (!user)
        return;
    if (!message9(this))
        return;
    bool deleted = false;
    ui::guarded(this, [&] {
        db::Connection c(db::conn::users());
        deleted = shell::users::remove(c, user->id);
    });
    if (!deleted)
        return;
    // The selection is forgotten before the refill, so no row is made current.
    forgetSelection();
    fillusers();
    Text1->clear();
    Text2->clear();
}
