// The company details screen: the first row of t14, its defaults, the question, and the main
// window's title set at once.
#include "support/TestProgramFolder.h"
#include "common/Session.h"
#include "platform/MessageService.h"
#include "shell/Company.h"
#include "shell/Form27.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using shell::company::Details;

// Lets Details be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Details)

namespace {

const QString Question = QStringLiteral(" آيا تغييرات ذخيره شود ؟");
const QString QuestionTitle = QStringLiteral("                پيام");

// Opens its own connection on each call and reads every t14 row in table order. Tests therefore
// see what was stored, not what the screen holds.
std::vector<Details> stored()
{
    db::Connection c(db::conn::dataSlash());
    std::vector<Details> out;
    for (const db::Row &r : c.rows(QStringLiteral("t14")))
        out.push_back({r.text(QStringLiteral("pn")), r.text(QStringLiteral("cmeli")), r.text(QStringLiteral("tel")),
                       r.text(QStringLiteral("telha")), r.text(QStringLiteral("addr"))});
    return out;
}

// Fills the five boxes in the order of the Details fields: pn, cmeli, tel, telha, addr.
void type(Form27 &f, const Details &d)
{
    f.Txt2->setText(d.pn);
    f.Txt3->setText(d.cmeli);
    f.Txt4->setText(d.tel);
    f.Txt5->setText(d.telha);
    f.Txt6->setText(d.addr);
}

} // namespace

class TestCompany : public QObject {
    Q_OBJECT
private slots:
    // A known title before each test lets the save checks tell whether the screen changed it.
    void init() { session::values().setTitle(QStringLiteral("old title")); }
    void defaults_data();
    void defaults();
    void loadShowsFirstRow();
    void saveStoresAndSetsTitle_data();
    void saveStoresAndSetsTitle();
    void cancelStoresNothingAndStays();
    void escClosesWithoutStoring();
    void onlyFirstRowIsRewritten();
    void noRowSavesNothingAndSaysSo();
    void enterMovesToNextBox();
};

void TestCompany::defaults_data()
{
    QTest::addColumn<Details>("typed");
    QTest::addColumn<Details>("expected");
    // Only empty fields take defaults: pn gets the default company name and each other field gets
    // "-".
    QTest::newRow("all empty") << Details{} << Details{"شركت", "-", "-", "-", "-"};
    // A field of spaces does not count as empty and is kept as typed.
    QTest::newRow("blanks kept") << Details{" ", "  ", " ", " ", " "} << Details{" ", "  ", " ", " ", " "};
    QTest::newRow("filled kept") << Details{"الف", "1", "2", "3", "4"} << Details{"الف", "1", "2", "3", "4"};
    QTest::newRow("only name empty") << Details{"", "1", "2", "3", "4"} << Details{"شركت", "1", "2", "3", "4"};
}

void TestCompany::defaults()
{
    QFETCH(Details, typed);
    QFETCH(Details, expected);
    QVERIFY(shell::company::withDefaults(typed) == expected);
}

void TestCompany::loadShowsFirstRow()
{
    testsupport::TestProgramFolder folder;
    Form27 f;
    // Form27 loads the first t14 row as soon as it is built. In a fresh program folder that row
    // holds the defaults.
    QCOMPARE(f.Txt2->text(), QStringLiteral("شركت"));
    for (QLineEdit *box : {f.Txt3, f.Txt4, f.Txt5, f.Txt6})
        QCOMPARE(box->text(), QStringLiteral("-"));
    QCOMPARE(f.windowTitle(), QStringLiteral(" مشخصات شرکت     "));
}

void TestCompany::saveStoresAndSetsTitle_data()
{
    QTest::addColumn<Details>("typed");
    QTest::addColumn<Details>("expected");
    QTest::newRow("filled") << Details{"شركت نمونه", "123", "021", "0912", "تهران"}
                            << Details{"شركت نمونه", "123", "021", "0912", "تهران"};
    QTest::newRow("empty boxes take defaults") << Details{} << Details{"شركت", "-", "-", "-", "-"};
    QTest::newRow("blank name kept") << Details{"  ", "", " ", "", "x"} << Details{"  ", "-", " ", "-", "x"};
}

void TestCompany::saveStoresAndSetsTitle()
{
    QFETCH(Details, typed);
    QFETCH(Details, expected);
    testsupport::TestProgramFolder folder;
    Form27 f;
    f.show();
    type(f, typed);
    // With no answer scripted, the question is answered OK and the save goes on.
    f.Command1->click();

    QCOMPARE(msg::script::shown().size(), 1);
    QCOMPARE(msg::script::last().text, Question);
    QCOMPARE(msg::script::last().title, QuestionTitle);
    QCOMPARE(msg::script::last().buttons, msg::Buttons::OkCancel);
    // Still one row: the save rewrites the existing row and never adds one.
    QCOMPARE(stored().size(), size_t(1));
    QVERIFY(stored().front() == expected);
    // The title takes the stored name after defaults are applied. An empty box gives the default
    // name, and a name of blanks gives those blanks.
    QCOMPARE(session::values().title(), expected.pn);
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Accepted));
}

