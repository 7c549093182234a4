// The export computed without a window: which ledger rows count in a period, the sums and
// shares, the identification rule, the check of the tax authority's table, the question of
// rows already there and the all-or-nothing write.
#include "TaxFixture.h"
#include "platform/MessageService.h"
#include "schema/Schema.h"
#include "support/DbError.h"
#include "support/FileBytes.h"
#include "support/TestCalendar.h"
#include "support/TestProgramFolder.h"
#include "taxexport/Export.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using taxexport::Identification;

namespace {

// Each call opens its own connection, so the computation sees every row the test added before it.
taxexport::Computation computeFor(const QString &from, const QString &to)
{
    db::Connection c(db::conn::dataEmptyPassword());
    return taxexport::compute(c, from, to);
}

// The value a row gives a column of the tax authority's table, as text.
QString field(const taxexport::ExportRow &row, const QString &column)
{
    // The shortest exact form prints a fraction such as 100/9*6 with the digits the expected
    // strings in sumsAndShares_data are built from.
    const auto shortest = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
    // Nakhales and KhalesPrice both read gross, and SuratVaziatDate and PardakhtDate both read
    // statementDate, so checking one column checks its pair.
    const QHash<QString, QString> values{
        {"P_LastNameSherkatName", db::toText(row.company)}, {"P_Tell", db::toText(row.tel)},
        {"P_Address", db::toText(row.address)}, {"GharardadNumber", row.contract},
        {"GharardadDate", db::toText(row.contractDate)}, {"GharardadSubject", db::toText(row.subject)},
        {"TotalPrice", db::toText(row.amount)}, {"SuratVaziatDate", db::toText(row.statementDate)},
        {"PardakhtDate", db::toText(row.statementDate)}, {"SuratVaziatNumber", db::toText(row.statementNumber)},
        {"P_TypeCode", QString::number(row.typeCode)}, {"Nakhales", QString::number(row.gross)},
        {"KhalesPrice", QString::number(row.gross)}, {"MaliatArzeshAfzoodeh", shortest(row.vatTax())},
        {"AvarezArzeshAfzoodeh", shortest(row.vatLevy())}, {"MaliatMaksooreh", QString::number(row.tax)}};
    return values.value(column, QStringLiteral("<none>"));
}

// The contracts of a computation's rows.
QStringList contractsOf(const taxexport::Computation &c)
{
    QStringList out;
    // Keeps the computation's row order, so comparing the list also checks the order of contracts.
    for (const auto &r : c.rows)
        out << r.contract;
    return out;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    // Each test's TestProgramFolder calls this again; this call covers tests that build no folder,
    // such as identification.
    void initTestCase() { testsupport::useBuiltCalendar(); }

    void periodCountsByDayNumber_data();
    void periodCountsByDayNumber();
    void sumsAndShares_data();
    void sumsAndShares();
    void lastStoredRowGivesDateAndNumber();
    void lastStoredAcrossDateForms_data();
    void lastStoredAcrossDateForms();
    void onlyStatementsCount();
    void refusedDatesAreNamedNotCounted();
    void rowValuesInOrder();
    void identification_data();
    void identification();
    void sumsBeyondWholeNumbers_data();
    void sumsBeyondWholeNumbers();
    void targetCheckNamesWhatIsMissing_data();
    void targetCheckNamesWhatIsMissing();
    void writeIsAllOrNothing_data();
    void writeIsAllOrNothing();
    void alreadyExportedInPeriod_data();
    void alreadyExportedInPeriod();
    void deliveryToolMakesTaxFile();
};

void TestExport::periodCountsByDayNumber_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<qint64>("gross"); // the dates' amounts are 1, 10, 100, 1000 in order

