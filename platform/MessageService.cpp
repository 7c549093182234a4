#include "platform/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QGridLayout>
#include <QSpacerItem>
#include <QFontMetrics>

#include <algorithm>

namespace msg {

namespace {
struct ScriptState {
    bool active = false;
    QQueue<Answer> answers;
    QList<Shown> shown;
    void (*hook)(const Shown &) = nullptr;
};

ScriptState &state()
{
    static ScriptState s;
    return s;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}
// The box sizes itself by its text alone; a padded title or a button caption in a wide script
// would be cut. Each button gets room for its whole caption, and the box for the title (with
// the room the title bar's own buttons take) and for every button side by side.
void fitTitleAndButtons(QMessageBox &box)
{
    const QFontMetrics metrics(box.font());
    int buttonsWidth = 0;
    for (QAbstractButton *button : box.buttons()) {
        // A right-to-left button with a theme icon pushes its caption against its left edge.
        button->setIcon(QIcon());
        const QString caption = button->text().remove(u'&');
        // Joined Persian letters draw wider than their advance.
        const QFontMetrics captionMetrics(button->font());
        const int needed = std::max(captionMetrics.horizontalAdvance(caption),
                                    captionMetrics.boundingRect(caption).width()) + 3 * metrics.height();
        button->setMinimumWidth(std::max(button->sizeHint().width(), needed));
        buttonsWidth += button->minimumWidth() + metrics.height();
    }
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 8 * metrics.height();
    const int width = std::max(titleWidth, buttonsWidth + 2 * metrics.height());
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

} // namespace

namespace {
constexpr QChar FirstStrongIsolate(0x2068);
constexpr QChar PopDirectionalIsolate(0x2069);

// Each line begins with a mark of the box's direction: a label takes a paragraph's direction
// from its first strong letter, so "data.mdb: ..." would otherwise be laid out left to right
// and its name land at the wrong end. The mark is invisible; every other character stays.
QString laidOut(const QString &text, bool leftToRight)
{
    const QChar mark(leftToRight ? 0x200E : 0x200F);
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        line.prepend(mark);
    return lines.join(u'\n');
}

QString withoutIsolates(QString text)
{
    return text.remove(FirstStrongIsolate).remove(PopDirectionalIsolate);
}

Answer present(QWidget *parent, const QString &given, const QString &title, Icon icon, Buttons buttons,
               bool rightAligned, bool leftToRight)
{
    const Shown record{withoutIsolates(given), title, icon, buttons, rightAligned, leftToRight,
                       laidOut(given, leftToRight)};
    ScriptState &s = state();
    if (s.active) {
        s.shown.append(record);
        if (s.hook)
            s.hook(record);
        // An OK-only box takes no queued answer: queued answers are for questions.
        if (buttons == Buttons::Ok || s.answers.isEmpty())
            return Answer::Ok;
        return s.answers.dequeue();
    }

    QMessageBox box(qtIcon(icon), title, record.laidOut, QMessageBox::NoButton, parent);
    box.setLayoutDirection(leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    if (rightAligned)
        box.setTextFormat(Qt::PlainText);
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    if (buttons == Buttons::OkCancel)
        box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(ok);
    fitTitleAndButtons(box);
    box.exec();
    return box.clickedButton() == ok ? Answer::Ok : Answer::Cancel;
}
} // namespace

QString name(const QString &text) { return FirstStrongIsolate + text + PopDirectionalIsolate; }

Answer show(QWidget *parent, const QString &text, const QString &title, Buttons buttons, Icon icon,
            bool rightAligned)
{
    return present(parent, text, title, icon, buttons, rightAligned, false);
}

Answer showLeftToRight(QWidget *parent, const QString &text, const QString &title)
{
    return present(parent, text, title, Icon::None, Buttons::Ok, false, true);
}

namespace script {
void begin()
{
    ScriptState &s = state();
    s.active = true;
    s.answers.clear();
    s.shown.clear();
    s.hook = nullptr;
}
void end() { state().active = false; state().hook = nullptr; }
bool active() { return state().active; }
void answer(Answer next) { state().answers.enqueue(next); }
QList<Shown> shown() { return state().shown; }
Shown last() { return state().shown.isEmpty() ? Shown{} : state().shown.last(); }
void clearShown() { state().shown.clear(); }
void onShow(void (*hook)(const Shown &)) { state().hook = hook; }
} // namespace script

} // namespace msg
