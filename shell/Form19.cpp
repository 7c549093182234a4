/*
 * Shows the frameless login window: a grey title strip, the name and password fields beside an
 * emblem, the enter and exit buttons, and a grey strip at the bottom, centred on the primary
 * screen. Command1_Click runs from the enter button or from Enter in the password box. It passes
 * both fields to attemptLogin and turns each failed outcome into a message, leaving the window
 * open. On success it stores the user name, opens Form13 as the main window and closes itself. The
 * exit button and Esc close the login.
 */
#include "shell/Form19.h"

#include "platform/MessageService.h"
#include "shell/Form13.h"
#include "shell/LastUser.h"
#include "shell/Login.h"
#include "shell/Pictures.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// An 8-px strip; auto-fill is needed so the palette's Window colour is painted at all. The top
// strip later grows to 30 px and carries the caption.
QFrame *greyBar(QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setFixedHeight(8);
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, QColor(150, 155, 165));
    bar->setPalette(p);
    return bar;
}
} // namespace

Form19::Form19(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Form19"));
    setModal(false);
    // Without a frame there is no native title bar, so the grey strip built below shows the title
    // instead.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("                                ورود به سيستم"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *top = greyBar(this);
    top->setFixedHeight(30);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(12, 0, 12, 0);
    // The caption drops the leading spaces of the window title.
    auto *caption = new QLabel(windowTitle().trimmed(), top);
    QFont captionFont = caption->font();
    captionFont.setBold(true);
    caption->setFont(captionFont);
    caption->setStyleSheet(QStringLiteral("color: white;"));
    topLayout->addWidget(caption);
    topLayout->addStretch();
    outer->addWidget(top);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(18, 14, 18, 14);
    body->setSpacing(10);
    outer->addLayout(body);

    auto *fields = new QFrame(this);
    fields->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(fields);
    grid->setContentsMargins(14, 12, 14, 12);
    grid->setHorizontalSpacing(10);
    auto *emblem = new QLabel(fields);
    emblem->setPixmap(shell::pictures::loginEmblem());
    Label1 = new QLabel(QStringLiteral(": نام كاربري"), fields);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral(": كلمه عبور"), fields);
    Label2->setObjectName(QStringLiteral("Label2"));
    // "Admin" is only a start value; the constructor later replaces it with the stored last user
    // or with "Admin" again.
    Text1 = new QLineEdit(QStringLiteral("Admin"), fields);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(fields);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setEchoMode(QLineEdit::Password);
    // Qt's style sheet property takes a code point for the masking character; 42 is the asterisk.
    Text2->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    Text1->setMinimumWidth(190);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text2, 1, 1);
    // The emblem spans both field rows in a third column.
    grid->addWidget(emblem, 0, 2, 2, 1, Qt::AlignCenter);
    body->addWidget(fields);

    auto *buttons = new QFrame(this);
    buttons->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(14, 8, 14, 8);
    Command1 = new QPushButton(buttons);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(buttons);
    Command2->setObjectName(QStringLiteral("Command2"));
    const QPixmap faces[] = {shell::pictures::labelled(shell::pictures::enterIcon(), QStringLiteral("ورود")),
                             shell::pictures::labelled(shell::pictures::exitIcon(), QStringLiteral("خروج"))};
    for (int i = 0; i < 2; ++i) {
        QPushButton *b = i == 0 ? Command1 : Command2;
        // With auto-default off, Enter in a field does not press a button through the dialog;
        // Enter is handled by the onEnter hooks set below.
        b->setAutoDefault(false);
        b->setIcon(QIcon(faces[i]));
        b->setIconSize(faces[i].size());
        // The icon is shown at the pixmap's own size, and the button is 40 px wider and 10 px
        // taller than it.
        b->setMinimumSize(faces[i].width() + 40, faces[i].height() + 10);
    }
    row->addWidget(Command1);
    row->addStretch();
    row->addWidget(Command2);
    body->addWidget(buttons);

    outer->addWidget(greyBar(this));

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Command2);

    ui::focusBehaviour(Text1, ui::SelectOnly);
    ui::focusBehaviour(Text2, ui::SelectOnly);
    // Enter in the name moves to the password; Enter in the password tries the login, as the enter
    // button does.
    onEnterFocus(Text1, Text2);
    onEnter(Text2, [this] { Command1_Click(); });
    setCancelButton(Command2);
    connect(Command1, &QPushButton::clicked, this, &Form19::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // The last user, or "Admin" when the file gives no name.
    const QString last = shell::readLastUser();
    Text1->setText(last.isEmpty() ? QStringLiteral("Admin") : last);
    Text1->setFocus();

    // The size is settled first, so rect() gives the final size when the window is centred.
    // Without a primary screen the window stays where it is.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form19::Command1_Click()
{
    // Each failing case returns with the typed text kept. Only a wrong name or password moves the
    // focus back to the name.
    switch (shell::attemptLogin(Text1->text(), Text2->text())) {
    case shell::LoginOutcome::MissingUsers:
        msg::show(this, QStringLiteral("خطا در برقراري ارتباط.فايل امنيتي يافت نشد"), QStringLiteral("                     اخطار 1"));
        return;
    case shell::LoginOutcome::MissingData:
        msg::show(this, QStringLiteral("خطا در برقراري ارتباط.فايل مورد نظر يافت نشد"), QStringLiteral("                     اخطار 2"));
        return;
    case shell::LoginOutcome::ReadError:
        msg::show(this, QStringLiteral("خطا در برقراري ارتباط.فايل امنيتي  خوانده نشد "), QStringLiteral("                     اخطار"));
        return;
    case shell::LoginOutcome::WrongUser:
        msg::show(this, QStringLiteral("نام كاربري يا كلمه عبور شما اشتباه است"), QStringLiteral("                     ورود"));
        Text1->setFocus();
        return;
    case shell::LoginOutcome::Ok:
        break;
    }
    shell::writeLastUser(Text1->text()); // a file that cannot be written does not stop the login

    // Form13 has no parent and is deleted when it closes. It is shown before the login closes, so
    // a window stays visible and Qt's default quit-on-last-window-closed does not end the program.
    auto *main = new Form13;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    close();
}