    const QStringList ends{"1392/12/29", "1393/01/01", "1393/03/31", "1393/04/01"};
    // With the amounts 1, 10, 100 and 1000, only 1393/01/01 and 1393/03/31 are inside, giving 10 +
    // 100 = 110.
    QTest::newRow("both ends in, the days beside out") << "1393/01/01" << "1393/03/31" << ends << qint64(110);
    const QStringList edge{"1398/12/30", "1399/01/01", "1399/07/31", "1399/08/01"};
    // The edge dates carry 1, 10, 100 and 1000; none of them lies in winter 1398, because
    // 1398/12/30 falls on 1399/01/01.
    QTest::newRow("12/30 of a common year is next 01/01: not in winter 1398")
        << "1398/10/01" << "1398/12/29" << edge << qint64(0);
    // 1398/12/30 and 1399/01/01 both land in spring 1399: 1 + 10 = 11.
    QTest::newRow("12/30 of a common year: in spring 1399") << "1399/01/01" << "1399/03/31" << edge << qint64(11);
    // 1399/07/31 and 1399/08/01 both count: 100 + 1000 = 1100.
    QTest::newRow("07/31 counts as 08/01") << "1399/08/01" << "1399/08/30" << edge << qint64(1100);
    QTest::newRow("07/31 is after 07/30") << "1399/07/01" << "1399/07/30" << edge << qint64(0);
    // A period whose start lies after its end counts nothing, so no row is expected.
    QTest::newRow("from after to") << "1393/03/31" << "1393/01/01" << ends << qint64(0);
    // Every date but 1392/12/29 is in 1393: 10 + 100 + 1000 = 1110.
    QTest::newRow("a whole year") << "1393/01/01" << "1393/12/29" << ends << qint64(1110);
    const QStringList odd{"1399004/05", "1399/04005", "1399/03/31", "1399/07/01"};
    // 1399004/05 (1) and 1399/04005 (10) fall inside summer 1399, while 1399/03/31 and 1399/07/01
    // fall outside, giving 11.
    QTest::newRow("forms the calendar accepts besides yyyy/mm/dd")
        << "1399/04/01" << "1399/06/31" << odd << qint64(11);
    const QStringList turn{"1399/12/30", "1400/01/01", "1399/12/31", "1400/01/02"};
    // Only 1399/12/30 (amount 1) is in winter 1399. 1399/12/31 lies past the year's last day.
    QTest::newRow("winter of a leap year") << "1399/10/01" << "1399/12/30" << turn << qint64(1);
    // 1400/01/01 (10) and 1399/12/31 (100) both count as the day 1400/01/01, giving 110.
    QTest::newRow("the days past a leap year's end") << "1400/01/01" << "1400/01/01" << turn << qint64(110);
}

void TestExport::periodCountsByDayNumber()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, dates);
    QFETCH(qint64, gross);
    testsupport::TestProgramFolder folder;
    taxfixture::addContract("1001");
    // Each date gets ten times the amount of the one before it, so each digit of the sum shows
    // whether one date counted.
    qint64 amount = 1;
    for (const QString &d : dates) {
        taxfixture::addRow("1001", d, 1, amount);
        amount *= 10;
    }
    const auto c = computeFor(from, to);
    // An expected gross of 0 means no export row at all, not a row with a zero amount.
    if (gross == 0) {
        QVERIFY(c.rows.empty());
        return;
    }
    QCOMPARE(c.rows.size(), size_t(1));
    QCOMPARE(field(c.rows[0], "Nakhales"), QString::number(gross));
    // Every date in these tables is one the calendar accepts, so none may be reported as refused.
    QVERIFY(c.invalidDates.empty());
}

void TestExport::sumsAndShares_data()
{
    QTest::addColumn<qint64>("statm");
    QTest::addColumn<qint64>("other");
    QTest::addColumn<qint64>("vat");
    QTest::addColumn<qint64>("tax");
    QTest::addColumn<QString>("gross");
    QTest::addColumn<QString>("vatTax");
    QTest::addColumn<QString>("vatLevy");

    const auto shortest = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
    // Gross is statm + other = 600 + 300 = 900. VAT 81 splits into 6/9 (54) and 3/9 (27). Tax 27
    // passes through unchanged.
    QTest::newRow("worked example") << qint64(600) << qint64(300) << qint64(81) << qint64(27) << "900" << "54" << "27";
    QTest::newRow("VAT with a fraction, unrounded")
        << qint64(1000) << qint64(0) << qint64(100) << qint64(0) << "1000" << shortest(100.0 / 9 * 6) << shortest(100.0 / 9 * 3);
    // A VAT amount with zero gross still gives the contract a row, with 9 split into 6 and 3.
    QTest::newRow("VAT alone makes a row") << qint64(0) << qint64(0) << qint64(9) << qint64(0) << "0" << "6" << "3";
    QTest::newRow("other alone") << qint64(0) << qint64(5) << qint64(0) << qint64(0) << "5" << "0" << "0";
    QTest::newRow("beyond a double's exact whole numbers")
        << qint64(9007199254740993) << qint64(0) << qint64(0) << qint64(0) << "9007199254740993" << "0" << "0";
}

