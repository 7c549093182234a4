/*
 * Builds the window that the backup and restore screens share and gives subclasses the steps that
 * begin and end a run. The constructor takes the subclass's start button as its own, lays out the
 * label, the path row, the progress bar and the button row, and sends the clicks and timer ticks
 * to the pure virtual handlers. beginRunning and finish bracket a run, the timer drives it in
 * between, and hiding the window stops it.
 */
#include "shell/CopyScreen.h"

#include "common/ScreenParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

CopyScreen::CopyScreen(QWidget *parent, const QString &title, const QString &label, QPushButton *start)
    : ui::Screen(parent)
{
    setWindowTitle(title);
    Label1 = new QLabel(label, this);
    Text1 = new QLineEdit(this);
    Text1->setReadOnly(true);
    Text1->setLayoutDirection(Qt::LeftToRight);
    Text1->setMinimumWidth(360);
    Command3 = new QPushButton(QStringLiteral("..."), this);
    // The chooser is only as wide as its three dots plus 24 pixels.
    Command3->setFixedWidth(Command3->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    Command1 = start;
    // Reparenting makes this screen the start button's owner, so the button is deleted with the
    // screen's other children.
    Command1->setParent(this);
    Command2 = ui::pictureButton(this, QStringLiteral("بازگشت"), ui::Picture::BackArrow);
    PB = new QProgressBar(this);
    PB->setRange(0, 100);
    PB->setValue(0);
    PB->setTextVisible(false);
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);

    // Each control gets its member's name as its object name, so findChild can reach it by that
    // name.
    for (auto [w, name] : std::initializer_list<std::pair<QObject *, const char *>>{
             {Label1, "Label1"}, {Text1, "Text1"}, {Command3, "Command3"}, {Command1, "Command1"},
             {Command2, "Command2"}, {PB, "PB"}, {Timer1, "Timer1"}})
        w->setObjectName(QString::fromLatin1(name));

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(Text1, 1);
    pathRow->addWidget(Command3);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(Command1);
    buttonRow->addWidget(Command2);
    buttonRow->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(pathRow);
    layout->addWidget(PB);
    layout->addLayout(buttonRow);

    setDefaultButton(Command1);
    setCancelButton(Command2);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Back rejects the dialog directly; beginRunning disables it, so it cannot end a run that has
    // started.
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void CopyScreen::hideEvent(QHideEvent *event)
{
    Timer1->stop(); // closing the window at any time ends the run
    ui::Screen::hideEvent(event);
}

void CopyScreen::beginRunning()
{
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    PB->setValue(6);
}

void CopyScreen::finish(const QString &text, const QString &title, msg::Icon icon, bool rightAligned)
{
    Timer1->stop();
    msg::show(this, text, title, msg::Buttons::Ok, icon, rightAligned);
    // accept comes after the modal message returns, so the screen stays open until the user has
    // dismissed the message.
    accept();
}