void TestCompany::cancelStoresNothingAndStays()
{
    testsupport::TestProgramFolder folder;
    Form27 f;
    f.show();
    type(f, {"new", "", "", "", ""});
    // Cancel on the question keeps the typed text in the boxes without defaults, leaves the stored
    // row as it was, and keeps the screen open.
    msg::script::answer(msg::Answer::Cancel);
    f.Command1->click();
    QVERIFY(f.isVisible());
    QCOMPARE(f.Txt2->text(), QStringLiteral("new"));
    QCOMPARE(f.Txt3->text(), QString());
    QVERIFY(stored().front() == (Details{"شركت", "-", "-", "-", "-"}));
    QCOMPARE(session::values().title(), QStringLiteral("old title"));
}

void TestCompany::escClosesWithoutStoring()
{
    testsupport::TestProgramFolder folder;
    Form27 f;
    f.show();
    type(f, {"new", "1", "2", "3", "4"});
    // Esc in a box closes the screen at once, with no question and nothing stored.
    QTest::keyClick(f.Txt2, Qt::Key_Escape);
    QVERIFY(!f.isVisible());
    QVERIFY(msg::script::shown().isEmpty());
    QVERIFY(stored().front() == (Details{"شركت", "-", "-", "-", "-"}));
    QCOMPARE(session::values().title(), QStringLiteral("old title"));
}

void TestCompany::onlyFirstRowIsRewritten()
{
    testsupport::TestProgramFolder folder;
    {
        db::Connection c(db::conn::dataSlash());
        // A second row with only pn set; its pn is all the check looks at.
        c.add(QStringLiteral("t14"), {{QStringLiteral("pn"), QStringLiteral("second")}});
    }
    // Never shown: Command1 also saves from a hidden screen.
    Form27 f;
    type(f, {"first", "1", "2", "3", "4"});
    f.Command1->click();
    const auto rows = stored();
    QCOMPARE(rows.size(), size_t(2));
    // The first row takes the typed values while the second stays as it was.
    QCOMPARE(rows.at(0).pn, QStringLiteral("first"));
    QCOMPARE(rows.at(1).pn, QStringLiteral("second"));
}

// Without a company row nothing can be stored: the screen says so, stays open and leaves the
// main window's title alone, so the title never shows a name that is not stored.
void TestCompany::noRowSavesNothingAndSaysSo()
{
    testsupport::TestProgramFolder folder;
    {
        db::Connection c(db::conn::dataSlash());
        c.removeAll(QStringLiteral("t14"));
    }
    Form27 f;
    f.show();
    // With nothing to load, every box starts empty rather than showing defaults.
    for (QLineEdit *box : {f.Txt2, f.Txt3, f.Txt4, f.Txt5, f.Txt6})
        QVERIFY(box->text().isEmpty());
    f.Txt2->setText(QStringLiteral("نام"));
    f.Command1->click();

    // Two messages: the save question first, then the report that no company row was found.
    QCOMPARE(msg::script::shown().size(), 2);
    QCOMPARE(msg::script::last().text, QStringLiteral("مشخصات شركت در بانك اطلاعات يافت نشد. تغييرات ذخيره نشد"));
    QVERIFY(stored().empty());
    QCOMPARE(session::values().title(), QStringLiteral("old title"));
    QVERIFY(f.isVisible());
    QCOMPARE(f.Txt2->text(), QStringLiteral("نام"));
}

void TestCompany::enterMovesToNextBox()
{
    testsupport::TestProgramFolder folder;
    Form27 f;
    f.show();
    f.activateWindow();
    // Focus only goes to an active window, so the test waits for activation before placing focus.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.Txt2->setFocus();
    const QList<QWidget *> chain{f.Txt2, f.Txt3, f.Txt4, f.Txt5, f.Txt6, f.Command1};
    // The loop stops before pressing Return on Command1. Reaching the button must not press it, so
    // no question is shown.
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QVERIFY(chain.at(i)->hasFocus());
        QTest::keyClick(chain.at(i), Qt::Key_Return);
    }
    QVERIFY(f.Command1->hasFocus());
    QVERIFY(msg::script::shown().isEmpty());
}

QTEST_MAIN(TestCompany)
#include "tst_company.moc"
