// Distributions and products made from photometric files, and records rebuilt from the catalogue.
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/engine/cataloguetime.h"
#include "catalogue/products/figurestore.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/engine/sqlrun.h"
#include "catalogue/schema/storedfilehash.h"
#include "gldf/gldfphotometry.h"
#include "photometry/checks/datachecks.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/storedform.h"
#include "translation/windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>

namespace brisel {

namespace {

// Decodes a fixed-size record text with DecodeFileText, the decoding also used for the company
// line.
template <size_t N>
QString Text(const PString<N> &text)
{
    return DecodeFileText(text.View());
}

// The measurement date of the record, or the file's time when it has none.
QString DistributionDate(const PhotometricRecord &record, const QDateTime &modified)
{
    // A MeasurementDate of 0 means no date. A date that converts to an invalid QDateTime also
    // falls back to the file's time.
    const QDateTime measured = record.MeasurementDate != 0 ? DateTimeFromDays(record.MeasurementDate) : QDateTime();
    return CatalogueDateTime(measured.isValid() ? measured : modified);
}

// The stated values as the columns of a lamp ("LAMP_") or a product ("PR_").
QList<std::pair<QString, QVariant>> StatedColumns(const StatedLightSource &stated, const char *prefix)
{
    // Lists only the values the file states, so a caller never overwrites a column with a missing
    // value. For example, a file stating CCT 3000 and R9 20 but no Ra gives LAMP_CCT 3000 and
    // LAMP_R9 20 with the prefix "LAMP_".
    QList<std::pair<QString, QVariant>> columns;
    const std::pair<const char *, std::optional<int>> values[] = {
        {"CCT", stated.cctKelvin}, {"RA", stated.ra}, {"R9", stated.r9}};
    for (const auto &[name, value] : values)
        if (value)
            columns.append({QLatin1String(prefix) + QLatin1String(name), *value});
    return columns;
}

}  // namespace

// Matches products by the hash of their original distribution (ID_LVKORI), in key order. In SQL,
// NULL <> 1 is not true, so a product whose PR_DELE is NULL is not returned.
QList<int> Catalogue::ProductsHolding(const QString &hash)
{
    QSqlQuery query = RunSql(MainDB(),
                             QStringLiteral("SELECT tProdukt.ID_PROD FROM tLVK JOIN tProdukt ON tProdukt.ID_LVKORI = tLVK.ID_LVK"
                                            " WHERE tLVK.LVK_HASH = ? AND tProdukt.PR_DELE <> 1 ORDER BY tProdukt.ID_PROD"),
                             {hash});
    QList<int> products;
    while (query.next())
        products << query.value(0).toInt();
    return products;
}

namespace {

// The bytes of a file the readers took, for storing; nullopt with errno set when it cannot be
// read (again).
std::optional<std::string> ReadBytes(const std::string &nativePath)
{
    // A file larger than kMaxFileSize counts as unreadable, just like an I/O error.
    std::ifstream in(nativePath, std::ios::binary);
    if (!in.is_open())
        return std::nullopt;
    try {
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || bytes.size() > PhotometricRecord::kMaxFileSize)
            return std::nullopt;
        return bytes;
    } catch (const std::ios_base::failure &) {
        return std::nullopt;
    }
}

// A group of imported products is stored once it holds this many, or once reading took this long.
constexpr size_t kImportGroupProducts = 200;
constexpr std::chrono::milliseconds kImportGroupTime{1000};

bool IsGldfPath(const std::string &nativePath)
{
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(nativePath))).suffix().compare(QLatin1String(kGldfExtension), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Takes the record by value, so ComputeFlux fills a copy and leaves the caller's record unchanged.
// The downward share is rounded to whole percent: 0.895 rounds to 90 and gives 2, 0.094 rounds to
// 9 and gives 0, and anything from 10 to 89 gives 1.
int DistributionTypeOf(PhotometricRecord record)
{
    ComputeFlux(record);
    // The first letter of the classification code: A direct, E indirect, B to D between.
    const long downward = std::lround(100.0 * record.DownwardFraction);
    return downward >= 90 ? 2 : downward < 10 ? 0 : 1;
}

// Returns a ParsedFile without a record when loading fails. The reader's messages go to sink.
// LoadFromFile fills bytes with the raw file, which is then stored and hashed.
Catalogue::ParsedFile Catalogue::ReadDistributionFile(const std::string &nativePath, MessageSink &sink)
{
    ParsedFile file;
    const QString path = QFile::decodeName(QByteArray::fromStdString(nativePath));
    file.fileName = QFileInfo(path).fileName().toUpper();
    struct stat st {};
    file.modified = ::stat(nativePath.c_str(), &st) == 0 ? QDateTime::fromSecsSinceEpoch(st.st_mtime)
                                                         : QDateTime::currentDateTime();

    auto record = std::make_unique<PhotometricRecord>();
    record->SetMessageSink(&sink);
    std::string bytes;
    if (!record->LoadFromFile(nativePath, lfUnknown, &bytes))
        return file;
    TakeRecord(file, std::move(record), bytes);
    return file;
}

// Works like ReadDistributionFile, but from bytes in memory, with the caller's format and time and
// the file name set on the record.
Catalogue::ParsedFile Catalogue::ParseDistribution(const std::string &bytes, int format, const QString &fileName,
                                             const QDateTime &modified, MessageSink &sink)
{
    ParsedFile file;
    file.fileName = fileName.toUpper();
    file.modified = modified;
    auto record = std::make_unique<PhotometricRecord>();
    record->SetMessageSink(&sink);
    record->SetFileName(fileName.toStdString());
    if (record->LoadFromStream(bytes, format))
        TakeRecord(file, std::move(record), bytes);
    return file;
}

// Derives everything stored from the raw bytes: the stored form, the hash by which holders are
// found, and the stated values. Findings of every severity go into checks, and those of Warning or
// worse also into warnings.
void Catalogue::TakeRecord(ParsedFile &file, std::unique_ptr<PhotometricRecord> record, const std::string &bytes)
{
    file.storedForm = EncodeStoredForm(bytes);
    // The record keeps what the file states until it is evaluated here, as every record in use is.
    QStringList findings;
    for (const CheckFinding &finding : CheckRecord(*record)) {
        findings << QString::fromStdString(FindingLine(finding));
        if (finding.Rule->Severity >= CheckSeverity::Warning)
            file.warnings << findings.back();
    }
    file.checks = findings.isEmpty() ? QStringLiteral("") : findings.join(QStringLiteral("\r\n"));  // "": none found
    file.hash = StoredFileHash(bytes);
    file.stated = StatedInFile(*record, bytes);
    // Moved last because StatedInFile still reads *record; moving it earlier would leave the
    // pointer null.
    file.record = std::move(record);
}

// Runs inside the caller's write transaction. Returns the new row with its key.
CatalogueRow Catalogue::InsertDistribution(const ParsedFile &file)
{
    const PhotometricRecord &r = *file.record;
    CatalogueRow row;
    row[QStringLiteral("ID_FMT")] = FormatCodeToCatalogueId(r.Format);
    row[QStringLiteral("LVK_NAME")] = Text(r.LuminaireName);
    row[QStringLiteral("LVK_MEANUM")] = Text(r.ReportNumber);
    row[QStringLiteral("LVK_FILE")] = file.fileName;
    row[QStringLiteral("LVK_LAMPNO")] = int(r.LampCount);

    // Control characters (a line break in the company line) never reach the manufacturer name.
    std::string company;
    // Keeps only bytes from 32 to 250, so "AB\r\nC" becomes "ABC".
    for (const char c : r.CompanyIdent.View())
        if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 250)
            company += c;
    // A file without a company names no manufacturer (0): none with an empty name is made.
    const QString manufacturer = DecodeFileText(company).trimmed();
    int manufacturerKey = 0;
    if (!manufacturer.isEmpty()) {
        manufacturerKey = FindManufacturer(manufacturer);
        if (manufacturerKey < 0)
            manufacturerKey = AddManufacturer(manufacturer);
    }
    row[QStringLiteral("ID_MANU")] = manufacturerKey;

    // The lamp type of the first lamp set, by name and flux; made once when the catalogue lacks
    // it. 0 means "no lamp type" (a file naming no lamp).
    int lampKey = 0;
    if (r.LampSetCount >= 1) {
        const LampSet &set = r.LampSets[0];
        const QString name = Text(set.LampType).trimmed();
        // The flux is rounded once and used both for the lookup and for a new row, so a later
        // import of the same lamp finds this row.
        const int flux = int(RoundEven(set.FluxPerLamp));
        if (!name.isEmpty()) {
            lampKey = FindLampByNameAndFlux(name, flux);
            if (lampKey < 0) {
                // Wattage is divided per lamp, with a count of at least 1: a set of 58 W with
                // count 2 gives 29, and count 0 gives 58.
                const int count = std::max(1, int(set.Count));
                CatalogueRow lamp{{QStringLiteral("LAMP_NAME"), name.left(50)},
                                  {QStringLiteral("LAMP_FLUX"), flux},
                                  {QStringLiteral("LAMP_WATT"), int(std::lround(double(set.Wattage) / count))},
                                  {QStringLiteral("LAMP_TC"), Text(set.Colour).trimmed()},
                                  {QStringLiteral("LAMP_FW"), Text(set.ColourRendering).trimmed()}};
                for (const auto &[column, value] : StatedColumns(file.stated, "LAMP_"))
                    lamp[column] = value;
                lampKey = SaveRow(CatalogueTable::Lamp, lamp);
            }
        }
        // A file that has a lamp set but states no lamp count is stored as one lamp.
        if (r.LampCount == 0)
            row[QStringLiteral("LVK_LAMPNO")] = 1;
    }
    row[QStringLiteral("ID_LAMP")] = lampKey;

    row[QStringLiteral("LVK_NUM")] = Text(r.LuminaireNumber);
    row[QStringLiteral("LVK_DATE")] = DistributionDate(r, file.modified);
    row[QStringLiteral("LVK_BEA")] = r.Format == lfEulumdat ? Text(r.DateUser) : Text(r.Editor);
    QStringList comments;
    for (const auto &line : r.CommentLines)
        comments << Text(line);
    row[QStringLiteral("LVK_CMT")] = comments.join(QStringLiteral("\r\n"));

    // A non-zero diameter stands for a round body. It goes into the length column, and the width
    // is left unset. The luminous area below follows the same rule.
    if (r.LuminaireDims[dDiameter] != 0) {
        row[QStringLiteral("LVK_LEN")] = int(r.LuminaireDims[dDiameter]);
    } else {
        row[QStringLiteral("LVK_LEN")] = int(r.LuminaireDims[dLength]);
        row[QStringLiteral("LVK_WID")] = int(r.LuminaireDims[dWidth]);
    }
    row[QStringLiteral("LVK_HGT")] = int(r.LuminaireDims[dHeight]);
    if (r.LuminousDims[dDiameter] != 0) {
        row[QStringLiteral("LVK_LLEN")] = int(r.LuminousDims[dDiameter]);
    } else {
        row[QStringLiteral("LVK_LLEN")] = int(r.LuminousDims[dLength]);
        row[QStringLiteral("LVK_LWID")] = int(r.LuminousDims[dWidth]);
    }
    row[QStringLiteral("LVK_LH0")] = int(r.LuminousDims[dHeightC0]);
    row[QStringLiteral("LVK_LH90")] = int(r.LuminousDims[dHeightC90]);
    row[QStringLiteral("LVK_LH180")] = int(r.LuminousDims[dHeightC180]);
    row[QStringLiteral("LVK_LH270")] = int(r.LuminousDims[dHeightC270]);
    if (r.Format == lfMqv)
        row[QStringLiteral("LVK_DEST")] = Text(r.Destination);

    row[QStringLiteral("LVK_BIN")] = r.Format < 2 || r.Format == lfInr ? 1 : 0;
    row[QStringLiteral("LVK_DATA")] = QString::fromStdString(file.storedForm);
    row[QStringLiteral("LVK_COMPR")] = 1;
    row[QStringLiteral("LVK_MODIFIED")] = 0;
    row[QStringLiteral("LVK_ISCOPY")] = 0;
    row[QStringLiteral("LVK_ORI")] = 0;
    row[QStringLiteral("LVK_CHECKS")] = file.checks;
    SaveRow(CatalogueTable::Distribution, row);
    return row;
}

