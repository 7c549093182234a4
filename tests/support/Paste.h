// Text arriving whole in a box the ways a user brings it: by keys, by the context menu, or
// dropped at the box's start.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

namespace testsupport {

// What a drag's source is told was done with its text: while over the box (the answer to the
// last move, which decides on some platforms) and at the drop. IgnoreAction: refused.
struct DropAnswers {
    Qt::DropAction whileOver = Qt::IgnoreAction;
    Qt::DropAction onDrop = Qt::IgnoreAction;
    bool changed = false; // the drop itself changed the box's text
};

// Drags `text` over `box` and drops it at its start, Shift held for a move and Ctrl for a copy
// (`action`). An amount box without the focus already shows its value once the drag is over it.
inline DropAnswers dropInto(QLineEdit *box, const QString &text, Qt::DropAction action)
{
    QMimeData data;
    data.setText(text);
    const QPointF at(2, box->height() / 2);
    const Qt::DropActions possible = Qt::CopyAction | Qt::MoveAction;
    const Qt::KeyboardModifiers keys = action == Qt::MoveAction ? Qt::ShiftModifier : Qt::ControlModifier;
    const auto told = [](const QDropEvent &e) { return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction; };
    DropAnswers answers;
    QDragEnterEvent enter(at.toPoint(), possible, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(box, &enter);
    QDragMoveEvent move(at.toPoint(), possible, &data, Qt::LeftButton, keys);
    QApplication::sendEvent(box, &move);
    answers.whileOver = told(move);
    const QString before = box->text();
    QDropEvent drop(at, possible, &data, Qt::LeftButton, keys);
    if (drop.proposedAction() != action)
        qFatal("the platform does not propose the drag's action for its keys");
    QApplication::sendEvent(box, &drop);
    answers.onDrop = told(drop);
    answers.changed = box->text() != before;
    return answers;
}

// Pastes `text` into `box` by `how`: "ctrl+v", "shift+insert", "context menu", "drop" (a
// copy-drag) or "move drop" (a move-drag, after which the source deletes what it is told was
// moved). A drop must tell its source it was done exactly when the box took the text.
inline void pasteInto(QLineEdit *box, const QString &text, const QString &how)
{
    QApplication::clipboard()->setText(text);
    if (how == "ctrl+v") {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == "shift+insert") {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (how == "context menu") {
        bool pasted = false;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *a : menu->actions())
                if (a->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste") && a->isEnabled()) {
                    a->trigger();
                    pasted = true;
                }
            menu->close();
        });
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &menuEvent);
        QVERIFY(pasted);
        // Back in the box as after a real pop-up, which never takes the window's activation.
        QApplication::setActiveWindow(box->window());
        QTRY_VERIFY(box->hasFocus());
    } else {
        const Qt::DropAction proposed = how == "move drop" ? Qt::MoveAction : Qt::CopyAction;
        const DropAnswers told = dropInto(box, text, proposed);
        const Qt::DropAction done = told.changed ? proposed : Qt::IgnoreAction;
        QCOMPARE(told.whileOver, done);
        QCOMPARE(told.onDrop, done);
    }
}

} // namespace testsupport
