// A report file rN.rpt: our own UTF-8 JSON that names a work table and says how to lay it out.
// Reading checks the whole file before anything is drawn; cell texts are formatted here.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace report {

// The name and version a file must carry in "format" and "version".
inline constexpr char FormatName[] = "velmora-report";
inline constexpr int FormatVersion = 1;

enum class Format {
    Text,     // as stored, right to left
    Date,     // Shamsi date text, left to right
    Number,   // plain number text
    Rial,     // whole rials grouped, negatives in parentheses
    Currency, // two decimals grouped, negatives in parentheses
    RialAbs,  // a payout shown as the sum paid: grouped, without its sign
    AsIs,     // a text the screen has already formatted (a grouped balance)
};

std::optional<Format> formatByName(const QString &name);
// Whether the format's texts run left to right inside their cell.
bool leftToRight(Format format);
// Whether a column of this format can be totalled.
bool summable(Format format);
// The cell text of a stored value; a null value is blank.
QString formatValue(Format format, const db::Value &value);

enum class Layout { List, Voucher };

struct Field {
    QString caption;
    QString column;  // empty for the row number
    Format format = Format::Text;
    double width = 1; // relative width among the columns
    bool total = false;
    bool rowNumber() const { return column.isEmpty(); }
};

struct ReportFile {
    QString title;
    QString table;
    Layout layout = Layout::List;
    bool landscape = false;
    double marginTop = 15, marginRight = 15, marginBottom = 15, marginLeft = 15; // millimetres
    QString fontFamily;
    double fontSize = 9; // points
    std::vector<Field> header;  // caption: value of the first row, above the table
    std::vector<Field> columns; // list columns or voucher fields, first at the right
    QString emptyText;          // shown when the table has no rows
    QString countCaption;       // list: a count of the rows under the table, when set
    QStringList signatures;     // voucher: captions of the signature places

    // Every table column the file reads (header and columns).
    QStringList tableColumns() const;
};

// Reads and checks the file's text. On failure returns nullopt and sets `reason` to a
// sentence a user can read (which key, which value).
std::optional<ReportFile> parseReportFile(const QByteArray &bytes, QString *reason);

} // namespace report
