/*
 * Shows the about box as a frame that Timer1 moves upward, one step every 10 ms. Sizes and
 * positions are written in twips and turned into pixels by dividing by 15. m_top holds the frame's
 * top edge in twips: aboutPanelStep advances it, and placePanel converts it to a pixel position.
 * Pressing the mouse on the window, the frame or a label stops the timer, and releasing it
 * restarts the timer. Hiding the window stops the timer for good.
 */
#include "shell/Form16.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>

namespace shell {

// Starting from 0, the value falls by 5 a tick and still steps from -3600 to -3605. That is the
// 721st tick; on the 722nd, -3605 is below the limit, so the top jumps to 3970.
int aboutPanelStep(int topTwips)
{
    return topTwips >= -3600 ? topTwips - 5 : 3970;
}

} // namespace shell

namespace {

// Integer division truncates toward zero, e.g. px(4110) is 274; for negative values placePanel
// corrects the rounding itself.
constexpr int px(int twips) { return twips / 15; }

// The program's icon, drawn here. It takes mouse presses itself, so a press on the picture
// does not reach the panel and does not pause it.
class ProgramIcon : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 110, 90));
        p.drawRoundedRect(r, 8, 8);
        // Ledger lines behind a large V.
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
        // Three rules at a quarter, half and three quarters of the height, each 6 px in from the
        // sides.
        for (int i = 1; i <= 3; ++i) {
            const qreal y = r.top() + r.height() * i / 4.0;
            p.drawLine(QPointF(r.left() + 6, y), QPointF(r.right() - 6, y));
        }
        QPainterPath v;
        // The V runs from points 22% in from the two top corners down to the middle, 20% above the
        // bottom.
        v.moveTo(r.left() + r.width() * 0.22, r.top() + r.height() * 0.22);
        v.lineTo(r.center().x(), r.bottom() - r.height() * 0.2);
        v.lineTo(r.right() - r.width() * 0.22, r.top() + r.height() * 0.22);
        p.setPen(QPen(QColor(255, 230, 120), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(v);
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
};

} // namespace

Form16::Form16(QWidget *parent) : ui::Screen(parent)
{
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("                               در باره     مـــــــــــا"));
    setFixedSize(px(4110), px(4260));

    // The palette's text colour serves as the background of the frame and of most labels.
    const QColor systemDark = palette().color(QPalette::WindowText);

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setGeometry(px(120), 0, px(3855), px(3975));
    Frame1->setAutoFillBackground(true);
    QPalette framePalette = Frame1->palette();
    framePalette.setColor(QPalette::Window, systemDark);
    Frame1->setPalette(framePalette);

    Image1 = new ProgramIcon(Frame1);
    Image1->setGeometry(px(120), px(240), px(720), px(720));

    // Labels are centred across the panel; the name keeps clear of the picture beside it.
    auto label = [&](const QString &text, const QColor &colour, qreal points, int topTwips,
                     const QColor &back, int marginTwips) {
        auto *l = new QLabel(text, Frame1);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        QFont f = font();
        f.setPointSizeF(points);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, colour);
        pal.setColor(QPalette::Window, back);
        l->setPalette(pal);
        l->setAutoFillBackground(true);
        // Labels under 10 points get two lines of height, because their long lines wrap; 4 px are
        // added as spare.
        const int height = QFontMetrics(f).height() * (points < 10 ? 2 : 1) + 4;
        // The width is the panel's width less the margin on both sides. For the name, px(3855)
        // minus 2 × px(960) is 257 − 128 = 129 px, starting at 64 px, which is clear of the
        // picture ending at 8 + 48 = 56 px.
        l->setGeometry(px(marginTwips), px(topTwips), px(3855) - 2 * px(marginTwips), height);
        return l;
    };
    const QColor green(0, 255, 0);
    const QColor red(255, 0, 0);
    Label1 = label(QStringLiteral("Velmora"), green, 12, 240, systemDark, 960);
    Label2 = label(QStringLiteral("نسخه ") + QStringLiteral(VELMORA_VERSION), green, 12, 960,
                   palette().color(QPalette::ButtonText), 120);
    Label8 = label(QStringLiteral("نرم افزار حسابداري قراردادها"), red, 9.75, 1920, systemDark, 120);
    Label3 = label(QStringLiteral("پشتيباني"), red, 9.75, 2520, systemDark, 120);
    Label4 = label(QStringLiteral("براي راهنمايي با مدير سيستم سازمان خود تماس بگيريد"), red, 9.75, 3240,
                   systemDark, 120);

    Command1 = new QPushButton(this);
    Command1->setGeometry(0, px(5520), 10, 10);
    Command1->hide();
    setCancelButton(Command1);
    // Rejecting hides the dialog, and hideEvent then stops the scrolling.
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

    for (auto [w, name] : std::initializer_list<std::pair<QObject *, const char *>>{
             {Frame1, "Frame1"}, {Image1, "Image1"}, {Label1, "Label1"}, {Label2, "Label2"},
             {Label8, "Label8"}, {Label3, "Label3"}, {Label4, "Label4"}, {Command1, "Command1"}})
        w->setObjectName(QString::fromLatin1(name));

    // A held mouse button on the background, the panel or a label pauses the scrolling.
    for (QObject *o : std::initializer_list<QObject *>{this, Frame1, Label1, Label2, Label3, Label4, Label8})
        o->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Each tick moves the frame 5 twips, a third of a pixel, so the frame moves one pixel every
    // three ticks.
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &Form16::Timer1_Timer);
    Timer1->start();
}

void Form16::Timer1_Timer()
{
    m_top = shell::aboutPanelStep(m_top);
    placePanel();
}

void Form16::placePanel()
{
    // For negative tops that are not whole pixels, C++ division rounds up, so 1 is taken off to
    // floor instead. For example, -5 gives 0 − 1 = -1, keeping steps one pixel apart across zero.
    Frame1->move(Frame1->x(), m_top / 15 - (m_top < 0 && m_top % 15 ? 1 : 0));
}

bool Form16::eventFilter(QObject *watched, QEvent *event)
{
    // Any press stops the timer; a release restarts it only if it is stopped. The event then goes
    // on to the base filter, so the press still reaches its widget.
    if (event->type() == QEvent::MouseButtonPress)
        Timer1->stop();
    else if (event->type() == QEvent::MouseButtonRelease && !Timer1->isActive())
        Timer1->start();
    return ui::Screen::eventFilter(watched, event);
}

void Form16::hideEvent(QHideEvent *event)
{
    Timer1->stop(); // a closed window scrolls no more
    ui::Screen::hideEvent(event);
}
