// Products made from GLDF containers: one per variant with a photometry in the container, with
// the variant's (else the product's) name, article number and descriptions, the manufacturer,
// the lamp of its light source and the product's picture and sketch.
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/imports/pictureimport.h"
#include "catalogue/products/productgldf.h"
#include "gldf/gldfcheck.h"
#include "gldf/gldfcontent.h"
#include "gldf/gldfdocument.h"
#include "gldf/gldffile.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/messagesink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/stat.h>

namespace brisel {

namespace {

// Converts with QString::fromStdString, which reads the bytes as UTF-8, and trims the ends. Every
// container text passes through here, so a value made only of spaces counts as empty.
QString Text(const std::string &text)
{
    return QString::fromStdString(text).trimmed();
}

// Chooses by the whole text, not by language. A variant that names only one language hides every
// language of the product's fallback text.
const GldfText &TextOr(const GldfText &text, const GldfText &fallback)
{
    return text.empty() ? fallback : text;
}

// The text in exactly that language, or nothing.
QString TextInLanguage(const GldfText &text, const char *language)
{
    // Only an exact match of the code counts, and the first matching entry wins. No other language
    // is tried as a fallback.
    for (const auto &[code, value] : text)
        if (code == language)
            return Text(value);
    return {};
}

// The first image of that type in the container, with its bytes.
struct ContainerPicture {
    QString name;  // the file's name, without its folder
    QByteArray bytes;
};
// Walks the pictures in container order. A picture of the right type is passed over, and the
// search goes on, when its path names no entry in the container, has no file name, or names a file
// starting with a dot.
std::optional<ContainerPicture> PictureOfType(const GldfDocument &document, const GldfContent &content,
                                              const char *imageType)
{
    for (const GldfImage &image : content.pictures) {
        // The entry is looked up only for a matching type, so a null pointer stands for either a
        // wrong type or a missing entry.
        const ZipEntry *entry = image.imageType == imageType ? document.Entry(image.path) : nullptr;
        const QString name = QFileInfo(QString::fromStdString(image.path)).fileName();
        if (entry && !name.isEmpty() && !name.startsWith(u'.'))
            return ContainerPicture{name, QByteArray::fromStdString(entry->bytes)};
    }
    return std::nullopt;
}

}  // namespace

// What ReadGldf gathers before anything is written. Each VariantFile's variant points into
// content.variants of the same GldfRead, so content must stay unchanged while variants is in use.
struct Catalogue::GldfRead {
    GldfDocument document;
    GldfContent content;
    struct VariantFile {
        const GldfVariant *variant;
        ParsedFile file;
    };
    std::vector<VariantFile> variants;
};

// An empty folder turns that kind of picture off, because ImportGldf skips a picture whose folder
// is empty.
void Catalogue::SetPictureFolders(const QString &pictures, const QString &sketches)
{
    mPictureFolder = pictures;
    mSketchFolder = sketches;
}

// Refuses the container at the first fault GldfFaults names, or at the first photometry that is
// missing or unreadable. Variants without a photometry path are simply skipped. Each refusal sends
// one error, prefixed with the path, to sink, and returns false with read possibly half filled.
// Every photometry gets the container's modification time, or the current time when stat fails.
bool Catalogue::ReadGldf(const std::string &nativePath, MessageSink &sink, GldfRead &read)
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(nativePath));
    const auto refuse = [&](const std::string &why) {
        sink.Error(path.toStdString() + ": " + why);
        return false;
    };
    // The || stops at the first step that fails, so error holds that step's message.
    std::string zip, error;
    if (!ReadGldfFile(nativePath, zip, error) || !OpenGldf(zip, read.document, error))
        return refuse(error);
    if (const std::vector<std::string> faults = GldfFaults(read.document); !faults.empty())
        return refuse(faults.front());
    read.content = ReadGldfContent(read.document);
    struct stat st {};
    const QDateTime modified = ::stat(nativePath.c_str(), &st) == 0 ? QDateTime::fromSecsSinceEpoch(st.st_mtime)
                                                                    : QDateTime::currentDateTime();
    for (const GldfVariant &variant : read.content.variants) {
        if (!variant.photometry || variant.photometry->path.empty())
            continue;
        const GldfPhotometry &photometry = *variant.photometry;
        const ZipEntry *entry = read.document.Entry(photometry.path);
        if (!entry)
            return refuse("variant " + variant.id + ": " + photometry.path + " is not in the container");
        // The content type is the only hint to the format: anything other than "ldc/eulumdat" is
        // read as lfUnknown.
        const int format = photometry.contentType == "ldc/eulumdat" ? lfEulumdat : lfUnknown;
        const QString name = QFileInfo(QString::fromStdString(photometry.path)).fileName();
        // The reader's messages are collected rather than passed on. They appear only inside the
        // refusal when the file cannot be read, and they are dropped when it can.
        CollectingMessageSink readerMessages;
        ParsedFile file = ParseDistribution(entry->bytes, format, name, modified, readerMessages);
        if (!file.record) {
            std::string why = "variant " + variant.id + ": " + photometry.path + " cannot be read";
            for (const CollectingMessageSink::Message &message : readerMessages.Messages)
                why += "; " + message.text;
            return refuse(why);
        }
        read.variants.push_back({&variant, std::move(file)});
    }
    if (read.variants.empty())
        return refuse("no variant with a photometry file in the container");
    return true;
}

