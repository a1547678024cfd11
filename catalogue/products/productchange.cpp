/*
 * Turns the product list's change commands into maps of columns and values and writes them into
 * tProdukt. ChangeColumn names the column of each single-column kind. The ChangeColumns overloads
 * build the map for such a kind, for the dimension dialog and for the lamp dialog, while
 * DimensionsOf and LampEquipmentOf fill those dialog records back from a product row.
 * ApplyProductChange checks every column against the list from ChangeableColumns before it builds
 * the UPDATE, and stores the product's figures again when the product was found. ApplyToSelection
 * runs it for each product inside RunBatch.
 */
#include "catalogue/products/productchange.h"

#include "catalogue/engine/catalogueconnection.h"
#include "catalogue/engine/catalogueerror.h"
#include "catalogue/products/figurestore.h"
#include "catalogue/products/productcommands.h"
#include "catalogue/engine/sqlrun.h"

namespace brisel {

namespace {

// Matched by position with the values array of ChangeColumns(DimensionChange) and the fields array
// of DimensionsOf, so these three orders must stay the same.
const char *const kDimensionColumns[] = {"PR_LEN", "PR_WID", "PR_HGT", "PR_LLEN", "PR_LWID",
                                         "PR_LH0", "PR_LH90", "PR_LH180", "PR_LH270"};

// Every column a change command may write.
const QStringList &ChangeableColumns()
{
    // Built once on first use: ID_LAMP, PR_LAMPNO and PR_SYSPOWER, the nine dimension columns, and
    // the columns of the ten single-column kinds, 22 names in all.
    static const QStringList columns = [] {
        QStringList list{QStringLiteral("ID_LAMP"), QStringLiteral("PR_LAMPNO"), QStringLiteral("PR_SYSPOWER")};
        for (const char *column : kDimensionColumns)
            list << QLatin1String(column);
        // A kind that gets a column in ChangeColumn but is missing here makes ApplyProductChange
        // throw for that column.
        for (const ProductChangeKind kind :
             {ProductChangeKind::Type, ProductChangeKind::Manufacturer, ProductChangeKind::Group, ProductChangeKind::Name,
              ProductChangeKind::Ballast, ProductChangeKind::Image, ProductChangeKind::Sketch,
              ProductChangeKind::PublicState, ProductChangeKind::FluxFactor, ProductChangeKind::MountingHeight})
            list << ChangeColumn(kind);
        return list;
    }();
    return columns;
}

}  // namespace

QString ChangeColumn(ProductChangeKind kind)
{
    switch (kind) {
    case ProductChangeKind::Type: return QStringLiteral("ID_TYPE");
    case ProductChangeKind::Manufacturer: return QStringLiteral("ID_MANU");
    case ProductChangeKind::Group: return QStringLiteral("ID_GRP");
    case ProductChangeKind::Name: return QStringLiteral("PR_NAME");
    case ProductChangeKind::Ballast: return QStringLiteral("ID_VG");
    case ProductChangeKind::Image: return QStringLiteral("ID_IMG");
    case ProductChangeKind::Sketch: return QStringLiteral("ID_SKT");
    case ProductChangeKind::PublicState: return QStringLiteral("PR_PUBLIC");
    case ProductChangeKind::FluxFactor: return QStringLiteral("PR_FACT");
    case ProductChangeKind::MountingHeight: return QStringLiteral("PR_MH");
    case ProductChangeKind::Lamp:
    // Lamp and Dimensions write several columns through their own overloads, so they get an empty
    // name here.
    case ProductChangeKind::Dimensions: break;
    }
    return {};
}

CatalogueRow ChangeColumns(ProductChangeKind kind, const QVariant &value)
{
    const QString column = ChangeColumn(kind);
    // For Lamp and Dimensions the map is empty, so applying it would only reset PR_EXP.
    return column.isEmpty() ? CatalogueRow() : CatalogueRow{{column, value}};
}

CatalogueRow ChangeColumns(const DimensionChange &change)
{
    CatalogueRow columns;
    const int values[] = {change.length,     change.width,     change.height,     change.luminousLength, change.luminousWidth,
                          change.heightC0, change.heightC90, change.heightC180, change.heightC270};
    // A keep flag vetoes its whole group: keepLuminaire blocks length, width and height, and
    // keepLuminous blocks the luminous length, width and four heights. The four C-plane heights
    // share changeLuminousHeights; with keepLuminous false and only that flag set, PR_LH0 to
    // PR_LH270 are written and nothing else.
    const bool chosen[] = {
        !change.keepLuminaire && change.changeLength,         !change.keepLuminaire && change.changeWidth,
        !change.keepLuminaire && change.changeHeight,         !change.keepLuminous && change.changeLuminousLength,
        !change.keepLuminous && change.changeLuminousWidth,   !change.keepLuminous && change.changeLuminousHeights,
        !change.keepLuminous && change.changeLuminousHeights, !change.keepLuminous && change.changeLuminousHeights,
        !change.keepLuminous && change.changeLuminousHeights};
    for (size_t i = 0; i < std::size(values); ++i)
        if (chosen[i])
            columns[QLatin1String(kDimensionColumns[i])] = values[i];
    return columns;
}

CatalogueRow ChangeColumns(const LampEquipmentChange &change)
{
    // ID_LAMP is written every time; the lamp count is written only when it is not kept, and
    // system power only on request.
    CatalogueRow columns{{QStringLiteral("ID_LAMP"), change.lampKey}};
    if (!change.keepCount)
        columns[QStringLiteral("PR_LAMPNO")] = change.lampCount;
    if (change.insertPower)
        columns[QStringLiteral("PR_SYSPOWER")] = change.systemPower;
    return columns;
}

DimensionChange DimensionsOf(const CatalogueRow &product)
{
    const auto value = [&product](size_t i) {
        // Clamped to fit uint16_t: -5 becomes 0 and 70000 becomes 65535, and a null or non-numeric
        // column reads as 0.
        return uint16_t(std::clamp(product.value(QLatin1String(kDimensionColumns[i])).toInt(), 0, 65535));
    };
    DimensionChange change;
    uint16_t *const fields[] = {&change.length,   &change.width,     &change.height,     &change.luminousLength, &change.luminousWidth,
                                &change.heightC0, &change.heightC90, &change.heightC180, &change.heightC270};
    for (size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = value(i);
    return change;
}

LampEquipmentChange LampEquipmentOf(const CatalogueRow &product)
{
    LampEquipmentChange change;
    // toInt turns null columns into 0.
    change.lampKey = product.value(QStringLiteral("ID_LAMP")).toInt();
    change.lampCount = product.value(QStringLiteral("PR_LAMPNO")).toInt();
    change.systemPower = product.value(QStringLiteral("PR_SYSPOWER")).toInt();
    return change;
}

bool ApplyProductChange(Catalogue &dm, int key, const CatalogueRow &columns)
{
    // PR_EXP = 0 always leads the list, so even an empty map updates the row and shows whether the
    // product exists.
    QStringList assignments{QStringLiteral("PR_EXP = 0")};
    QVariantList values;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        // Names are compared upper-cased, so "pr_name" is accepted and written as PR_NAME. Any
        // other name throws before SQL runs, so only listed names reach the SQL text, and values
        // go in through placeholders.
        const QString column = it.key().toUpper();
        if (!ChangeableColumns().contains(column))
            throw CatalogueError(dm.FileName() + QStringLiteral(": no change command writes ") + it.key());
        assignments << column + QStringLiteral(" = ?");  // a name of the fixed list
        values << it.value();
    }
    // The key binds the last placeholder, the one in WHERE ID_PROD = ?, so it must follow all the
    // column values.
    values << key;
    WriteTransaction transaction(dm.Connection());
    const QSqlQuery update = RunSql(dm.MainDB(),
                                    QStringLiteral("UPDATE tProdukt SET %1 WHERE ID_PROD = ?").arg(assignments.join(QStringLiteral(", "))),
                                    values);
    // No affected row means no product with the key: figures are not stored and false is returned.
    const bool found = update.numRowsAffected() > 0;
    if (found)
        StoreProductFigures(dm, key);  // lamps, power and type make figures
    transaction.commit();
    return found;
}

BatchReport ApplyToSelection(Catalogue &dm, const QList<int> &products, const CatalogueRow &columns,
                             const BatchProgress &progress)
{
    BatchReport report;
    // Each index runs through EachInTransaction with the same column map; a product that is not
    // found becomes a skip message in the report, not an error.
    RunBatch(int(products.size()), EachInTransaction(dm.Connection(), [&](int i) -> BatchSkip {
        if (!ApplyProductChange(dm, products[i], columns))
            return QStringLiteral("product %1: not in the catalogue").arg(products[i]);
        return {};
    }), report, progress);
    return report;
}

}  // namespace brisel
