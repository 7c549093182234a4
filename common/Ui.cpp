#include "common/Ui.h"

#include "common/Amount.h"
#include "common/Shamsi.h"
#include "platform/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <utility>

namespace ui {

QString asciiDigits(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9) // Persian
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669) // Arabic-Indic
            c = QChar(u'0' + (u - 0x0660));
    }
    return out;
}

QString withoutDirectionMarks(const QString &text)
{
    QString out = text;
    out.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) ||
               (u >= 0x2066 && u <= 0x2069) || u == 0xFEFF;
    });
    return out;
}

void setBackColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    // The disabled look is the style's: a box switched off after it was coloured still looks off.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, colour);
        p.setColor(group, QPalette::Window, colour);
        if (qobject_cast<QComboBox *>(w)) // a list that cannot be typed into is drawn as a button
            p.setColor(group, QPalette::Button, colour);
    }
    w->setPalette(p);
}

QColor backColour(const QWidget *w) { return w->palette().color(QPalette::Active, QPalette::Base); }

namespace {

class FocusFilter : public QObject {
public:
    FocusFilter(QObject *parent, int style) : QObject(parent), m_style(style) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        if (event->type() == QEvent::FocusIn) {
            if (m_style & ColourOnly || m_style & ColourStays)
                setBackColour(w, FocusColour);
            if (m_style & SelectOnly) {
                if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                    // Select after Qt's own focus handling, which may move the caret.
                    QPointer<QLineEdit> e(edit);
                    edit->selectAll();
                    QTimer::singleShot(0, edit, [e] {
                        if (e && e->hasFocus())
                            e->selectAll();
                    });
                }
            }
        } else if (event->type() == QEvent::FocusOut) {
            if ((m_style & ColourOnly) && !(m_style & ColourStays))
                setBackColour(w, PlainColour);
        }
        return false;
    }

private:
    int m_style;
};

// What a digit box takes besides ASCII digits.
struct DigitRule {
    bool decimal = false; // one decimal point ("٫" taken as ".")
    bool amount = false;  // a paste loses the thousands separators between its digits
    QString extra;        // further characters it takes ("/")

    // `c` as the box reads it: Persian and Arabic-Indic digits as ASCII, "٫" as "." in a
    // decimal box.
    QChar mapped(QChar c) const
    {
        if (decimal && amount::isPoint(c))
            return u'.';
        return asciiDigits(QString(c)).at(0);
    }
    // A character the box takes (a mapped one); the decimal point's count is the caller's.
    bool takes(QChar c) const
    {
        return (c >= u'0' && c <= u'9') || extra.contains(c) || (decimal && c == u'.');
    }
};

// What a user's edit of a digit box keeps: the characters the box takes, mapped, and only the
// first decimal point. `pos` follows the kept characters.
QString keepDigits(const QString &text, const DigitRule &rule, int &pos)
{
    QString kept;
    int newPos = 0;
    bool point = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = rule.mapped(text.at(i));
        if (!rule.takes(c) || (c == u'.' && std::exchange(point, true)))
            continue;
        kept.append(c);
        if (i < pos)
            ++newPos;
    }
    pos = newPos;
    return kept;
}

// The box's text once its selection is gone: what a paste goes in beside.
QString textBesidePaste(const QLineEdit *box)
{
    QString rest = box->text();
    if (box->hasSelectedText())
        rest.remove(box->selectionStart(), box->selectedText().size());
    return rest;
}

// What a digit box takes of a pasted text, its direction marks already gone: the text cleaned
// (blanks around, digits in ASCII, "٫" as "." where a point is taken, an amount's thousands
// separators), if every character left is one the box takes and a decimal box keeps one point
// at most; else nothing.
QString takenDigits(const QLineEdit *box, const DigitRule &rule, const QString &raw)
{
    const QString clean = rule.amount ? amount::cleaned(raw) : raw.trimmed();
    QString out;
    for (const QChar c : clean) {
        const QChar m = rule.mapped(c);
        if (!rule.takes(m))
            return {};
        out += m;
    }
    if (rule.decimal && out.count(u'.') + textBesidePaste(box).count(u'.') > 1)
        return {};
    return out;
}

