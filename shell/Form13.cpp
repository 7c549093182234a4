/*
 * Builds and runs the main window: a background picture, a side panel with the user, a clock and
 * date box and the due notes, a pop-up for one chosen note, and a menu bar built from two tables.
 * Each menu item that names a screen opens it modally through screens; the calculator, notes and
 * exit items have actions of their own. The constructor runs load once: it applies the login's
 * rights to the menus, fills the notes, date and clock, and takes the title from the company row,
 * putting user, date, clock and title into session::values. The one-second timer keeps the clock
 * current, and the date after midnight, while placeControls places the children by hand on every
 * resize.
 */
#include "shell/Form13.h"

#include "common/Screens.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "platform/Clock.h"
#include "platform/MessageService.h"
#include "platform/db/Database.h"
#include "shell/Calculator.h"
#include "shell/Form37.h"
#include "shell/Login.h"
#include "shell/Pictures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Adding 7 rounds a remainder of 8 or more twips up: px(12585) = 839, px(15) = 1, px(7) = 0.
constexpr int px(int twips) { return (twips + 7) / 15; } // 15 twips to a pixel

struct TopMenu {
    const char *name;
    QString caption;
};
// The order here is the order of the menus on the bar; the names are the ones menuItems, load and
// topMenu refer to.
const TopMenu topMenus[] = {
    {"A", QStringLiteral("     اطلاعـات اولــيه    ")},
    {"b", QStringLiteral("پـرداخـــت   ")},
    {"c", QStringLiteral("صـورت  وضـعـيـت   ")},
    {"d", QStringLiteral("سـپـرده هــا   ")},
    {"e", QStringLiteral("گـــــزارش   ")},
    {"f", QStringLiteral("امـکـانـات   ")},
    {"g", QStringLiteral("خـــروج   ")},
};

// Menu, item, caption, and the screen it opens ("" for the items with an action of their own).
struct MenuItem {
    const char *menu;
    const char *name;
    QString caption;
    // An empty form leaves the item unconnected in the loop; buildMenus then connects it by its
    // name.
    const char *form;
};
// Items are added to their menu in table order, with a separator before each one except the first,
// so the table order is the menu order.
const MenuItem menuItems[] = {
    {"A", "ma1", QStringLiteral("تعريف مشخصات شركت"), "Form27"},
    {"A", "AA", QStringLiteral("تعريف قرارداد"), "Form1"},
    {"A", "AAA", QStringLiteral("ويرايش قرارداد"), "Form2"},
    {"A", "AAAA", QStringLiteral("حذف قرارداد"), "Form3"},
    {"A", "i1", QStringLiteral("تغيير وضعيت"), "Form33"},
    {"A", "AAAAA", QStringLiteral("الحاقيه مبلغ"), "Form5"},
    {"A", "AAAAAA", QStringLiteral("الحاقيه تاريخ"), "Form4"},
    {"A", "AAAAAAAAAA", QStringLiteral("الحاق فايـل"), "Form24"},
    {"A", "AAAAAAAA", QStringLiteral("تعريف ضريب"), "Form18"},
    {"b", "bb", QStringLiteral("پيش پرداخت"), "Form8"},
    {"b", "bbb", QStringLiteral("علي الحساب"), "Form9"},
    {"b", "bbbbb", QStringLiteral("تعديل بدهکاران"), "Form25"},
    {"c", "cc", QStringLiteral("صورت وضعيت"), "Form6"},
    {"c", "ccc", QStringLiteral("ويرايش صورت وضعيت"), "Form7"},
    {"d", "dd", QStringLiteral("سپرده حسن انجام کار"), "Form10"},
    {"d", "ddd", QStringLiteral("سپرده بيمه"), "Form12"},
    {"d", "dddd", QStringLiteral("حسابهاي پرداختني"), "Form11"},
    {"d", "dddddd", QStringLiteral("انتقال سپرده ها"), "Form23"},
    {"e", "ee", QStringLiteral("گزارش کلي قرارداد"), "Form17"},
    {"e", "eeeeee", QStringLiteral("گزارش بر اساس تاريخ"), "Form26"},
    {"e", "eeeeeee", QStringLiteral("گزارش صورت وضعيت"), "Form32"},
    {"e", "eeee", QStringLiteral("قراردادهاي ثبت شده"), "Form22"},
    {"f", "ff", QStringLiteral("ماشين حساب"), ""},
    {"f", "fff", QStringLiteral("ياداشت روزانه"), ""},
    {"f", "fffffff", QStringLiteral("سيستم امنيتي"), "Form20"},
    {"f", "ffff", QStringLiteral("تهيه فايل پشتيبان"), "Form15"},
    {"f", "fffff", QStringLiteral("بازيابي اطلاعات"), "Form14"},
    {"f", "lf2", QStringLiteral("گزارش فصلي"), "Form29"},
    {"g", "gg", QStringLiteral("درباره ما"), "Form16"},
    {"g", "ggg", QStringLiteral("خروج"), ""},
};