// Reader messages go to mSink. Returns -1 for an unreadable file; otherwise the distribution is
// inserted in a transaction of its own.
int Catalogue::ImportDistributionFile(const QString &path)
{
    const ParsedFile file = ReadDistributionFile(QFile::encodeName(path).toStdString(), mSink);
    if (!file.record)
        return -1;
    WriteTransaction transaction(mConnection);
    const int key = InsertDistribution(file).value(QStringLiteral("ID_LVK")).toInt();
    transaction.commit();
    return key;
}

int Catalogue::CreateProductFromFile(const QString &path, MessageSink *readerSink)
{
    return CreateProductFromFile(QFile::encodeName(path).toStdString(), readerSink);
}

int Catalogue::CreateProductFromFile(const std::string &nativePath, MessageSink *readerSink)
{
    return ImportProductFile(nativePath, StoredFiles::Import, readerSink).product;
}

Catalogue::FileImport Catalogue::ImportProductFile(const std::string &nativePath, StoredFiles storedFiles,
                                             MessageSink *readerSink)
{
    // A null readerSink falls back to the catalogue's own sink. A non-GLDF file is read before
    // RetryWhileBusy, so a retry repeats only the writes.
    MessageSink &sink = readerSink ? *readerSink : mSink;
    if (IsGldfPath(nativePath))
        return ImportGldf(nativePath, storedFiles, sink);
    const ParsedFile file = ReadDistributionFile(nativePath, sink);
    if (!file.record)
        return {};
    return RetryWhileBusy(mConnection, [&] { return InsertProduct(file, storedFiles); });
}

