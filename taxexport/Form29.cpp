#include "taxexport/Form29.h"

#include "common/ScreenParts.h"
#include "platform/FileDialogs.h"
#include "platform/MessageService.h"
#include "taxexport/Export.h"
#include "taxexport/Period.h"
#include "taxexport/Texts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QColor BackColour(128, 128, 255); // &H00FF8080
} // namespace

Form29::Form29(QWidget *parent) : ui::Screen(parent)
{
    using namespace taxexport;
    setObjectName(QStringLiteral("Form29"));
    setWindowTitle(text::Title);
    setLayoutDirection(Qt::RightToLeft);
    QPalette back = palette();
    back.setColor(QPalette::Window, BackColour);
    setPalette(back);
    setAutoFillBackground(true);

    Label1 = new QLabel(text::YearLabel, this);
    Combo1 = new QComboBox(this);
    Label7 = new QLabel(text::Version, this);
    Label7->setLayoutDirection(Qt::LeftToRight);

    Frame2 = new QGroupBox(text::PeriodFrame, this);
    Label5 = new QLabel(text::SeasonLabel, Frame2);
    Combo2 = new QComboBox(Frame2);
    Combo2->addItems({text::Spring, text::Summer, text::Autumn, text::Winter});
    Combo2->setCurrentIndex(-1);
    Label3 = new QLabel(text::FromLabel, Frame2);
    Mask1 = new ui::DateBox(Frame2);
    Label2 = new QLabel(text::ToLabel, Frame2);
    Mask2 = new ui::DateBox(Frame2);
    auto *period = new QGridLayout(Frame2);
    period->addWidget(Label5, 0, 0);
    period->addWidget(Combo2, 0, 1);
    period->addWidget(Label3, 1, 0);
    period->addWidget(Mask1, 1, 1);
    period->addWidget(Label2, 2, 0);
    period->addWidget(Mask2, 2, 1);

    Frame3 = new QGroupBox(text::FileFrame, this);
    Command2 = new QPushButton(QStringLiteral("..."), Frame3);
    QPalette red = Command2->palette();
    red.setColor(QPalette::Button, Qt::red);
    Command2->setPalette(red);
    Command2->setAutoFillBackground(true);
    Command2->setFixedWidth(Command2->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    Label6 = new QLabel(Frame3);
    Label6->setTextFormat(Qt::PlainText);
    Label6->setMinimumWidth(300);
    Label6->setWordWrap(true);
    auto *file = new QHBoxLayout(Frame3);
    file->addWidget(Command2);
    file->addWidget(Label6, 1);

    PB = new QProgressBar(this);
    PB->setRange(0, 100);
    PB->setValue(0);
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);

    Frame1 = new QGroupBox(this);
    Command1 = ui::pictureButton(Frame1, text::CreateWord, ui::Picture::Tick);
    Command3 = ui::pictureButton(Frame1, text::BackWord, ui::Picture::BackArrow);
    auto *buttons = new QHBoxLayout(Frame1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);

    auto *year = new QHBoxLayout;
    year->addWidget(Label1);
    year->addWidget(Combo1, 1);
    year->addStretch(1);
    year->addWidget(Label7);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(year);
    layout->addWidget(Frame2);
    layout->addWidget(Frame3);
    layout->addWidget(PB);
    layout->addWidget(Frame1);

    for (auto [w, name] : std::initializer_list<std::pair<QObject *, const char *>>{
             {Combo1, "Combo1"}, {Combo2, "Combo2"}, {Mask1, "Mask1"}, {Mask2, "Mask2"},
             {Command1, "Command1"}, {Command2, "Command2"}, {Command3, "Command3"},
             {Label1, "Label1"}, {Label2, "Label2"}, {Label3, "Label3"}, {Label5, "Label5"},
             {Label6, "Label6"}, {Label7, "Label7"}, {Frame1, "Frame1"}, {Frame2, "Frame2"},
             {Frame3, "Frame3"}, {PB, "PB"}, {Timer1, "Timer1"}})
        w->setObjectName(QString::fromLatin1(name));

    ui::focusBehaviour(Mask1, ui::SelectAndColour);
    // The to-date box turns white only when its date is accepted (checkTo).
    ui::focusBehaviour(Mask2, ui::SelectOnly | ui::ColourStays);
    ui::setBackColour(Mask1, ui::PlainColour);
    ui::setBackColour(Mask2, ui::PlainColour);
    // Each date box's check runs once the focus has left it, and before any button's handler.
    addLeaveCheck(Mask1, [this] { return checkFrom(); });
    addLeaveCheck(Mask2, [this] { return checkTo(); });
    ui::tabOrder({Combo1, Combo2, Mask1, Mask2, Command2, Command1, Command3});
    onEnterFocus(Mask1, Mask2);
    onEnterFocus(Mask2, Command1);
    setDefaultButton(nullptr);
    setCancelButton(Command3);

    connect(Combo1, &QComboBox::currentIndexChanged, this, &Form29::periodRule);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &Form29::periodRule);
    connect(Command1, &QPushButton::clicked, this, &Form29::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form29::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form29::reject);
    connect(Timer1, &QTimer::timeout, this, &Form29::Timer1_Timer);

    Form_Load();
    setFixedSize(sizeHint());
    Combo1->setFocus();
}

