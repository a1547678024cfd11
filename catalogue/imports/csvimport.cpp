/*
 * Reads semicolon-separated article files into tCSV. ReadCsvFile decodes a file, finds the header
 * line where one is required and keeps the lines after it that have an article number. The three
 * imports then save one line per transaction through RunBatch and find existing tCSV rows by
 * number through CsvKey. The master import fills CSV_ARTNO2 and the master fields, and the
 * corrected-number import sets CSV_ARTNO from CSV_ARTNO2. The translated import finds rows by
 * CSV_ARTNO. Dropped lines and cut fields are listed in the report.
 */
#include "catalogue/imports/csvimport.h"

#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/engine/sqlrun.h"
#include "translation/windows1252.h"

#include <QFile>
#include <QRegularExpression>

namespace brisel {

namespace {

constexpr int kColumnWidth = 100;  // VARCHAR(100) of the tCSV text columns
// The header must lie within the first 101 lines, indexes 0 to 100.
constexpr int kHeaderLines = 101;

// One data line split into fields, with its position for messages.
struct CsvLine {
    int number = 0;  // 1-based line number in the file
    QStringList fields;
};

struct CsvFile {
    QString path;
    std::vector<CsvLine> lines;  // the lines after the header that hold an article number
};

// Reads the file's lines after the header line (the first that contains header in upper case
// among the first 101; no header wanted when header is empty). Lines whose article number is
// empty go into the report. False with report.failure set when the file cannot be used.
bool ReadCsvFile(const QString &path, const char *header, CsvFile &file, BatchReport &report)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        report.failure = path + QStringLiteral(" : ") + in.errorString();
        return false;
    }
    QByteArray bytes = in.readAll();
    // A UTF-8 byte order mark is dropped before decoding, so it does not end up in the first
    // field.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Accepts Windows, old Mac and Unix line ends, even mixed within one file.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = DecodeFileText(std::string_view(bytes.constData(), size_t(bytes.size()))).split(lineBreak);

    qsizetype first = 0;
    if (header) {
        const QString wanted = QLatin1String(header);
        while (first < lines.size() && first < kHeaderLines && !lines[first].toUpper().contains(wanted))
            ++first;
        // A header found neither in the file nor within the first 101 lines fails the whole file
        // with the fixed message.
        if (first == lines.size() || first == kHeaderLines) {
            report.failure = path + QStringLiteral(" : ") + CsvHeaderMissingText();
            return false;
        }
        ++first;
    }
    file.path = path;
    for (qsizetype i = first; i < lines.size(); ++i) {
        CsvLine line{int(i + 1), SplitCsvLine(lines[i])};
        // Empty lines give no fields and are passed over without a note.
        if (line.fields.isEmpty())
            continue;
        if (line.fields[0].trimmed().isEmpty())
            report.skipped << QStringLiteral("%1:%2: no article number").arg(path).arg(line.number);
        else
            file.lines.push_back(std::move(line));
    }
    return true;
}

// Field n (1-based) trimmed, cut to the column width unless it is a description; a cut is noted.
QString Field(const CsvFile &file, const CsvLine &line, int n, BatchReport &report, bool description = false)
{
    // A missing field comes back empty, because value() returns an empty string past the end of
    // the list.
    QString value = line.fields.value(n - 1).trimmed();
    // For example, a field of 130 characters keeps 100, and a note records the file, line, field
    // number and width.
    if (!description && value.size() > kColumnWidth) {
        value.truncate(kColumnWidth);
        report.notes << QStringLiteral("%1:%2: field %3 cut to %4 characters").arg(file.path).arg(line.number).arg(n).arg(kColumnWidth);
    }
    return value;
}

QVariant CsvKey(Catalogue &dm, const char *column, const QString &article)
{
    // When the number occurs more than once, the lowest ID_CSV is returned. Callers treat a null
    // result as no row.
    return ScalarSql(dm.MainDB(), QStringLiteral("SELECT ID_CSV FROM tCSV WHERE %1 = ? ORDER BY ID_CSV").arg(QLatin1String(column)),
                     {article});
}

QString NotInTable(const CsvFile &file, const CsvLine &line, const QString &article)
{
    return QStringLiteral("%1:%2: article %3 is not in tCSV").arg(file.path).arg(line.number).arg(article);
}

}  // namespace

QStringList SplitCsvLine(const QString &line)
{
    // An empty line gives no fields, not one empty field.
    if (line.isEmpty())
        return {};
    QStringList fields = line.split(u';');
    // Only one trailing semicolon is dropped: "A;B;" gives A and B, and "A;;" gives A and one
    // empty field.
    if (line.endsWith(u';'))
        fields.removeLast();  // the line's terminator, not a field
    return fields;
}

QString CsvHeaderMissingText()
{
    return QStringLiteral("something is wrong! Excel still open ?");
}

