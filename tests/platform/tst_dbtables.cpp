// Reading and writing tables: table order, exact matches, values that fit or are refused,
// exact sums, the pickers' pattern match and transactions.
#include "support/DbError.h"
#include "support/TestProgramFolder.h"
#include "platform/MessageService.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using db::Connection;
using db::Decimal;
using db::Value;

// Registering both types lets QTest::addColumn and QFETCH hold db::Fields and db::Value in the
// data tables below.
Q_DECLARE_METATYPE(db::Fields)
Q_DECLARE_METATYPE(db::Value)

namespace {

using testsupport::dbErrorOf;

// Callers pass only literals that parse, such as 10.25, because the result of Decimal::parse is
// dereferenced directly.
Decimal dec(const char16_t *text)
{
    return *Decimal::parse(QStringView(text));
}

// Returns the named column's text from each row, keeping the rows' order, so a test can compare
// table order with a plain list. An empty vector of rows gives an empty list.
QStringList column(const std::vector<db::Row> &rows, const QString &name)
{
    QStringList out;
    for (const auto &r : rows)
        out << r.text(name);
    return out;
}

// The refusal of a text longer than its column's width; the column's name is isolated.
QString tooLong(const QString &column)
{
    // Tests compare error->reason() with this exact text, so its wording must stay as the
    // connection builds it.
    return u"متن ستون %1 بلندتر از اندازه آن است"_s.arg(msg::name(column));
}

// The file's own words for a refusal that names no column of it.
QString refused(const QString &engineText)
{
    // Used for refusals whose check name, check expression or index is not a column of the table.
    return u"بانك اطلاعات مقدار را نپذيرفت: %1"_s.arg(msg::name(engineText));
}

// A case's table: "t1 of l.mdb" names one of the users' file, a bare name one of data.mdb.
struct CaseTable {
    // For "t2 of l.mdb", users is true, name is "t2" and the users' connection is opened. For
    // "t1", users is false, name is "t1" and the data.mdb connection is opened.
    explicit CaseTable(const QString &table)
        : users(table.endsWith(u" of l.mdb"))
        , name(table.section(u' ', 0, 0))
        , connection(users ? db::conn::users() : db::conn::dataSlash())
    {
    }
    // This member must stay declared before connection. Members are initialised in declaration
    // order, and connection's initialiser reads users.
    bool users;
    QString name;
    Connection connection;
};

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without it.
class TestDbTables : public QObject {
    Q_OBJECT
private slots:
    // Table order is the order rows were added in; a rewrite keeps a row's place, a delete
    // leaves the others' order, and a row added after deleting the last one comes last.
    void tableOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("ledger (id given by the database)") << u"t2"_s;
        QTest::newRow("work table (no key)") << u"t12"_s;
        QTest::newRow("contracts") << u"t1"_s;
    }
    // Rows a(1000), b(2000), c(1000) and d(3000) are added, then d is removed, e(4000) is added, a
    // is removed, b is rewritten to 1000 and f(1000) is added. That leaves b, c, e, f, of which b,
    // c and f have agrin 1000.
    void tableOrder()
    {
        QFETCH(QString, table);
        testsupport::TestProgramFolder folder;
        Connection c(db::conn::dataSlash());
        // Returns the new row's id. The t2 table keeps its date in statd, and the other two tables
        // keep it in agried.
        const auto add = [&](const QString &agrin, const QString &date) {
            return c.add(table, {{u"agrin"_s, agrin}, {table == u"t2" ? u"statd"_s : u"agried"_s, date}});
        };
        const qint64 a = add(u"1000"_s, u"a"_s);
        const qint64 b = add(u"2000"_s, u"b"_s);
        add(u"1000"_s, u"c"_s);
        const qint64 d = add(u"3000"_s, u"d"_s);
        // Removing the newest row before adding e checks that e still lands after c.
        QVERIFY(c.remove(table, d)); // the last row
        add(u"4000"_s, u"e"_s);
        QVERIFY(c.remove(table, a));
        // Rewriting only agrin keeps b in its first place, so both the filtered read and first()
        // return b.
        QVERIFY(c.rewrite(table, b, {{u"agrin"_s, u"1000"_s}}));
        add(u"1000"_s, u"f"_s);
        const QString date = table == u"t2" ? u"statd"_s : u"agried"_s;
        QCOMPARE(column(c.rows(table), date), QStringList({u"b"_s, u"c"_s, u"e"_s, u"f"_s}));
        QCOMPARE(column(c.rows(table, {{u"agrin"_s, u"1000"_s}}), date), QStringList({u"b"_s, u"c"_s, u"f"_s}));
        QCOMPARE(c.first(table, {{u"agrin"_s, u"1000"_s}})->text(date), u"b"_s);
        QCOMPARE(c.first(table)->text(date), u"b"_s);
        std::vector<qint64> seen;
        // forEach must visit rows in ascending rowid order, and only the four remaining rows.
        c.forEach(table, {}, [&](const db::Row &r) { seen.push_back(r.rowid()); });
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(seen.size(), size_t(4));
        // Gone rows are reported as such.
        QVERIFY(!c.rewrite(table, a, {{u"agrin"_s, u"9999"_s}}));
        QVERIFY(!c.remove(table, a));
    }

