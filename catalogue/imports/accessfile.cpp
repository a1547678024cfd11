/*
 * Reads Access databases of Jet 3 and Jet 4 through mdbtools after first checking the file itself.
 * The constructor tests the header, version, size and each user table's definition page chain,
 * then opens the library and keeps the user tables from its catalogue. Library owns the library
 * handle and the table definitions that Columns and ReadRows open on demand and cache by catalogue
 * entry. ReadRows decodes each fetched row from a copy of its page and follows memo and OLE values
 * through their long value rows. It passes each row's values and any damage note to the caller's
 * sink, which can stop the read.
 */
#include "catalogue/imports/accessfile.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/engine/cataloguetime.h"
#include "translation/windows1252.h"

#include <QFile>
#include <cstring>
#include <map>
#include <set>

#include <mdbtools.h>

namespace brisel {

namespace {

// 2 << 30 is 2 147 483 648 bytes.
constexpr qint64 kMaxFileBytes = qint64(2) << 30;    // Jet's own limit
// 256 << 20 is 268 435 456 bytes; a long value claiming more is treated as damage.
constexpr qint64 kMaxLongValue = qint64(256) << 20;  // far beyond any stored distribution or text
constexpr int kMaxDefinitionPages = 64;              // a definition of 255 columns takes a few
constexpr int kDefinitionPage = 0x02;

// Little-endian: bytes 01 02 00 00 give 513.
quint32 Le32(const unsigned char *bytes)
{
    return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24;
}

CatalogueError Refused(const QString &path, const QString &why)
{
    return CatalogueError(path + QStringLiteral(": ") + why);
}

// Jet 4 texts are UCS-2, or "compressed": after FF FE, single bytes (U+0000 to U+00FF) with each
// 0 byte switching between single bytes and UCS-2.
QString DecodeJet4Text(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    QString text;
    // Example: FF FE 41 42 00 41 00 gives "AB", then the 0 byte switches to UCS-2 and 41 00 gives
    // a third "A"; a lone byte left over in UCS-2 mode ends the text.
    if (size >= 2 && data[0] == 0xff && data[1] == 0xfe) {
        bool single = true;
        for (qsizetype i = 2; i < size;) {
            if (data[i] == 0) {
                single = !single;
                ++i;
            } else if (single) {
                text += QChar(char16_t(data[i++]));
            } else if (i + 1 < size) {
                text += QChar(char16_t(data[i] | data[i + 1] << 8));
                i += 2;
            } else {
                break;
            }
        }
        return text;
    }
    // In plain UCS-2, an odd last byte is dropped.
    text.reserve(size / 2);
    for (qsizetype i = 0; i + 1 < size; i += 2)
        text += QChar(char16_t(data[i] | data[i + 1] << 8));
    return text;
}

}  // namespace

// The destructor frees the cached table definitions before closing the handle they were read from.
struct AccessFile::Library {
    MdbHandle *mdb = nullptr;
    std::vector<MdbCatalogEntry *> tables;
    std::map<MdbCatalogEntry *, MdbTableDef *> opened;

    ~Library()
    {
        for (const auto &[entry, table] : opened)
            mdb_free_tabledef(table);
        if (mdb)
            mdb_close(mdb);
    }

    // First table whose name matches case-insensitively; nullptr if none matches.
    MdbCatalogEntry *Entry(const QString &name) const
    {
        for (MdbCatalogEntry *entry : tables)
            if (QString::fromUtf8(entry->object_name).compare(name, Qt::CaseInsensitive) == 0)
                return entry;
        return nullptr;
    }
};

bool LooksLikeAccessFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(20);
    // Needs 20 bytes: byte 0 is 0, byte 1 is 1, and bytes 4 to 18 spell "Standard Jet DB"; a
    // shorter file is not an Access file.
    return head.size() == 20 && head[0] == 0 && head[1] == 1 && head.mid(4, 15) == "Standard Jet DB";
}

