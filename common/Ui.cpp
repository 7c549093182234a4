#include "common/Ui.h"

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
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include <memory>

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

// What a user's edit of a number box keeps: digits (Persian ones as ASCII), the characters of
// `extra` and, where allowed, the first decimal point. `pos` follows the kept characters.
QString keepDigits(const QString &text, bool decimal, int &pos, const QString &extra = {})
{
    const QString mapped = asciiDigits(text);
    QString kept;
    int newPos = 0;
    bool point = false;
    for (int i = 0; i < mapped.size(); ++i) {
        const QChar c = mapped.at(i);
        bool keep = (c.isDigit() && c.unicode() < 128) || extra.contains(c);
        if (!keep && decimal && c == u'.' && !point)
            keep = point = true;
        if (keep) {
            kept.append(c);
            if (i < pos)
                ++newPos;
        }
    }
    pos = newPos;
    return kept;
}

// Text that arrives whole is cleaned first and only then inserted, so the box's width is
// measured against the clean text, never the raw one ("1,234,567" keeps all seven digits).
class PasteFilter : public QObject {
public:
    using Clean = std::function<QString(const QString &)>;
    PasteFilter(QLineEdit *box, Clean clean, PasteFit fit)
        : QObject(box), m_box(box), m_clean(std::move(clean)), m_fit(fit)
    {
        box->installEventFilter(this);
    }

    void paste(const QString &raw)
    {
        if (m_box->isReadOnly() || !m_box->isEnabled())
            return;
        const QString kept = m_clean(raw);
        if (kept.isEmpty())
            return;
        const qsizetype after = m_box->text().size() - m_box->selectedText().size() + kept.size();
        if (m_fit == PasteFit::Whole && after > m_box->maxLength())
            return;
        m_box->insert(kept);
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
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDropEvent *>(event);
            if (drag->mimeData()->hasText() && !m_box->isReadOnly())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            if (drop->mimeData()->hasText()) {
                m_box->setCursorPosition(m_box->cursorPositionAt(drop->position().toPoint()));
                paste(drop->mimeData()->text());
                drop->acceptProposedAction();
            }
            return true;
        }
        default:
            return false;
        }
    }

private:
    QLineEdit *m_box;
    Clean m_clean;
    PasteFit m_fit;
};

// Filters only what the user types, pastes or drops; text the program sets stays exactly as
// given. Keys are filtered before they reach the box, so a refused key never changes the
// text even for a moment (change handlers run lookups); whole texts go through the paste
// filter; any other edit is cleaned up afterwards.
class DigitFilter : public QObject {
public:
    DigitFilter(QLineEdit *box, bool decimal, const QString &extra = {})
        : QObject(box), m_box(box), m_decimal(decimal), m_extra(extra)
    {
        box->setAcceptDrops(true);
        connect(box, &QLineEdit::textEdited, this, [this](const QString &text) {
            int pos = m_box->cursorPosition();
            const QString kept = keepDigits(text, m_decimal, pos, m_extra);
            if (kept != text) {
                m_box->setText(kept);
                m_box->setCursorPosition(pos);
            }
        });
        box->installEventFilter(this);
        filterPastes(box, [box, decimal, extra](const QString &raw) {
            int pos = 0;
            QString kept = keepDigits(raw, decimal, pos, extra);
            if (decimal && box->text().remove(box->selectedText()).contains(u'.'))
                kept.remove(u'.');
            return kept;
        });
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
        QString kept = keepDigits(text, m_decimal, pos, m_extra);
        if (m_decimal && kept == QStringLiteral(".") && m_box->text().contains(u'.'))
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
    bool m_decimal;
    QString m_extra;
};

bool isEnter(const QKeyEvent *k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

void focusBehaviour(QWidget *box, int style)
{
    box->installEventFilter(new FocusFilter(box, style));
    if (style & (ColourOnly | ColourStays))
        box->setAutoFillBackground(true);
}

void filterPastes(QLineEdit *box, std::function<QString(const QString &)> clean, PasteFit fit)
{
    new PasteFilter(box, std::move(clean), fit);
}

void digitsOnly(QLineEdit *box) { new DigitFilter(box, false); }
void decimalOnly(QLineEdit *box) { new DigitFilter(box, true); }
void digitsAnd(QLineEdit *box, const QString &extra) { new DigitFilter(box, false, extra); }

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

DateBox::DateBox(QWidget *parent) : QLineEdit(parent)
{
    // Pasted or dropped dates in Persian digits read as ASCII ones.
    filterPastes(this, asciiDigits);
    setInputMask(QStringLiteral("9999/99/99;_"));
    setLayoutDirection(Qt::LeftToRight);
    setAlignment(Qt::AlignCenter);
    setMaxLength(10);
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