    // In t2, the id column reads back the same value as the row's rowid.
    void ledgerIdIsTheRowid()
    {
        testsupport::TestProgramFolder folder;
        Connection c(db::conn::dataSlash());
        const qint64 first = c.add(u"t2"_s, {{u"agrin"_s, u"1234"_s}});
        // Removing the only row empties the table. The next id must still be larger, so ids are
        // not reused even then.
        QVERIFY(c.remove(u"t2"_s, first));
        const qint64 second = c.add(u"t2"_s, {{u"agrin"_s, u"1234"_s}});
        QVERIFY(second > first); // an id is never given twice
        // The id is matched as text against a number column, which compares with the number's text
        // form.
        const auto row = c.first(u"t2"_s, {{u"id"_s, QString::number(second)}});
        QVERIFY(row);
        QCOMPARE(row->integer(u"id"_s), std::optional<qint64>(second));
        QCOMPARE(row->rowid(), second);
    }

    // Text compares exactly; a text against a number column compares with the number's
    // text form; a number against a text column likewise.
    void exactMatch_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<db::Fields>("stored");
        QTest::addColumn<QString>("column");
        QTest::addColumn<Value>("wanted");
        QTest::addColumn<bool>("found");
        // This row is written to the users' file, and the user column is the one searched.
        const db::Fields user{{u"user"_s, u"Ali"_s}, {u"pass"_s, u"x"_s}};
        QTest::newRow("same name") << u"t1 of l.mdb"_s << user << u"user"_s << Value(u"Ali"_s) << true;
        QTest::newRow("other letter case") << u"t1 of l.mdb"_s << user << u"user"_s << Value(u"ali"_s) << false;
        QTest::newRow("trailing blank") << u"t1 of l.mdb"_s << user << u"user"_s << Value(u"Ali "_s) << false;
        QTest::newRow("leading blank") << u"t1 of l.mdb"_s << user << u"user"_s << Value(u" Ali"_s) << false;
        // The stored name uses one form of yeh. The next case searches with the other form, and
        // there is no folding between the two.
        const db::Fields persian{{u"companyn"_s, u"علي"_s}}; // Arabic yeh
        QTest::newRow("Arabic yeh") << u"t1"_s << persian << u"companyn"_s << Value(u"علي"_s) << true;
        QTest::newRow("Persian yeh is another letter") << u"t1"_s << persian << u"companyn"_s << Value(u"علی"_s) << false;
        const db::Fields contract{{u"agrin"_s, u"0123"_s}};
        QTest::newRow("0123") << u"t1"_s << contract << u"agrin"_s << Value(u"0123"_s) << true;
        QTest::newRow("123 is another contract") << u"t1"_s << contract << u"agrin"_s << Value(u"123"_s) << false;
        // The number 123 is compared through its text form "123", which differs from the stored
        // "0123".
        QTest::newRow("number 123 against text") << u"t1"_s << contract << u"agrin"_s << Value(qint64(123)) << false;
        // Here statn holds the integer 5 and statmcur holds the decimal 10.25, so the text cases
        // below compare with "5" and "10.25".
        const db::Fields statement{{u"agrin"_s, u"1234"_s}, {u"statn"_s, qint64(5)}, {u"statmcur"_s, dec(u"10.25")}};
        QTest::newRow("5 finds 5") << u"t2"_s << statement << u"statn"_s << Value(u"5"_s) << true;
        // The text "05" is not the text form "5", so leading zeros never match.
        QTest::newRow("05 never finds 5") << u"t2"_s << statement << u"statn"_s << Value(u"05"_s) << false;
        QTest::newRow("5.0 never finds 5") << u"t2"_s << statement << u"statn"_s << Value(u"5.0"_s) << false;
        QTest::newRow("blank and 5") << u"t2"_s << statement << u"statn"_s << Value(u" 5"_s) << false;
        QTest::newRow("letters") << u"t2"_s << statement << u"statn"_s << Value(u"five"_s) << false;
        QTest::newRow("number 5") << u"t2"_s << statement << u"statn"_s << Value(qint64(5)) << true;
        // A Decimal of 5 matches the stored integer 5.
        QTest::newRow("decimal 5") << u"t2"_s << statement << u"statn"_s << Value(Decimal::fromInt(5)) << true;
        QTest::newRow("10.25 finds 10.25") << u"t2"_s << statement << u"statmcur"_s << Value(u"10.25"_s) << true;
        // The text form of the stored decimal is "10.25", so a trailing zero makes a different
        // text.
        QTest::newRow("10.250 is another text") << u"t2"_s << statement << u"statmcur"_s << Value(u"10.250"_s) << false;
        QTest::newRow("decimal 10.25") << u"t2"_s << statement << u"statmcur"_s << Value(dec(u"10.25")) << true;
        // Matching is exact, never by prefix: "1234" does not find "12345".
        QTest::newRow("1234 against 12345") << u"t2"_s << db::Fields{{u"agrin"_s, u"12345"_s}} << u"agrin"_s << Value(u"1234"_s) << false;
    }
    void exactMatch()
    {
        QFETCH(QString, table);
        QFETCH(db::Fields, stored);
        QFETCH(QString, column);
        QFETCH(Value, wanted);
        QFETCH(bool, found);
        testsupport::TestProgramFolder folder;
        CaseTable t(table);
        Connection &c = t.connection;
        const QString &name = t.name;
        c.add(name, stored);
        // For the users' file, a hit at rowid 1 does not count, so only the row just added, with a
        // rowid above 1, satisfies the check. In data.mdb, any rowid above 0 does.
        QCOMPARE(bool(c.first(name, {{column, wanted}}) && c.first(name, {{column, wanted}})->rowid() > (t.users ? 1 : 0)), found);
        // count must agree with first(): exactly one row on a match and none otherwise.
        QCOMPARE(c.count(name, {{column, wanted}}), qint64(found ? 1 : 0));
    }

    // A value is converted by its column's type; what does not convert is refused and
    // nothing of the row is written (neither by an add nor by a rewrite).
    void refusedValues_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<db::Fields>("fields");
        QTest::addColumn<QString>("reason");
        // Builds a t2 row with the required agrin and a description, followed by the column under
        // test, so that only the last field is at fault.
        const auto ledger = [](const QString &col, const Value &v) {
            return db::Fields{{u"agrin"_s, u"1234"_s}, {u"statdis"_s, u"kept?"_s}, {col, v}};
        };
        QTest::newRow("text in a number column") << u"t2"_s << ledger(u"statm"_s, u"12a"_s)
                                                 << u"مقدار «12a» براي ستون statm جدول t2 عدد نيست"_s;
        QTest::newRow("grouped number") << u"t2"_s << ledger(u"statm"_s, u"1,000"_s)
                                        << u"مقدار «1,000» براي ستون statm جدول t2 عدد نيست"_s;
        // Empty text in a number column is refused; it is never taken as zero or as no value.
        QTest::newRow("empty text in a number column") << u"t2"_s << ledger(u"mapay"_s, u""_s)
                                                       << u"مقدار «» براي ستون mapay جدول t2 عدد نيست"_s;
        // The statm column takes whole numbers only, and "10.5" has a fraction.
        QTest::newRow("fraction in a whole column") << u"t2"_s << ledger(u"statm"_s, u"10.5"_s)
                                                    << u"ستون statm جدول t2 عدد صحيح مي خواهد و «10.5» اعشار دارد"_s;
        QTest::newRow("decimal fraction in a whole column") << u"t2"_s << ledger(u"statm"_s, dec(u"0.25"))
                                                            << u"ستون statm جدول t2 عدد صحيح مي خواهد و «0.25» اعشار دارد"_s;
        // Twenty digits exceed the 64-bit range.
        QTest::newRow("whole overflow") << u"t2"_s << ledger(u"statm"_s, u"99999999999999999999"_s)
                                        << u"عدد «99999999999999999999» در ستون statm جدول t2 نمي گنجد"_s;
        // The decimal column refuses 18 whole digits, while statm takes the 15 digits shown in
        // convertedValues.
        QTest::newRow("decimal overflow") << u"t2"_s << ledger(u"statmcur"_s, u"999999999999999999"_s)
                                          << u"عدد «999999999999999999» در ستون statmcur جدول t2 نمي گنجد"_s;
        QTest::newRow("text in a decimal column") << u"t2"_s << ledger(u"statmcur"_s, u"ten"_s)
                                                  << u"مقدار «ten» براي ستون statmcur جدول t2 عدد نيست"_s;
        // An empty Value for ppay counts as a missing value, and this column must have one.
        QTest::newRow("missing ledger amount") << u"t2"_s << ledger(u"ppay"_s, Value())
                                               << u"ستون %1 بايد مقدار داشته باشد"_s.arg(msg::name(u"ppay"_s));
        // The agrin column is 6 characters wide, so 7 characters are refused.
        QTest::newRow("contract number of 7") << u"t2"_s << ledger(u"agrin"_s, u"1234567"_s)
                                              << tooLong(u"agrin"_s);
        // The statdis column holds 200 characters, so 201 are refused.
        QTest::newRow("description of 201") << u"t2"_s << ledger(u"statdis"_s, QString(201, u'ب'))
                                            << tooLong(u"statdis"_s);
        // The note column in t15 holds 99 characters, and the row gives the date t15 needs.
        QTest::newRow("note of 100") << u"t15"_s << db::Fields{{u"date"_s, u"1402/01/01"_s}, {u"note"_s, QString(100, u'x')}}
                                     << tooLong(u"note"_s);
        // The companyn column holds 50 characters.
        QTest::newRow("company name of 51") << u"t1"_s << db::Fields{{u"agrin"_s, u"1234"_s}, {u"companyn"_s, QString(51, u'x')}}
                                            << tooLong(u"companyn"_s);
        // A column the table lacks is refused by name rather than ignored.
        QTest::newRow("unknown column") << u"t2"_s << ledger(u"amount"_s, qint64(1)) << u"ستون amount در جدول t2 نيست"_s;
    }
    void refusedValues()
    {
        QFETCH(QString, table);
        QFETCH(db::Fields, fields);
        QFETCH(QString, reason);
        testsupport::TestProgramFolder folder;
        Connection c(db::conn::dataSlash());
        // t15 has no agrin, so its date column seeds the row that the rewrite below targets.
        const QString agrinColumn = table == u"t15" ? u"date"_s : u"agrin"_s;
        const QString agrin = table == u"t15" ? u"1402/01/01"_s : u"1234"_s;

        auto error = dbErrorOf([&] { c.add(table, fields); });
        QVERIFY(error);
        QCOMPARE(error->reason(), reason);
        // The error names data.mdb inside the test folder.
        QCOMPARE(error->file(), folder.file(u"data.mdb"_s));
        // A failed add writes nothing of the row, not even its valid fields.
        QCOMPARE(c.count(table), qint64(0));

        // The same values over an existing row leave it as it was.
        const qint64 id = c.add(table, {{agrinColumn, agrin}});
        // The existing row's values are kept so that both refused rewrites can be checked against
        // them.
        const auto before = c.first(table)->values();
        error = dbErrorOf([&] { c.rewrite(table, id, fields); });
        QVERIFY(error);
        QCOMPARE(error->reason(), reason);
        QCOMPARE(c.first(table)->values(), before);
        // rewriteAll with an empty filter covers every row, and it must also be refused without
        // changing any row.
        QVERIFY(dbErrorOf([&] { c.rewriteAll(table, {}, fields); }));
        QCOMPARE(c.first(table)->values(), before);
    }

    // The engine's refusals of a write name a column only when the file has it, isolated;
    // a check's expression or own name, or an expression index, is no column, and is given in
    // the file's own words.
    void engineRefusals_data()
    {
        QTest::addColumn<QString>("before"); // run first, must succeed
        QTest::addColumn<QString>("write");  // refused
        QTest::addColumn<QString>("reason");
        // This insert is used both as the setup step and as the refused write in "unique pair", so
        // the second copy breaks UNIQUE (a, b).
        const QString columns = u"INSERT INTO r (code, a, b) VALUES ('x', 'p', 'q')"_s;
        // A NOT NULL failure names its column.
        QTest::newRow("NOT NULL") << QString() << u"INSERT INTO r (code) VALUES (NULL)"_s
                                  << u"ستون %1 بايد مقدار داشته باشد"_s.arg(msg::name(u"code"_s));
        // A check named code_length is read as the width check of column code, so it is reported
        // like a text that is too long.
        QTest::newRow("width check") << QString() << u"INSERT INTO r (code) VALUES ('abcd')"_s << tooLong(u"code"_s);
        // An unnamed check gives its expression, and "n >= 0" is no column.
        QTest::newRow("unnamed check") << QString() << u"INSERT INTO r (code, n) VALUES ('x', -1)"_s
                                       << refused(u"CHECK constraint failed: n >= 0"_s);
        // Even a check whose expression is just a column name is reported in the file's own words,
        // not as that column.
        QTest::newRow("unnamed check of a bare column") << QString() << u"INSERT INTO r (code, flag) VALUES ('x', 0)"_s
                                                        << refused(u"CHECK constraint failed: flag"_s);
        // The check's own name, positive, is not a column, so it is not isolated as one.
        QTest::newRow("named check") << QString() << u"INSERT INTO r (code, m) VALUES ('x', 0)"_s
                                     << refused(u"CHECK constraint failed: positive"_s);
        // total_length looks like a width check, but r has no column called total.
        QTest::newRow("check named as a width check of no column")
            << QString() << u"INSERT INTO r (code, amount) VALUES ('x', 20)"_s
            << refused(u"CHECK constraint failed: total_length"_s);
        QTest::newRow("unique pair") << columns << columns
                                     << u"مقدار ستون %1، %2 پذيرفته نيست"_s.arg(msg::name(u"a"_s), msg::name(u"b"_s));
        // The index is on lower(s), so 'p' and 'P' collide. The index name is reported because the
        // index covers an expression rather than a column.
        QTest::newRow("unique expression index")
            << u"INSERT INTO r (code, s) VALUES ('x', 'p')"_s << u"INSERT INTO r (code, s) VALUES ('y', 'P')"_s
            << refused(u"UNIQUE constraint failed: index 'r_folded'"_s);
        // A STRICT table refuses text in an INTEGER column. The engine names the column, so the
        // reason does too.
        QTest::newRow("strict type") << QString() << u"INSERT INTO r (code, n) VALUES ('x', 'ten')"_s
                                     << u"مقدار ستون %1 پذيرفته نيست"_s.arg(msg::name(u"n"_s));
    }
    void engineRefusals()
    {
        QFETCH(QString, before);
        QFETCH(QString, write);
        // Each case builds its own database in a temporary directory, which is removed when the
        // directory object goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"r.db"_s);
        sqlite3 *h = nullptr;
        // The table is created through the engine directly, so its constraints come only from the
        // SQL below.
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &h), SQLITE_OK);
        // STRICT makes the engine check column types, and the unique index on lower(s) supplies an
        // expression index.
        const int made = sqlite3_exec(h,
                                      "CREATE TABLE r ("
                                      " code TEXT NOT NULL CONSTRAINT code_length CHECK (length(code) <= 3),"
                                      " n INTEGER CHECK (n >= 0),"
                                      " flag INTEGER CHECK (flag),"
                                      " m INTEGER CONSTRAINT positive CHECK (m > 0),"
                                      " amount INTEGER CONSTRAINT total_length CHECK (amount < 10),"
                                      " a TEXT, b TEXT, s TEXT, UNIQUE (a, b)) STRICT;"
                                      "CREATE UNIQUE INDEX r_folded ON r (lower(s));",
                                      nullptr, nullptr, nullptr);
        // The handle is closed before the result is checked, so a failed QCOMPARE, which returns
        // early, cannot leave it open.
        sqlite3_close(h);
        QCOMPARE(made, SQLITE_OK);

        // The file is opened with db::conn::outside, using the same path that the error is
        // expected to name.
        Connection c(db::conn::outside(path));
        if (!before.isEmpty())
            c.execute(before);
        const auto error = dbErrorOf([&] { c.execute(write); });
        QVERIFY(error);
        // QTEST compares the reason with the current data row's "reason" column.
        QTEST(error->reason(), "reason");
        QCOMPARE(error->file(), path);
        QVERIFY(!error->aboutFile());
        // The setup row, when there is one, survives, and the refused write adds nothing.
        QCOMPARE(c.count(u"r"_s), qint64(before.isEmpty() ? 0 : 1));
    }

    // Every text whose entry box has a width holds exactly that many characters, counted as
    // letters (a Persian letter is two bytes), and refuses one more, writing nothing.
    void textWidths_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("width");
        // Each entry gives a table, a column and the number of characters that column holds.
        const struct {
            const char *table, *column;
            int width;
        } widths[] = {
            {"t1", "agrin", 6},     {"t1", "companyn", 50}, {"t1", "econ", 17},    {"t1", "addr", 100},
            {"t1", "tel", 15},      {"t1", "agrid", 10},    {"t1", "agrisd", 10},  {"t1", "agried", 10},
            {"t1", "agrisu", 115},  {"t1", "agridis", 115}, {"t1", "attn", 5},     {"t1", "cpos", 1},
            {"t1", "cpostxt", 20},  {"t2", "agrin", 6},     {"t2", "statd", 10},   {"t2", "statdis", 200},
            {"t15", "date", 10},    {"t15", "note", 99},    {"t2 of l.mdb", "agri", 6},
        };
        // Rows are named table.column, for example "t1.agrin".
        for (const auto &w : widths)
            QTest::addRow("%s.%s", w.table, w.column) << QString::fromLatin1(w.table) << QString::fromLatin1(w.column) << w.width;
    }
    void textWidths()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, width);
        testsupport::TestProgramFolder folder;
        CaseTable t(table);
        Connection &c = t.connection;
        const QString &name = t.name;
        // The filler is a Persian letter, which takes two bytes in UTF-8. A limit counted in bytes
        // would therefore refuse the full-width text.
        const auto row = [&](int length) {
            db::Fields f{{column, QString(length, u'ب')}};
            // When the column under test is agrin itself, it is not added a second time.
            if (!t.users && name == u"t2" && column != u"agrin")
                f.push_back({u"agrin"_s, u"1234"_s}); // the ledger's one required column
            return f;
        };
        // Exactly width characters must be written and read back unchanged.
        c.add(name, row(width));
        QCOMPARE(c.first(name)->text(column), QString(width, u'ب'));
        const auto error = dbErrorOf([&] { c.add(name, row(width + 1)); });
        QVERIFY(error);
        QCOMPARE(error->reason(), tooLong(column));
        // The over-wide add leaves only the first row.
        QCOMPARE(c.count(name), qint64(1));
    }

    // Each row writes one value into a column and states the typed value expected when it is read
    // back.
    void convertedValues_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<Value>("written");
        QTest::addColumn<Value>("read");
        QTest::newRow("number text") << u"t2"_s << u"statm"_s << Value(u"12"_s) << Value(qint64(12));
        QTest::newRow("negative text") << u"t2"_s << u"ppay"_s << Value(u"-3"_s) << Value(qint64(-3));
        // Blanks around a number are dropped for number columns, but text columns keep them, as
        // "text kept as typed" shows.
        QTest::newRow("blanks around") << u"t2"_s << u"apay"_s << Value(u" 7 "_s) << Value(qint64(7));
        // A zero fraction is accepted in a whole column, unlike "10.5" in refusedValues.
        QTest::newRow("zero fraction") << u"t2"_s << u"mapay"_s << Value(u"10.00"_s) << Value(qint64(10));
        QTest::newRow("15 digits") << u"t2"_s << u"statm"_s << Value(u"999999999999999"_s) << Value(qint64(999999999999999));
        QTest::newRow("whole decimal") << u"t2"_s << u"vat"_s << Value(Decimal::fromInt(81)) << Value(qint64(81));
        QTest::newRow("decimal text") << u"t2"_s << u"statmcur"_s << Value(u"10.25"_s) << Value(dec(u"10.25"));
        QTest::newRow("decimal from whole") << u"t2"_s << u"statmcur"_s << Value(qint64(3)) << Value(Decimal::fromInt(3));
        // 0.00005 is exactly half of the fourth decimal place and goes to 0.0000, the even
        // neighbour, which reads back as the zero Decimal.
        QTest::newRow("fifth place half to even") << u"t2"_s << u"statmcur"_s << Value(u"0.00005"_s) << Value(Decimal{});
        // 0.00015 lies halfway between 0.0001 and 0.0002 and goes to 0.0002, the even one.
        QTest::newRow("fifth place half up") << u"t2"_s << u"statmcur"_s << Value(u"0.00015"_s) << Value(dec(u"0.0002"));
        // A number written into a text column reads back as its text form.
        QTest::newRow("number into text") << u"t2"_s << u"statdis"_s << Value(qint64(12)) << Value(u"12"_s);
        QTest::newRow("decimal into text") << u"t2"_s << u"trans"_s << Value(dec(u"10.5")) << Value(u"10.5"_s);
        QTest::newRow("text kept as typed") << u"t2"_s << u"statdis"_s << Value(u" 05 "_s) << Value(u" 05 "_s);
        // A contract's amounts take 15 digits, the foreign one too (its box takes digits only).
        QTest::newRow("contract amount, 15 digits") << u"t1"_s << u"agriamo"_s << Value(u"999999999999999"_s)
                                                    << Value(qint64(999999999999999));
        QTest::newRow("foreign contract amount, 15 digits") << u"t1"_s << u"agriamocur"_s << Value(u"999999999999999"_s)
                                                            << Value(qint64(999999999999999));
        QTest::newRow("voucher's foreign contract amount") << u"t3"_s << u"agriamocur"_s << Value(u"999999999999999"_s)
                                                           << Value(qint64(999999999999999));
    }

    // Every case adds agrin 1234 along with the tested column, including for t1 and t3, and
    // compares value() with the row's "read".
    void convertedValues()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(Value, written);
        testsupport::TestProgramFolder folder;
        Connection c(db::conn::dataSlash());
        c.add(table, {{u"agrin"_s, u"1234"_s}, {column, written}});
        QTEST(c.first(table)->value(column), "read");
    }

    void unwrittenLedgerAmountsAreZero()
    {
        testsupport::TestProgramFolder folder;
        Connection c(db::conn::dataSlash());
        // Only agrin and ppay are written, and every other ledger amount must read back as zero,
        // not as null.
        c.add(u"t2"_s, {{u"agrin"_s, u"1234"_s}, {u"ppay"_s, qint64(5)}});
        const auto row = c.first(u"t2"_s);
        for (const char *col : {"statn", "statm", "other", "vat", "tax", "insur", "trust", "apay", "apayb", "mapay"})
            QCOMPARE(row->integer(QLatin1String(col)), std::optional<qint64>(0));
        // The decimal amount reads back as the zero Decimal, while trans has no default and stays
        // null.
        QCOMPARE(row->decimal(u"statmcur"_s), std::optional<Decimal>(Decimal{}));
        QVERIFY(row->isNull(u"trans"_s));
        // A column the row lacks reports has() false and isNull() true.
        QVERIFY(!row->has(u"nothing"_s));
        QVERIFY(row->isNull(u"nothing"_s));
        QCOMPARE(row->integer(u"PPAY"_s), std::optional<qint64>(5)); // column names ignore letter case
    }

    // Sums are exact, cover only the contract's own rows and are 0 over no rows.
    void sums()
    {
        testsupport::TestProgramFolder folder;
        Connection c(db::conn::dataSlash());
        const QStringList cols{u"ppay"_s, u"apay"_s, u"statmcur"_s};
        // Over no rows, the integer columns sum to 0 and the decimal column sums to the zero
        // Decimal, never to null.
        const auto none = c.sums(u"t2"_s, cols, {{u"agrin"_s, u"1234"_s}});
        QCOMPARE(none, (std::vector<Value>{qint64(0), qint64(0), Decimal{}}));
        c.add(u"t2"_s, {{u"agrin"_s, u"1234"_s}, {u"ppay"_s, qint64(1000)}, {u"statmcur"_s, u"10.25"_s}});
        // This row belongs to contract 12345, which the filter for 1234 excludes because matching
        // is exact.
        c.add(u"t2"_s, {{u"agrin"_s, u"12345"_s}, {u"ppay"_s, qint64(7)}, {u"statmcur"_s, u"1"_s}});
        c.add(u"t2"_s, {{u"agrin"_s, u"1234"_s}, {u"ppay"_s, qint64(-1500)}, {u"apay"_s, qint64(3)}, {u"statmcur"_s, u"0.75"_s}});
        // For ppay, 1000 plus -1500 gives -500. For apay, 0 plus 3 gives 3. For statmcur, 10.25
        // plus 0.75 gives 11.
        QCOMPARE(c.sums(u"t2"_s, cols, {{u"agrin"_s, u"1234"_s}}), (std::vector<Value>{qint64(-500), qint64(3), Decimal::fromInt(11)}));
        // Without a filter, the sum also counts the 1 from contract 12345, giving 12.
        QCOMPARE(c.sums(u"t2"_s, {u"statmcur"_s}, {}), std::vector<Value>{Decimal::fromInt(12)});
        // Summing statdis, a text column, is refused with an error.
        QVERIFY(dbErrorOf([&] { c.sums(u"t2"_s, {u"statdis"_s}, {}); }));
    }

    // Whole sums are exact whatever order the rows come in: only a final sum beyond 64 bits
    // fails, as its own kind of error, and the engine's own SUM failing on the way does too.
    void sumsAreExactInAnyOrder()
    {
        testsupport::TestProgramFolder folder;
        Connection c(db::conn::dataSlash());
        constexpr qint64 Max = std::numeric_limits<qint64>::max();
        // The query calls velmora_sum through the connection with agrin bound as ?1.
        const QString wide = u"SELECT velmora_sum(ppay) AS s FROM t2 WHERE agrin = ?1"_s;
        // Over no rows, this function yields null, whereas sums() gives 0.
        QVERIFY(c.query(wide, {u"1234"_s}).front().isNull(u"s"_s));
        // The running total passes 2·Max after two rows, but the final sum is 2·Max − 3·Max − 1 =
        // −Max − 1, exactly the 64-bit minimum.
        for (const qint64 v : {Max, Max, -Max, -Max, -Max, qint64(-1)})
            c.add(u"t2"_s, {{u"agrin"_s, u"1234"_s}, {u"ppay"_s, v}});
        QCOMPARE(c.sums(u"t2"_s, {u"ppay"_s}, {{u"agrin"_s, u"1234"_s}}), std::vector<Value>{std::numeric_limits<qint64>::min()});
        QCOMPARE(c.query(wide, {u"1234"_s}).front().integer(u"s"_s), std::optional<qint64>(std::numeric_limits<qint64>::min()));
        // One more −1 takes the total to one below the 64-bit minimum, which cannot be held.
        c.add(u"t2"_s, {{u"agrin"_s, u"1234"_s}, {u"ppay"_s, qint64(-1)}});
        // Both velmora_sum and the engine's own SUM must now fail with the sum-too-large reason.
        for (const QString &sql : {wide, u"SELECT SUM(ppay) FROM t2 WHERE agrin = ?1"_s}) {
            const auto error = dbErrorOf([&] { c.query(sql, {u"1234"_s}); });
            QVERIFY(error);
            QVERIFY(error->isSumTooLarge());
            QVERIFY(!error->aboutFile());
            QCOMPARE(error->reason(), u"جمع مبالغ از اندازه بيشتر است"_s);
        }
        // sums() reports the same kind of error.
        QVERIFY(dbErrorOf([&] { c.sums(u"t2"_s, {u"ppay"_s}, {{u"agrin"_s, u"1234"_s}}); })->isSumTooLarge());
    }

    // The pickers' match: "*" is any run, every other character is itself, letter case
    // is ignored (beyond ASCII too), and the pattern never becomes part of the query.
    void rowsLike_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("quote") << u"*'*"_s << QStringList{u"O'Brien & Co"_s};
        // Without a star, the pattern must equal the whole text, and no name is this text.
        QTest::newRow("quote that would end a literal") << u"' OR '1'='1"_s << QStringList{};
        QTest::newRow("bracket") << u"*[b*"_s << QStringList{u"[Bracket] Ltd"_s};
        QTest::newRow("percent") << u"*%*"_s << QStringList{u"100% Safe"_s};
        // A percent sign is a literal character, not a wildcard.
        QTest::newRow("percent alone is literal") << u"%"_s << QStringList{};
        QTest::newRow("underscore") << u"*_*"_s << QStringList{u"under_score"_s};
        QTest::newRow("question mark") << u"*?*"_s << QStringList{u"Quest?ion"_s};
        QTest::newRow("hash") << u"*#*"_s << QStringList{u"Hash#Tag"_s};
        // The star matches both the "*" in "Star*Corp" and the "X" in "StarXCorp", and case is
        // ignored.
        QTest::newRow("star is any run") << u"star*corp"_s << QStringList{u"Star*Corp"_s, u"StarXCorp"_s};
        // Every name matches, including the empty one, but the row with no name (see rowsLike)
        // does not.
        QTest::newRow("everything") << u"*"_s
                                    << QStringList{u"O'Brien & Co"_s, u"[Bracket] Ltd"_s, u"100% Safe"_s, u"under_score"_s,
                                                   u"Quest?ion"_s, u"Hash#Tag"_s, u"Star*Corp"_s, u"StarXCorp"_s,
                                                   u"MiXeD Case"_s, u"شركت ساختماني"_s, u"Ünïcödé"_s, u""_s};
        QTest::newRow("mixed case") << u"*mixed c*"_s << QStringList{u"MiXeD Case"_s};
        // No star is added at either end, so a pattern has to cover the whole text.
        QTest::newRow("whole text only") << u"mixed"_s << QStringList{};
        QTest::newRow("Persian") << u"*ساختمان*"_s << QStringList{u"شركت ساختماني"_s};
        QTest::newRow("Persian prefix") << u"شركت*"_s << QStringList{u"شركت ساختماني"_s};
        // Letters outside ASCII match in either case.
        QTest::newRow("case folding beyond ASCII") << u"ünÏcÖdÉ"_s << QStringList{u"Ünïcödé"_s};
        // An empty pattern matches only the empty name.
        QTest::newRow("empty pattern") << u""_s << QStringList{u""_s};
    }
    void rowsLike()
    {
        QFETCH(QString, pattern);
        testsupport::TestProgramFolder folder;
        Connection c(db::conn::dataSlash());
        const QStringList names{u"O'Brien & Co"_s, u"[Bracket] Ltd"_s, u"100% Safe"_s, u"under_score"_s, u"Quest?ion"_s,
                                u"Hash#Tag"_s, u"Star*Corp"_s, u"StarXCorp"_s, u"MiXeD Case"_s, u"شركت ساختماني"_s,
                                u"Ünïcödé"_s, u""_s};
        // Each name gets its own agrin: 1000, 1001 and so on.
        int n = 1000;
        for (const QString &name : names)
            c.add(u"t1"_s, {{u"agrin"_s, QString::number(n++)}, {u"companyn"_s, name}});
        // This row's agrin, 2000, lies outside the 1000-and-up run given to the named rows.
        c.add(u"t1"_s, {{u"agrin"_s, u"2000"_s}}); // no name: never matches
        // Results come back in the order the rows were added.
        QTEST(column(c.rowsLike(u"t1"_s, u"companyn"_s, pattern), u"companyn"_s), "found");
        // The table still holds every row after the pattern has run, so the pattern changed
        // nothing.
        QCOMPARE(c.count(u"t1"_s), qint64(names.size() + 1));
        // db::likeMatch, run on each name in memory, must give the same list as the query.
        QStringList direct;
        for (const QString &name : names)
            if (db::likeMatch(pattern, name))
                direct << name;
        QTEST(direct, "found");
    }

    // A pass over a table may look the same table up again while it runs (the tax export's
    // scan in a scan); each lookup sees its own bindings.
    void nestedPasses()
    {
        testsupport::TestProgramFolder folder;
        Connection c(db::conn::dataSlash());
        // Each ppay is written as text and stored as a number, so it reads back as the same text.
        for (const QString &agrin : {u"1000"_s, u"2000"_s, u"3000"_s})
            c.add(u"t2"_s, {{u"agrin"_s, agrin}, {u"ppay"_s, agrin}});
        QStringList seen;
        // Each outer row triggers a full inner pass and then a first() call while the outer pass
        // is still open. Each value must therefore appear twice, once from each.
        c.forEach(u"t2"_s, {}, [&](const db::Row &outer) {
            c.forEach(u"t2"_s, {}, [&](const db::Row &inner) {
                if (inner.text(u"agrin"_s) == outer.text(u"agrin"_s))
                    seen << inner.text(u"ppay"_s);
            });
            seen << c.first(u"t2"_s, {{u"agrin"_s, outer.text(u"agrin"_s)}})->text(u"ppay"_s);
        });
        QCOMPARE(seen, QStringList({u"1000"_s, u"1000"_s, u"2000"_s, u"2000"_s, u"3000"_s, u"3000"_s}));
        // Lookups still work after the passes end.
        QCOMPARE(c.first(u"t2"_s, {{u"agrin"_s, u"2000"_s}})->text(u"ppay"_s), u"2000"_s);
    }

    // One transaction writes everything or nothing.
    void transactions()
    {
        testsupport::TestProgramFolder folder;
        Connection c(db::conn::dataSlash());
        const auto error = dbErrorOf([&] {
            // The outer transaction removes all rows of t9 and adds rows, including one in a
            // nested transaction. It then adds a row whose statm is not a number.
            c.transaction([&] {
                c.removeAll(u"t9"_s);
                c.add(u"t9"_s, {{u"agrin"_s, u"1234"_s}});
                c.transaction([&] { c.add(u"t9"_s, {{u"agrin"_s, u"1234"_s}}); });
                // This refusal must undo everything from the outer transaction, including the
                // removeAll and the nested transaction's add.
                c.add(u"t9"_s, {{u"agrin"_s, u"1234"_s}, {u"statm"_s, u"x"_s}});
            });
        });
        QVERIFY(error);
        // Nothing written inside the failed transaction remains.
        QCOMPARE(c.count(u"t9"_s), qint64(0));
        c.transaction([&] {
            // statt is a decimal column, so "1.5" and "3" are stored as decimals.
            c.add(u"t9"_s, {{u"agrin"_s, u"1234"_s}, {u"statt"_s, u"1.5"_s}});
            c.add(u"t9"_s, {{u"agrin"_s, u"1234"_s}, {u"statt"_s, u"3"_s}});
        });
        // A new connection sees both rows, so the transaction was committed and not merely held on
        // c.
        QCOMPARE(Connection(db::conn::dataSlash()).count(u"t9"_s), qint64(2));
        // rewriteAll returns the number of rows it changed, which is both rows here.
        QCOMPARE(c.rewriteAll(u"t9"_s, {{u"agrin"_s, u"1234"_s}}, {{u"copn"_s, u"x"_s}}), 2);
        // The text "1.5" matches the stored decimal 1.5 through its text form, so exactly one row
        // is removed.
        QCOMPARE(c.removeAll(u"t9"_s, {{u"statt"_s, u"1.5"_s}}), 1);
        // The row that remains is the one with statt 3.
        QCOMPARE(c.first(u"t9"_s)->decimal(u"statt"_s), std::optional<Decimal>(Decimal::fromInt(3)));
    }
};

// QTEST_MAIN supplies main() to run every slot. Because Q_OBJECT is declared in this .cpp, the moc
// output has to be included here.
QTEST_MAIN(TestDbTables)
#include "tst_dbtables.moc"
