// Catalogue: the data module, single owner of the catalogue connection (MainDB). It brings the
// schema up to date and opens the standing queries when it is created, allocates keys, applies
// the save rules, and offers the catalogue operations shared by the windows and brisel-cli.
//
// Every statement binds its values; no text from a file, the user or the settings becomes SQL.
// Everything a product needs (its distribution, a new manufacturer, the key counters) is written
// in one writing transaction with its keys allocated inside it, so a second program
// writing the same catalogue never gets the same key, and an interrupted import leaves no part
// of a product behind. Database errors are thrown as CatalogueError; a catalogue locked by
// another writer beyond the busy timeout gives "database is busy : <location>".
#pragma once

#include "catalogue/engine/catalogueconnection.h"
#include "photometry/formats/lightsourcetext.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brisel {

class MessageSink;
class PhotometricRecord;

// The tables that have save rules, with their key columns.
enum class CatalogueTable { Product, Distribution, Lamp, Manufacturer, Group, Text, Ballast, Image, Sketch, Model3D, Csv };

// Column name → value. Names are checked against the table's columns before they reach SQL.
using CatalogueRow = QVariantMap;

// The type of distribution (PR_LTYP) of a record by its downward flux fraction, as the first
// letter of its classification code: 2 "Direct" from 90 %, 0 "Indirect" below 10 %, else 1
// "Indirect/Direct".
int DistributionTypeOf(PhotometricRecord record);

class Catalogue {
public:
    // Opens the catalogue at a location, a file path or a server (see CatalogueConnection for the
    // checks and their messages),
    // upgrades it and opens the standing queries; read-only, it is neither upgraded nor changed.
    // Messages of the photometric readers go to sink. upgrading (when given) is called before an
    // upgrade changes the catalogue.
    Catalogue(const QString &location, MessageSink &sink, int busyTimeoutMs = CatalogueConnection::DefaultBusyTimeoutMs,
           CatalogueAccess access = CatalogueAccess::ReadWrite);
    Catalogue(const CatalogueLocation &location, MessageSink &sink,
           int busyTimeoutMs = CatalogueConnection::DefaultBusyTimeoutMs,
           CatalogueAccess access = CatalogueAccess::ReadWrite, const std::function<void()> &upgrading = {});
    ~Catalogue();

    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;

    const QSqlDatabase &MainDB() const { return mConnection.db(); }
    CatalogueConnection &Connection() { return mConnection; }
    // The file, or the server location without its password.
    const QString &FileName() const { return mConnection.fileName(); }
    SqlEngine Engine() const { return mConnection.engine(); }

    // Key allocation. Call them inside the WriteTransaction that writes the row, so that no
    // other writer can take the same key; called alone each runs in a transaction of its own.
    int NextProductKey();
    int NextCsvKey();
    int NextLampKey();
    int NextDistributionKey();
    int NextManufacturerKey();
    int NextGroupKey();
    int NextTextKey();
    int NextBallastKey();
    int NextImageKey();
    int NextSketchKey();
    int NextModelKey();

    // Saves a row by the save rules of its table: a missing or 0 key is allocated and the row
    // inserted, otherwise the row with that key is updated. Products get PR_EXP 0, the time of
    // the save and their revision raised by one; distributions the time of the save (and, when
    // new and without one, LVK_DATE). Returns the key, which is also stored in the row.
    // A product row that carries PR_VERSION is saved only when the catalogue still holds that
    // revision and the product is not deleted: else EditConflict is thrown and nothing written,
    // so that an edit never silently overwrites what another user saved meanwhile; after the save
    // the row carries the new revision.
    int SaveRow(CatalogueTable table, CatalogueRow &row);

    // Catalogue operations -------------------------------------------------------------------
    // Stores a photometric file as a new distribution; its ID_LVK, or -1 when no reader takes
    // the file (the reader has reported why).
    int ImportDistributionFile(const QString &path);
    // Imports a file as a distribution and a new product, in one transaction; the product's
    // ID_PROD, or -1. The reader reports to readerSink when one is given, else to the module's sink.
    int CreateProductFromFile(const QString &path, MessageSink *readerSink = nullptr);
    // The same for a file name as the system gives it, bytes that need not be UTF-8.
    int CreateProductFromFile(const std::string &nativePath, MessageSink *readerSink = nullptr);
    // What importing a file came to: the new product, or the product (not deleted) whose
    // measured distribution holds the same bytes already, when such files are skipped.
    // A GLDF container (FILE.gldf) makes one product per variant with a photometry, all in one
    // transaction; a faulty container is reported to the sink and nothing of it is stored.
    struct FileImport {
        int product = -1;  // the new product's key; -1 when nothing was imported
        int holder = 0;    // StoredFiles::Skip: the product that holds the file's bytes already
        QList<int> products;  // every new product, the first being product
    };
    enum class StoredFiles { Import, Skip };
    // CreateProductFromFile that may skip a file stored already (checked inside the product's
    // transaction, so two importers of one file store it once). A catalogue busy with another
    // writer beyond the busy timeout is tried again, up to kBusyAttempts times.
    FileImport ImportProductFile(const std::string &nativePath, StoredFiles storedFiles,
                                 MessageSink *readerSink = nullptr);
    // ImportProductFile for many files, with the products in groups of one transaction each (up
    // to 200 products or about a second's work; a GLDF container is a group of its own): a transaction and a flush of the disk per product cost more than the product.
    // stored(index of the file, its import) is called for every file of a group once the group
    // has committed, or has failed: then error names the reason. A product that fails alone is
    // undone alone. stop() is asked before each file; the group read so far is stored first.
    // Returns the number of files handled.
    struct GroupedImport {
        FileImport import;
        QString error;         // the catalogue's message when the file could not be stored
        QStringList warnings;  // the warnings and errors of the file's data checks
    };
    size_t ImportProductFiles(const std::vector<std::string> &nativePaths, StoredFiles storedFiles,
                              const std::function<void(size_t index, const GroupedImport &)> &stored,
                              const std::function<bool()> &stop);
    // The products (not deleted) whose measured distribution holds exactly the bytes of the
    // file, in key order; none when the file cannot be read. For a GLDF container: the products
    // holding its photometries when each of them is held.
    QList<int> ProductsImportedFrom(const QString &path);
    // Where the pictures and sketches of imported GLDF containers are put; without them an
    // import leaves them out.
    void SetPictureFolders(const QString &pictures, const QString &sketches);
    // Rebuilds the record from the stored distribution; false for a missing row or damaged data
    // (the record is then left as it was, or cleared by the failing reader).
    bool LoadDistribution(PhotometricRecord &record, int key);
    // The exact bytes of the stored file of a distribution, nothing when there is none.
    std::optional<std::string> StoredFile(int key);
    // Base64 lines of the zlib-compressed text of the lines, each line ended by CR LF.
    static std::vector<std::string> EncodeLines(const std::vector<std::string> &lines);
    // A copy of a distribution under a new key; -1 when the key does not exist.
    int CopyDistribution(int key);