AccessFile::AccessFile(const QString &path)
    : mPath(path), mLibrary(std::make_unique<Library>())
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Refused(path, file.errorString());
    if (!LooksLikeAccessFile(path))
        throw Refused(path, QStringLiteral("not an Access database (no Jet definition page)"));
    // The byte at 0x14 gives the version: 0 is read as Jet 3, 1 as Jet 4, anything higher is
    // refused.
    file.seek(0x14);
    const QByteArray version = file.read(1);
    if (version.size() != 1 || quint8(version[0]) > 1)
        throw Refused(path, QStringLiteral("an Access file of a later version than Jet 4, which is not read"));
    mVersion = version[0] == 0 ? AccessVersion::Jet3 : AccessVersion::Jet4;
    const qint64 pageSize = mVersion == AccessVersion::Jet3 ? 2048 : 4096;
    const qint64 size = file.size();
    if (size > kMaxFileBytes)
        throw Refused(path, QStringLiteral("%1 bytes, more than an Access database can hold").arg(size));
    // The file must be whole pages and at least three of them; a 10 000-byte Jet 4 file fails,
    // since 10 000 is not a multiple of 4096.
    if (size % pageSize != 0 || size < 3 * pageSize)
        throw Refused(path, QStringLiteral("truncated or damaged: %1 bytes is no whole number of %2-byte pages")
                                .arg(size)
                                .arg(pageSize));
    mPageCount = size / pageSize;

    // The library follows a definition's page chain without end; a chain that loops or leaves
    // the file is refused here first.
    const auto checkDefinition = [&](quint32 page, const QString &table) {
        std::set<quint32> seen;
        // Page 0 ends the chain. Each page must lie inside the file, start with the definition
        // byte and not have been seen before, and at most 64 pages are allowed; the next page
        // number is at offset 4.
        for (; page != 0; ) {
            QByteArray bytes;
            if (qint64(page) < mPageCount && file.seek(qint64(page) * pageSize))
                bytes = file.read(8);
            if (bytes.size() != 8 || bytes[0] != kDefinitionPage || !seen.insert(page).second
                || int(seen.size()) > kMaxDefinitionPages)
                throw Refused(path, QStringLiteral("the definition of table %1 is damaged (page %2)").arg(table).arg(page));
            page = Le32(reinterpret_cast<const unsigned char *>(bytes.constData()) + 4);
        }
    };
    // Page 2 holds the definition of MSysObjects, which must pass before the library reads the
    // catalogue from it.
    checkDefinition(2, QStringLiteral("MSysObjects"));

    mLibrary->mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mLibrary->mdb)
        throw Refused(path, QStringLiteral("not readable as an Access database"));
    // This makes the values bound to yes/no columns match the '1' test in ReadRows.
    mdb_set_boolean_fmt_numbers(mLibrary->mdb);
    GPtrArray *catalog = mdb_read_catalog(mLibrary->mdb, MDB_TABLE);
    if (!catalog)
        throw Refused(path, QStringLiteral("its catalogue of tables (MSysObjects) cannot be read"));
    for (guint i = 0; i < catalog->len; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(catalog, i));
        // Only user tables are kept, and each one's chain is checked first, so one damaged table
        // definition refuses the whole file.
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry))
            continue;
        checkDefinition(quint32(entry->table_pg), QString::fromUtf8(entry->object_name));
        mLibrary->tables.push_back(entry);
    }
}

AccessFile::~AccessFile() = default;

QString AccessFile::VersionName() const
{
    return mVersion == AccessVersion::Jet3 ? QStringLiteral("Access (Jet 3)") : QStringLiteral("Access (Jet 4)");
}

QStringList AccessFile::Tables() const
{
    QStringList names;
    for (const MdbCatalogEntry *entry : mLibrary->tables)
        names << QString::fromUtf8(entry->object_name);
    return names;
}

namespace {

// A definition is read once per entry and cached in opened, where the Library destructor frees it;
// a failed read throws.
MdbTableDef *OpenTable(const QString &path, MdbCatalogEntry *entry, std::map<MdbCatalogEntry *, MdbTableDef *> &opened)
{
    if (const auto found = opened.find(entry); found != opened.end())
        return found->second;
    MdbTableDef *table = mdb_read_table(entry);
    if (!table || !mdb_read_columns(table))
        throw Refused(path, QStringLiteral("the definition of table %1 cannot be read").arg(QString::fromUtf8(entry->object_name)));
    opened[entry] = table;
    return table;
}

}  // namespace

