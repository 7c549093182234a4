// The contract table's rules without a window: look-up, duplicate test, rewriting, deletion
// guarded by the ledger, the pickers' search and ordering, and the small text rules.
#include "common/ContractNumberBox.h"
#include "contracts/ContractTable.h"
#include "support/ContractRows.h"
#include "support/TestProgramFolder.h"

#include <QtTest>

using namespace contracts;

// Each slot whose name ends in _data fills a table, and QtTest then runs the slot of the same name
// once per row. The other slots run once with a fixture of their own.
class TestContractTable : public QObject {
    Q_OBJECT
private slots:
    void findsByExactText_data();
    void findsByExactText();
    void findsTheFirstOfTwoRowsWithOneNumber();
    void addRefusesAnExistingNumber();
    void rewriteCountsTheRowsItWrote();
    void deletion_data();
    void deletion();
    void deletionRemovesOnlyTheFirstOfTwoRows();
    void deletionRefusedOnAnUnreadableLedger();
    void search_data();
    void search();
    void searchOrdersByNumber();
    void subjectSearch();
    void readsAsNumber_data();
    void readsAsNumber();
    void listOrder_data();
    void listOrder();
    void yearLater_data();
    void yearLater();
    void amountEcho_data();
    void amountEcho();
    void stepping_data();
    void stepping();
};

// Each row pairs a typed number with whether findContract must find it. The fixture stores "1234",
// "123" and "0123", so the rows show that look-up compares the whole text and not its numeric
// value.
void TestContractTable::findsByExactText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::newRow("same text") << "1234" << true;
    // "01234" differs from the stored "1234" only by a leading zero, and must still miss.
    QTest::newRow("leading zero is another number") << "01234" << false;
    QTest::newRow("trailing blank counts") << "1234 " << false;
    QTest::newRow("three characters are not looked up") << "123" << false;
    QTest::newRow("0123 beside 123") << "0123" << true;
}

void TestContractTable::findsByExactText()
{
    QFETCH(QString, typed);
    QFETCH(bool, found);
    // The tests count rows exactly (rewrite expects 2, contractCount expects 0), so each one
    // relies on its folder giving it tables with only the rows it adds.
    testsupport::TestProgramFolder folder;
    testrows::addContract("1234");
    testrows::addContract("123"); // stored by an older screen, three characters
    testrows::addContract("0123", "Zero Co");
    const auto row = findContract(typed);
    QCOMPARE(row.has_value(), found);
    // A found row is read only when one is expected. Comparing its agrin with the typed text
    // proves the exact row came back, for example "0123" rather than "123".
    if (found)
        QCOMPARE(row->text("agrin"), typed);
}

void TestContractTable::findsTheFirstOfTwoRowsWithOneNumber()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("5000", "First Co");
    testrows::addContract("5000", "Second Co");
    // Two rows share "5000", and findContract must return the one added first, which is told apart
    // by its company name.
    QCOMPARE(findContract("5000")->text("companyn"), QString("First Co"));
}

// Adding refuses a number only when exactly that text exists. "123" goes in beside "0123", but a
// second "0123" is reported Duplicate and writes nothing.
void TestContractTable::addRefusesAnExistingNumber()
{
    testsupport::TestProgramFolder folder;
    QCOMPARE(addContract(testrows::contract("0123")), AddResult::Added);
    QCOMPARE(addContract(testrows::contract("123")), AddResult::Added);
    QCOMPARE(addContract(testrows::contract("0123", "Other Co")), AddResult::Duplicate);
    QCOMPARE(testrows::contracts("0123").size(), size_t(1));
    // The kept row is the first one added. It has the helper's default company and not "Other Co",
    // so a refused add overwrites nothing.
    QCOMPARE(testrows::contracts("0123").front().text("companyn"), QString("Alpha Co"));
}