void TestExport::sumsAndShares()
{
    QFETCH(qint64, statm);
    QFETCH(qint64, other);
    QFETCH(qint64, vat);
    QFETCH(qint64, tax);
    QFETCH(QString, gross);
    QFETCH(QString, vatTax);
    QFETCH(QString, vatLevy);
    testsupport::TestProgramFolder folder;
    taxfixture::addContract("1001");
    // A single row dated inside spring 1393, the period computed next.
    taxfixture::addRow("1001", "1393/02/01", 1, statm, other, vat, tax);
    const auto c = computeFor("1393/01/01", "1393/03/31");
    QCOMPARE(c.rows.size(), size_t(1));
    QCOMPARE(field(c.rows[0], "Nakhales"), gross);
    QCOMPARE(field(c.rows[0], "KhalesPrice"), gross);
    QCOMPARE(field(c.rows[0], "MaliatArzeshAfzoodeh"), vatTax);
    QCOMPARE(field(c.rows[0], "AvarezArzeshAfzoodeh"), vatLevy);
    QCOMPARE(field(c.rows[0], "MaliatMaksooreh"), QString::number(tax));
}

// Date and number come from the last row stored, not the latest date.
void TestExport::lastStoredRowGivesDateAndNumber()
{
    testsupport::TestProgramFolder folder;
    taxfixture::addContract("1001");
    // Of the counted rows, the last one stored is this one (1393/01/10, number 6), although
    // 1393/02/20 is the later date. The sums are 100 + 200 = 300 and 3 + 6 = 9.
    taxfixture::addRow("1001", "1393/02/20", 7, 100, 0, 9, 3);
    taxfixture::addRow("1001", "1393/01/10", 6, 200, 0, 18, 6);
    taxfixture::addRow("1001", "1393/03/01", 8, 0, 0, 0, 0); // not counted: no amount
    const auto c = computeFor("1393/01/01", "1393/03/31");
    QCOMPARE(c.rows.size(), size_t(1));
    QCOMPARE(field(c.rows[0], "Nakhales"), QStringLiteral("300"));
    QCOMPARE(field(c.rows[0], "MaliatMaksooreh"), QStringLiteral("9"));
    QCOMPARE(field(c.rows[0], "SuratVaziatDate"), QStringLiteral("1393/01/10"));
    QCOMPARE(field(c.rows[0], "PardakhtDate"), QStringLiteral("1393/01/10"));
    QCOMPARE(field(c.rows[0], "SuratVaziatNumber"), QStringLiteral("6"));
}

void TestExport::lastStoredAcrossDateForms_data()
{
    QTest::addColumn<QStringList>("dates"); // stored in this order, numbered 1, 2, …
    QTest::addColumn<QString>("date");      // of the last stored row counted
    QTest::addColumn<QString>("number");
    QTest::newRow("a usual date after an odd one") << QStringList{"1393002/05", "1393/02/01"} << "1393/02/01" << "2";
    QTest::newRow("an odd date after a usual one") << QStringList{"1393/02/01", "1393002/05"} << "1393002/05" << "2";
    // 1393/13/01 is refused, so the last stored row that counts is the third: 1393/01/05, number
    // 3.
    QTest::newRow("an odd date between, a refused one last")
        << QStringList{"1393/02/01", "1393/03001", "1393/01/05", "1393/13/01"} << "1393/01/05" << "3";
}

// Dates in other forms the calendar takes are summed with the usual ones, and the last stored
// row counted gives the date and number whichever form it has.
void TestExport::lastStoredAcrossDateForms()
{
    QFETCH(QStringList, dates);
    QFETCH(QString, date);
    QFETCH(QString, number);
    testsupport::TestProgramFolder folder;
    taxfixture::addContract("1001");
    qint64 n = 0;
    for (const QString &d : dates)
        taxfixture::addRow("1001", d, ++n, 100, 0, 9, 3);
    const auto c = computeFor("1393/01/01", "1393/03/31");
    QCOMPARE(c.rows.size(), size_t(1));
    // Only 1393/13/01 is refused in these tables. For the four-date row that gives 3 counted rows,
    // so Nakhales is 300 and tax is 9.
    const qint64 counted = dates.size() - dates.count("1393/13/01");
    QCOMPARE(field(c.rows[0], "Nakhales"), QString::number(100 * counted));
    QCOMPARE(field(c.rows[0], "MaliatMaksooreh"), QString::number(3 * counted));
    QCOMPARE(field(c.rows[0], "SuratVaziatDate"), date);
    QCOMPARE(field(c.rows[0], "SuratVaziatNumber"), number);
}