BatchReport ImportMasterCsv(Catalogue &dm, const QString &path, const BatchProgress &progress)
{
    BatchReport report;
    CsvFile file;
    // The line is upper-cased before the search, so the header's case in the file does not matter.
    if (!ReadCsvFile(path, "PHOTOMETRIC;INHERITED;CATALOG", file, report))
        return report;
    static const char *const kColumns[] = {"CSV_FILE", "CSV_INHERIT", "CSV_CAT", "CSV_FACTORY", "CSV_NAME", "CSV_TEXT"};
    RunBatch(int(file.lines.size()), EachInTransaction(dm.Connection(), [&](int i) -> BatchSkip {
        const CsvLine &line = file.lines[size_t(i)];
        const QString article = Field(file, line, 1, report);
        // An article not yet in tCSV gets ID_CSV 0, the toInt of a null value, and that is passed
        // to SaveRow unchanged.
        CatalogueRow row{{QStringLiteral("ID_CSV"), CsvKey(dm, "CSV_ARTNO2", article).toInt()},
                         {QStringLiteral("CSV_ARTNO2"), article}};
        // Fields 2 to 7 map to kColumns[n - 2]. A line of 4 fields sets only CSV_FILE, CSV_INHERIT
        // and CSV_CAT; the other columns stay out of the row.
        for (int n = 2; n <= std::min<int>(7, int(line.fields.size())); ++n) {
            const QString value = Field(file, line, n, report, n == 7);
            const QString column = QLatin1String(kColumns[n - 2]);
            // Field 3 is stored as 1 when it holds any text, else 0. Field 7 is the description
            // and is never cut.
            row[column] = n == 3 ? QVariant(value.isEmpty() ? 0 : 1) : QVariant(value);
        }
        dm.SaveRow(CatalogueTable::Csv, row);
        return {};
    }), report, progress);
    return report;
}

BatchReport ImportTranslatedCsv(Catalogue &dm, const QString &path, int language, const BatchProgress &progress)
{
    BatchReport report;
    static const char *const kColumns[] = {"CSV_TEXT07", "CSV_TEXT12", "CSV_TEXT16"};
    // Languages 1, 2 and 3 select CSV_TEXT07, CSV_TEXT12 and CSV_TEXT16. Any other value fails
    // before the file is read.
    if (language < 1 || language > 3) {
        report.failure = QStringLiteral("no translation column for language %1").arg(language);
        return report;
    }
    CsvFile file;
    if (!ReadCsvFile(path, "PHOTOMETRIC;CATALOG", file, report))
        return report;
    RunBatch(int(file.lines.size()), EachInTransaction(dm.Connection(), [&](int i) -> BatchSkip {
        const CsvLine &line = file.lines[size_t(i)];
        const QString article = Field(file, line, 1, report);
        // Matched by the corrected number CSV_ARTNO, not by CSV_ARTNO2.
        const QVariant key = CsvKey(dm, "CSV_ARTNO", article);
        if (key.isNull())
            return NotInTable(file, line, article);
        if (line.fields.size() < 6)
            return QStringLiteral("%1:%2: no description (field 6)").arg(file.path).arg(line.number);
        CatalogueRow row{{QStringLiteral("ID_CSV"), key},
                         {QLatin1String(kColumns[language - 1]), Field(file, line, 6, report, true)}};
        dm.SaveRow(CatalogueTable::Csv, row);
        return {};
    }), report, progress);
    return report;
}

BatchReport ImportCorrectedArticleNumbers(Catalogue &dm, const QString &path, const BatchProgress &progress)
{
    BatchReport report;
    CsvFile file;
    // There is no header, so every line is data: field 1 is the number in CSV_ARTNO2 and field 2
    // its correction.
    if (!ReadCsvFile(path, nullptr, file, report))
        return report;
    RunBatch(int(file.lines.size()), EachInTransaction(dm.Connection(), [&](int i) -> BatchSkip {
        const CsvLine &line = file.lines[size_t(i)];
        const QString article = Field(file, line, 1, report);
        if (line.fields.size() < 2)
            return QStringLiteral("%1:%2: no corrected number (field 2)").arg(file.path).arg(line.number);
        const QVariant key = CsvKey(dm, "CSV_ARTNO2", article);
        if (key.isNull())
            return NotInTable(file, line, article);
        CatalogueRow row{{QStringLiteral("ID_CSV"), key}, {QStringLiteral("CSV_ARTNO"), Field(file, line, 2, report)}};
        dm.SaveRow(CatalogueTable::Csv, row);
        return {};
    }), report, progress);
    // Only when the batch ran without failure do rows with an empty CSV_ARTNO take their
    // CSV_ARTNO2, all in one transaction. A database error becomes the report's failure.
    if (report.failure.isEmpty()) {
        try {
            WriteTransaction transaction(dm.Connection());
            RunSql(dm.MainDB(), QStringLiteral("UPDATE tCSV SET CSV_ARTNO = CSV_ARTNO2 WHERE coalesce(CSV_ARTNO, '') = ''"));
            transaction.commit();
        } catch (const CatalogueError &error) {
            report.failure = error.message();
        }
    }
    return report;
}

}  // namespace brisel