// Goes through the paths in order. Each GLDF container is imported on its own; other files are
// read ahead in groups, and each group is written in one transaction. stored is called once for
// each handled index, though not always in index order, since an unreadable file is reported
// before its group is written. Returns how many paths were handled, which is fewer than all when
// stop() ended the run.
size_t Catalogue::ImportProductFiles(const std::vector<std::string> &nativePaths, StoredFiles storedFiles,
                                  const std::function<void(size_t index, const GroupedImport &)> &stored,
                                  const std::function<bool()> &stop)
{
    using Clock = std::chrono::steady_clock;
    size_t next = 0;
    while (next < nativePaths.size() && !stop()) {
        if (IsGldfPath(nativePaths[next])) {
            GroupedImport container;
            try {
                container.import = ImportProductFile(nativePaths[next], storedFiles);
            } catch (const CatalogueError &error) {
                container.error = error.message();
            }
            stored(next++, container);
            continue;
        }
        // Read outside the transaction, which then only writes.
        std::vector<std::pair<size_t, ParsedFile>> group;
        const Clock::time_point start = Clock::now();
        // A group ends at a GLDF path, at kImportGroupProducts files, after kImportGroupTime, or
        // on stop(). stop() is not asked for the first file, since the outer loop has just asked.
        while (next < nativePaths.size() && !IsGldfPath(nativePaths[next]) && group.size() < kImportGroupProducts &&
               Clock::now() - start < kImportGroupTime && (group.empty() || !stop())) {
            ParsedFile file = ReadDistributionFile(nativePaths[next], mSink);
            if (file.record)
                group.emplace_back(next, std::move(file));
            else
                stored(next, {});
            ++next;
        }
        std::vector<GroupedImport> results;
        try {
            results = RetryWhileBusy(mConnection, [&] {
                std::vector<GroupedImport> done;
                WriteTransaction transaction(mConnection);
                for (const auto &[index, file] : group) {
                    // Only a product that was actually inserted releases its savepoint; a failed
                    // or skipped product does not.
                    Savepoint product(mConnection);
                    GroupedImport result{{}, {}, file.warnings};
                    try {
                        result.import = InsertProduct(file, storedFiles);
                    } catch (const CatalogueBusy &) {
                        throw;  // the whole group waits and starts again
                    } catch (const CatalogueError &error) {
                        result.error = error.message();
                    }
                    if (result.import.product > 0)
                        product.release();
                    done.push_back(result);
                }
                transaction.commit();
                return done;
            });
        } catch (const CatalogueError &error) {
            // An error that escapes the retry, such as a failing commit, gives every file in the
            // group the same message.
            results.assign(group.size(), GroupedImport{{}, error.message(), {}});
        }
        for (size_t i = 0; i < group.size(); ++i)
            stored(group[i].first, results[i]);
    }
    return next;
}

