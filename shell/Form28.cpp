/*
 * The daily notes screen keeps its state in Command1's caption: New is idle and Store means a note
 * is being entered. The grid is filled on the first show, and a row click shows that note and puts
 * its id in the hidden Text2, which delete then uses. The date box gets today's date whenever it
 * takes focus, and each handler first runs the leave checks, so an invalid date stops the action.
 */
#include "shell/Form28.h"

#include "common/ScreenParts.h"
#include "common/Shamsi.h"
#include "platform/MessageService.h"
#include "shell/Notes.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString New = QStringLiteral("جديد");
const QString Store = QStringLiteral("ذخيره");
// entering() compares Command1's text with Store, so the caption must come from these constants.
const QString Title = QStringLiteral("ياداشت");
} // namespace

Form28::Form28(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Form28"));
    setWindowTitle(QStringLiteral("ياداشت روزانه"));

    auto *top = new QGroupBox(this);
    Label1 = new QLabel(QStringLiteral("تاريخ"), top);
    ms = new ui::DateBox(top);
    QPalette red = ms->palette();
    red.setColor(QPalette::Text, Qt::red);
    ms->setPalette(red);
    Label2 = new QLabel(Title, top);
    Text1 = new QLineEdit(top);
    Text1->setMaxLength(shell::notes::MaxNoteLength);
    Text1->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    Text1->setLayoutDirection(Qt::RightToLeft);
    Text1->setReadOnly(true);
    Text2 = new QLineEdit(top);
    // Text2 is never seen or focused. It only carries the id of the chosen note for delete.
    Text2->hide();
    Text2->setFocusPolicy(Qt::NoFocus);
    auto *topLayout = new QGridLayout(top);
    topLayout->addWidget(Label1, 0, 0);
    topLayout->addWidget(ms, 1, 0);
    topLayout->addWidget(Label2, 0, 1);
    topLayout->addWidget(Text1, 1, 1);
    topLayout->setColumnStretch(1, 1);

    df = ui::keyedGrid(this, {QString(), QStringLiteral("تاريخ"), Title});
    df->setFocusPolicy(Qt::ClickFocus);
    // Widths are counted in '0' digits. If a digit is 7 pixels wide, the date column is 126 pixels
    // and the grid is at least 553 pixels.
    const int charWidth = fontMetrics().horizontalAdvance(u'0');
    df->setColumnWidth(1, 18 * charWidth);
    df->setMinimumWidth(18 * charWidth + 61 * charWidth);
    df->setMinimumHeight(200);

    auto *buttons = new QGroupBox(this);
    Command1 = new QPushButton(New, buttons);
    Command2 = ui::pictureButton(buttons, QStringLiteral("حذف"), ui::Picture::Cross);
    Command3 = ui::pictureButton(buttons, QStringLiteral("بازگشت"), ui::Picture::BackArrow);
    auto *buttonRow = new QHBoxLayout(buttons);
    for (QPushButton *b : {Command1, Command2, Command3})
        buttonRow->addWidget(b);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(df);
    layout->addWidget(buttons);

    for (auto [w, name] : std::initializer_list<std::pair<QWidget *, const char *>>{
             {ms, "ms"}, {Label1, "Label1"}, {Text1, "Text1"}, {Label2, "Label2"}, {Text2, "Text2"},
             {df, "df"}, {Command1, "Command1"}, {Command2, "Command2"}, {Command3, "Command3"}})
        w->setObjectName(QString::fromLatin1(name));

    ui::focusBehaviour(ms, ui::SelectAndColour);
    ui::focusBehaviour(Text1, ui::SelectOnly);
    ms->installEventFilter(this); // after the colour filter, so this one runs first
    // Registers dateLeft as the check that runs when focus leaves the date box.
    addLeaveCheck(ms, [this] { return dateLeft(); });
    ui::tabOrder({Command1, Command2, Command3, ms, Text1});
    onEnterFocus(ms, Text1);
    onEnterFocus(Text1, Command1);
    // Command1 is the default button only while idle: starting an entry clears it and toIdle
    // restores it.
    setDefaultButton(Command1);
    setCancelButton(Command3);

    connect(Command1, &QPushButton::clicked, this, &Form28::Command1_Click);
    connect(df, &QTableWidget::cellClicked, this, [this](int row, int) { df_Click(row); });
    connect(Command2, &QPushButton::clicked, this, &Form28::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
    Command1->setFocus();
}

void Form28::showEvent(QShowEvent *event)
{
    ui::Screen::showEvent(event);
    // m_filled makes only the first show read the notes, so hiding and showing the screen again
    // does not refill the grid.
    if (!m_filled) {
        m_filled = true;
        fillnotes();
    }
}

// The date box: today's date on every focus, whatever brought it there.
bool Form28::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ms && event->type() == QEvent::FocusIn)
        ms->setToday();
    return ui::Screen::eventFilter(watched, event);
}

