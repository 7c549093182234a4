/*
 * Draws a green tick, a green arrow or a red cross on a transparent 24 by 24 pixmap and puts it,
 * together with a word, on a new push button.
 */
#include "common/PictureButton.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace ui {

namespace {

QIcon symbolIcon(Picture symbol)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (symbol) {
    case Picture::Tick: {
        p.setPen(QPen(QColor(0, 150, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        // Two strokes, from (4,13) down to (10,19) and then up to (20,5), form the tick on the 24
        // by 24 grid.
        path.moveTo(4, 13);
        path.lineTo(10, 19);
        path.lineTo(20, 5);
        p.drawPath(path);
        break;
    }
    case Picture::BackArrow: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 150, 0));
        QPainterPath path; // points right: back, in a right-to-left screen
        // Seven points: the tip at (22,12), the head's back edge at x 12, and the shaft from x 2
        // between y 8 and 16.
        path.moveTo(22, 12);
        path.lineTo(12, 3);
        path.lineTo(12, 8);
        path.lineTo(2, 8);
        path.lineTo(2, 16);
        path.lineTo(12, 16);
        path.lineTo(12, 21);
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case Picture::Cross:
        p.setPen(QPen(QColor(210, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(5, 5, 19, 19);
        p.drawLine(19, 5, 5, 19);
        break;
    }
    return QIcon(pm);
}

} // namespace

QPushButton *pictureButton(Picture symbol, const QString &word, QWidget *parent)
{
    auto *button = new QPushButton(symbolIcon(symbol), word, parent);
    button->setIconSize(QSize(24, 24));
    button->setAccessibleName(word);
    return button;
}

} // namespace ui