// An unknown table gives an empty list, not an error.
QStringList AccessFile::Columns(const QString &tableName)
{
    MdbCatalogEntry *entry = mLibrary->Entry(tableName);
    if (!entry)
        return {};
    MdbTableDef *table = OpenTable(mPath, entry, mLibrary->opened);
    QStringList names;
    for (guint i = 0; i < table->columns->len; ++i)
        names << QString::fromUtf8(static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i))->name);
    return names;
}

// Returns the number of rows fetched, counting the row on which the sink returned false; an
// unknown table gives 0.
int AccessFile::ReadRows(const QString &tableName, const RowSink &row)
{
    MdbCatalogEntry *entry = mLibrary->Entry(tableName);
    if (!entry)
        return 0;
    MdbHandle *mdb = mLibrary->mdb;
    MdbTableDef *table = OpenTable(mPath, entry, mLibrary->opened);
    const qint64 pageSize = mVersion == AccessVersion::Jet3 ? 2048 : 4096;
    const qint64 fileBytes = mPageCount * pageSize;
    const guint columns = table->columns->len;

    // Yes/no columns live in the null mask: the library gives them as "1" or "0".
    std::vector<std::vector<char>> flags(columns);
    for (guint i = 0; i < columns; ++i) {
        auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        if (column->col_type == MDB_BOOL) {
            // Each buffer is bind_size + 1 zero bytes and is bound by the 1-based column number,
            // so the library fills it on every fetch.
            flags[i].assign(mdb->bind_size + 1, '\0');
            mdb_bind_column(table, int(i + 1), flags[i].data(), nullptr);
        }
    }

    const auto text = [this](const QByteArray &bytes) {
        return mVersion == AccessVersion::Jet3 ? DecodeWindows1252(std::string_view(bytes.constData(), size_t(bytes.size())))
                                               : DecodeJet4Text(bytes);
    };
    // A memo or OLE value: a 12-byte head (length and kind, then the first long value row), the
    // value itself in the row, in one long value row, or in a chain of them.
    const auto longValue = [&](const unsigned char *head, int length, QString &damage) -> std::optional<QByteArray> {
        if (length < 12) {
            damage = QStringLiteral("a long value's head is cut short");
            return std::nullopt;
        }
        const quint32 word = Le32(head);
        // The low 30 bits hold the length; the top bit marks a value stored in the row right after
        // the 12-byte head, and the next bit marks one held whole in a single long value row.
        const qint64 claimed = word & 0x3fffffff;
        if (claimed > kMaxLongValue || claimed > fileBytes) {
            damage = QStringLiteral("a long value claims %1 bytes").arg(claimed);
            return std::nullopt;
        }
        if (word & 0x80000000u) {
            if (claimed > length - 12) {
                damage = QStringLiteral("a long value is longer than its row");
                return std::nullopt;
            }
            return QByteArray(reinterpret_cast<const char *>(head) + 12, claimed);
        }
        QByteArray value;
        quint32 pointer = Le32(head + 4);
        const bool single = word & 0x40000000u;
        // Each chained row starts with a 4-byte pointer to the next row, followed by data.
        // Example: a claim of 5000 with rows of 3004 and 2004 bytes collects 3000 + 2000 bytes,
        // and a zero pointer ends the chain. The row count, capped at the page count, stops loops.
        for (qint64 rows = 0; pointer != 0; ++rows) {
            void *buffer = nullptr;
            int offset = 0;
            size_t size = 0;
            if (rows >= mPageCount || mdb_find_pg_row(mdb, int(pointer), &buffer, &offset, &size) != 0 || offset < 0
                || qint64(offset) + qint64(size) > pageSize || (!single && size < 4)) {
                damage = QStringLiteral("a long value's pages are damaged");
                return std::nullopt;
            }
            const auto *bytes = static_cast<const unsigned char *>(buffer) + offset;
            if (single) {
                if (qint64(size) < claimed) {
                    damage = QStringLiteral("a long value is shorter than it claims");
                    return std::nullopt;
                }
                return QByteArray(reinterpret_cast<const char *>(bytes), claimed);
            }
            value.append(reinterpret_cast<const char *>(bytes) + 4, qsizetype(size - 4));
            // Collecting more bytes than claimed stops the chain and falls through to the length
            // mismatch below.
            if (value.size() > claimed)
                break;
            pointer = Le32(bytes);
        }
        if (value.size() != claimed) {
            damage = QStringLiteral("a long value's pages hold %1 bytes, not the %2 it claims").arg(value.size()).arg(claimed);
            return std::nullopt;
        }
        return value;
    };

    mdb_rewind_table(table);
    std::vector<unsigned char> page(size_t(pageSize), 0);
    int read = 0;
    while (mdb_fetch_row(table)) {
        ++read;
        // Column offsets point into this row's page; the copy keeps those bytes fixed while long
        // values are looked up through the library during the same row.
        std::memcpy(page.data(), mdb->pg_buf, page.size());
        QVariantList values;
        // One note per row; a later long value problem in the same row replaces an earlier one.
        QString damage;
        for (guint i = 0; i < columns; ++i) {
            auto *column = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            const int start = column->cur_value_start;
            const int length = column->cur_value_len;
            if (column->col_type == MDB_BOOL) {
                values << QVariant(qlonglong(flags[i][0] == '1' ? 1 : 0));
                continue;
            }
            // An empty value, or one reaching outside the page, becomes NULL.
            if (length <= 0 || start < 0 || qint64(start) + length > pageSize) {
                values << QVariant();
                continue;
            }
            const unsigned char *bytes = page.data() + start;
            const QByteArray raw(reinterpret_cast<const char *>(bytes), length);
            const auto fixed = [&](int size) { return length >= size; };
            switch (column->col_type) {
            case MDB_BYTE: values << QVariant(qlonglong(bytes[0])); break;
            // A signed little-endian 16-bit value: FF FF gives -1.
            case MDB_INT: values << (fixed(2) ? QVariant(qlonglong(qint16(bytes[0] | bytes[1] << 8))) : QVariant()); break;
            case MDB_LONGINT: values << (fixed(4) ? QVariant(qlonglong(qint32(Le32(bytes)))) : QVariant()); break;
            case MDB_MONEY:
            case MDB_FLOAT:
            case MDB_DOUBLE:
            case MDB_DATETIME: {
                double number = 0;
                if (column->col_type == MDB_MONEY && fixed(8)) {
                    qint64 cents = 0;
                    std::memcpy(&cents, bytes, 8);
                    // Money is an 8-byte integer scaled by 10 000, so 123400 gives 12.34.
                    number = double(cents) / 10000.0;
                } else if (column->col_type == MDB_FLOAT && fixed(4)) {
                    float single = 0;
                    std::memcpy(&single, bytes, 4);
                    number = single;
                } else if (fixed(8)) {
                    std::memcpy(&number, bytes, 8);
                } else {
                    values << QVariant();
                    break;
                }
                if (column->col_type != MDB_DATETIME) {
                    values << QVariant(number);
                    break;
                }
                // A date is a day count converted by DateTimeFromDays; one that gives no valid
                // time becomes NULL.
                const QDateTime time = DateTimeFromDays(number);
                values << (time.isValid() ? QVariant(CatalogueDateTime(time)) : QVariant());
                break;
            }
            // Text is Windows-1252 in Jet 3 and UCS-2, possibly compressed, in Jet 4.
            case MDB_TEXT: values << QVariant(text(raw)); break;
            case MDB_BINARY: values << QVariant(raw); break;
            case MDB_MEMO:
            case MDB_OLE: {
                const auto value = longValue(bytes, length, damage);
                if (!value)
                    values << QVariant();
                else if (column->col_type == MDB_MEMO)
                    values << QVariant(text(*value));
                else
                    values << QVariant(*value);
                break;
            }
            // Column types not decoded here become NULL.
            default: values << QVariant(); break;
            }
        }
        // A false return from the sink stops the read after this row.
        if (!row(values, damage))
            break;
    }
    return read;
}

}  // namespace brisel