// Leaving the date box with an invalid date: the message, and the focus goes back.
bool Form28::dateLeft()
{
    if (shamsi::isValid(ms->dateText()))
        return true;
    msg::show(this, QStringLiteral("تاريخ را بصورت صحيح وارد کنيد"), QStringLiteral("پيام"));
    // The focus goes back to the box. If a focus-in is delivered here, the filter replaces the
    // typed text with today's date.
    ms->setFocus(Qt::OtherFocusReason);
    return false;
}

bool Form28::entering() const { return Command1->text() == Store; }

void Form28::fillnotes()
{
    // The grid is emptied before the read, so an error leaves only the rows appended before it.
    df->setRowCount(0);
    ui::guarded(this, [&] {
        db::Connection c(db::conn::dataSlash());
        for (const shell::notes::Note &n : shell::notes::all(c))
            ui::appendRow(df, {n.id, n.date, n.note},
                          {{}, Qt::AlignCenter, Qt::AlignLeading | Qt::AlignVCenter});
    });
}

void Form28::Command1_Click()
{
    // A date that fails its check stops the click before anything changes.
    if (!leaveChecksPass())
        return;

    if (!entering()) {
        Text1->setReadOnly(false);
        ms->setEnabled(true);
        Command1->setText(Store);
        setDefaultButton(nullptr);
        // The box is focused first and emptied after, so today's date written by the focus filter
        // is cleared and the entry starts with an empty date.
        ms->setFocus(Qt::OtherFocusReason);
        ms->setDateText(ui::DateBox::Empty);
        Text1->clear();
        return;
    }

    if (ms->isEmptyDate() || Text1->text().isEmpty()) {
        // Yes returns to the date box with the texts kept, and no drops the entry through toIdle.
        if (msg::confirm(this, QStringLiteral("لطفآ اطلاعات را كامل وارد كنيد"), Title))
            ms->setFocus(Qt::OtherFocusReason);
        else
            toIdle();
        return;
    }
    if (!shamsi::isValid(ms->dateText())) {
        msg::show(this, QStringLiteral("لطفأ تاريخ را درست وارد كنيد"), Title);
        ms->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A note that could not be written keeps the entry open with its texts.
    if (!ui::guarded(this, [&] {
            db::Connection c(db::conn::dataSlash());
            shell::notes::add(c, ms->dateText(), Text1->text());
        }))
        return;
    // The grid is refilled, then the screen goes back to idle with empty boxes.
    fillnotes();
    toIdle();
}

void Form28::toIdle()
{
    Text1->setReadOnly(true);
    // The date box is disabled while idle, so a grid click shows its date in a box that cannot be
    // edited.
    ms->setEnabled(false);
    Command1->setText(New);
    setDefaultButton(Command1);
    ms->setDateText(ui::DateBox::Empty);
    Text1->clear();
}

void Form28::df_Click(int row)
{
    if (!leaveChecksPass())
        return;
    // Only the caption changes: the boxes keep the editable state of the entry.
    if (entering())
        Command1->setText(New);
    const QString id = ui::rowKey(df, row);
    ui::guarded(this, [&] {
        db::Connection c(db::conn::dataSlash());
        const std::optional<shell::notes::Note> n = shell::notes::find(c, id);
        if (!n)
            return;
        ms->setDateText(n->date);
        Text1->setText(n->note);
        // The id is kept for delete. A row that is not found leaves the previous id and texts in
        // place.
        Text2->setText(n->id);
    });
}

void Form28::Command2_Click()
{
    if (!leaveChecksPass())
        return;
    // Nothing happens while a note is being entered or before a note has been chosen.
    if (entering() || Text2->text().isEmpty())
        return;
    if (!msg::confirm(this, QStringLiteral("آيا اين ياداشت حذف شود ؟"), Title))
        return;
    bool deleted = false;
    if (!ui::guarded(this, [&] {
            db::Connection c(db::conn::dataSlash());
            deleted = shell::notes::remove(c, Text2->text());
        }) || !deleted)
        return;
    fillnotes();
    // The id is cleared, so a second press does nothing until another row is clicked.
    Text2->clear();
    Text1->clear();
}