// Inserts the distribution and a product using it under one write transaction. With Skip, a hash
// already held returns product -1 with the lowest holder and writes nothing.
Catalogue::FileImport Catalogue::InsertProduct(const ParsedFile &file, StoredFiles storedFiles, const CatalogueRow &columns)
{
    const PhotometricRecord &r = *file.record;
    WriteTransaction transaction(mConnection);
    if (storedFiles == StoredFiles::Skip) {
        const QList<int> holders = ProductsHolding(file.hash);
        if (!holders.isEmpty())
            return {-1, holders.front(), {}};
    }
    const CatalogueRow distribution = InsertDistribution(file);
    const auto lvk = [&distribution](const QString &column) { return distribution.value(column); };

    const QString date = DistributionDate(r, file.modified);
    CatalogueRow product;
    product[QStringLiteral("PR_DELE")] = 0;
    product[QStringLiteral("ID_STATUS")] = 0;
    product[QStringLiteral("ID_LAMP")] = lvk(QStringLiteral("ID_LAMP"));
    product[QStringLiteral("PR_SYSPOWER")] = int(r.LampSets[0].Wattage);
    product[QStringLiteral("PR_LAMPNO")] = lvk(QStringLiteral("LVK_LAMPNO"));
    product[QStringLiteral("ID_LVK")] = 0;  // the product uses the measured distribution
    product[QStringLiteral("ID_LVKORI")] = lvk(QStringLiteral("ID_LVK"));
    product[QStringLiteral("ID_MANU")] = lvk(QStringLiteral("ID_MANU"));
    product[QStringLiteral("ID_TYPE")] = 1;
    product[QStringLiteral("PR_LTYP")] = DistributionTypeOf(r);
    product[QStringLiteral("ID_LART")] = 0;
    product[QStringLiteral("PR_AUSF")] = Text(r.MakeText);
    product[QStringLiteral("PR_ZUB")] = Text(r.AccessoryText);
    product[QStringLiteral("PR_BEA")] = Text(r.DateUser);
    product[QStringLiteral("PR_CMT")] = lvk(QStringLiteral("LVK_CMT"));
    product[QStringLiteral("PR_DATE")] = date;
    product[QStringLiteral("PR_LASTCHANGE")] = date;
    // completeBaseName drops only the last suffix, so "A.B.LDT" gives "A.B".
    product[QStringLiteral("PR_FNAME")] = QFileInfo(file.fileName).completeBaseName().toUpper();
    for (const char *dimension : {"LEN", "WID", "HGT", "LLEN", "LWID", "LH0", "LH90", "LH180", "LH270"})
        product[QStringLiteral("PR_") + QLatin1String(dimension)] = lvk(QStringLiteral("LVK_") + QLatin1String(dimension));
    product[QStringLiteral("PR_LABD")] = Text(r.LouvreText);
    product[QStringLiteral("PR_LREFL")] = Text(r.ReflectorText);
    product[QStringLiteral("PR_MEANO")] = Text(r.ReportNumber);
    product[QStringLiteral("PR_NAME")] = Text(r.LuminaireName);
    product[QStringLiteral("PR_QVNO")] = Text(r.LuminaireNumber);
    product[QStringLiteral("PR_SYMM")] = int(r.Isym);
    product[QStringLiteral("PR_VERSION")] = 1;
    product[QStringLiteral("PR_FACT")] = 1.0;
    // What the file states and its lamp type holds otherwise is the product's own.
    QSqlQuery lampRow = RunSql(MainDB(), QStringLiteral("SELECT LAMP_CCT, LAMP_RA, LAMP_R9 FROM tLampen WHERE ID_LAMP = ?"),
                               {lvk(QStringLiteral("ID_LAMP"))});
    const CatalogueRow lamp = lampRow.next() ? RowValues(lampRow) : CatalogueRow();
    for (const auto &[column, value] : StatedColumns(file.stated, "PR_")) {
        // mid(3) drops "PR_", so PR_RA is compared with LAMP_RA.
        const QVariant held = lamp.value(QStringLiteral("LAMP_") + column.mid(3));
        if (held.isNull() || held.toInt() != value.toInt())
            product[column] = value;
    }
    product.insert(columns);
    // Set after the caller's columns are merged, so those columns cannot choose ID_PROD.
    product[QStringLiteral("ID_PROD")] = NextProductKey();
    const int key = InsertRow(CatalogueTable::Product, product);
    // The figures are stored inside the same transaction, so the product and its figures are
    // committed together.
    StoreProductFigures(*this, key);
    transaction.commit();
    return {key, 0, {key}};
}