// Both the Window and Base roles are set so the colour shows on plain frames and on text views
// such as Text1; autoFillBackground makes a child widget paint its Window colour.
void setBackground(QWidget *w, const QColor &colour)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

} // namespace

Form13::Form13(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form13"));
    // The minimum is given in twips, here 839 by 367 pixels.
    setMinimumSize(px(12585), px(5500));
    resize(1024, 680);

    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("surface"));
    setCentralWidget(m_surface);

    Image1 = new QLabel(m_surface);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is drawn once at 1280x800, and setScaledContents stretches it to the label's
    // size.
    Image1->setPixmap(shell::pictures::background(QSize(1280, 800)));
    Image1->setScaledContents(true);

    // buildPanel creates the widgets that the event-filter loop, load and placeControls use below,
    // so it must run before them.
    buildPanel();
    buildMenus();

    Image2 = new QLabel(m_surface);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(shell::pictures::languageSettings());
    // A fixed size equal to the pixmap lets placeControls put the picture in the bottom-right
    // corner by its width and height.
    Image2->setFixedSize(Image2->pixmap().size());
    Image2->setCursor(Qt::PointingHandCursor);
    // A click on this picture is handled in eventFilter, which opens Form37.
    Image2->installEventFilter(this);

    Command1 = new QPushButton(m_surface);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFlat(true);
    // A flat 1 by 2 pixel button that takes the focus after every screen and every activation, so
    // no visible control keeps the focus.
    Command1->setFixedSize(px(15), px(30));
    Command1->setFocusPolicy(Qt::StrongFocus);

    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    // Mouse moves over these hide the note pop-up; over the list they move it.
    for (QWidget *w : {m_surface, static_cast<QWidget *>(Image1), static_cast<QWidget *>(Frame10),
                       static_cast<QWidget *>(Label4), List1->viewport()}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Only presses are handled for the pop-up's text, and they close the pop-up; mouse tracking is
    // not turned on for it.
    Text1->viewport()->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    // Ticks every second for the clock; load runs the first tick directly.
    connect(Timer1, &QTimer::timeout, this, &Form13::Timer1_Timer);

    // The title follows session::values, so every setTitle call, the one in load included, renames
    // the window.
    connect(&session::values(), &session::Values::titleChanged, this, &QWidget::setWindowTitle);

    load();
    Timer1->start();
    // Sets the hand-placed geometries for the present size; resizeEvent repeats this for every
    // later size.
    placeControls();
    // Centres the window on the primary screen's available area; with no screen the position is
    // left to Qt.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The menu and its bar action both get the table's name, because topMenu finds the menu by that
// name and load disables both.
void Form13::buildMenus()
{
    QMenuBar *bar = menuBar();
    for (const TopMenu &t : topMenus) {
        QMenu *menu = bar->addMenu(t.caption);
        menu->setObjectName(QString::fromLatin1(t.name));
        menu->menuAction()->setObjectName(QString::fromLatin1(t.name));
    }
    for (const MenuItem &i : menuItems) {
        QMenu *menu = topMenu(QString::fromLatin1(i.menu));
        // Every item except the first one in its menu is preceded by a separator.
        if (!menu->actions().isEmpty())
            menu->addSeparator();
        QAction *action = menu->addAction(i.caption);
        action->setObjectName(QString::fromLatin1(i.name));
        const QString form = QString::fromLatin1(i.form);
        if (!form.isEmpty()) {
            // Screens that no module provides yet stay visible but cannot be chosen.
            action->setEnabled(screens::available(form));
            // form is captured by value, so each action opens its own screen; an action that was
            // disabled does not trigger.
            connect(action, &QAction::triggered, this, [this, form] { openScreen(form); });
        }
    }
    // item returns nullptr for an unknown name, so these names must match rows of menuItems.
    connect(item(QStringLiteral("ff")), &QAction::triggered, this, [] { shell::startCalculator(); });
    QAction *notes = item(QStringLiteral("fff"));
    // The notes item is checkable and starts checked, as the panel is shown; toggleNotesPanel
    // receives its new state.
    notes->setCheckable(true);
    notes->setChecked(true);
    connect(notes, &QAction::triggered, this, &Form13::toggleNotesPanel);
    // Exit closes the window, which goes through closeEvent's confirmation.
    connect(item(QStringLiteral("ggg")), &QAction::triggered, this, &QWidget::close);
}

// Builds Frame10 from top to bottom: the user row, the date box Shape1 with the clock and its
// close button, the notes caption, the note list and its two buttons; the pop-up Frame3 then goes
// on the surface itself.
void Form13::buildPanel()
{
    Frame10 = new QFrame(m_surface);
    Frame10->setObjectName(QStringLiteral("Frame10"));
    Frame10->setFrameShape(QFrame::StyledPanel);
    setBackground(Frame10, QColor(246, 248, 252));
    auto *panel = new QVBoxLayout(Frame10);
    panel->setContentsMargins(10, 8, 10, 10);
    panel->setSpacing(6);

    auto *userRow = new QHBoxLayout;
    Label6 = new QLabel(QStringLiteral("کاربر  :"), Frame10);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label5 = new QLabel(Frame10);
    Label5->setObjectName(QStringLiteral("Label5"));
    QFont bold = Label5->font();
    bold.setBold(true);
    Label5->setFont(bold);
    // The name stands right beside its caption, whatever the direction of its letters.
    userRow->addWidget(Label6);
    userRow->addWidget(Label5);
    userRow->addStretch(1);
    panel->addLayout(userRow);

    Shape1 = new QFrame(Frame10);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setFrameShadow(QFrame::Plain);
    Shape1->setLineWidth(1);
    QSizePolicy keepPlace = Shape1->sizePolicy();
    // Keeping the size when hidden holds the list below in place after hideDateBox hides the box.
    keepPlace.setRetainSizeWhenHidden(true);
    Shape1->setSizePolicy(keepPlace);
    auto *box = new QVBoxLayout(Shape1);
    box->setContentsMargins(8, 4, 8, 6);
    box->setSpacing(2);
    auto *clockRow = new QHBoxLayout;
    Label3 = new QLabel(Shape1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    // Left-to-right keeps the order of hh:mm:ss whatever the surrounding direction.
    Label3->setLayoutDirection(Qt::LeftToRight);
    QFont clockFont = Label3->font();
    clockFont.setPointSize(clockFont.pointSize() + 6);
    clockFont.setBold(true);
    Label3->setFont(clockFont);
    Command7 = new QPushButton(QStringLiteral("×"), Shape1);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command7->setFixedSize(22, 22);
    // Because it takes no focus, clicking it leaves the focus where it was.
    Command7->setFocusPolicy(Qt::NoFocus);
    clockRow->addWidget(Label3, 1);
    clockRow->addWidget(Command7, 0, Qt::AlignTop);
    box->addLayout(clockRow);
    auto *dateRow = new QHBoxLayout;
    Label1 = new QLabel(Shape1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(Shape1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    dateRow->addWidget(Label1, 1);
    dateRow->addWidget(Label2, 1);
    box->addLayout(dateRow);
    panel->addWidget(Shape1);

    Label4 = new QLabel(QStringLiteral("ياداشت روزانه"), Frame10);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setFont(bold);
    panel->addWidget(Label4);

    List1 = new QListWidget(Frame10);
    List1->setObjectName(QStringLiteral("List1"));
    panel->addWidget(List1, 1);

    auto *buttons = new QHBoxLayout;
    Command3 = new QPushButton(QIcon(shell::pictures::refreshIcon()), QString(), Frame10);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command2 = new QPushButton(QIcon(shell::pictures::notesIcon()), QString(), Frame10);
    Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *b : {Command3, Command2}) {
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(40, 34);
    }
    // The notes button is usable only when a screen for Form28 is available, as with the menu
    // items.
    Command2->setEnabled(screens::available(QStringLiteral("Form28")));
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    buttons->addStretch();
    panel->addLayout(buttons);

    // A child of the surface, not of the panel, so it can float over the whole window; it starts
    // hidden, and its size is set only here.
    Frame3 = new QFrame(m_surface);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFrameShape(QFrame::Box);
    auto *popup = new QVBoxLayout(Frame3);
    popup->setContentsMargins(1, 1, 1, 1);
    Text1 = new QPlainTextEdit(Frame3);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLayoutDirection(Qt::RightToLeft);
    QTextOption right = Text1->document()->defaultTextOption();
    right.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    right.setTextDirection(Qt::RightToLeft);
    // Set on the document's default option, so every note loaded later keeps right alignment and
    // right-to-left direction.
    Text1->document()->setDefaultTextOption(right);
    setBackground(Text1, QColor(255, 255, 192)); // &HC0FFFF
    popup->addWidget(Text1);
    Frame3->resize(320, 76);
    Frame3->hide();

    connect(Command7, &QPushButton::clicked, this, &Form13::hideDateBox);
    connect(Command3, &QPushButton::clicked, this, &Form13::noteday);
    connect(Command2, &QPushButton::clicked, this, [this] { openScreen(QStringLiteral("Form28")); });
    // A clicked note is shown in full in the pop-up, raised above its siblings; eventFilter moves
    // the pop-up and hides it.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) {
        Text1->setPlainText(it->text());
        Frame3->show();
        Frame3->raise();
    });
}

QMenu *Form13::topMenu(const QString &name) const
{
    // Only direct children of the bar are searched; callers use the result without a null check,
    // so pass only names from topMenus.
    return menuBar()->findChild<QMenu *>(name, Qt::FindDirectChildrenOnly);
}

QAction *Form13::item(const QString &name) const
{
    // Scans each top menu's actions in topMenus order and returns the first with that name;
    // separators have no name, and nullptr means no item has it.
    for (const TopMenu &t : topMenus) {
        for (QAction *a : topMenu(QString::fromLatin1(t.name))->actions()) {
            if (a->objectName() == name)
                return a;
        }
    }
    return nullptr;
}

// Fills the window from the login: user name, menu rights, notes, date, clock and title, each also
// stored in session::values.
void Form13::load()
{
    const session::LoginState &login = session::login();
    Label5->setText(login.curuser);
    // The session's user is read back from the label, so it is exactly what is shown.
    session::values().user = Label5->text();

    // Only a right that is a number other than 0 opens its menus.
    const std::pair<const char *, const db::Value *> rights[] = {
        {"A", &login.curinfo}, {"b", &login.curpay}, {"c", &login.curpay},
        {"d", &login.curpay}, {"e", &login.curreport}, {"f", &login.curtools}};
    // Menus b, c and d share curpay, and g is not in the list, so load never disables it; a right
    // that does not grant disables both the menu and its bar action.
    for (const auto &[menu, right] : rights) {
        if (!shell::rightGrants(*right)) {
            topMenu(QString::fromLatin1(menu))->setEnabled(false);
            topMenu(QString::fromLatin1(menu))->menuAction()->setEnabled(false);
        }
    }
    // Read after the rights are applied, so it is false exactly when curtools does not grant.
    session::values().toolsMenuEnabled = topMenu(QStringLiteral("f"))->menuAction()->isEnabled();

    noteday();
    showDate();
    // The first tick is run by hand so the clock shows before the timer's first second has passed.
    Timer1_Timer();

    // The company name titles the window; without a readable row the title stays empty.
    QString title;
    try {
        // The connection is opened only for this read; a failed open or read leaves the title
        // empty, as a missing row does.
        db::Connection data(db::conn::dataSlash());
        if (const std::optional<db::Row> row = data.first(QStringLiteral("t14")))
            title = row->text(QStringLiteral("pn"));
    } catch (const db::Error &) {
    }
    session::values().setTitle(title);
}

void Form13::showDate()
{
    // The day is taken before the calendar is asked: a midnight passing in between is then
    // caught by the next tick instead of leaving yesterday's date for a whole day.
    m_dateDay = platform::clock::now().date();
    // When the calendar gives no weekday name, the label is left empty.
    Label1->setText(shamsi::cshamsi().ShamsiWeekDayName().value_or(QString()));
    Label2->setText(shamsi::today());
    // The session's date is the label's text, the same Shamsi date that is shown.
    session::values().date = Label2->text();
}

// Reloads the due notes from t15 through dueNotes for today's Shamsi date; the refresh button runs
// it too.
void Form13::noteday()
{
    try {
        db::Connection data(db::conn::dataSlash());
        const std::vector<db::Row> rows = data.rows(QStringLiteral("t15"));
        // The list is cleared only after the rows have been read, so a failed read keeps the old
        // list.
        List1->clear();
        const QString today = shamsi::today();
        if (today.isEmpty())
            return; // no calendar: the list stays empty, as when the first row's test fails
        List1->addItems(shell::dueNotes(rows, today));
    } catch (const db::Error &) {
        // The list keeps what it held; the notes are not worth a message at this point.
    }
}

void Form13::Timer1_Timer()
{
    const QDateTime now = platform::clock::now();
    // For example, at 00:00:00 the day differs from m_dateDay of the previous evening, so showDate
    // runs once and resets it.
    Label3->setText(now.toString(QStringLiteral("hh:mm:ss")));
    session::values().clock = Label3->text();
    // Past midnight the date follows, so that rows saved from now on carry the true date.
    if (now.date() != m_dateDay)
        showDate();
}

void Form13::openScreen(const QString &formName)
{
    // Once the modal screen returns, the focus goes to the nearly invisible Command1.
    screens::showModal(formName, this);
    Command1->setFocus();
}

void Form13::toggleNotesPanel(bool checked)
{
    // Unchecking hides only the panel; checking shows it together with the date box that
    // hideDateBox may have hidden.
    if (!checked) {
        Frame10->hide();
        return;
    }
    Frame10->show();
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(Command7),
                       static_cast<QWidget *>(Shape1)})
        w->show();
}

