// The layout both statement screens share: every amount box and echo shows a 15-digit amount
// whole, and no control covers another.
#include "common/Amount.h"
#include "common/AmountBox.h"
#include "statements/Form6.h"
#include "statements/Form7.h"
#include "support/ScreenTest.h"
#include "support/TestProgramFolder.h"

#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>

#include <memory>

using namespace statements;

namespace {

// The width a line edit draws its text in before it scrolls it: its contents less its frame,
// its text margins and its own two pixels on either side, with room for the cursor.
int textRoom(const QLineEdit *e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    return r.width() - 2 * 2 - 2;
}

int textRoom(const QLabel *l)
{
    const int indent = l->indent() >= 0 ? l->indent()
                                        : (l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(u'x') / 2 : 0);
    return l->contentsRect().width() - 2 * l->margin() - indent;
}

// A control by its name, a caption by its text.
QString named(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    return w->objectName().isEmpty() && label ? label->text() : w->objectName();
}

std::unique_ptr<StatementScreen> screen(const QString &name)
{
    if (name == "Form6")
        return std::make_unique<Form6>();
    return std::make_unique<Form7>();
}

} // namespace

class TestStatementLayout : public QObject {
    Q_OBJECT
private slots:
    void fifteenDigitsShowWhole_data();
    void fifteenDigitsShowWhole();
    void nothingCoversAnything_data();
    void nothingCoversAnything();
};

void TestStatementLayout::fifteenDigitsShowWhole_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("rials");   // every whole-rial box
    QTest::addColumn<QString>("foreign"); // the foreign amount, two decimals shown
    QTest::newRow("Form6 negative") << "Form6" << "-999999999999999" << "-922337203685477.58";
    QTest::newRow("Form7 negative") << "Form7" << "-999999999999999" << "-922337203685477.58";
    QTest::newRow("Form6 a hundred million") << "Form6" << "100000000" << "100000000";
}

void TestStatementLayout::fifteenDigitsShowWhole()
{
    QFETCH(QString, form);
    QFETCH(QString, rials);
    QFETCH(QString, foreign);
    testsupport::TestProgramFolder folder;
    const auto f = screen(form);
    QVERIFY(testscreen::showActive(f.get()));
    f->Command1->setFocus(); // every box shows its display format
    const auto boxes = f->findChildren<ui::AmountBox *>();
    QCOMPARE(boxes.size(), 18);
    for (ui::AmountBox *box : boxes)
        box->setValue(box->format() == ui::AmountBox::Format::GroupedCents ? foreign : rials);
    f->Label17->setText(amount::bracketed(*amount::decimal(foreign), 2)); // as the balances show it
    for (ui::AmountBox *box : boxes) {
        QVERIFY2(box->text().contains(u','), qPrintable(box->objectName() + ": " + box->text()));
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->text()) <= textRoom(box),
                 qPrintable(box->objectName() + " cuts " + box->text()));
    }
    // The echoes of the statement, other and foreign amounts and of their sum, and the
    // cumulative foreign amount.
    for (QLabel *label : {f->Label14, f->Label15, f->Label16, f->Label17, f->Label20}) {
        QVERIFY2(label->isVisible() && label->text().contains(u','), qPrintable(label->objectName()));
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= textRoom(label),
                 qPrintable(label->objectName() + " cuts " + label->text()));
    }
}

void TestStatementLayout::nothingCoversAnything_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("Form6") << "Form6";
    QTest::newRow("Form7") << "Form7";
}

void TestStatementLayout::nothingCoversAnything()
{
    QFETCH(QString, form);
    testsupport::TestProgramFolder folder;
    const auto f = screen(form);
    QVERIFY(testscreen::showActive(f.get()));
    // The echoes show only once there is something to echo.
    f->text4->setValue("1");
    f->text5->setValue("1");
    f->MaskEdBox9->setValue("1");
    for (QGroupBox *frame : {f->Frame1, f->Frame2, f->Frame3, f->Frame4}) {
        QVERIFY(f->rect().contains(frame->geometry()));
        QList<QWidget *> shown;
        for (QWidget *w : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(frame))
                shown << w;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QVERIFY2(frame->rect().contains(shown[i]->geometry()), qPrintable(named(shown[i])));
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                         qPrintable(named(shown[i]) + " / " + named(shown[j])));
        }
    }
}

QTEST_MAIN(TestStatementLayout)
#include "tst_statementlayout.moc"