// A GLDF container is matched by its photometries. Any other file is matched by the hash of its
// current bytes, so a file changed since its import no longer matches, and an unreadable file
// gives an empty list.
QList<int> Catalogue::ProductsImportedFrom(const QString &path)
{
    const std::string nativePath = QFile::encodeName(path).toStdString();
    if (IsGldfPath(nativePath))
        return ProductsHoldingGldf(nativePath);
    const std::optional<std::string> bytes = ReadBytes(nativePath);
    if (!bytes)
        return {};
    return ProductsHolding(StoredFileHash(*bytes));
}

// Returns false for a missing row or a stored form that cannot be decoded. Otherwise the file name
// and CatalogueId are set even when parsing fails, and the parser's result is returned.
bool Catalogue::LoadDistribution(PhotometricRecord &record, int key)
{
    QSqlQuery query = RunSql(MainDB(), QStringLiteral("SELECT LVK_DATA, ID_FMT, LVK_FILE FROM tLVK WHERE ID_LVK = ?"),
                             {key});
    if (!query.next())
        return false;
    const std::optional<std::string> bytes = DecodeStoredForm(query.value(0).toByteArray().toStdString());
    if (!bytes)
        return false;
    const bool loaded = record.LoadFromStream(*bytes, CatalogueIdToFormatCode(query.value(1).toInt()));
    record.SetFileName(query.value(2).toString().toStdString());
    record.CatalogueId = key;
    return loaded;
}

