/*
 * Writes the product list rows either as tab-separated text or as indented JSON to a std::FILE.
 * The output goes through one string buffer, which is written out once it reaches kFlushBytes and
 * again at the end. WriteProductList picks the row source: FileRows reads SqliteRows directly on
 * an SQLite catalogue, and DriverRows wraps the QSqlQuery from RunSql otherwise. WriteRows is a
 * template over both, using only Next and Append. Every value that needs Qt's text goes through a
 * ValueWriter holding AppendField or AppendJsonValue. AppendText encodes UTF-16 (or ASCII bytes)
 * as UTF-8 by hand, following the field or JSON rules.
 */
#include "catalogue/products/productlistoutput.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/productlist.h"
#include "catalogue/engine/sqliterows.h"
#include "catalogue/engine/sqlrun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace brisel {

namespace {

// This is 65536 bytes. Drain writes only once the buffer holds at least this much, and WriteRows
// reserves twice as much so that a row appended past the mark fits the reserved space in most
// cases.
constexpr size_t kFlushBytes = size_t(1) << 16;

char HexDigit(unsigned digit)
{
    // Maps 0..15 to lower-case hex digits, so 11 gives 'b'.
    return char(digit < 10 ? '0' + digit : 'a' + digit - 10);
}

enum class TextUse { Field, Json };

// UTF-16 text (or ASCII) as UTF-8: for a field of a line, with tabs and line breaks as blanks;
// for JSON, escaped as QJsonDocument escapes it (a surrogate without its partner as \uXXXX).
// False when a field holds such a surrogate: QString::toUtf8 has its own rule for it.
template <typename Unit>
bool AppendText(std::string &out, const Unit *p, const Unit *const end, TextUse use)
{
    // Each pass consumes one code unit, or two when a high surrogate is followed by its low
    // partner.
    while (p != end) {
        const char16_t u = char16_t(*p++);
        if (u < 0x80) {
            if (use == TextUse::Field) {
                // Tab, CR and LF become a blank so that a value can never split a column or a
                // line. Other control characters pass unchanged in a field.
                out += u == u'\t' || u == u'\r' || u == u'\n' ? ' ' : char(u);
                continue;
            }
            // Printable ASCII other than the quote and the backslash needs no escape in JSON.
            if (u >= 0x20 && u != u'"' && u != u'\\') {
                out += char(u);
                continue;
            }
            out += '\\';
            switch (u) {
            case u'"': out += '"'; break;
            case u'\\': out += '\\'; break;
            case u'\b': out += 'b'; break;
            case u'\f': out += 'f'; break;
            case u'\n': out += 'n'; break;
            case u'\r': out += 'r'; break;
            case u'\t': out += 't'; break;
            default:
                out += "u00";
                out += HexDigit(u >> 4);
                out += HexDigit(u & 0xF);
            }
        } else if (u < 0x800) {
            // Two-byte UTF-8 covers 0x80..0x7FF. For example, U+00E9 gives 0xC3 0xA9.
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else if (!QChar::isSurrogate(u)) {
            // Three-byte UTF-8 covers the rest of the BMP outside surrogates. For example, U+20AC
            // gives 0xE2 0x82 0xAC.
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
            const char32_t c = QChar::surrogateToUcs4(u, *p++);
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else if (use == TextUse::Json) {
            out += "\\u";
            for (const int shift : {12, 8, 4, 0})
                out += HexDigit((u >> shift) & 0xF);
        } else {
            // The bytes already appended stay in out, so the caller must cut them back.
            return false;
        }
    }
    return true;
}

bool AppendText(std::string &out, QStringView text, TextUse use)
{
    return AppendText(out, text.utf16(), text.utf16() + text.size(), use);
}

void AppendInteger(std::string &out, qlonglong value)
{
    // A signed 64-bit value needs at most 20 characters, so to_chars cannot fail here; only the
    // written part up to result.ptr is appended.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Only non-null Int and LongLong count. Every other numeric type takes the text path of its
// caller.
bool IsInteger(const QVariant &value)
{
    const int type = value.metaType().id();
    return !value.isNull() && (type == QMetaType::Int || type == QMetaType::LongLong);
}

// One field of a tab-separated line: the value's text.
void AppendField(std::string &out, const QVariant &value)
{
    if (IsInteger(value)) {
        AppendInteger(out, value.toLongLong());
        return;
    }
    const QString text = value.toString();
    const size_t start = out.size();
    // On a lone surrogate the partial output is rolled back and QString::toUtf8 encodes the whole
    // field, after the same blank replacement as AppendText.
    if (!AppendText(out, text, TextUse::Field)) {
        out.resize(start);
        out += QString(text).replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ').toUtf8().toStdString();
    }
}

using AppendValue = void (*)(std::string &, const QVariant &);

// Appends values with one function; the text of an empty value depends on its type alone, so it
// is made once per type.
class ValueWriter {
public:
    explicit ValueWriter(AppendValue append) : mAppend(append) {}

    void Append(std::string &out, const QVariant &value)
    {
        // Non-null values always go straight to the function. Only nulls use the cache.
        if (!value.isNull()) {
            mAppend(out, value);
            return;
        }
        // The cache key is the metatype id. The first null of a type computes its text, and later
        // nulls of that type copy it.
        const int type = value.metaType().id();
        auto it = mEmpty.find(type);
        if (it == mEmpty.end()) {
            std::string text;
            mAppend(text, value);
            it = mEmpty.emplace(type, std::move(text)).first;
        }
        out += it->second;
    }

private:
    AppendValue mAppend;
    // Maps a metatype id to the text of a null value of that type.
    std::unordered_map<int, std::string> mEmpty;
};

// The columns in the order of their names, as a QJsonObject keeps its members, each with what
// comes before its value (",\n        \"NAME\": ").
struct JsonMember {
    // The index of the column in ProductListColumns, which is where the row's value is read from.
    int column;
    std::string opening;
};

std::vector<JsonMember> JsonMembers(const QStringList &columns)
{
    // Inserting into a QJsonObject yields its key order. A duplicated name keeps one member,
    // pointing at the last column with that name.
    QJsonObject names;
    for (int c = 0; c < columns.size(); ++c)
        names.insert(columns[c], c);
    std::vector<JsonMember> members;
    for (auto it = names.begin(); it != names.end(); ++it) {
        // Members are indented eight spaces inside objects indented four. Only the first member
        // has no leading comma.
        std::string opening = members.empty() ? "        \"" : ",\n        \"";
        AppendText(opening, it.key(), TextUse::Json);
        opening += "\": ";
        members.push_back({it.value().toInt(), std::move(opening)});
    }
    return members;
}

// Writes what the buffer holds once it is full, or at the end.
bool Drain(std::string &buffer, std::FILE *out, bool all, std::string &error)
{
    // At the end any non-empty buffer is written; an empty one returns true with neither write nor
    // flush. Otherwise the buffer is written only at 64 KiB or more.
    if (buffer.size() < (all ? 1 : kFlushBytes))
        return true;
    // A short write counts as failure. The final drain also flushes, so buffered stdio errors are
    // seen too.
    const bool written = std::fwrite(buffer.data(), 1, buffer.size(), out) == buffer.size()
                         && (!all || std::fflush(out) == 0);
    // The buffer is cleared even on failure, since WriteRows stops at the first false.
    buffer.clear();
    if (!written)
        error = std::strerror(errno);
    return written;
}

}  // namespace

// Integers are written as digits and strings as quoted, escaped text. Finite doubles take the
// shortest form that reads back to the same value. Everything else is left to Qt.
void AppendJsonValue(std::string &json, const QVariant &value)
{
    if (IsInteger(value)) {
        AppendInteger(json, value.toLongLong());
        return;
    }
    if (!value.isNull() && value.metaType().id() == QMetaType::QString) {
        json += '"';
        AppendText(json, value.toString(), TextUse::Json);
        json += '"';
        return;
    }
    if (!value.isNull() && value.metaType().id() == QMetaType::Double && std::isfinite(value.toDouble())) {
        json += QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest).toStdString();
        return;
    }
    // Any other value exactly as Qt writes it: the one element of a compact array.
    const QByteArray element =
        QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    // Drops the brackets of the compact array, so a true value written as "[true]" leaves "true".
    json.append(element.constData() + 1, size_t(element.size()) - 2);
}

namespace {

// The rows of the Qt driver.
class DriverRows {
public:
    // Holds a reference, so the query must outlive this object.
    explicit DriverRows(QSqlQuery &query) : mQuery(query) {}
    bool Next() { return mQuery.next(); }
    // The TextUse is ignored here: the ValueWriter already carries the field or JSON function.
    void Append(std::string &out, int column, ValueWriter &values, TextUse) { values.Append(out, mQuery.value(column)); }

private:
    QSqlQuery &mQuery;
};

// The rows of a catalogue file as SQLite gives them: integers and ASCII texts written from its
// own values, anything else as the Qt driver would give it.
class FileRows {
public:
    FileRows(const QSqlDatabase &db, const SqlStatement &statement) : mRows(db, statement.sql, statement.values) {}
    bool Next() { return mRows.Next(); }
    void Append(std::string &out, int column, ValueWriter &values, TextUse use)
    {
        // Dispatches on SQLite's own storage kind of the value, without building a QVariant for
        // integers, ASCII text or nulls.
        switch (mRows.KindOf(column)) {
        case SqliteRows::Kind::Integer:
            AppendInteger(out, mRows.Integer(column));
            return;
        case SqliteRows::Kind::Text: {
            const std::string_view text = mRows.Bytes(column);
            // Only all-ASCII text is copied byte by byte. Quotes are added here because
            // AppendJsonValue is bypassed. Non-ASCII text breaks out to the QVariant path.
            if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
                if (use == TextUse::Json)
                    out += '"';
                AppendText(out, text.data(), text.data() + text.size(), use);
                if (use == TextUse::Json)
                    out += '"';
                return;
            }
            break;
        }
        case SqliteRows::Kind::Null:
            // A null goes through the ValueWriter as the shared empty value, so its text comes
            // from the per-type cache.
            values.Append(out, mEmpty);
            return;
        default: break;
        }
        // Non-ASCII text and every other kind go through mRows.Value and the ValueWriter.
        values.Append(out, mRows.Value(column));
    }

private:
    SqliteRows mRows;
    // One empty value is shared by all null columns of all rows.
    const QVariant mEmpty = SqliteRows::EmptyValue();
};

template <typename Rows>
bool WriteRows(Rows &rows, ListFormat format, std::FILE *out, std::string &error)
{
    // The header is the column names joined by tabs, without escaping. Row values are read by
    // their index in this list.
    const QStringList &names = ProductListColumns();
    const int columns = int(names.size());
    std::string buffer;
    buffer.reserve(2 * kFlushBytes);
    if (format == ListFormat::Text) {
        ValueWriter fields(AppendField);
        buffer += names.join(u'\t').toStdString();
        buffer += '\n';
        while (rows.Next()) {
            for (int c = 0; c < columns; ++c) {
                if (c > 0)
                    buffer += '\t';
                rows.Append(buffer, c, fields, TextUse::Field);
            }
            buffer += '\n';
            // Drain is checked after each row, so the buffer grows at most one row past
            // kFlushBytes.
            if (!Drain(buffer, out, false, error))
                return false;
        }
        // The final drain writes the rest and flushes, even when there are no rows beyond the
        // header.
        return Drain(buffer, out, true, error);
    }
    // The layout of QJsonDocument::Indented: an empty array is "[\n]\n".
    const std::vector<JsonMember> members = JsonMembers(names);
    ValueWriter values(AppendJsonValue);
    buffer += "[\n";
    bool first = true;
    while (rows.Next()) {
        // Objects are indented four spaces and separated by ",\n".
        buffer += first ? "    {\n" : ",\n    {\n";
        first = false;
        for (const JsonMember &member : members) {
            buffer += member.opening;
            rows.Append(buffer, member.column, values, TextUse::Json);
        }
        buffer += "\n    }";
        if (!Drain(buffer, out, false, error))
            return false;
    }
    // With no rows the output is "[\n]\n"; otherwise the last object is closed by "\n]\n".
    buffer += first ? "]\n" : "\n]\n";
    return Drain(buffer, out, true, error);
}

}  // namespace

bool WriteProductList(const QSqlDatabase &db, const SqlStatement &statement, ListFormat format, std::FILE *out,
                      std::string &error)
{
    // On SQLite the rows are read through SqliteRows; any other engine goes through the Qt driver.
    if (EngineOf(db) == SqlEngine::Sqlite) {
        FileRows rows(db, statement);
        return WriteRows(rows, format, out, error);
    }
    QSqlQuery query = RunSql(db, statement.sql, statement.values);
    DriverRows rows(query);
    return WriteRows(rows, format, out, error);
}

}  // namespace brisel
