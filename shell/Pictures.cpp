/*
 * Draws every picture the shell shows with QPainter at run time. Most pictures go through drawn,
 * which makes a transparent pixmap with canvas, turns on smoothing and hands the painter to a
 * lambda that does the painting. background and labelled build their pixmaps directly, because
 * their sizes come from their arguments. Text uses persianFont with a pixel size, and drawGlobe is
 * shared by languageSettings and settingsWindow.
 */
#include "shell/Pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace shell::pictures {

namespace {
QPixmap canvas(int w, int h)
{
    QPixmap pm(w, h);
    // A new QPixmap's contents are undefined, so this fill is what makes every pixel the painting
    // leaves untouched transparent.
    pm.fill(Qt::transparent);
    return pm;
}

void smooth(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// A transparent picture of w by h, painted smoothly by `paint`.
template <class Paint>
QPixmap drawn(int w, int h, Paint paint)
{
    QPixmap pm = canvas(w, h);
    QPainter p(&pm);
    smooth(p);
    paint(p);
    return pm;
}

QFont persianFont(int pixelSize, bool bold = false)
{
    // A pixel size rather than a point size keeps the text inside the fixed pixel rectangles it is
    // drawn into, whatever the screen's resolution.
    QFont f(QStringLiteral("Noto Naskh Arabic"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// A simple globe: circle, two meridians, the equator and two parallels.
void drawGlobe(QPainter &p, const QRectF &r, const QColor &colour)
{
    // The highlight sits a sixth of the width left of the middle and a sixth of the height above
    // it, and its radius reaches past the far edge. For the 30-px globe the highlight is 5 px up
    // and left of the middle, and the radius is about 21 px.
    QRadialGradient fill(r.center() - QPointF(r.width() / 6, r.height() / 6), r.width() / 1.4);
    fill.setColorAt(0, colour.lighter(170));
    fill.setColorAt(1, colour);
    p.setBrush(fill);
    p.setPen(QPen(colour.darker(160), 1.5));
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour.darker(160), 1.2));
    // Trimming 30% of the width from each side leaves an ellipse 40% as wide, which gives the two
    // meridians. On a 30-px globe that ellipse is 12 px wide.
    p.drawEllipse(r.adjusted(r.width() * 0.3, 0, -r.width() * 0.3, 0));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    // The parallels lie a quarter of the height above and below the equator and are pulled in by
    // 7% of the width at each end to stay near the circle. On a 30-px globe that is 7.5 px and 2.1
    // px.
    const qreal dy = r.height() * 0.25;
    const qreal inset = r.width() * 0.07;
    p.drawLine(QPointF(r.left() + inset, r.center().y() - dy), QPointF(r.right() - inset, r.center().y() - dy));
    p.drawLine(QPointF(r.left() + inset, r.center().y() + dy), QPointF(r.right() - inset, r.center().y() + dy));
}
} // namespace

QPixmap background(const QSize &size)
{
    // An empty size, meaning either side is 0 or negative, falls back to 800×500, so the painter
    // never gets an empty pixmap.
    const QSize s = size.isEmpty() ? QSize(800, 500) : size;
    QPixmap pm(s);
    QPainter p(&pm);
    smooth(p);
    QLinearGradient sky(0, 0, s.width(), s.height());
    sky.setColorAt(0, QColor(224, 234, 246));
    sky.setColorAt(1, QColor(176, 198, 226));
    // The background needs no transparent fill, because this gradient covers every pixel.
    p.fillRect(pm.rect(), sky);
    // Faint ledger lines and a few soft circles: quiet enough to sit behind the panels.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    // The lines are 24 px apart. A 500-px height gets 20 lines, at y = 24 up to y = 480.
    for (int y = 24; y < s.height(); y += 24)
        p.drawLine(0, y, s.width(), y);
    p.setPen(Qt::NoPen);
    const QColor circles[] = {QColor(255, 255, 255, 45), QColor(120, 150, 200, 40), QColor(255, 255, 255, 30)};
    // The circle radii scale with the shorter side, so the circles keep their proportions. At
    // 800×500 the radii are 175, 110 and 75 px.
    const qreal base = qMin(s.width(), s.height());
    p.setBrush(circles[0]);
    p.drawEllipse(QPointF(s.width() * 0.78, s.height() * 0.35), base * 0.35, base * 0.35);
    p.setBrush(circles[1]);
    p.drawEllipse(QPointF(s.width() * 0.62, s.height() * 0.7), base * 0.22, base * 0.22);
    p.setBrush(circles[2]);
    p.drawEllipse(QPointF(s.width() * 0.9, s.height() * 0.82), base * 0.15, base * 0.15);
    return pm;
}

QPixmap languageSettings()
{
    return drawn(190, 44, [](QPainter &p) {
        p.setBrush(QColor(250, 250, 240));
        p.setPen(QPen(QColor(90, 110, 150), 1.2));
        // The half-pixel offset puts the 1.2-px border on pixel centres, so the 189×43 box fits
        // inside the 190×44 picture without its edge being cut off.
        p.drawRoundedRect(QRectF(0.5, 0.5, 189, 43), 6, 6);
        drawGlobe(p, QRectF(8, 7, 30, 30), QColor(70, 130, 200));
        p.setPen(QColor(30, 40, 80));
        p.setFont(persianFont(15, true));
        // The text fills the space to the right of the globe, from x 42 to x 184.
        p.drawText(QRectF(42, 0, 142, 44), Qt::AlignCenter, QStringLiteral("تنظيمات زبان سيستم"));
    });
}

QPixmap settingsWindow()
{
    return drawn(260, 170, [](QPainter &p) {
        // A desktop settings window: title bar, a list of sections, and a language choice.
        p.setPen(QPen(QColor(80, 90, 110), 1.5));
        p.setBrush(QColor(245, 246, 250));
        p.drawRoundedRect(QRectF(1, 1, 258, 168), 8, 8);
        p.setBrush(QColor(90, 120, 170));
        p.drawRoundedRect(QRectF(1, 1, 258, 26), 8, 8);
        // This squares off the title bar's lower corners, so only its top corners stay rounded
        // against the window outline.
        p.fillRect(QRectF(2, 16, 256, 11), QColor(90, 120, 170));
        p.setBrush(QColor(230, 90, 80));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(16, 14), 5, 5);
        p.setBrush(QColor(230, 200, 80));
        p.drawEllipse(QPointF(32, 14), 5, 5);
        p.setBrush(QColor(220, 226, 238));
        p.drawRect(QRectF(180, 28, 78, 140));
        p.setBrush(QColor(170, 185, 210));
        // Five section rows are drawn 24 px apart, at y 40 to y 136. The bar drawn next, at y 60,
        // covers the second row and marks it as the selected one.
        for (int i = 0; i < 5; ++i)
            p.drawRoundedRect(QRectF(188, 40 + i * 24, 60, 10), 3, 3);
        p.setBrush(QColor(120, 160, 220));
        p.drawRoundedRect(QRectF(184, 60, 70, 18), 3, 3);
        drawGlobe(p, QRectF(24, 46, 64, 64), QColor(70, 130, 200));
        // The pen is set again because the dots left it at NoPen, and the two choice boxes need an
        // outline.
        p.setPen(QPen(QColor(80, 90, 110), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(100, 52, 70, 20), 3, 3);
        p.drawRoundedRect(QRectF(100, 86, 70, 20), 3, 3);
        p.setFont(persianFont(13));
        p.drawText(QRectF(100, 52, 70, 20), Qt::AlignCenter, QStringLiteral("فارسي"));
        p.drawText(QRectF(100, 86, 70, 20), Qt::AlignCenter, QStringLiteral("ايران"));
    });
}

QPixmap loginEmblem()
{
    return drawn(72, 72, [](QPainter &p) {
        // A padlock.
        p.setPen(QPen(QColor(90, 100, 120), 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree, so 0 to 180×16 draws the upper half of the
        // shackle.
        p.drawArc(QRectF(20, 8, 32, 36), 0, 180 * 16);
        // The legs start at y 26, the middle of the arc's rectangle, where the arc ends. They
        // reach down to y 34, into the body that starts at 32.
        p.drawLine(QPointF(20, 26), QPointF(20, 34));
        p.drawLine(QPointF(52, 26), QPointF(52, 34));
        QLinearGradient body(0, 32, 0, 68);
        body.setColorAt(0, QColor(240, 190, 70));
        body.setColorAt(1, QColor(200, 140, 30));
        p.setBrush(body);
        p.setPen(QPen(QColor(150, 100, 20), 1.5));
        p.drawRoundedRect(QRectF(12, 32, 48, 36), 6, 6);
        p.setBrush(QColor(90, 60, 10));
        p.setPen(Qt::NoPen);
        // The keyhole is a round head with a slot below it, in the body's dark colour.
        p.drawEllipse(QPointF(36, 46), 5, 5);
        p.drawRect(QRectF(34, 48, 4, 11));
    });
}

QPixmap enterIcon()
{
    return drawn(24, 24, [](QPainter &p) {
        // A key.
        p.setPen(QPen(QColor(40, 120, 60), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(7, 12), 4.5, 4.5);
        p.drawLine(QPointF(11.5, 12), QPointF(21, 12));
        // The two teeth hang down from the shaft, 3 px apart, with the outer tooth at the shaft's
        // end.
        p.drawLine(QPointF(18, 12), QPointF(18, 16));
        p.drawLine(QPointF(21, 12), QPointF(21, 15));
    });
}

QPixmap exitIcon()
{
    return drawn(24, 24, [](QPainter &p) {
        p.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
}

QPixmap refreshIcon()
{
    return drawn(24, 24, [](QPainter &p) {
        const QColor green(40, 140, 70);
        p.setPen(QPen(green, 2.5, Qt::SolidLine, Qt::RoundCap));
        // The arc starts at 60° and sweeps 280° counter-clockwise. That leaves an 80° gap on the
        // right, between 340° and 60°, where the arrowhead is drawn.
        p.drawArc(QRectF(4, 4, 16, 16), 60 * 16, 280 * 16);
        QPainterPath head;
        head.moveTo(15, 1.5);
        head.lineTo(21, 5.5);
        head.lineTo(14.5, 9);
        head.closeSubpath();
        // With NoPen, the wide round-capped pen does not thicken the arrowhead's outline.
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPath(head);
    });
}

QPixmap notesIcon()
{
    return drawn(24, 24, [](QPainter &p) {
        // A yellow note pad with lines and a pencil stroke.
        p.setPen(QPen(QColor(150, 120, 20), 1.2));
        p.setBrush(QColor(255, 236, 140));
        p.drawRect(QRectF(3.5, 2.5, 15, 19));
        p.setPen(QPen(QColor(150, 120, 20), 1));
        // The lines fall at y 7, 11 and 15. The next step, 19, would pass 17, so it is not drawn.
        for (int y = 7; y <= 17; y += 4)
            p.drawLine(QPointF(6, y), QPointF(16, y));
        p.setPen(QPen(QColor(60, 90, 170), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 20), QPointF(21, 9));
    });
}

QPixmap labelled(const QPixmap &icon, const QString &word)
{
    const QFont font = persianFont(15, true);
    // The word is measured with the same font it is drawn with below, so the picture is exactly
    // wide enough and the text is not cut off.
    const int textWidth = QFontMetrics(font).horizontalAdvance(word);
    // The picture is at least 26 px tall so the bold 15-px text fits, even beside a 24-px icon.
    const int h = qMax(icon.height(), 26);
    // The 8 extra pixels are the gap between the word and the icon.
    QPixmap pm = canvas(textWidth + icon.width() + 8, h);
    QPainter p(&pm);
    smooth(p);
    // The icon is pinned to the right edge and centred vertically, and the word takes the left
    // part. A 24-px icon in a 26-px height sits at y 1.
    p.drawPixmap(pm.width() - icon.width(), (h - icon.height()) / 2, icon);
    p.setFont(font);
    p.setPen(QColor(30, 30, 40));
    p.drawText(QRect(0, 0, textWidth, h), Qt::AlignCenter, word);
    return pm;
}

} // namespace shell::pictures
