#include "catalogue/productconversion.h"

#include "catalogue/folderfile.h"
#include "catalogue/productcommands.h"
#include "catalogue/productrecord.h"
#include "catalogue/setupdata.h"
#include "photometry/inr.h"
#include "photometry/lvkformat.h"
#include "photometry/conversion.h"
#include "photometry/lum32.h"
#include "photometry/messagesink.h"

#include <QFile>
#include <QFileInfo>

namespace brisel {

namespace {

// The product as "article (key)" for the report.
QString ProductName(const CatalogueRow &product, int key)
{
    return QStringLiteral("product %1 (%2)").arg(product.value(QStringLiteral("PR_QVNO")).toString()).arg(key);
}

}  // namespace

ProductConversion ConversionFromSettings(const ConvSettings &settings, bool quadratic)
{
    static constexpr TExchangeFormat kFormats[] = {{lfEulumdat, nullptr}, {lfTm14, nullptr}, {lfIes86, nullptr},
                                                   {lfIes91, nullptr},    {lfIes95, nullptr}, {lfInr, WriteInr}};
    const auto pick = [](int index, auto &list) { return index >= 1 && index <= int(std::size(list)) ? list[index - 1] : 0.0f; };
    ProductConversion conversion;
    conversion.destination = kFormats[std::clamp(settings.FMT, 0, int(std::size(kFormats)) - 1)];
    conversion.options.CStep = pick(settings.CSTP, kConversionCSteps);
    conversion.options.GammaStep = pick(settings.GSTP, kConversionGammaSteps);
    conversion.options.Symmetry = settings.SYMM >= 1 && settings.SYMM <= 5 ? settings.SYMM - 1 : -1;
    conversion.options.Turn90 = settings.TURN;
    conversion.options.IesUnformatted = settings.UNFORM;
    conversion.options.IesCPlaneDoubled = settings.UNFORM && settings.C360;
    conversion.quadratic = quadratic;
    conversion.folder = settings.DEST;
    return conversion;
}

QString ProductConversionPath(const QString &folder, const QString &productFileName, int format)
{
    const QString inFolder = FolderFile(folder, productFileName);
    if (inFolder.isEmpty())
        return {};
    const std::string path = ConversionFileName(QFile::encodeName(folder).toStdString(),
                                                QFile::encodeName(QFileInfo(inFolder).fileName()).toStdString(), format);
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
    RunBatch(int(products.size()), [&](int i) -> BatchSkip {
        const int key = products[i];
        const CatalogueRow product = ReadProduct(dm, key);
        if (product.isEmpty())
            return QStringLiteral("product %1: not in the catalogue").arg(key);
        const QString name = ProductName(product, key);
        const QString path = ProductConversionPath(conversion.folder, product.value(QStringLiteral("PR_FNAME")).toString(),
                                                   conversion.destination.format);
        if (path.isEmpty())
            return name + QStringLiteral(": no file name for export");
        if (!LoadProductRecord(dm, key, record, conversion.quadratic))
            return name + QStringLiteral(": no readable distribution");
        PrepareExchangeFile(record, conversion.destination.format, conversion.options);
        if (!overwriteAll && QFileInfo::exists(path)) {
            const OverwriteAnswer answer = ask ? ask(path) : OverwriteAnswer::No;
            if (answer == OverwriteAnswer::Cancel)
                report.cancelled = true;
            if (answer == OverwriteAnswer::No || answer == OverwriteAnswer::Cancel)
                return name + QStringLiteral(": ") + path + QStringLiteral(" exists, kept");
            overwriteAll = answer == OverwriteAnswer::All;
        }
        writerMessages.Messages.clear();
        if (!WriteExchangeFile(record, conversion.destination, QFile::encodeName(path).toStdString())) {
            QString why;
            for (const CollectingMessageSink::Message &message : writerMessages.Messages)
                why += QStringLiteral(" ") + QString::fromStdString(message.text);
            return name + QStringLiteral(": not written") + why;
        }
        return {};
    }, report, progress);
    return report;
}

}  // namespace brisel
