// Products made from GLDF containers: one per variant with a photometry in the container, with
// the variant's (else the product's) name, article number and descriptions, the manufacturer
// and the lamp of its light source.
#include "catalogue/catalogueerror.h"
#include "catalogue/dmlum.h"
#include "catalogue/productgldf.h"
#include "gldf/gldfcheck.h"
#include "gldf/gldfcontent.h"
#include "gldf/gldfdocument.h"
#include "gldf/gldffile.h"
#include "photometry/lum32.h"
#include "photometry/lvkformat.h"
#include "photometry/mathutil.h"
#include "photometry/messagesink.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace brisel {

namespace {

QString Text(const std::string &text)
{
    return QString::fromStdString(text).trimmed();
}

const GldfText &TextOr(const GldfText &text, const GldfText &fallback)
{
    return text.empty() ? fallback : text;
}

// The text in exactly that language, or nothing.
QString TextInLanguage(const GldfText &text, const char *language)
{
    for (const auto &[code, value] : text)
        if (code == language)
            return Text(value);
    return {};
}

}  // namespace

TDMLUM::FileImport TDMLUM::ImportGldf(const std::string &nativePath, StoredFiles storedFiles, MessageSink &sink)
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(nativePath));
    const auto refuse = [&](const std::string &why) {
        sink.Error(path.toStdString() + ": " + why);
        return FileImport{};
    };
    std::string zip, error;
    GldfDocument document;
    if (!ReadGldfFile(nativePath, zip, error) || !OpenGldf(zip, document, error))
        return refuse(error);
    if (const std::vector<std::string> faults = GldfFaults(document); !faults.empty())
        return refuse(faults.front());
    const GldfContent content = ReadGldfContent(document);
    struct stat st {};
    const QDateTime modified = ::stat(nativePath.c_str(), &st) == 0 ? QDateTime::fromSecsSinceEpoch(st.st_mtime)
                                                                    : QDateTime::currentDateTime();

    // Every photometry is read before anything is written: a container is stored whole or not at all.
    struct VariantFile {
        const GldfVariant *variant;
        ParsedFile file;
    };
    std::vector<VariantFile> variants;
    for (const GldfVariant &variant : content.variants) {
        if (!variant.photometry || variant.photometry->path.empty())
            continue;
        const GldfPhotometry &photometry = *variant.photometry;
        const ZipEntry *entry = document.Entry(photometry.path);
        if (!entry)
            return refuse("variant " + variant.id + ": " + photometry.path + " is not in the container");
        const int format = photometry.contentType == "ldc/eulumdat" ? lfEulumdat : lfUnknown;
        const QString name = QFileInfo(QString::fromStdString(photometry.path)).fileName();
        CollectingMessageSink readerMessages;
        ParsedFile file = ParseDistribution(entry->bytes, format, name, modified, readerMessages);
        if (!file.record) {
            std::string why = "variant " + variant.id + ": " + photometry.path + " cannot be read";
            for (const CollectingMessageSink::Message &message : readerMessages.Messages)
                why += "; " + message.text;
            return refuse(why);
        }
        variants.push_back({&variant, std::move(file)});
    }
    if (variants.empty())
        return refuse("no variant with a photometry file in the container");

    return RetryWhileBusy(mConnection, [&] {
        WriteTransaction transaction(mConnection);
        if (storedFiles == StoredFiles::Skip) {
            // Passed over when a product holds each of its photometries already.
            int holder = 0;
            for (const VariantFile &variant : variants) {
                const QList<int> holders = ProductsHolding(variant.file.hash);
                if (holders.isEmpty()) {
                    holder = 0;
                    break;
                }
                if (!holder)
                    holder = holders.front();
            }
            if (holder)
                return FileImport{-1, holder, {}};
        }
        CatalogueRow columns;
        if (const QString manufacturer = Text(content.manufacturer); !manufacturer.isEmpty()) {
            const int key = FindManufacturer(manufacturer);
            columns[QStringLiteral("ID_MANU")] = key > 0 ? key : AddManufacturer(manufacturer);
        }
        FileImport result;
        for (const auto &[variant, file] : variants) {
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
            const FileImport one = InsertProduct(file, StoredFiles::Import, columns);
            result.products << one.product;
        }
        transaction.commit();
        result.product = result.products.front();
        return result;
    });
}

}  // namespace brisel