// Returns a sorted list without duplicates, and only when every photometry is held by at least one
// product. For example, holders {5} and {3,5} give {3,5}. If the second photometry were held by
// none, the result would be empty.
QList<int> Catalogue::ProductsHoldingGldf(const GldfRead &read)
{
    QList<int> holders;
    for (const GldfRead::VariantFile &variant : read.variants) {
        const QList<int> found = ProductsHolding(variant.file.hash);
        if (found.isEmpty())
            return {};
        for (const int key : found)
            if (!holders.contains(key))
                holders << key;
    }
    std::sort(holders.begin(), holders.end());
    return holders;
}

// Reads the container only to find its holders. Any read failure gives an empty list, the same as
// a container nobody holds.
QList<int> Catalogue::ProductsHoldingGldf(const std::string &nativePath)
{
    CollectingMessageSink ignored;  // a faulty container is named when it is imported
    GldfRead read;
    return ReadGldf(nativePath, ignored, read) ? ProductsHoldingGldf(read) : QList<int>();
}

Catalogue::FileImport Catalogue::ImportGldf(const std::string &nativePath, StoredFiles storedFiles, MessageSink &sink)
{
    // Every photometry is read before anything is written: a container is stored whole or not at all.
    GldfRead read;
    if (!ReadGldf(nativePath, sink, read))
        return {};
    const GldfContent &content = read.content;

    // The picture and the sketch are put into their folders first; a picture that cannot be
    // written refuses the container. A file of the same name with other bytes is kept beside.
    struct Placed {
        PictureTable table;
        const char *column;
        QString name;
    };
    std::vector<Placed> placed;
    // With Skip, pictures are placed only when not every photometry is held already. When all are
    // held, the check inside the transaction returns the holder, so writing pictures would be
    // wasted.
    if (storedFiles == StoredFiles::Import || ProductsHoldingGldf(read).isEmpty()) {
        const struct {
            const QString &folder;
            const char *imageType;
            PictureTable table;
            const char *column;
        } wanted[] = {{mPictureFolder, "Product Picture", PictureTable::Image, "ID_IMG"},
                     {mSketchFolder, "Technical Sketch", PictureTable::Sketch, "ID_SKT"}};
        for (const auto &kind : wanted) {
            const std::optional<ContainerPicture> picture = PictureOfType(read.document, content, kind.imageType);
            // A kind is skipped silently when its folder is not set or the container has no
            // picture of that type.
            if (kind.folder.isEmpty() || !picture)
                continue;
            // The clash callback always answers KeepBoth, so an existing file is never
            // overwritten. The name stored later is put.name, the one PlacePicture chose.
            const PlacedPicture put = QDir().mkpath(kind.folder)
                ? PlacePicture(kind.folder, picture->name, picture->bytes, [](const QString &) { return NameClash::KeepBoth; })
                : PlacedPicture{{}, false, kind.folder + QStringLiteral(": the folder cannot be made")};
            // An empty name marks failure, whether it came from PlacePicture or from a folder that
            // could not be made. It is reported with the container path and the picture's name.
            if (put.name.isEmpty()) {
                sink.Error(QFile::decodeName(QByteArray::fromStdString(nativePath)).toStdString() + ": "
                           + picture->name.toStdString() + ": " + put.error.toStdString());
                return {};
            }
            placed.push_back({kind.table, kind.column, put.name});
        }
    }

    return RetryWhileBusy(mConnection, [&] {
        WriteTransaction transaction(mConnection);
        if (storedFiles == StoredFiles::Skip) {
            // Passed over when a product holds each of its photometries already.
            if (const QList<int> holders = ProductsHoldingGldf(read); !holders.isEmpty())
                return FileImport{-1, holders.front(), {}};
        }
        CatalogueRow columns;
        // The manufacturer is matched by its trimmed name. A key above 0 is reused; otherwise a
        // new manufacturer is added.
        if (const QString manufacturer = Text(content.manufacturer); !manufacturer.isEmpty()) {
            const int key = FindManufacturer(manufacturer);
            columns[QStringLiteral("ID_MANU")] = key > 0 ? key : AddManufacturer(manufacturer);
        }
        // The picture rows are shared by every product made from this container.
        for (const Placed &picture : placed)
            columns[QLatin1String(picture.column)] = PictureRow(*this, picture.table, picture.name);
        FileImport result;
        // Manufacturer and picture columns are shared by all variants, while the name, article
        // number and text row are set again for each variant.
        for (const auto &[variant, file] : read.variants) {
            columns[QStringLiteral("PR_NAME")] =
                Text(GldfTextIn(TextOr(variant->name, content.name), content.defaultLanguage, content.defaultLanguage));
            columns[QStringLiteral("PR_QVNO")] = Text(variant->productNumber);

            const GldfText &descriptions = TextOr(variant->description, content.description);
            CatalogueRow text;
            for (const GldfDescriptionColumn &column : kGldfDescriptions)
                if (const QString description = TextInLanguage(descriptions, column.language);
                    !description.isEmpty() && Columns(QStringLiteral("tText")).contains(QLatin1String(column.column)))
                    text[QLatin1String(column.column)] = description;
            columns[QStringLiteral("ID_TXT")] = text.isEmpty() ? 0 : SaveRow(CatalogueTable::Text, text);

            const QString lamp = Text(GldfTextIn(variant->lightSourceName, content.defaultLanguage, content.defaultLanguage));
            // A lamp is recorded only when the light source has a name, a rated flux and a rated
            // power. It is found by name and rounded flux, or made with its name cut to 50
            // characters. The product then counts one lamp and takes the rounded rated power as
            // its system power.
            if (!lamp.isEmpty() && variant->ratedLuminousFlux && variant->ratedInputPower) {
                const int flux = int(RoundEven(*variant->ratedLuminousFlux));
                const int watts = int(RoundEven(*variant->ratedInputPower));
                int lampKey = FindLampByNameAndFlux(lamp, flux);
                if (lampKey < 0) {
                    CatalogueRow row{{QStringLiteral("LAMP_NAME"), lamp.left(50)},
                                     {QStringLiteral("LAMP_FLUX"), flux},
                                     {QStringLiteral("LAMP_WATT"), watts}};
                    lampKey = SaveRow(CatalogueTable::Lamp, row);
                }
                columns[QStringLiteral("ID_LAMP")] = lampKey;
                columns[QStringLiteral("PR_LAMPNO")] = 1;
                columns[QStringLiteral("PR_SYSPOWER")] = watts;
            }
            // Called with Import so the Skip check is not repeated for each variant. The columns
            // built here are laid over the row InsertProduct builds from the photometry.
            const FileImport one = InsertProduct(file, StoredFiles::Import, columns);
            result.products << one.product;
        }
        transaction.commit();
        // ReadGldf refuses a container without photometries, so products is never empty here. The
        // first variant's product stands for the container.
        result.product = result.products.front();
        return result;
    });
}

}  // namespace brisel
