/*
 * Converts catalogue products into exchange files in one folder. ConversionFromSettings turns the
 * stored CONV settings into a ProductConversion. ConvertProducts then loads each product's
 * distribution into one reused PhotometricRecord and prepares it. It claims the target path from
 * ProductConversionPath through BatchFiles, renders the bytes and hands them to BatchFiles, then
 * calls Commit after the run. Writer messages go to a sink that is cleared for each product, so a
 * failure report carries only that product's messages.
 */
#include "catalogue/products/productconversion.h"

#include "catalogue/products/folderfile.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/products/productrecord.h"
#include "catalogue/settings/settingranges.h"
#include "catalogue/settings/setupdata.h"
#include "photometry/formats/ies.h"
#include "photometry/formats/inr.h"
#include "photometry/record/lvkformat.h"
#include "photometry/formats/conversion.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/atomicfile.h"
#include "photometry/common/messagesink.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>

namespace brisel {

namespace {

// The product as "article (key)" for the report.
QString ProductName(const CatalogueRow &product, int key)
{
    return QStringLiteral("product %1 (%2)").arg(product.value(QStringLiteral("PR_QVNO")).toString()).arg(key);
}

}  // namespace

ProductConversion ConversionFromSettings(const ConvSettings &settings, bool quadratic, const QString &eulumdatExtension)
{
    // By the stored choice: the later IES editions follow the formats the choice always had.
    static constexpr ExchangeFormat kFormats[] = {{lfEulumdat, nullptr}, {lfTm14, nullptr},
                                                   {lfIes86, nullptr},    {lfIes91, nullptr},
                                                   {lfIes95, nullptr},    {lfInr, WriteInr},
                                                   {lfIes95, &WriteIesIn<2002>}, {lfIes95, &WriteIesIn<2019>}};
    // There is one table entry for each format value from 0 to kConversionFormatRange.high; the
    // last two write the IES 95 layout with the 2002 and 2019 writers.
    static_assert(std::size(kFormats) == size_t(kConversionFormatRange.high) + 1);
    // Step indices start at 1: cStepIndex 2 picks kConversionCSteps[1], and 0 or an index past the
    // list gives 0.0f.
    const auto pick = [](int index, auto &list) { return index >= 1 && index <= int(std::size(list)) ? list[index - 1] : 0.0f; };
    ProductConversion conversion;
    // An out-of-range format is clamped: -1 picks the EULUMDAT entry and 99 the last entry.
    conversion.destination = kFormats[std::clamp(settings.format, 0, int(std::size(kFormats)) - 1)];
    conversion.options.CStep = pick(settings.cStepIndex, kConversionCSteps);
    conversion.options.GammaStep = pick(settings.gammaStepIndex, kConversionGammaSteps);
    // Symmetry settings 1 to 5 become 0 to 4; any other value gives -1.
    conversion.options.Symmetry = settings.symmetry >= 1 && settings.symmetry <= 5 ? settings.symmetry - 1 : -1;
    conversion.options.Turn90 = settings.turn90;
    conversion.options.IesUnformatted = settings.unformattedIes;
    // Plane doubling is only taken together with unformatted IES.
    conversion.options.IesCPlaneDoubled = settings.unformattedIes && settings.cPlanesDoubled;
    conversion.quadratic = quadratic;
    conversion.folder = settings.destination;
    // Only letters and digits: the extension must not lead out of the file name.
    QString extension = eulumdatExtension.trimmed();
    // For example, " .ldt " becomes "ldt"; a result with no letters or digits keeps the default
    // extension.
    extension.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    if (!extension.isEmpty())
        conversion.eulumdatExtension = extension;
    return conversion;
}

QString ProductConversionPath(const QString &folder, const QString &productFileName, int format,
                              const QString &eulumdatExtension)
{
    // An empty result means PR_FNAME gives no usable name, so the path is empty and the product is
    // skipped; only the file name of the result is used below.
    const QString inFolder = FolderFile(folder, productFileName);
    if (inFolder.isEmpty())
        return {};
    // encodeName and decodeName carry the names through the local 8-bit file name encoding and
    // back.
    const std::string path = ConversionFileName(QFile::encodeName(folder).toStdString(),
                                                QFile::encodeName(QFileInfo(inFolder).fileName()).toStdString(), format,
                                                eulumdatExtension.toStdString());
    return QFile::decodeName(QByteArray::fromStdString(path));
}

BatchReport ConvertProducts(Catalogue &dm, const QList<int> &products, const ProductConversion &conversion,
                            const OverwriteQuestion &ask, const BatchProgress &progress)
{
    BatchReport report;
    PhotometricRecord record;
    CollectingMessageSink writerMessages;
    record.SetMessageSink(&writerMessages);
    BatchFiles files(report, ask);
    RunBatch(int(products.size()), [&](int i) -> BatchSkip {
        const int key = products[i];
        // Each product is skipped at the first failure: not found, no path, no distribution, claim
        // refused, or writer failure.
        const CatalogueRow product = ReadProduct(dm, key);
        if (product.isEmpty())
            return QStringLiteral("product %1: not in the catalogue").arg(key);
        const QString name = ProductName(product, key);
        const QString path = ProductConversionPath(conversion.folder, product.value(QStringLiteral("PR_FNAME")).toString(),
                                                   conversion.destination.format, conversion.eulumdatExtension);
        if (path.isEmpty())
            return name + QStringLiteral(": no file name for export");
        if (!LoadProductRecord(dm, key, record, conversion.quadratic))
            return name + QStringLiteral(": no readable distribution");
        PrepareExchangeFile(record, conversion.destination.format, conversion.options);
        // A BatchSkip that tests true means the claim did not go through, and it is returned as
        // this product's skip.
        if (BatchSkip kept = files.Claim(path, name))
            return kept;
        // Cleared here so that a failure message lists only what this product's writer reported.
        writerMessages.Messages.clear();
        std::string bytes;
        if (!ExchangeFileBytes(record, conversion.destination, QFile::encodeName(path).toStdString(), bytes)) {
            QString why;
            for (const CollectingMessageSink::Message &message : writerMessages.Messages)
                why += QStringLiteral(" ") + QString::fromStdString(message.text);
            return name + QStringLiteral(": not written") + why;
        }
        // The result of Add is this product's outcome.
        return files.Add(path, bytes, name);
    }, report, progress);
    files.Commit();
    return report;
}

}  // namespace brisel
