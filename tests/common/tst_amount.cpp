// The amount grammar every amount box reads through, and the amount box's value/display split.
#include "common/Amount.h"
#include "common/AmountBox.h"
#include "support/Paste.h"

#include <QLineEdit>
#include <QMimeData>
#include <QTest>

class TestAmount : public QObject {
    Q_OBJECT
private slots:
    // Rows fix the whole-rial rule. ASCII, Persian and Arabic-Indic digits all read. Commas and
    // the Persian separator are taken only between digits: a leading, trailing or doubled one is
    // refused. Blanks are allowed only at the ends and a sign only in front. A fraction passes
    // only when it is all zeros ("12.00" reads 12, "1500.5" is refused). qint64 is the limit:
    // 9223372036854775807 reads and one more is refused.
    void rials_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "1500000" << true << qint64(1500000);
        QTest::newRow("grouped") << "1,500,000" << true << qint64(1500000);
        QTest::newRow("blanks around") << "  -5 " << true << qint64(-5);
        QTest::newRow("persian digits") << QString::fromUtf8("۱۲۳") << true << qint64(123);
        QTest::newRow("persian grouping") << QString::fromUtf8("۱٬۵۰۰") << true << qint64(1500);
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("٤٥") << true << qint64(45);
        QTest::newRow("zero fraction") << "12.00" << true << qint64(12);
        QTest::newRow("zero fraction after the Persian point") << QString::fromUtf8("۱۲٫۰۰") << true << qint64(12);
        QTest::newRow("fraction after the Persian point") << QString::fromUtf8("1٫5") << false << qint64(0);
        QTest::newRow("int64 max") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("beyond int64") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("fraction") << "1500.5" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("lone minus") << "-" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("leading comma") << ",500" << false << qint64(0);
        QTest::newRow("trailing comma") << "500," << false << qint64(0);
        QTest::newRow("double comma") << "1,,500" << false << qint64(0);
        QTest::newRow("blank inside") << "1 500" << false << qint64(0);
    }
    void rials()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        // amount::rials returns an optional, and an empty one means refused, so the value is
        // compared only for rows marked ok.
        const auto v = amount::rials(text);
        QCOMPARE(v.has_value(), ok);
        if (ok)
            QCOMPARE(*v, value);
    }

    // Either point character reads as ".", but using both counts as two points. At most four
    // places are kept once trailing zeros are dropped, so "1.50000" comes back "1.5" while
    // "0.12345" is refused. A bare leading point reads as "0.5".
    void decimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // "" when refused
        QTest::newRow("cents") << "12.5" << "12.5";
        QTest::newRow("grouped cents") << "1,234.25" << "1234.25";
        QTest::newRow("the Persian point") << QString::fromUtf8("۱۲٫۵") << "12.5";
        QTest::newRow("grouped, the Persian point") << QString::fromUtf8("۱٬۲۳۴٫۲۵") << "1234.25";
        QTest::newRow("two points of either script") << QString::fromUtf8("1.2٫3") << "";
        QTest::newRow("four places") << "0.1234" << "0.1234";
        QTest::newRow("five places") << "0.12345" << "";
        QTest::newRow("trailing zeros beyond four") << "1.50000" << "1.5";
        QTest::newRow("point first") << ".5" << "0.5";
        QTest::newRow("out of range") << "1000000000000000" << "";
    }
    void decimals()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        const auto v = amount::decimal(text);
        // toText gives the plain form with no grouping and no trailing zeros. A refusal compares
        // as an empty string, which no accepted row produces.
        QCOMPARE(v ? v->toText() : QString(), value);
    }

    void leading_data()
    {
        // leading reads the number at the start of the text and ignores the rest. With no digits,
        // or empty text, it gives zero: "-2.5x" gives "-2.5" and "abc" gives "0".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("number") << "1,500" << "1500";
        QTest::newRow("letters after") << "12abc" << "12";
        QTest::newRow("letters") << "abc" << "0";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("minus fraction") << "-2.5x" << "-2.5";
        QTest::newRow("the Persian point") << QString::fromUtf8("۱۲٫۵x") << "12.5";
    }
    void leading()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QCOMPARE(amount::leading(text).toText(), value);
    }

    // A paste is cleaned without changing what it reads as, whole or leading.
    void cleaned_data()
    {
        // Cleaning trims blanks and line ends, drops commas and Persian separators before the
        // point, and turns the Persian point into ".". Commas after the point, and irregular ones
        // ("1,,500", ",500", "500,"), stay. In "1 2,500" only the comma between digits goes,
        // giving "1 2500".
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clean");
        QTest::newRow("grouped") << "-1,234,567" << "-1234567";
        QTest::newRow("persian grouped") << QString::fromUtf8("۱٬۲۳۴") << "1234";
        QTest::newRow("blanks and line end around") << " \t12 \n" << "12";
        QTest::newRow("letters after") << "1,234abc" << "1234abc";
        QTest::newRow("comma after the point") << "1.234,5" << "1.234,5";
        QTest::newRow("the Persian point") << QString::fromUtf8("۱٬۲۳۴٫۵") << "1234.5";
        QTest::newRow("comma after the Persian point") << QString::fromUtf8("1٫234,5") << "1.234,5";
        QTest::newRow("double comma") << "1,,500" << "1,,500";
        QTest::newRow("leading comma") << ",500" << ",500";
        QTest::newRow("trailing comma") << "500," << "500,";
        QTest::newRow("blank inside") << "1 2,500" << "1 2500";
    }
    void cleaned()
    {
        QFETCH(QString, text);
        QFETCH(QString, clean);
        QCOMPARE(amount::cleaned(text), clean);
        // The two extra comparisons tie cleaning to both readers: the whole-text and the
        // leading-number readings must be the same for the raw and the cleaned text.
        QCOMPARE(amount::normalized(clean), amount::normalized(text));
        QCOMPARE(amount::leadingText(clean), amount::leadingText(text));
    }

    // Whatever way a text arrives whole, it goes in cleaned and whole, or not at all.
    void pasteWholeOrNotAtAll_data()
    {
        // Each row runs for every way text reaches the box: both paste keys, the context menu, and
        // copy and move drops, all driven through testsupport::pasteInto. The box holds 15 digits.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        for (const char *how : {"ctrl+v", "shift+insert", "context menu", "drop", "move drop"}) {
            QTest::addRow("too long, %s", how) << how << "" << "123456789012345678901234" << "";
            // "1234567890" plus the six digits of "1,234,56" makes 16, one over the limit, so the
            // box keeps its value.
            QTest::addRow("too long beside a value, %s", how) << how << "1234567890" << "1,234,56" << "1234567890";
            QTest::addRow("10,000 digits, %s", how) << how << "" << QString(10000, u'9') << "";
            QTest::addRow("fits once grouping is out, %s", how) << how << "" << "123,456,789,012,345"
                                                                << "123456789012345";
            QTest::addRow("Persian grouped, %s", how) << how << "" << QString::fromUtf8("۱٬۲۳۴") << "1234";
            QTest::addRow("the Persian point, %s", how) << how << "" << QString::fromUtf8("۱۲٫۵") << "12.5";
            // Embedding, byte order and direction marks take no room: only the seven digits are
            // counted and kept.
            QTest::addRow("in an embedding, a byte order mark after, %s", how)
                << how << "" << QString::fromUtf8("\u202B1250000\uFEFF\u202C") << "1250000";
            QTest::addRow("Persian grouped in direction marks, %s", how)
                << how << "" << QString::fromUtf8("\u200F۱٬۲۵۰٬۰۰۰\u200F") << "1250000";
            // A drop goes in at the start, a paste at the caret (the end here).
            QTest::addRow("just fits beside a value, %s", how)
                << how << "12345" << "1,234,567,890"
                << (QByteArray(how).endsWith("drop") ? "123456789012345" : "123451234567890");
        }
    }
    void pasteWholeOrNotAtAll()
    {
        QFETCH(QString, how);
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        // A shown, active window gives the box real focus, so the paste and drop paths run as they
        // do for a user.
        QWidget w;
        auto *box = new ui::AmountBox(&w);
        box->setGeometry(0, 0, 200, 30);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        box->setValue(before);
        // end(false) moves the caret past the text without selecting, so a paste appends rather
        // than replaces.
        box->end(false);
        testsupport::pasteInto(box, pasted, how);
        QCOMPARE(box->value(), after);
        // Typing still stops at the box's length.
        box->setValue("12345678901234");
        box->end(false);
        // With 14 digits in, typing "56" lets only the "5" in, so the typed limit is still 15
        // after the paste, whether it went in or not.
        QTest::keyClicks(box, "56");
        QCOMPARE(box->value(), QStringLiteral("123456789012345"));
    }

    // A drop on a box without the focus lands in its value, not in the grouped display, and
    // is measured against the typed length; the display then comes back.
    void dropWithoutTheFocus()
    {
        QWidget w;
        auto *box = new ui::AmountBox(&w);
        auto *other = new QLineEdit(&w);
        box->setGeometry(0, 0, 200, 30);
        other->setGeometry(0, 40, 200, 30);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        other->setFocus();
        box->setValue("1234567");
        QCOMPARE(box->text(), QStringLiteral("1,234,567"));
        // The drop lands at the start of the value "1234567", not of the grouped "1,234,567":
        // "8,9" cleans to "89", giving "891234567".
        testsupport::pasteInto(box, "8,9", "drop");
        QCOMPARE(box->value(), QStringLiteral("891234567"));
        // QTRY waits for the grouped display to return, since the box never gains the focus.
        QTRY_COMPARE(box->text(), QStringLiteral("891,234,567"));
        testsupport::pasteInto(box, "1234567", "drop"); // 16 digits: refused
        QCOMPARE(box->value(), QStringLiteral("891234567"));
        QTRY_COMPARE(box->text(), QStringLiteral("891,234,567"));
        // Neither drop may move the focus to the box.
        QVERIFY(other->hasFocus());
        // A box only the program writes refuses the drag and keeps its display.
        box->setReadOnly(true);
        QMimeData data;
        data.setText("5");
        // A drag-enter event is sent straight to the box. Accepting it would mean the read-only
        // box offers to take the drop.
        QDragEnterEvent enter(QPoint(2, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QVERIFY(!enter.isAccepted());
        QCOMPARE(box->text(), QStringLiteral("891,234,567"));
    }

    void display_data()
    {
        // display is static and groups a value by its Format. Zero shows blank in Grouped and
        // GroupedCents but "0" in GroupedOrZero. A negative keeps its sign ahead of the groups,
        // and text that is not a number is shown unchanged. The Format travels as an int and is
        // cast back in display().
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        using F = ui::AmountBox::Format;
        QTest::newRow("grouped") << int(F::Grouped) << "1500000" << "1,500,000";
        QTest::newRow("grouped zero blank") << int(F::Grouped) << "0" << "";
        QTest::newRow("grouped negative") << int(F::Grouped) << "-2500" << "-2,500";
        QTest::newRow("15 digits") << int(F::Grouped) << "999999999999999" << "999,999,999,999,999";
        QTest::newRow("cents") << int(F::GroupedCents) << "1234.5" << "1,234.5";
        QTest::newRow("cents whole") << int(F::GroupedCents) << "1234" << "1,234";
        QTest::newRow("cents zero blank") << int(F::GroupedCents) << "0" << "";
        QTest::newRow("zero shows 0") << int(F::GroupedOrZero) << "0" << "0";
        QTest::newRow("not a number as is") << int(F::Grouped) << "12a" << "12a";
    }
    void display()
    {
        QFETCH(int, format);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(ui::AmountBox::display(value, ui::AmountBox::Format(format)), shown);
    }

    // The value survives the focus round trip; the display never leaks into it.
    void valueKeptThroughFocus()
    {
        QWidget w;
        auto *box = new ui::AmountBox(&w);
        auto *other = new QLineEdit(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box->setFocus();
        // Typing with the focus leaves raw digits in the box. Moving the focus away brings in the
        // grouping.
        QTest::keyClicks(box, "1500000");
        other->setFocus();
        QTRY_COMPARE(box->text(), QStringLiteral("1,500,000"));
        QCOMPARE(box->value(), QStringLiteral("1500000"));
        box->setFocus();
        // Returning the focus restores the raw digits. value() is the same in both states, so the
        // grouping commas never enter the value.
        QTRY_COMPARE(box->text(), QStringLiteral("1500000"));
        QCOMPARE(box->value(), QStringLiteral("1500000"));
    }
};

QTEST_MAIN(TestAmount)
#include "tst_amount.moc"