void TestContractTable::rewriteCountsTheRowsItWrote()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("7000");
    testrows::addContract("7000");
    testrows::addContract("7001");
    // rewriteContract returns how many rows it changed. Both "7000" rows are written, giving 2,
    // and a number with no row gives 0.
    QCOMPARE(rewriteContract("7000", {{"companyn", "New Co"}}), 2);
    QCOMPARE(rewriteContract("7002", {{"companyn", "New Co"}}), 0);
    // The neighbour "7001" still has the default company, so the rewrite touched only rows whose
    // number is exactly "7000".
    QCOMPARE(findContract("7001")->text("companyn"), QString("Alpha Co"));
}

void TestContractTable::deletion_data()
{
    // An empty ledgerNumber means no t2 row is added. Otherwise one t2 row is added with only its
    // agrin set.
    QTest::addColumn<QString>("ledgerNumber"); // "" for no ledger row
    QTest::addColumn<int>("expected");
    QTest::newRow("no ledger row") << "" << int(DeleteCheck::Deletable);
    // A ledger row alone blocks deletion, even when none of its amounts is set.
    QTest::newRow("a ledger row with every amount 0") << "4321" << int(DeleteCheck::HasLedger);
    // "04321" belongs to another contract because matching is by exact text, so contract 4321
    // stays deletable.
    QTest::newRow("ledger rows of another contract only") << "04321" << int(DeleteCheck::Deletable);
}

void TestContractTable::deletion()
{
    QFETCH(QString, ledgerNumber);
    QFETCH(int, expected);
    testsupport::TestProgramFolder folder;
    testrows::addContract("4321");
    if (!ledgerNumber.isEmpty())
        testrows::add("t2", {{"agrin", ledgerNumber}});

    // checkDeletion only reports. deleteContract must return the same verdict, and the next line
    // shows it removes the row only when that verdict is Deletable.
    QCOMPARE(int(checkDeletion("4321")), expected);
    QCOMPARE(int(deleteContract("4321")), expected);
    QCOMPARE(findContract("4321").has_value(), expected != int(DeleteCheck::Deletable));
    // A number with no contract gives NotFound from both calls, and neither throws.
    QCOMPARE(int(checkDeletion("9999")), int(DeleteCheck::NotFound));
    QCOMPARE(int(deleteContract("9999")), int(DeleteCheck::NotFound));
}

void TestContractTable::deletionRemovesOnlyTheFirstOfTwoRows()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("8000", "First Co");
    testrows::addContract("8000", "Second Co");
    // Deletion removes one row, the first added, so "Second Co" is the only row left under that
    // number.
    QCOMPARE(deleteContract("8000"), DeleteCheck::Deletable);
    const auto left = testrows::contracts("8000");
    QCOMPARE(left.size(), size_t(1));
    QCOMPARE(left.front().text("companyn"), QString("Second Co"));
}

void TestContractTable::deletionRefusedOnAnUnreadableLedger()
{
    testsupport::TestProgramFolder folder;
    testrows::addContract("4321");
    testrows::makeUnreadable("t2");
    QVERIFY_THROWS_EXCEPTION(db::Error, checkDeletion("4321"));
    QVERIFY_THROWS_EXCEPTION(db::Error, deleteContract("4321"));
    QVERIFY(findContract("4321").has_value());
}

void TestContractTable::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed"); // numbers, in list order
    // An empty text lists all nine contracts in numeric order: 1200, 3120, the 4000s, then 51234.
    QTest::newRow("everything") << "" << QStringList{"1200", "3120", "4000", "4001", "4002", "4003", "4004", "4005", "51234"};
    // Text made only of digits is searched for anywhere in the number. Contract 4005 has "12b" in
    // its name but is not listed, so digits never search the name.
    QTest::newRow("digits search the number anywhere") << "12" << QStringList{"1200", "3120", "51234"};
    // Blanks around the digits are trimmed first, so the text still counts as digits.
    QTest::newRow("blanks around digits: still a number") << " 12 " << QStringList{"1200", "3120", "51234"};
    QTest::newRow("persian digits are digits") << QString::fromUtf8("۱۲") << QStringList{"1200", "3120", "51234"};
    // Text mixing digits and letters searches the company name, so only "beta 12b" matches.
    QTest::newRow("digits and letters: the name") << "12b" << QStringList{"4005"};
    QTest::newRow("letter case ignored") << "bETA" << QStringList{"3120", "4005"};
    QTest::newRow("apostrophe is data") << "o'brien" << QStringList{"4000"};
    QTest::newRow("double quote is data") << "\"q\"" << QStringList{"4001"};
    // A star stands for any run of characters. With case ignored, "Alpha Co", "Beta Co", "Gamma
    // Co" and "O'Brien and Co" all have an a followed later by co.
    QTest::newRow("star is any run") << "a*co" << QStringList{"1200", "3120", "4000", "51234"};
    QTest::newRow("open bracket is data") << "[x" << QStringList{"4002"};
    QTest::newRow("percent is data") << "50%" << QStringList{"4003"};
    QTest::newRow("underscore is data") << "a_b" << QStringList{"4004"};
    // "a?" would match the "A_" in "A_B" if ? stood for one character, and "#" would match "50%
    // Ltd" if it stood for a digit. Both find nothing, so they are plain characters.
    QTest::newRow("question mark is data") << "a?" << QStringList{};
    QTest::newRow("number sign is data") << "#" << QStringList{};
    QTest::newRow("no match") << "zzz" << QStringList{};
}