// Payments, deposits, transfers and adjustments in the period neither count nor reduce; a
// contract with only those gets no row; contracts match by exact number; inactive ones count.
void TestExport::onlyStatementsCount()
{
    testsupport::TestProgramFolder folder;
    taxfixture::addContract("1001");
    taxfixture::addContract("1002");
    taxfixture::addContract("1003");
    // Changes contract 1003's cpos, which must not keep its statement out of the export.
    testrows::rawSql("UPDATE t1 SET cpos = '1' WHERE agrin = '1003'");
    taxfixture::addRow("1001", "1393/02/01", 1, 1000, 0, 90, 30);
    // Statement number 0 with negative amounts. Had it been summed, 1001 would show gross 1000 −
    // 400 − 100 = 500 and tax 27 instead of 1000 and 30.
    taxfixture::addRow("1001", "1393/02/02", 0, -400, -100, -9, -3); // adjustment statement
    // Rows carrying only a payment, a deposit or a transfer amount. 1002 has nothing else in the
    // ledger apart from its misspelt row below.
    testrows::add("t2", {{"agrin", "1001"}, {"statd", "1393/02/03"}, {"ppay", qint64(5000)}, {"mapay", qint64(5000)}});
    testrows::add("t2", {{"agrin", "1002"}, {"statd", "1393/02/03"}, {"insur", qint64(-70)}, {"mapay", qint64(70)}});
    testrows::add("t2", {{"agrin", "1002"}, {"statd", "1393/02/04"}, {"apay", qint64(80)}, {"trans", "yes"}});
    // The contract number has a trailing space, so this row does not match contract 1002, and 1002
    // gets no row.
    taxfixture::addRow("1002 ", "1393/02/01", 1, 500);
    taxfixture::addRow("1003", "1393/02/01", 4, 700);
    const auto c = computeFor("1393/01/01", "1393/03/31");
    // The order 1001 then 1003 is checked as well as which contracts appear.
    QCOMPARE(contractsOf(c), (QStringList{"1001", "1003"}));
    QCOMPARE(field(c.rows[0], "Nakhales"), QStringLiteral("1000"));
    QCOMPARE(field(c.rows[0], "MaliatMaksooreh"), QStringLiteral("30"));
    QCOMPARE(field(c.rows[1], "Nakhales"), QStringLiteral("700"));
}

// A statement whose date the calendar refuses is counted in no period and named once, with
// how many; refused dates of rows without amounts are no statements and not named.
void TestExport::refusedDatesAreNamedNotCounted()
{
    testsupport::TestProgramFolder folder;
    taxfixture::addContract("1001");
    taxfixture::addContract("1002");
    taxfixture::addContract("1003");
    // Contract 1001 has one accepted date (100) and two refused ones (month 13 and day 00), so
    // only 100 counts, and it is named with 2 refused rows.
    taxfixture::addRow("1001", "1393/02/01", 1, 100);
    taxfixture::addRow("1001", "1393/13/01", 2, 200);
    taxfixture::addRow("1001", "1393/02/00", 3, 300);
    // For 1002, a placeholder date with an amount and a VAT-only row with no date both count as
    // refused statements: 2 rows.
    taxfixture::addRow("1002", "____/__/__", 1, 400);
    testrows::add("t2", {{"agrin", "1002"}, {"statn", qint64(2)}, {"vat", qint64(9)}}); // no date at all
    // A row with only ppay is not a statement, so its bad date leaves 1003 unnamed.
    testrows::add("t2", {{"agrin", "1003"}, {"statd", "1393/99/99"}, {"ppay", qint64(10)}});
    const auto c = computeFor("1393/01/01", "1393/03/31");
    QCOMPARE(contractsOf(c), QStringList{"1001"});
    QCOMPARE(field(c.rows[0], "Nakhales"), QStringLiteral("100"));
    QCOMPARE(c.invalidDates, (std::vector<std::pair<QString, qint64>>{{"1001", 2}, {"1002", 2}}));
    const QString w = taxexport::warnings(c);
    // The warning text is checked only for containing each contract's phrase, not for its whole
    // wording.
    QVERIFY(w.contains(QStringLiteral("قرارداد 1001: 2 رديف")));
    QVERIFY(w.contains(QStringLiteral("قرارداد 1002: 2 رديف")));
    QVERIFY(!w.contains(QStringLiteral("1003")));
}

