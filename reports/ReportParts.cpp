#include "reports/ReportParts.h"

#include "common/ScreenParts.h"
#include "common/Session.h"
#include "common/Shamsi.h"
#include "reports/Texts.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace reports {

namespace {
QIcon printer()
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(7, 2, 10, 8);             // paper going in
    p.setBrush(QColor(90, 110, 140));
    p.drawRoundedRect(2, 9, 20, 9, 2, 2); // body
    p.setBrush(Qt::white);
    p.drawRect(7, 15, 10, 7);            // the printed page
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(9, 18, 15, 18);
    p.drawLine(9, 20, 15, 20);
    p.end();
    return QIcon(pm);
}
} // namespace

QPushButton *printButton(QWidget *parent)
{
    QPushButton *button = ui::pictureButton(parent, text::WordPrint, ui::Picture::Tick);
    button->setIcon(printer());
    return button;
}

QPushButton *backButton(QWidget *parent) { return ui::pictureButton(parent, text::WordBack, ui::Picture::BackArrow); }

ledgerreport::Stamp stamp() { return {shamsi::today(), session::values().title()}; }

} // namespace reports