void TestContractTable::search()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    testsupport::TestProgramFolder folder;
    testrows::addContract("51234", "Alpha Co");
    testrows::addContract("3120", "Beta Co");
    testrows::addContract("1200", "Gamma Co");
    testrows::addContract("4000", "O'Brien and Co");
    testrows::addContract("4001", "The \"Q\" works");
    testrows::addContract("4002", "[X] Co");
    testrows::addContract("4003", "50% Ltd");
    testrows::addContract("4004", "A_B");
    testrows::addContract("4005", "beta 12b");
    QStringList got;
    // Only each result's agrin is collected, so the comparison checks which contracts are listed
    // and in what order.
    for (const auto &c : searchContracts(typed))
        got << c.agrin;
    QCOMPARE(got, listed);
}

void TestContractTable::searchOrdersByNumber()
{
    testsupport::TestProgramFolder folder;
    for (const char *n : {"10000", "1000", "999x", "0999", "5000", "0998"})
        testrows::addContract(n);
    QStringList got;
    for (const auto &c : searchContracts(""))
        got << c.agrin;
    // Numbers sort by value with leading zeros ignored: "0998" comes before "1000", and "5000"
    // before "10000". A text that is not a number, "999x", comes after every number.
    QCOMPARE(got, (QStringList{"0998", "0999", "1000", "5000", "10000", "999x"}));
}

void TestContractTable::subjectSearch()
{
    testsupport::TestProgramFolder folder;
    // The subject is the third argument. "2000" gets a subject containing 12, while "1212" has 12
    // only in its number.
    testrows::addContract("2000", "Alpha Co", "Bridge 12 repair");
    testrows::addContract("1212", "Beta Co", "Painting");
    testrows::add("t1", {{"agrin", "3000"}, {"companyn", "No subject"}});
    QStringList got;
    for (const auto &c : searchSubjects("12"))
        got << c.agrin + '|' + c.agrisu;
    // searchSubjects matches the subject text and not the number, so contract 1212 is not listed.
    QCOMPARE(got, QStringList{"2000|Bridge 12 repair"});
    // Only two rows come back for an empty search: the row added straight to t1 has no agrisu and
    // is left out.
    QCOMPARE(searchSubjects("").size(), size_t(2)); // an unset subject is not listed
}

void TestContractTable::readsAsNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    // readsAsNumber accepts blanks around the text, a sign, a decimal point, grouping commas and
    // an exponent. It refuses empty or blank text, letters and a second point.
    QTest::newRow("digits") << "12" << true;
    QTest::newRow("blanks around") << "  12 " << true;
    QTest::newRow("sign") << "-12" << true;
    QTest::newRow("decimal point") << "1.5" << true;
    QTest::newRow("grouping") << "1,200" << true;
    QTest::newRow("exponent") << "1e3" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << " " << false;
    QTest::newRow("letters") << "12b" << false;
    QTest::newRow("two points") << "1.2.3" << false;
}

void TestContractTable::readsAsNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(contracts::readsAsNumber(text), number);
}