void Form29::Form_Load()
{
    const auto year = m_calendar.ShamsiCurrentYear();
    {
        // Filling the list selects its first entry; that is no choice, and must not set a period.
        const QSignalBlocker quiet(Combo1);
        Combo1->addItems(taxexport::years(year ? std::optional<int>(*year) : std::nullopt));
        Combo1->setCurrentIndex(-1);
    }
    if (year)
        Combo1->setCurrentIndex(Combo1->findText(QString::number(*year)));
    const auto month = m_calendar.ShamsiCurrentMonth();
    Combo2->setCurrentIndex(taxexport::seasonOfMonth(month ? std::optional<int>(*month) : std::nullopt));
}

// Either box's choice, the user's or the screen's own, fills both date boxes.
void Form29::periodRule()
{
    if (Combo1->currentIndex() < 0)
        return; // no year, no date: the boxes keep their text
    const QString year = Combo1->currentText();
    const int season = Combo2->currentIndex();
    bool leap = true;
    if (season == taxexport::Winter) {
        int16_t y = int16_t(year.toInt());
        const auto kabiseh = m_calendar.IsKabisehYear(y);
        if (!kabiseh)
            return;
        leap = *kabiseh;
    }
    const taxexport::Period p = taxexport::seasonPeriod(year, season, leap);
    Mask1->setDateText(p.from);
    Mask2->setDateText(p.to);
}

// An invalid from-date is reset to the first day of the current year, whatever year is chosen.
// A calendar that cannot answer lets the focus go; an export it refuses (`calendarNeeded`),
// since without the calendar the period cannot be told.
bool Form29::checkFrom(bool calendarNeeded)
{
    ui::setBackColour(Mask1, ui::PlainColour);
    QString date = Mask1->dateText();
    const auto valid = m_calendar.IsShamsi(date);
    if (valid ? *valid : !calendarNeeded)
        return true;
    msg::show(this, taxexport::text::FromInvalid, taxexport::text::TitleMsg);
    if (const auto year = m_calendar.ShamsiCurrentYear())
        Mask1->setDateText(QString::asprintf("%04d/01/01", int(*year)));
    Mask1->setFocus(Qt::OtherFocusReason);
    return false;
}