// Every way a whole text arrives goes through the box's rule (filterPastes): the width is
// measured against what the rule takes, never the raw text, and nothing taken is cut.
class PasteFilter : public QObject {
public:
    using Take = std::function<QString(const QString &)>;
    PasteFilter(QLineEdit *box, Take take) : QObject(box), m_box(box), m_take(std::move(take))
    {
        box->installEventFilter(this);
    }

    // What the box takes of `raw` at its caret: empty when it takes nothing or has no room.
    QString admitted(const QString &raw) const
    {
        if (m_box->isReadOnly() || !m_box->isEnabled())
            return {};
        const QString taken = m_take(withoutDirectionMarks(raw));
        if (m_box->inputMask().isEmpty() && textBesidePaste(m_box).size() + taken.size() > m_box->maxLength())
            return {};
        return taken;
    }

    // False when the box stays as it was.
    bool paste(const QString &raw)
    {
        const QString taken = admitted(raw);
        if (taken.isEmpty())
            return false;
        m_box->insert(taken);
        return true;
    }

    // Text dragged to `at`, where a drop goes in: whether the box takes it there and, with
    // `put`, puts it in. Unless it went in, the caret and selection stay as they were.
    bool dropAt(const QString &raw, const QPoint &at, bool put)
    {
        const int caret = m_box->cursorPosition();
        const int start = m_box->selectionStart();
        const int length = int(m_box->selectedText().size());
        const QSignalBlocker quiet(put ? nullptr : m_box);
        m_box->setCursorPosition(m_box->cursorPositionAt(at));
        const bool taken = put ? paste(raw) : !admitted(raw).isEmpty();
        if (taken && put)
            return true;
        if (start < 0)
            m_box->setCursorPosition(caret);
        else if (caret == start)
            m_box->setSelection(start + length, -length);
        else
            m_box->setSelection(start, length);
        return taken;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
                paste(QApplication::clipboard()->text());
                return true;
            }
            return false;
        case QEvent::ContextMenu: {
            std::unique_ptr<QMenu> menu(m_box->createStandardContextMenu());
            for (QAction *action : menu->actions()) {
                // Named in newer Qt; otherwise known by its (translated) caption.
                if (action->objectName() == QLatin1String("edit-paste") ||
                    action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) {
                    disconnect(action, &QAction::triggered, m_box, nullptr);
                    connect(action, &QAction::triggered, this, [this] { paste(QApplication::clipboard()->text()); });
                }
            }
            menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
                QApplication::clipboard()->supportsSelection()) {
                paste(QApplication::clipboard()->text(QClipboard::Selection));
                return true;
            }
            return false;
        case QEvent::DragEnter: {
            // Taken as a target, the box is asked at every move where the text would land.
            auto *drag = static_cast<QDragEnterEvent *>(event);
            if (drag->mimeData()->hasText() && !m_box->isReadOnly() && m_box->isEnabled())
                drag->accept();
            else
                drag->ignore();
            return true;
        }
        case QEvent::DragMove:
        case QEvent::Drop: {
            // A drag's source learns from the answer to the last move (on some platforms that
            // decides) and from the drop: both say whether the box takes the text where it
            // would land, so a refused move leaves the source its text.
            auto *drag = static_cast<QDropEvent *>(event);
            const bool drop = event->type() == QEvent::Drop;
            if (drag->mimeData()->hasText() && dropAt(drag->mimeData()->text(), drag->position().toPoint(), drop)) {
                drag->accept();
            } else {
                drag->setDropAction(Qt::IgnoreAction);
                drag->ignore();
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    QLineEdit *m_box;
    Take m_take;
};

// Filters only what the user types, pastes or drops; text the program sets stays exactly as
// given. Keys are filtered before they reach the box, so a refused key never changes the
// text even for a moment (change handlers run lookups); whole texts go through the paste
// filter; any other edit is cleaned up afterwards.
class DigitFilter : public QObject {
public:
    DigitFilter(QLineEdit *box, DigitRule rule) : QObject(box), m_box(box), m_rule(std::move(rule))
    {
        box->setAcceptDrops(true);
        connect(box, &QLineEdit::textEdited, this, [this](const QString &text) {
            int pos = m_box->cursorPosition();
            const QString kept = keepDigits(text, m_rule, pos);
            if (kept != text) {
                m_box->setText(kept);
                m_box->setCursorPosition(pos);
            }
        });
        box->installEventFilter(this);
        filterPastes(box, [box, rule = m_rule](const QString &raw) { return takenDigits(box, rule, raw); });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste))
            return false; // the paste filter's
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false; // navigation, Backspace, Enter, shortcuts
        int pos = 0;
        QString kept = keepDigits(text, m_rule, pos);
        if (m_rule.decimal && kept == QStringLiteral(".") && m_box->text().contains(u'.'))
            kept.clear();
        if (kept.isEmpty())
            return true; // a refused key changes nothing
        if (kept != text) {
            if (!m_box->isReadOnly())
                m_box->insert(kept);
            return true;
        }
        return false;
    }

private:
    QLineEdit *m_box;
    DigitRule m_rule;
};