void TestContractTable::listOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("before");
    // listsBefore acts as a strict less-than. Numbers compare by value, so 999 comes before 1000
    // although "1" sorts before "9" as text.
    QTest::newRow("999 before 1000") << "999" << "1000" << true;
    QTest::newRow("1000 not before 999") << "1000" << "999" << false;
    QTest::newRow("0999 before 1000") << "0999" << "1000" << true;
    // Any number comes before any text that is not a number, whatever their values.
    QTest::newRow("number before text") << "99999" << "12a" << true;
    QTest::newRow("text after number") << "12a" << "99999" << false;
    // Two texts compare as text: "12a" comes before "9a" because '1' sorts before '9'.
    QTest::newRow("texts as text") << "12a" << "9a" << true;
    // "0123" and "123" have equal values, and the result is false either way round, so equal
    // numbers keep their order.
    QTest::newRow("equal numbers keep their order") << "0123" << "123" << false;
}

void TestContractTable::listOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, before);
    QCOMPARE(listsBefore(a, b), before);
}

void TestContractTable::yearLater_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end"); // "" for none
    // yearLater adds one to the year only, with the month and day left as they are.
    QTest::newRow("ordinary") << "1390/05/12" << "1391/05/12";
    // The day is not checked against the new year, so "1392/12/30" becomes "1393/12/30" as it is.
    QTest::newRow("last day of a leap year, taken as it is") << "1392/12/30" << "1393/12/30";
    // An empty or half-typed mask gives no value, which value_or turns into the "" this column
    // uses for none.
    QTest::newRow("empty start date") << "____/__/__" << "";
    QTest::newRow("half typed year") << "13__/__/__" << "";
}

void TestContractTable::yearLater()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QCOMPARE(contracts::yearLater(start).value_or(QString()), end);
}

void TestContractTable::amountEcho_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // "" for none
    // amountEcho groups the digits in threes with commas. Fifteen digits still fit.
    QTest::newRow("seven digits") << "1234567" << "1,234,567";
    QTest::newRow("fifteen digits") << "999999999999999" << "999,999,999,999,999";
    QTest::newRow("zero") << "0" << "0";
    // Leading zeros are dropped, so "000250" is shown as "250", while "0" stays "0".
    QTest::newRow("leading zeros") << "000250" << "250";
    // A negative value is shown in parentheses without its sign: -2500 becomes "(2,500)".
    QTest::newRow("negative in parentheses") << "-2500" << "(2,500)";
    QTest::newRow("not a number") << "12a" << "";
    QTest::newRow("empty") << "" << "";
}

void TestContractTable::amountEcho()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(contracts::amountEcho(text).value_or(QString()), shown);
}

void TestContractTable::stepping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QString>("result"); // "" for unchanged
    // A delta of +1 is called down and -1 is called up. The result is written without leading
    // zeros, so "0999" + 1 becomes "1000".
    QTest::newRow("down on 0999") << "0999" << 1 << "1000";
    QTest::newRow("up on 1000") << "1000" << -1 << "999";
    QTest::newRow("down on 1234") << "1234" << 1 << "1235";
    // Empty text or text with a non-digit is left unchanged, so stepped gives no value.
    QTest::newRow("empty stays") << "" << 1 << "";
    QTest::newRow("no number stays") << "12/3" << 1 << "";
    // "999999" + 1 would be 1000000, seven characters, so the text stays as it is.
    QTest::newRow("beyond six characters stays") << "999999" << 1 << "";
    // "0001" - 1 gives "0" and not "0000". One step below that, "0000" - 1 would need a minus
    // sign, so it stays unchanged.
    QTest::newRow("up on 0001") << "0001" << -1 << "0";
    QTest::newRow("no minus sign below 0") << "0000" << -1 << "";
}

void TestContractTable::stepping()
{
    QFETCH(QString, text);
    QFETCH(int, delta);
    QFETCH(QString, result);
    // stepped is called on ContractNumberBox as a static function, so no widget is needed to test
    // the arithmetic.
    QCOMPARE(ui::ContractNumberBox::stepped(text, delta).value_or(QString()), result);
}

QTEST_MAIN(TestContractTable)
#include "tst_contracttable.moc"