// An invalid to-date is reset to today; a calendar that cannot answer as for the from-date.
bool Form29::checkTo(bool calendarNeeded)
{
    QString date = Mask2->dateText();
    const auto valid = m_calendar.IsShamsi(date);
    if (valid ? *valid : !calendarNeeded) {
        ui::setBackColour(Mask2, ui::PlainColour);
        return true;
    }
    msg::show(this, taxexport::text::ToInvalid, taxexport::text::TitleMsg16);
    if (const auto today = m_calendar.Shamsi())
        Mask2->setDateText(*today);
    Mask2->setFocus(Qt::OtherFocusReason);
    return false;
}

void Form29::Command2_Click()
{
    // Cancel gives "", which clears an earlier choice.
    Label6->setText(platform::dialogs::chooseFile(this, taxexport::text::FileDialogTitle, taxexport::text::FileFilter));
}

void Form29::Timer1_Timer()
{
    if (PB->value() >= 95)
        PB->setValue(10);
    PB->setValue(PB->value() + 5);
}

// One step per contract record: up by 5, back to 5 from 90.
void Form29::stepProgress()
{
    PB->setValue(PB->value() >= 90 ? 5 : PB->value() + 5);
}

void Form29::Command1_Click()
{
    using namespace taxexport;
    if (m_running)
        return;
    const QString path = Label6->text();
    if (path.isEmpty()) {
        msg::showLeftToRight(this, text::ChooseFile, text::TitleMsg14);
        return;
    }
    // Both period ends must be dates: an end the calendar refuses would open the period.
    if (!checkFrom(true) || !checkTo(true))
        return;
    const QString from = Mask1->dateText(), to = Mask2->dateText();

    m_running = true;
    for (QPushButton *b : {Command1, Command2, Command3})
        b->setEnabled(false);
    PB->setValue(6);
    Timer1->start();

    // The run holds the window thread; the bar is drawn only now and then, not at every step.
    QElapsedTimer sinceDrawn;
    sinceDrawn.start();
    PB->setUpdatesEnabled(false);
    const auto step = [&] {
        stepProgress();
        if (sinceDrawn.elapsed() >= 100) {
            PB->setUpdatesEnabled(true);
            PB->repaint();
            PB->setUpdatesEnabled(false);
            sinceDrawn.restart();
        }
    };

    QString warningText;
    bool written = false;
    bool nothing = false;
    try {
        db::Connection tax(db::conn::outside(path));
        checkTarget(tax);
        checkWritable(tax); // before the question and the long computation
        Computation result;
        {
            db::Connection data(db::conn::dataEmptyPassword());
            result = compute(data, from, to, step);
        }
        PB->setUpdatesEnabled(true);
        warningText = warnings(result);
        nothing = result.rows.empty();
        if (!nothing && (!alreadyExported(tax, result.rows, from, to)
                         || msg::confirm(this, text::AlreadyExported, text::TitleMsg))) {
            write(tax, result.rows);
            written = true;
        }
        Timer1->stop();
        if (written || nothing)
            PB->setValue(PB->maximum()); // the run is done: a full bar under its closing messages
        if (!warningText.isEmpty() && (written || nothing))
            msg::show(this, warningText, text::TitleMsg);
        if (written)
            msg::show(this, text::Done, text::TitleMsg17);
        else if (nothing)
            msg::show(this, text::NothingToReport, text::TitleMsg);
    } catch (const db::Error &e) {
        PB->setUpdatesEnabled(true);
        Timer1->stop();
        ui::showDbError(this, e);
    } catch (const ExportError &e) {
        PB->setUpdatesEnabled(true);
        Timer1->stop();
        msg::show(this, e.message(), text::TitleError, msg::Buttons::Ok, msg::Icon::Critical);
    }

    for (QPushButton *b : {Command1, Command2, Command3})
        b->setEnabled(true);
    PB->setValue(0);
    m_running = false;
}

// No closing while an export runs (a message box of the run may be open).
void Form29::reject()
{
    if (!m_running)
        ui::Screen::reject();
}

void Form29::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    ui::Screen::closeEvent(event);
}
