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

// Pastes `text` into `box` by `how`: "ctrl+v", "shift+insert", "context menu" or "drop".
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
    } else { // drop
        QMimeData data;
        data.setText(text);
        const QPointF at(2, box->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
    }
}

} // namespace testsupport