// The contract's values as stored; the subject cut to 50 characters; a natural person's row
// keeps the surname and says person type 1.
void TestExport::rowValuesInOrder()
{
    testsupport::TestProgramFolder folder;
    // Sixty characters, so the cut to 50 shows in the subject.
    const QString subject = QString(60, QChar(u'ج'));
    // ckind 1 marks a natural person. The leading zeros of econ must survive into the
    // national-code value, which is compared as text.
    testrows::add("t1", {{"agrin", "1001"}, {"companyn", "رضايي"}, {"name", "علي"}, {"ckind", qint64(1)},
                         {"econ", "0012345678"}, {"tel", "021"}, {"addr", "تهران"}, {"agrid", "1392/11/05"},
                         {"agrisu", subject}, {"agriamo", qint64(250000000)}});
    taxfixture::addRow("1001", "1393/02/01", 3, 100);
    const auto c = computeFor("1393/01/01", "1393/03/31");
    QCOMPARE(c.rows.size(), size_t(1));
    const auto &row = c.rows[0];
    // The surname field comes from companyn; the given name stored in name does not appear in this
    // column.
    QCOMPARE(field(row, "P_LastNameSherkatName"), QStringLiteral("رضايي"));
    QCOMPARE(int(row.id.column), int(Identification::Column::NationalCode));
    QCOMPARE(db::toText(row.id.value), QStringLiteral("0012345678"));
    QCOMPARE(field(row, "P_TypeCode"), QStringLiteral("1"));
    QCOMPARE(field(row, "GharardadSubject"), subject.left(50));
    QCOMPARE(field(row, "TotalPrice"), QStringLiteral("250000000"));
    QCOMPARE(field(row, "GharardadDate"), QStringLiteral("1392/11/05"));
}

void TestExport::identification_data()
{
    QTest::addColumn<QVariant>("ckind"); // invalid: null
    QTest::addColumn<QVariant>("econ");  // invalid: null
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value"); // a text, or the whole number 0
    QTest::addColumn<bool>("lacking");

    // The enum values are kept as int so they fit a QTest column and QCOMPARE.
    const int none = int(Identification::Column::None), eco = int(Identification::Column::EconomicNo),
              nat = int(Identification::Column::NationalCode);
    // null is an invalid QVariant, which asValue turns into an empty db::Value. zero is the whole
    // number 0 the legal cases fall back to.
    const QVariant null, zero = QVariant(qint64(0));
    const QVariant legal = qint64(0), natural = qint64(1);
    QTest::newRow("natural, national code with leading zeros") << natural << QVariant("0012345678") << nat << QVariant("0012345678") << false;
    QTest::newRow("natural, empty") << natural << QVariant("") << nat << QVariant("") << true;
    QTest::newRow("natural, 11 characters") << natural << QVariant("12345678901") << nat << QVariant("12345678901") << false;
    // Eleven characters keep the national code (row above); twelve give no column at all and count
    // as lacking.
    QTest::newRow("natural, 12 characters") << natural << QVariant("123456789012") << none << null << true;
    QTest::newRow("natural, null") << natural << null << none << null << true;
    QTest::newRow("natural, zeros") << natural << QVariant("0000") << nat << QVariant("0000") << true;
    QTest::newRow("legal, 11 digits beginning with 1") << legal << QVariant("10101234567") << nat << QVariant("10101234567") << false;
    QTest::newRow("legal, 11 characters beginning with 1, no number") << legal << QVariant("1/345678901") << nat << QVariant("1/345678901") << false;
    QTest::newRow("legal, empty") << legal << QVariant("") << nat << QVariant("") << true;
    QTest::newRow("legal, letter first, 11") << legal << QVariant("A1234567890") << nat << QVariant("A1234567890") << false;
    QTest::newRow("legal, letter first, 12") << legal << QVariant("A12345678901") << none << null << true;
    QTest::newRow("legal, sign first") << legal << QVariant("-5") << nat << QVariant("-5") << false;
    // A legal person with no number still gets the national-code column, holding the whole number
    // 0, and counts as lacking.
    QTest::newRow("legal, null") << legal << null << nat << zero << true;
    QTest::newRow("legal, 12 digits beginning with 4") << legal << QVariant("411122233444") << eco << QVariant("411122233444") << false;
    QTest::newRow("legal, leading zeros") << legal << QVariant("0041112223") << eco << QVariant("0041112223") << false;
    // Twelve digits beginning with 4 give the economic number (row above); thirteen fall back to
    // national code 0.
    QTest::newRow("legal, 13 digits") << legal << QVariant("4111222334445") << nat << zero << true;
    QTest::newRow("legal, zeros") << legal << QVariant("0000") << nat << zero << true;
    QTest::newRow("legal, a fraction") << legal << QVariant("12.5") << eco << QVariant("12.5") << false;
    QTest::newRow("legal, digit first with /") << legal << QVariant("12/3456") << eco << QVariant("12/3456") << false;
    QTest::newRow("legal, digit first, no number, 17") << legal << QVariant("1234-5678-9012-34") << eco << QVariant("1234-5678-9012-34") << false;
    QTest::newRow("other kind 2 is not natural") << QVariant(qint64(2)) << QVariant("411122233444") << eco << QVariant("411122233444") << false;
    QTest::newRow("null kind is not natural") << null << QVariant("") << nat << QVariant("") << true;
}