void Form13::hideDateBox()
{
    // Shape1 keeps its space while hidden; in this window only toggleNotesPanel's checked branch
    // shows these again.
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(Command7),
                       static_cast<QWidget *>(Shape1)})
        w->hide();
}

void Form13::closeEvent(QCloseEvent *event)
{
    // Every close, from the exit item or from the window frame, asks for confirmation; answering
    // no keeps the window open.
    if (msg::confirm(this, QStringLiteral("از برنامه خارج مي شويد ؟"), QStringLiteral("                   پيام"), msg::Icon::Information))
        event->accept();
    else
        event->ignore();
}

void Form13::resizeEvent(QResizeEvent *event)
{
    // The base class runs first, so placeControls sees the new size.
    QMainWindow::resizeEvent(event);
    placeControls();
}

// Places the children by hand, since the surface has no layout, using pixel sizes converted from
// twips.
void Form13::placeControls()
{
    // The client area reaches down over the status bar, as the window's inner size does.
    const int innerWidth = m_surface->width();
    // For example, a 1000x600 surface with a visible 22-pixel status bar gives an innerHeight of
    // 622.
    int innerHeight = m_surface->height() + (StatusBar1 && StatusBar1->isVisible() ? StatusBar1->height() : 0);
    // The floor is px(120) = 8 pixels.
    if (innerHeight < px(120))
        innerHeight = px(120);
    // With the numbers above, Image1 sits at (7, 7) with a size of 987x592: a px(100) = 7 margin,
    // px(200) = 13 off the width and px(450) = 30 off the height.
    Image1->setGeometry(px(100), px(100), innerWidth - px(200), innerHeight - px(450));

    // Frame10 is 260 wide at (12, 12) and ends px(360) = 24 above Image1's bottom, at least 260
    // tall; with a bottom of 7 + 592 - 1 = 598 that makes it 574 tall.
    Frame10->setGeometry(px(180), px(180), 260, qMax(260, Image1->geometry().bottom() - px(360)));
    // Image2 sits 16 pixels in from the surface's bottom-right corner, using the surface's own
    // height rather than innerHeight.
    Image2->move(innerWidth - Image2->width() - 16, m_surface->height() - Image2->height() - 16);
    // Command1 sits 2 pixels from the left and 4 above the surface's bottom edge.
    Command1->move(px(30), m_surface->height() - px(60));
    // Raised last so the note pop-up stays above the picture and the panel.
    Frame3->raise();
}