// Returns nullopt for a missing row, NULL data, or data that cannot be decoded.
std::optional<std::string> Catalogue::StoredFile(int key)
{
    const QVariant data = ScalarSql(MainDB(), QStringLiteral("SELECT LVK_DATA FROM tLVK WHERE ID_LVK = ?"), {key});
    if (data.isNull())
        return std::nullopt;
    return DecodeStoredForm(data.toByteArray().toStdString());
}

// Every line, the last one included, ends with CR LF before the text is deflated and split into
// base64 lines.
std::vector<std::string> Catalogue::EncodeLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return StreamToBase64Lines(Deflate(text));
}

// Copies every column of the row, with ID_LVK set to 0, and returns the key SaveRow gives the
// copy. finish() ends the read before the write. Returns -1 when the row does not exist.
int Catalogue::CopyDistribution(int key)
{
    WriteTransaction transaction(mConnection);
    QSqlQuery query = RunSql(MainDB(), QStringLiteral("SELECT * FROM tLVK WHERE ID_LVK = ?"), {key});
    if (!query.next())
        return -1;
    CatalogueRow row = RowValues(query);
    query.finish();
    row[QStringLiteral("ID_LVK")] = 0;
    const int copy = SaveRow(CatalogueTable::Distribution, row);
    transaction.commit();
    return copy;
}

}  // namespace brisel