void TestExport::identification()
{
    QFETCH(QVariant, ckind);
    QFETCH(QVariant, econ);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(bool, lacking);
    // Maps an invalid variant to an empty value, a LongLong to a whole number and anything else to
    // text, so QVariant("") becomes an empty text rather than null.
    const auto asValue = [](const QVariant &v) -> db::Value {
        if (!v.isValid())
            return {};
        if (v.typeId() == QMetaType::LongLong)
            return v.toLongLong();
        return v.toString();
    };
    const Identification id = taxexport::identify(asValue(ckind), asValue(econ));
    QCOMPARE(int(id.column), column);
    // Compared with == on db::Value because the expected value may be text, a whole number or
    // empty.
    QVERIFY(id.value == asValue(value));
    QCOMPARE(id.lacking(), lacking);
}

void TestExport::sumsBeyondWholeNumbers_data()
{
    QTest::addColumn<qint64>("statm");
    QTest::addColumn<qint64>("other");
    QTest::addColumn<bool>("named");
    // big is 10 below the qint64 maximum.
    const qint64 big = std::numeric_limits<qint64>::max() - 10;
    QTest::newRow("two rows' statm") << big << qint64(0) << false;
    // Each column's sum stays in range (big/2 + 10 each), but statm + other = 2·(big/2 + 10)
    // exceeds the maximum by 9. That failure must name contract 1001.
    QTest::newRow("statm and other") << big / 2 + 10 << big / 2 + 10 << true;
}

// Sums beyond the range of whole numbers fail; nothing wraps round or loses digits.
void TestExport::sumsBeyondWholeNumbers()
{
    QFETCH(qint64, statm);
    QFETCH(qint64, other);
    QFETCH(bool, named);
    testsupport::TestProgramFolder folder;
    taxfixture::addContract("1001");
    taxfixture::addRow("1001", "1393/02/01", 1, statm, 0);
    // In the named case this row's statm is 0, so only the addition of the two columns overflows.
    // Otherwise the two statm values big + big overflow on their own.
    taxfixture::addRow("1001", "1393/02/02", 2, named ? 0 : statm, other);
    try {
        // compute must throw ExportError; returning normally fails the test.
        computeFor("1393/01/01", "1393/03/31");
        QFAIL("no error");
    } catch (const taxexport::ExportError &e) {
        QCOMPARE(e.message().contains(QStringLiteral("1001")), named);
    }
}

void TestExport::targetCheckNamesWhatIsMissing_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("missing");
    // Each name is isolated, so a list of them reads right to left like its sentence.
    const QString table = msg::name(QStringLiteral("Pardakht_Detail"));
    // The file has a table, but not Pardakht_Detail.
    QTest::newRow("no table") << "CREATE TABLE other (a)" << QStringLiteral("جدول %1 در بانك اطلاعات نيست").arg(table);
    // Every expected column except SayerAvarez.
    QTest::newRow("a column short")
        << "CREATE TABLE Pardakht_Detail (P_LastNameSherkatName, P_EconomicNO, P_NationalCode, p_Tabeiat, P_Tell, "
           "P_Address, GharardadNumber, GharardadDate, GharardadSubject, TotalPrice, SuratVaziatDate, "
           "SuratVaziatNumber, PardakhtDate, P_TypeCode, Nakhales, KhalesPrice, MaliatArzeshAfzoodeh, "
           "AvarezArzeshAfzoodeh, MaliatMaksooreh, StateCode, CityCode)"
        << QStringLiteral("ستون %1 در جدول %2 نيست").arg(msg::name(QStringLiteral("SayerAvarez")), table);
    // CityCode and SayerAvarez are both missing, and the expected sentence lists them in that
    // order.
    QTest::newRow("two columns short")
        << "CREATE TABLE Pardakht_Detail (P_LastNameSherkatName, P_EconomicNO, P_NationalCode, p_Tabeiat, P_Tell, "
           "P_Address, GharardadNumber, GharardadDate, GharardadSubject, TotalPrice, SuratVaziatDate, "
           "SuratVaziatNumber, PardakhtDate, P_TypeCode, Nakhales, KhalesPrice, MaliatArzeshAfzoodeh, "
           "AvarezArzeshAfzoodeh, MaliatMaksooreh, StateCode)"
        << QStringLiteral("ستون %1، %2 در جدول %3 نيست")
               .arg(msg::name(QStringLiteral("CityCode")), msg::name(QStringLiteral("SayerAvarez")), table);
    // An empty expected text means the check must pass, because names match whatever their letter
    // case.
    QTest::newRow("names in another letter case")
        << "CREATE TABLE pardakht_detail (p_lastnamesherkatname, p_economicno, p_nationalcode, P_TABEIAT, p_tell, "
           "p_address, gharardadnumber, gharardaddate, gharardadsubject, totalprice, suratvaziatdate, "
           "suratvaziatnumber, pardakhtdate, p_typecode, nakhales, khalesprice, maliatarzeshafzoodeh, "
           "avarezarzeshafzoodeh, maliatmaksooreh, statecode, citycode, sayeravarez)"
        << QString();
}

