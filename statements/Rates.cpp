/*
 * Loads, checks and stores the four deduction rates kept in the first row of table t10, in the
 * column order of Columns. firstInvalid and insuranceAcceptable judge the texts before write,
 * which dereferences each text's parsed decimal and so needs all four to parse.
 */
#include "statements/Rates.h"

#include "common/Amount.h"

namespace rates {

namespace {
const QString T10 = QStringLiteral("t10");
}

std::optional<std::array<QString, 4>> read(db::Connection &data)
{
    const auto row = data.first(T10);
    if (!row)
        return std::nullopt;
    std::array<QString, 4> out;
    for (int k = 0; k < 4; ++k)
        out[k] = row->text(Columns[k]);
    return out;
}

std::optional<int> firstInvalid(const std::array<QString, 4> &texts)
{
    for (int k = 0; k < 4; ++k) {
        if (k == Insurance) {
            const auto v = amount::decimal(texts[k]);
            // Insurance accepts a non-negative decimal of at most five characters once trimmed,
            // such as "16.67".
            if (!v || v->units < 0 || texts[k].trimmed().size() > 5)
                return k;
        } else {
            const auto v = amount::rials(texts[k]);
            // The other rates must be whole values from 0 to 99, and any dot is refused even where
            // amount::rials reads the text.
            if (!v || *v < 0 || *v > 99 || texts[k].contains(u'.'))
                return k;
        }
    }
    return std::nullopt;
}

bool insuranceAcceptable(const QString &text)
{
    const auto v = amount::decimal(text);
    return v && v->units >= 0;
}

bool write(db::Connection &data, const std::array<QString, 4> &texts)
{
    bool written = false;
    // With no row the lambda returns early and written stays false.
    data.transaction([&] {
        const auto row = data.first(T10);
        if (!row)
            return;
        db::Fields fields;
        for (int k = 0; k < 4; ++k)
            fields.push_back({Columns[k], *amount::decimal(texts[k])});
        written = data.rewrite(T10, row->rowid(), fields);
    });
    return written;
}

} // namespace rates
