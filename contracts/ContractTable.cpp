/*
 * Reads and changes the contract table t1, and checks the ledger table t2, matching rows on their
 * agrin column through byNumber. Each function that reads a table opens its own db::Connection to
 * dataSlash for the length of the call. addContract, rewriteFirstContract and deleteContract each
 * put their look-up and their write in one transaction, so no other change can land between the
 * test and the write. Searches run from searchContracts or searchSubjects into searchColumn, which
 * sorts with listsBefore. listsBefore reads a text as a number through numberValue only when
 * readsAsNumber accepts it. yearLater and amountEcho touch no table.
 */
#include "contracts/ContractTable.h"

#include "common/Amount.h"
#include "common/Ui.h"

#include <QRegularExpression>

#include <algorithm>

namespace contracts {

namespace {

const QString T1 = QStringLiteral("t1");
// t2 is only read here, as the ledger test that blocks a deletion.
const QString T2 = QStringLiteral("t2");
const QString Agrin = QStringLiteral("agrin");

// An equality match on agrin, used by every look-up by contract number in this file.
db::Where byNumber(const QString &number) { return {{Agrin, number}}; }

std::optional<double> numberValue(const QString &text)
{
    if (!readsAsNumber(text))
        return std::nullopt;
    QString plain = text.trimmed();
    plain.remove(u',');
    bool ok = false;
    const double v = plain.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

std::optional<db::Row> findContract(const QString &number)
{
    // A number under four characters, e.g. "123", returns at once without opening the database.
    if (number.size() < MinNumberLength)
        return std::nullopt;
    db::Connection c(db::conn::dataSlash());
    return c.first(T1, byNumber(number));
}

AddResult addContract(const db::Fields &fields)
{
    QString number;
    // If agrin appears more than once, the last value is the one tested for a duplicate.
    for (const auto &[column, value] : fields)
        if (column == Agrin)
            number = db::toText(value);
    db::Connection c(db::conn::dataSlash());
    AddResult result = AddResult::Added;
    c.transaction([&] {
        if (c.first(T1, byNumber(number))) {
            result = AddResult::Duplicate;
            return;
        }
        c.add(T1, fields);
    });
    // Stays Added unless the transaction found the number already in t1.
    return result;
}

int rewriteContract(const QString &number, const db::Fields &fields)
{
    db::Connection c(db::conn::dataSlash());
    // One rewriteAll call changes every matching row and its count is returned; 0 means no row
    // carries the number any more.
    return c.rewriteAll(T1, byNumber(number), fields);
}

bool rewriteFirstContract(const QString &number, const db::Fields &fields)
{
    db::Connection c(db::conn::dataSlash());
    bool rewritten = false;
    c.transaction([&] {
        if (const auto row = c.first(T1, byNumber(number)))
            rewritten = c.rewrite(T1, row->rowid(), fields);
    });
    return rewritten;
}

DeleteCheck checkDeletion(const QString &number)
{
    db::Connection c(db::conn::dataSlash());
    if (!c.first(T1, byNumber(number)))
        return DeleteCheck::NotFound;
    // A missing contract reports NotFound before the ledger is read at all.
    if (c.first(T2, byNumber(number)))
        return DeleteCheck::HasLedger;
    return DeleteCheck::Deletable;
}

DeleteCheck deleteContract(const QString &number)
{
    db::Connection c(db::conn::dataSlash());
    DeleteCheck result = DeleteCheck::Deletable;
    c.transaction([&] {
        const auto row = c.first(T1, byNumber(number));
        if (!row) {
            result = DeleteCheck::NotFound;
            return;
        }
        // The same two tests as checkDeletion, repeated inside the transaction, so the result of
        // an earlier checkDeletion call does not decide the outcome.
        if (c.first(T2, byNumber(number))) {
            result = DeleteCheck::HasLedger;
            return;
        }
        c.remove(T1, row->rowid());
    });
    return result;
}

bool readsAsNumber(const QString &text)
{
    // Blanks, a sign, digits with grouping commas, a decimal point, an exponent.
    static const QRegularExpression number(QStringLiteral(
        R"(^\s*[+-]?\s*(?:\d[\d,]*(?:\.\d*)?|\.\d+)(?:[eEdD][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

bool listsBefore(const QString &a, const QString &b)
{
    const auto na = numberValue(a);
    const auto nb = numberValue(b);
    if (na && nb)
        return *na < *nb;
    // Example: "12" against "abc" returns true, and "abc" against "12" returns false.
    if (na != nb) // exactly one is a number: numbers first
        return na.has_value();
    // QString compares by UTF-16 code units, so two non-numbers order without regard to locale.
    return a < b;
}

std::vector<ListedContract> searchColumn(const QString &column, const QString &key)
{
    db::Connection c(db::conn::dataSlash());
    std::vector<ListedContract> list;
    // The key is wrapped in stars, so "12" becomes "*12*" and matches 12 anywhere in the column.
    for (const db::Row &row : c.rowsLike(T1, column, u'*' + key + u'*'))
        list.push_back({row.text(Agrin), row.text(QStringLiteral("companyn")), row.text(QStringLiteral("agrisu"))});
    // stable_sort keeps rowsLike's order for rows with equal agrin.
    std::stable_sort(list.begin(), list.end(),
                     [](const ListedContract &x, const ListedContract &y) { return listsBefore(x.agrin, y.agrin); });
    return list;
}

std::vector<ListedContract> searchContracts(const QString &searchText)
{
    // On the Persian keyboard layout digits arrive as Persian digits; contract numbers are
    // stored with ASCII ones.
    const QString ascii = ui::asciiDigits(searchText);
    if (readsAsNumber(ascii))
        return searchColumn(Agrin, ascii.trimmed());
    // The company search uses the text as typed, without the digit conversion.
    return searchColumn(QStringLiteral("companyn"), searchText.trimmed());
}

std::vector<ListedContract> searchSubjects(const QString &searchText)
{
    return searchColumn(QStringLiteral("agrisu"), searchText.trimmed());
}

std::optional<QString> yearLater(const QString &startDate)
{
    const QString year = startDate.left(4);
    static const QRegularExpression digits(QStringLiteral("^\\d{4}$"));
    if (!digits.match(year).hasMatch())
        return std::nullopt;
    // Example: "1390/05/12" gives "1390" plus one, 1391, then "/05/12".
    return QString::number(year.toInt() + 1) + startDate.right(6);
}

std::optional<QString> amountEcho(const QString &text)
{
    // Whole rials first: nineteen digits do not fit a four-place decimal.
    if (const auto whole = amount::rials(text))
        return amount::bracketed(*whole);
    // Example: "12.5" fails as whole rials and is echoed as a rounded whole amount.
    if (const auto value = amount::decimal(text))
        return amount::bracketed(value->roundedWhole());
    return std::nullopt;
}

} // namespace contracts