void TestExport::targetCheckNamesWhatIsMissing()
{
    QFETCH(QString, sql);
    QFETCH(QString, missing);
    // A fresh file outside the program folder, created directly with sqlite, so its only table is
    // the one the row's SQL makes.
    QTemporaryDir dir;
    const QString path = dir.filePath("ttms.mdb");
    sqlite3 *h = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
    QCOMPARE(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before db::Connection opens the same file.
    sqlite3_close(h);
    db::Connection tax(db::conn::outside(path));
    const auto error = testsupport::dbErrorOf([&] { taxexport::checkTarget(tax); });
    // An error is expected exactly when a missing text is given, and its reason is compared whole.
    QCOMPARE(error.has_value(), !missing.isEmpty());
    if (error)
        QCOMPARE(error->reason(), missing);
}

void TestExport::writeIsAllOrNothing_data()
{
    QTest::addColumn<QString>("refusal"); // how the file refuses the second contract's row
    QTest::addColumn<QString>("reason");  // what the message says of it, after "قرارداد A002: "
    QTest::newRow("a trigger's own words")
        << "CREATE TRIGGER noA002 BEFORE INSERT ON Pardakht_Detail WHEN NEW.GharardadNumber = 'A002' "
           "BEGIN SELECT RAISE(ABORT, 'no such contract here'); END"
        << QStringLiteral("بانك اطلاعات مقدار را نپذيرفت: %1").arg(msg::name("no such contract here"));
    QTest::newRow("a whole-number column of a strict table given text")
        << "GharardadNumber INTEGER"
        << QStringLiteral("مقدار ستون %1 پذيرفته نيست").arg(msg::name("GharardadNumber"));
}

// A row the tax file refuses undoes the rows before it and names its contract and what the file
// refused.
void TestExport::writeIsAllOrNothing()
{
    QFETCH(QString, refusal);
    QFETCH(QString, reason);
    testsupport::TestProgramFolder folder;
    const QString path = folder.file("ttms.mdb");
    schema::createTaxAuthority(path);
    // A002 sits between 1001 and 1003, so the refusal comes after at least one accepted row that
    // must then be undone.
    for (const char *n : {"1001", "A002", "1003"}) {
        taxfixture::addContract(n);
        taxfixture::addRow(n, "1393/02/01", 1, 100);
    }
    {
        sqlite3 *h = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
        QString sql = refusal;
        // For a column-type refusal, the stored CREATE statement is rewritten by replacing
        // "<column> ANY" with the row's text. The table is then dropped and recreated from the
        // rewritten statement.
        if (!refusal.startsWith("CREATE")) { // the table made again with the column's new type
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(h, "SELECT sql FROM sqlite_master WHERE name = 'Pardakht_Detail'", -1, &st, nullptr);
            QCOMPARE(sqlite3_step(st), SQLITE_ROW);
            QString table = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
            table.replace(QRegularExpression(refusal.section(' ', 0, 0) + "\\s+ANY"), refusal);
            // Fails if the regular expression found no "GharardadNumber ANY" to replace, which
            // would leave the table unchanged.
            QVERIFY(table.contains(refusal));
            sql = "DROP TABLE Pardakht_Detail; " + table;
        }
        QCOMPARE(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    // Taken after the table setup, so the later comparison proves the failed write left the file
    // byte for byte as it was.
    const QByteArray before = testsupport::readBytes(path);
    const auto c = computeFor("1393/01/01", "1393/03/31");
    QCOMPARE(c.rows.size(), size_t(3));
    db::Connection tax(db::conn::outside(path));
    const auto error = testsupport::dbErrorOf([&] { taxexport::write(tax, c.rows); });
    QVERIFY(error);
    // The reason starts with the refused row's contract, followed by the refusal-specific wording
    // from the data table.
    QCOMPARE(error->reason(), QStringLiteral("قرارداد A002: ") + reason);
    // In both cases the expected error reports aboutFile() as false.
    QVERIFY(!error->aboutFile());
    QVERIFY(taxfixture::taxRows(path).empty());
    QCOMPARE(testsupport::readBytes(path), before);
}

// Rows of the same contracts dated within the period, by day number, are "already there".
void TestExport::alreadyExportedInPeriod_data()
{
    QTest::addColumn<QVariant>("contract"); // of the row already in the file
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("asked");
    // The period is spring 1399. 1398 is a common year, so 1398/12/30 counts as 1399/01/01, the
    // period's first day.
    QTest::newRow("12/30 of a common year is the period's first day") << QVariant("1001") << "1398/12/30" << true;
    QTest::newRow("the day before the period") << QVariant("1001") << "1398/12/29" << false;
    // An integer 1001 in the file still matches the exported contract "1001".
    QTest::newRow("the last day, the number stored as a number") << QVariant(qint64(1001)) << "1399/03/31" << true;
    // A refused date belongs to no period, so the row is not counted as already there.
    QTest::newRow("a date the calendar refuses") << QVariant("1001") << "1399/13/01" << false;
    QTest::newRow("a contract not exported now") << QVariant("9999") << "1399/02/01" << false;
    // "01001" is not the same contract as "1001", so nothing is asked.
    QTest::newRow("the number with a leading zero") << QVariant("01001") << "1399/02/01" << false;
}

void TestExport::alreadyExportedInPeriod()
{
    QFETCH(QVariant, contract);
    QFETCH(QString, date);
    QFETCH(bool, asked);
    testsupport::TestProgramFolder folder;
    const QString path = folder.file("ttms.mdb");
    schema::createTaxAuthority(path);
    for (const char *n : {"1001", "1002"}) {
        taxfixture::addContract(n);
        taxfixture::addRow(n, "1399/02/01", 1, 100);
    }
    // Text variants become text values and the qint64 variant becomes a whole number, as the data
    // table stores them.
    const db::Value number = contract.typeId() == QMetaType::QString ? db::Value(contract.toString())
                                                                     : db::Value(contract.toLongLong());
    const auto c = computeFor("1399/01/01", "1399/03/31");
    db::Connection tax(db::conn::outside(path));
    // Contract 1002 is exported now, but this row is dated before the period, so on its own it
    // must not count.
    tax.add("Pardakht_Detail", {{"GharardadNumber", "1002"}, {"SuratVaziatDate", "1398/01/01"}});
    tax.add("Pardakht_Detail", {{"GharardadNumber", number}, {"SuratVaziatDate", date}});
    // Asked with the computed rows and the same period the computation used.
    QCOMPARE(taxexport::alreadyExported(tax, c.rows, "1399/01/01", "1399/03/31"), asked);
}

// The delivering tool makes an empty tax file at a path, in a Persian folder too, and never
// over a file that is there.
void TestExport::deliveryToolMakesTaxFile()
{
#ifdef VELMORA_MKDB
    QTemporaryDir dir;
    // A Persian folder name, so the tool must handle a non-ASCII path.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("گزارش فصلي")));
    const QString path = dir.filePath(QStringLiteral("گزارش فصلي/ttms.mdb"));
    const auto run = [&] {
        QProcess tool;
        tool.start(QStringLiteral(VELMORA_MKDB), {QStringLiteral("--tax"), path});
        // A run that does not finish within 30 seconds gives -1, which fails both checks below.
        return tool.waitForFinished(30000) ? tool.exitCode() : -1;
    };
    QCOMPARE(run(), 0);
    db::Connection tax(db::conn::outside(path));
    // The made file must pass the same check the export applies to a target file.
    taxexport::checkTarget(tax);
    // Adds a row so the file differs from a freshly made one. The second run must then fail and
    // leave the bytes unchanged.
    tax.add("Pardakht_Detail", {{"GharardadNumber", "1001"}});
    const QByteArray made = testsupport::readBytes(path);
    QVERIFY(run() != 0);
    QCOMPARE(testsupport::readBytes(path), made);
#else
    // Without the tool's path defined at build time, the test is skipped rather than failed.
    QSKIP("built without the delivering tool");
#endif
}

// Generates main, which creates the application and runs each private slot of TestExport in
// declaration order.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
