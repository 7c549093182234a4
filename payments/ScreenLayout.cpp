#include "payments/ScreenLayout.h"

#include "common/ContractNumberBox.h"
#include "common/ScreenParts.h"
#include "payments/Texts.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace payments::layout {

QLabel *caption(const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

ui::AmountBox *displayAmount(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = new ui::AmountBox(parent, ui::AmountBox::Format::Grouped, 32);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Text, QColor(0, 0, 255));
    p.setColor(QPalette::Base, Qt::white);
    box->setPalette(p);
    return box;
}

void colourBackground(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(128, 128, 255));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QGroupBox *frame(QWidget *parent, const QString &title, const QRect &geometry)
{
    auto *box = new QGroupBox(title, parent);
    box->setGeometry(geometry);
    colourBackground(box);
    return box;
}

ContractRow contractRow(QWidget *frame, const QString &formName)
{
    const int right = frame->width() - 20;
    ContractRow row;
    caption(text::NumberCaption, {right - 120, 22, 120, 20}, frame);
    row.Text1 = new ui::ContractNumberBox(formName, QStringLiteral("Command5"), frame);
    row.Text1->setObjectName(QStringLiteral("Text1"));
    row.Text1->setGeometry(right - 120, 44, 120, BoxHeight);
    row.Command5 = row.Text1->pickerButton();
    row.Command5->setGeometry(right - 150, 44, 26, BoxHeight);
    row.Command5->setFocusPolicy(Qt::NoFocus);

    caption(text::PartyCaption, {right - 460, 22, 280, 20}, frame);
    row.Label5 = new QLabel(frame);
    row.Label5->setObjectName(QStringLiteral("Label5"));
    row.Label5->setGeometry(right - 460, 44, 280, BoxHeight);
    row.Label5->setFrameShape(QFrame::Box);
    row.Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.Label5->setStyleSheet(QStringLiteral("QLabel { background: white; color: red; font-weight: bold; }"));
    return row;
}

QTableWidget *grid(QWidget *parent, const QStringList &headings, bool keyShown)
{
    QTableWidget *df = ui::keyedGrid(parent, headings);
    df->setObjectName(QStringLiteral("df"));
    df->setColumnHidden(0, !keyShown);
    // Never measured by its cells, so thousands of rows fill at once.
    QHeaderView *header = df->horizontalHeader();
    header->setStretchLastSection(false);
    for (int c = 1; c < df->columnCount(); ++c)
        header->resizeSection(c, std::max(80, header->fontMetrics().horizontalAdvance(headings.at(c)) + 24));
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    // A shown key column is a narrow fixed one, wide enough for a seven-digit id.
    if (keyShown) {
        header->resizeSection(0, header->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
        header->setSectionResizeMode(0, QHeaderView::Fixed);
    }
    df->verticalHeader()->setDefaultSectionSize(24);
    df->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return df;
}

void fillRow(QTableWidget *df, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c) {
        auto *item = new QTableWidgetItem(cells.at(c));
        item->setTextAlignment(c == 0 || c >= 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        df->setItem(row, c, item);
    }
}

void buttonRow(const QList<QPushButton *> &buttons, const QStringList &names, int x, int y, int step)
{
    for (int i = 0; i < buttons.size(); ++i) {
        QPushButton *b = buttons.at(i);
        b->setObjectName(names.at(i));
        b->setGeometry(x, y, 140, 38);
        b->setAutoDefault(false);
        x -= step;
    }
}

} // namespace payments::layout
