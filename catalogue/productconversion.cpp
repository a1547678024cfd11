#include "catalogue/productconversion.h"

#include "catalogue/folderfile.h"
#include "catalogue/productcommands.h"
#include "catalogue/productrecord.h"
#include "catalogue/settingranges.h"
#include "catalogue/setupdata.h"
#include "photometry/ies.h"
#include "photometry/inr.h"
#include "photometry/lvkformat.h"
#include "photometry/conversion.h"
#include "photometry/lum32.h"
#include "photometry/atomicfile.h"
#include "photometry/messagesink.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>

namespace brisel {

namespace {

constexpr size_t kFilesPerFlush = 200;

// The product as "article (key)" for the report.
QString ProductName(const CatalogueRow &product, int key)
{
    return QStringLiteral("product %1 (%2)").arg(product.value(QStringLiteral("PR_QVNO")).toString()).arg(key);
}

}  // namespace

ProductConversion ConversionFromSettings(const ConvSettings &settings, bool quadratic, const QString &eulumdatExtension)
{
    // By the stored choice: the later IES editions follow the formats the choice always had.
    static constexpr TExchangeFormat kFormats[] = {{lfEulumdat, nullptr}, {lfTm14, nullptr},
                                                   {lfIes86, nullptr},    {lfIes91, nullptr},
                                                   {lfIes95, nullptr},    {lfInr, WriteInr},
                                                   {lfIes95, &WriteIesIn<2002>}, {lfIes95, &WriteIesIn<2019>}};
    static_assert(std::size(kFormats) == size_t(kConversionFormatRange.high) + 1);
    const auto pick = [](int index, auto &list) { return index >= 1 && index <= int(std::size(list)) ? list[index - 1] : 0.0f; };
    ProductConversion conversion;
    conversion.destination = kFormats[std::clamp(settings.format, 0, int(std::size(kFormats)) - 1)];
    conversion.options.CStep = pick(settings.cStepIndex, kConversionCSteps);
    conversion.options.GammaStep = pick(settings.gammaStepIndex, kConversionGammaSteps);
    conversion.options.Symmetry = settings.symmetry >= 1 && settings.symmetry <= 5 ? settings.symmetry - 1 : -1;
    conversion.options.Turn90 = settings.turn90;
    conversion.options.IesUnformatted = settings.unformattedIes;
    conversion.options.IesCPlaneDoubled = settings.unformattedIes && settings.cPlanesDoubled;
    conversion.quadratic = quadratic;
    conversion.folder = settings.destination;
    // Only letters and digits: the extension must not lead out of the file name.
    QString extension = eulumdatExtension.trimmed();
    extension.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    if (!extension.isEmpty())
        conversion.eulumdatExtension = extension;
    return conversion;
}

QString ProductConversionPath(const QString &folder, const QString &productFileName, int format,
                              const QString &eulumdatExtension)
{
    const QString inFolder = FolderFile(folder, productFileName);
    if (inFolder.isEmpty())
        return {};
    const std::string path = ConversionFileName(QFile::encodeName(folder).toStdString(),
                                                QFile::encodeName(QFileInfo(inFolder).fileName()).toStdString(), format,
                                                eulumdatExtension.toStdString());
    return QFile::decodeName(QByteArray::fromStdString(path));
}

BatchReport ConvertProducts(TDMLUM &dm, const QList<int> &products, const ProductConversion &conversion,
                            const OverwriteQuestion &ask, const BatchProgress &progress)
{
    BatchReport report;
    bool overwriteAll = false;
    TLUM32 record;
    CollectingMessageSink writerMessages;
    record.SetMessageSink(&writerMessages);
    // The files go to the disk in groups with one flush each: a flush per file would take most
    // of the time of a large run.
    AtomicFileBatch files;
    QHash<QString, QString> pendingProducts;  // native path -> the product it holds
    const auto commit = [&] {
        for (const AtomicFileBatch::Failure &failure : files.Commit()) {
            const QString path = QString::fromLocal8Bit(failure.path);
            --report.changed;
            report.skipped << pendingProducts.value(path) + QStringLiteral(": not written: ") + path + QStringLiteral(": ")
                    + QString::fromLocal8Bit(failure.reason);
        }
        pendingProducts.clear();
    };
    RunBatch(int(products.size()), [&](int i) -> BatchSkip {
        const int key = products[i];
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
        const std::string nativePath = QFile::encodeName(path).toStdString();
        if (!overwriteAll && (QFileInfo::exists(path) || QFileInfo(path).isSymLink() || files.Pending(nativePath))) {
            const OverwriteAnswer answer = ask ? ask(path) : OverwriteAnswer::No;
            if (answer == OverwriteAnswer::Cancel)
                report.cancelled = true;
            if (answer == OverwriteAnswer::No || answer == OverwriteAnswer::Cancel)
                return name + QStringLiteral(": ") + path + QStringLiteral(" exists, kept");
            overwriteAll = answer == OverwriteAnswer::All;
        }
        writerMessages.Messages.clear();
        std::string bytes, error;
        if (!ExchangeFileBytes(record, conversion.destination, nativePath, bytes)) {
            QString why;
            for (const CollectingMessageSink::Message &message : writerMessages.Messages)
                why += QStringLiteral(" ") + QString::fromStdString(message.text);
            return name + QStringLiteral(": not written") + why;
        }
        if (!files.Add(nativePath, bytes, error))
            return name + QStringLiteral(": not written: ") + QString::fromLocal8Bit(error);
        pendingProducts.insert(QString::fromLocal8Bit(nativePath), name);
        if (files.Size() >= kFilesPerFlush)
            commit();
        return {};
    }, report, progress);
    commit();
    return report;
}

}  // namespace brisel