bool Form13::event(QEvent *event)
{
    // After the login and after each modal screen no control keeps the focus.
    if (event->type() == QEvent::WindowActivate && Command1)
        Command1->setFocus();
    return QMainWindow::event(event);
}

// Four cases: a release on Image2 opens Form37, a press in the pop-up's text hides the pop-up, a
// move over the list moves the pop-up, and a move over the bare surface, picture, panel or notes
// caption hides it.
bool Form13::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image2 && event->type() == QEvent::MouseButtonRelease) {
        Form37 picture(this);
        picture.exec();
        Command1->setFocus();
        // Returning true consumes the release, so the label itself never gets it.
        return true;
    }
    if (watched == Text1->viewport() && event->type() == QEvent::MouseButtonPress) {
        Frame3->hide();
        // Returning false lets the press still reach the text view.
        return false;
    }
    if (event->type() != QEvent::MouseMove)
        return QMainWindow::eventFilter(watched, event);

    auto *over = static_cast<QWidget *>(watched);
    const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
    if (over == List1->viewport()) {
        const QPoint inList = over->mapTo(List1, pos);
        // Positions in List1's coordinates are used directly as the pop-up's position on the
        // surface: a move at (40, 10) puts it at (70, 197), px(450) = 30 to the right and px(2800)
        // = 187 below.
        Frame3->move(inList.x() + px(450), inList.y() + px(2800));
        return false;
    }
    // A move passed on from a control inside counts only where nothing else lies.
    QWidget *under = over->childAt(pos);
    // With no child under the point, the watched widget itself counts.
    if (!under)
        under = over;
    // A move over one of the panel's other controls, such as a label or button, leaves the pop-up
    // as it is.
    if (under == m_surface || under == Image1 || under == Frame10 || under == Label4)
        Frame3->hide();
    return false;
}
