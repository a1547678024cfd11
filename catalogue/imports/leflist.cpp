/*
 * Collects every product not marked deleted, ordered by article number and then by key, and works
 * out its figures one product at a time under RunBatch. The whole list is built as text in memory
 * first. Only a run that was neither cancelled nor failed is encoded as Windows-1252 and written
 * atomically, so a broken run leaves any earlier file as it was.
 */
#include "catalogue/imports/leflist.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/products/productfigures.h"
#include "catalogue/engine/sqlrun.h"
#include "photometry/common/atomicfile.h"
#include "photometry/record/photometricrecord.h"
#include "translation/windows1252.h"

#include <QFile>
#include <QSqlQuery>

namespace brisel {

BatchReport WriteLefList(Catalogue &dm, const SetupData &setup, const QString &path, const BatchProgress &progress)
{
    BatchReport report;
    struct Product {
        int key;
        QString article, name;
        ProductFigureInputs inputs;
    };
    std::vector<Product> products;
    // A failing query ends the run before any line is built, and its message becomes the report's
    // failure.
    try {
        QSqlQuery query = RunSql(dm.MainDB(), QStringLiteral("SELECT ID_PROD, PR_QVNO, PR_NAME, %1 FROM tProdukt"
                                                             " WHERE coalesce(PR_DELE, 0) = 0 ORDER BY PR_QVNO, ID_PROD")
                                                  .arg(QLatin1String(kFigureInputColumns)));
        while (query.next())
            products.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                                FigureInputsAt(query, 3)});
    } catch (const CatalogueError &error) {
        report.failure = error.message();
        return report;
    }

    QString text = QStringLiteral("ARTCODE\tLUMNAME\tLFEC-CLASS\r\n");
    // One record is reused for every product, with LoadProductFigures loading each distribution
    // into it.
    PhotometricRecord record;
    // A returned text skips the product: it gets no line, and the text is reported. Returning
    // empty keeps the product's line.
    RunBatch(int(products.size()), [&](int i) -> BatchSkip {
        const Product &product = products[size_t(i)];
        ProductFigures figures;
        try {
            figures = LoadProductFigures(dm, product.inputs, setup, record);
        } catch (const CatalogueError &error) {
            return QStringLiteral("ID_PROD %1 (%2): %3").arg(product.key).arg(product.article, error.message());
        }
        // Tabs and line breaks inside a name would break the line.
        QString name = product.name;
        name.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
        text += product.article + u'\t' + name + u'\t'
                + (figures.valid ? QStringLiteral("F%1").arg(figures.lfecClass) : QString()) + QStringLiteral("\r\n");
        if (!figures.valid)
            report.notes << QStringLiteral("ID_PROD %1 (%2): no readable distribution, empty class").arg(product.key).arg(product.article);
        return {};
    }, report, progress);
    if (report.cancelled || !report.failure.isEmpty())
        return report;  // an unfinished list is not written

    const QByteArray bytes = EncodeWindows1252(text);
    std::string error;
    if (!WriteFileAtomically(QFile::encodeName(path).toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())), error))
        report.failure = QString::fromLocal8Bit(error);
    return report;
}

}  // namespace brisel