    // Lookups: the key of the first matching row (names compare without regard to case), or -1.
    int FindLampByNameAndFlux(const QString &name, int flux);
    int FindDistributionByFile(const QString &path);
    int FindManufacturer(const QString &name);
    int AddManufacturer(const QString &name);
    int LampFlux(int lampKey);  // 0 when the lamp does not exist
    int FindGroupByCode(int code);
    std::optional<QString> FirstProductUsingText(int textKey);
    int FindImageByArticle(const QString &article);
    int FindSketchByArticle(const QString &article);

    // Maintenance commands. Each commits its rows in batches; a failing row stops the command
    // and keeps the rows before it.
    void FillSystemPower();
    void UppercaseProductNames();
    void CopyImageNames();
    void CopySketchNames();
    void AssignImagesByArticle();
    void AssignSketchesByArticle();

private:
    // A photometric file as the readers took it, ready to be stored.
    struct ParsedFile {
        std::unique_ptr<PhotometricRecord> record;  // null when no reader took the file
        QString fileName;                // without folder, upper case
        QDateTime modified;
        std::string storedForm;          // LVK_DATA
        QString checks;                  // LVK_CHECKS: the findings of the data checks, one a line
        QStringList warnings;            // those of them that are warnings or errors
        QString hash;                    // LVK_HASH
        StatedLightSource stated;        // the light-source data its texts state
    };

    ParsedFile ReadDistributionFile(const std::string &nativePath, MessageSink &sink);
    // The bytes of a file held in memory (format: the readers' hint); fileName without folder.
    ParsedFile ParseDistribution(const std::string &bytes, int format, const QString &fileName,
                                 const QDateTime &modified, MessageSink &sink);
    // Stores the record the readers made of the bytes, with their stored form, checks and hash.
    static void TakeRecord(ParsedFile &file, std::unique_ptr<PhotometricRecord> record, const std::string &bytes);
    // A GLDF container read whole: its content and the photometry of each variant that has one.
    struct GldfRead;
    // False, with the reason told to the sink, when the container is faulty.
    bool ReadGldf(const std::string &nativePath, MessageSink &sink, GldfRead &read);
    // The products holding the container's photometries when each is held, in key order.
    QList<int> ProductsHoldingGldf(const GldfRead &read);
    QList<int> ProductsHoldingGldf(const std::string &nativePath);
    FileImport ImportGldf(const std::string &nativePath, StoredFiles storedFiles, MessageSink &sink);
    // The products not deleted whose measured distribution is the file with this content hash,
    // by key.
    QList<int> ProductsHolding(const QString &hash);
    CatalogueRow InsertDistribution(const ParsedFile &file);
    // columns: product columns that replace those the file gives.
    FileImport InsertProduct(const ParsedFile &file, StoredFiles storedFiles, const CatalogueRow &columns = {});
    int InsertRow(CatalogueTable table, const CatalogueRow &row);
    void UpdateRow(CatalogueTable table, const CatalogueRow &row, const QString &extraAssignments = {},
                   const QVariantList &extraValues = {});
    const QSet<QString> &Columns(const QString &table);
    int NextCounterKey(const char *counter, const char *table);
    int NextMaxKey(const char *key, const char *table);
    void CheckProductUnchanged(const CatalogueRow &row, int loadedVersion);
    int FindPictureByArticle(const char *table, const char *key, const char *nameColumn, const QString &article);
    void AssignPicturesByArticle(const char *productColumn, int (Catalogue::*find)(const QString &));

    CatalogueConnection mConnection;
    MessageSink &mSink;
    QHash<QString, QSet<QString>> mColumns;  // upper-case column names per table
    QString mPictureFolder, mSketchFolder;
};

}  // namespace brisel
