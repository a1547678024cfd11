/*
 * Collects the product keys a catalogue command works on: either the explicit --keys list, or the
 * keys read from the catalogue's product list with the --filter text and the --where figure
 * condition applied.
 */
#include "cli/productselection.h"

#include <cstdint>

#include "catalogue/products/catalogue.h"
#include "catalogue/figures/figurefilter.h"
#include "catalogue/products/productlist.h"
#include "cli/cliparser.h"
#include "photometry/common/numtext.h"

namespace brisel::cli {

std::optional<QList<int>> SelectedProducts(const CliCall &call, Catalogue &dm)
{
    if (const auto list = call.Value("--keys")) {
        QList<int> keys;
        for (const QString &part : QString::fromStdString(*list).split(u',', Qt::SkipEmptyParts)) {
            const auto key = ParseInt(part.trimmed().toStdString());
            // One part that is not a number, or that lies outside 1..INT32_MAX, rejects the whole
            // list, so the caller never gets a partial selection.
            if (!key || *key < 1 || *key > INT32_MAX)
                return std::nullopt;
            keys << int(*key);
        }
        return keys;
    }
    ProductListOptions options;
    options.filterText = QString::fromLocal8Bit(call.Value("--filter", ""));
    if (const auto where = call.Value("--where"))
        options.figures = FigureConditionSql(*ParseFigureFilter(QString::fromLocal8Bit(*where)));
    return ReadProductListKeys(dm.MainDB(), options);
}

}  // namespace brisel::cli