bool isEnter(const QKeyEvent *k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

void focusBehaviour(QWidget *box, int style)
{
    box->installEventFilter(new FocusFilter(box, style));
    if (style & (ColourOnly | ColourStays))
        box->setAutoFillBackground(true);
}

void filterPastes(QLineEdit *box, std::function<QString(const QString &)> take)
{
    new PasteFilter(box, std::move(take));
}

void digitsOnly(QLineEdit *box, Digits kind) { new DigitFilter(box, {.amount = kind == Digits::Amount}); }
void decimalOnly(QLineEdit *box) { new DigitFilter(box, {.decimal = true}); }
void digitsAnd(QLineEdit *box, const QString &extra) { new DigitFilter(box, {.extra = extra}); }

// Stops a button's click from reaching its handlers while a leave check refuses. Sits on the
// application because buttons are added to a screen after it is built; it looks only at
// this screen's buttons.
class ClickGate : public QObject {
public:
    explicit ClickGate(Screen *screen) : QObject(screen), m_screen(screen) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonRelease && type != QEvent::KeyRelease && type != QEvent::KeyPress &&
            type != QEvent::Shortcut)
            return false;
        if (m_screen->m_pendingLeaves.isEmpty() || !watched->isWidgetType())
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || button->window() != m_screen || !button->isEnabled())
            return false;
        if (type == QEvent::MouseButtonRelease &&
            (!button->isDown() || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton))
            return false;
        if (type == QEvent::KeyRelease && (!button->isDown() || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Space))
            return false;
        if (type == QEvent::KeyPress && !isEnter(static_cast<QKeyEvent *>(event)))
            return false;
        if (m_screen->leaveChecksPass())
            return false;
        button->setDown(false);
        return true;
    }

private:
    Screen *m_screen;
};

Screen::Screen(QWidget *parent) : QDialog(parent)
{
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_clickGate = new ClickGate(this);
    qApp->installEventFilter(m_clickGate);
}

void Screen::addLeaveCheck(QWidget *box, std::function<bool()> check)
{
    if (!m_leaveChecks.contains(box) && !m_enter.contains(box))
        box->installEventFilter(this);
    m_leaveChecks.insert(box, std::move(check));
}

bool Screen::leaveChecksPass()
{
    if (m_checkingLeave)
        return true;
    while (!m_pendingLeaves.isEmpty()) {
        const QPointer<QWidget> box = m_pendingLeaves.takeFirst();
        if (!box || !isVisible() || !box->isEnabled() || !box->isVisible() || box->hasFocus())
            continue;
        const auto it = m_leaveChecks.constFind(box.data());
        if (it == m_leaveChecks.constEnd())
            continue;
        const std::function<bool()> check = *it;
        QScopedValueRollback guard(m_checkingLeave, true);
        if (!check()) {
            m_pendingLeaves.clear();
            // A button pressed when the focus left stays up: its click is dropped.
            for (QAbstractButton *b : findChildren<QAbstractButton *>())
                if (b->isDown())
                    b->setDown(false);
            return false;
        }
    }
    return true;
}

void Screen::setCancelButton(QAbstractButton *button) { m_cancel = button; }

void Screen::setDefaultButton(QPushButton *button)
{
    if (m_default && m_default != button)
        m_default->setDefault(false);
    m_default = button;
    if (button)
        button->setDefault(true);
}

void Screen::onEnter(QWidget *from, std::function<void()> action)
{
    if (!m_enter.contains(from))
        from->installEventFilter(this);
    m_enter.insert(from, std::move(action));
}

void Screen::onEnterFocus(QWidget *from, QWidget *to)
{
    QPointer<QWidget> target(to);
    onEnter(from, [target] {
        if (target && target->isEnabled() && target->isVisible())
            target->setFocus(Qt::TabFocusReason);
    });
}

void Screen::enterChain(const QList<QWidget *> &chain)
{
    for (int i = 0; i + 1 < chain.size(); ++i)
        onEnterFocus(chain.at(i), chain.at(i + 1));
}

bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_checkingLeave && m_leaveChecks.contains(watched)) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            QPointer<QWidget> box(static_cast<QWidget *>(watched));
            m_pendingLeaves.removeAll(box);
            m_pendingLeaves.append(box);
            QTimer::singleShot(0, this, [this] { leaveChecksPass(); });
        }
    }
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        // A default button takes Enter from every field.
        if (m_default && m_default->isEnabled() && m_default->isVisible()) {
            if (leaveChecksPass())
                m_default->click();
            return true;
        }
        auto it = m_enter.constFind(watched);
        if (it != m_enter.constEnd()) {
            (*it)();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Screen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (m_cancel && m_cancel->isEnabled() && leaveChecksPass())
            m_cancel->click();
        event->accept();
        return;
    }
    if (isEnter(event)) {
        // A focused button takes Enter as its own click, whatever the default button is.
        if (auto *focused = qobject_cast<QPushButton *>(focusWidget()); focused && focused->isEnabled()) {
            if (leaveChecksPass())
                focused->click();
            event->accept();
            return;
        }
        if (m_default && m_default->isEnabled() && m_default->isVisible() && leaveChecksPass())
            m_default->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {
// The date box's places: a digit at each "9", the box's own separator at each "/".
const QString DateMask = QStringLiteral("9999/99/99");
} // namespace

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    filterPastes(this, [this](const QString &raw) { return takenPaste(raw); });
    setInputMask(DateMask + QStringLiteral(";_"));
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignCenter);
    setMaxLength(10);
}

QString DateBox::takenPaste(const QString &raw) const
{
    const QString clean = asciiDigits(raw.trimmed());
    qsizetype at = hasSelectedText() ? selectionStart() : cursorPosition();
    for (const QChar c : clean) {
        if (c == u'/') {
            if (at >= DateMask.size() || DateMask.at(at) != u'/')
                return {};
        } else {
            if (c < u'0' || c > u'9')
                return {};
            while (at < DateMask.size() && DateMask.at(at) == u'/')
                ++at; // a digit goes on to the next digit place, as typing does
            if (at >= DateMask.size())
                return {};
        }
        ++at;
    }
    return clean; // the mask puts each character where it was counted
}

void DateBox::setToday()
{
    if (const auto today = shamsi::cshamsi().Shamsi())
        setDateText(*today);
}

QString DateBox::dateText() const { return displayText(); }

void DateBox::setDateText(const QString &text)
{
    if (text == Empty || text.isEmpty())
        clear();
    else
        setText(text);
}

void DateBox::keyPressEvent(QKeyEvent *event)
{
    const QString mapped = asciiDigits(event->text());
    if (mapped != event->text()) {
        QKeyEvent ascii(event->type(), Qt::Key_0 + (mapped.at(0).unicode() - u'0'), event->modifiers(), mapped);
        QLineEdit::keyPressEvent(&ascii);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void showDbError(QWidget *parent, const db::Error &error)
{
    const QString text = QStringLiteral("خطا در دسترسي به بانك اطلاعات") + u'\n' +
                         msg::name(QFileInfo(error.file()).fileName()) + QStringLiteral(": ") + error.reason();
    msg::show(parent, text, QStringLiteral("پيام خطا"), msg::Buttons::Ok, msg::Icon::Critical);
}

bool guarded(QWidget *parent, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const db::Error &e) {
        showDbError(parent, e);
        return false;
    }
}

} // namespace ui
