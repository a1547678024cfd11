/*
 * Builds a product's light-source record from its lamp row and its own row. ResolveLightSource
 * takes each figure from the product's PR_ column when that column holds non-blank text, and
 * otherwise from the lamp's LAMP_ column. It then converts the figure to a whole or real number,
 * leaving it empty when the conversion fails. ProductLightSource first fetches the lamp named by
 * the product's ID_LAMP through LampRow. Directionality and mains operation come from the product
 * row alone.
 */
#include "catalogue/products/lightsourcedata.h"

#include "catalogue/engine/sqlrun.h"

namespace brisel {

namespace {

// The product's value of the column where it is set, else the lamp's; none when neither is.
QVariant Resolved(const CatalogueRow &lamp, const CatalogueRow &product, const char *lampColumn,
                  const char *productColumn)
{
    const QVariant own = product.value(QLatin1String(productColumn));
    // A product value holding only spaces counts as unset, so the lamp's value is used instead.
    if (!own.isNull() && !own.toString().trimmed().isEmpty())
        return own;
    const QVariant inherited = lamp.value(QLatin1String(lampColumn));
    // The lamp's value goes through the same blank test; an absent column gives an invalid
    // QVariant whose string is empty, so it yields none too.
    return inherited.toString().trimmed().isEmpty() ? QVariant() : inherited;
}

std::optional<int> Whole(const QVariant &value)
{
    bool ok = false;
    // The ok flag separates a real 0 from a failed conversion: an invalid QVariant or non-numeric
    // text gives nullopt, not 0.
    const int number = value.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

std::optional<double> Real(const QVariant &value)
{
    bool ok = false;
    // As in Whole: a failed conversion gives nullopt rather than 0.0.
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

}  // namespace

LightSourceData ResolveLightSource(const CatalogueRow &lamp, const CatalogueRow &product)
{
    const auto value = [&](const char *lampColumn, const char *productColumn) {
        return Resolved(lamp, product, lampColumn, productColumn);
    };
    LightSourceData data;
    data.cctKelvin = Whole(value("LAMP_CCT", "PR_CCT"));
    data.ra = Whole(value("LAMP_RA", "PR_RA"));
    data.r9 = Whole(value("LAMP_R9", "PR_R9"));
    data.lifeHours = Whole(value("LAMP_LIFE", "PR_LIFE"));
    data.lifeL = Whole(value("LAMP_LIFEL", "PR_LIFEL"));
    data.lifeB = Whole(value("LAMP_LIFEB", "PR_LIFEB"));
    data.pstLM = Real(value("LAMP_PST", "PR_PST"));
    data.svm = Real(value("LAMP_SVM", "PR_SVM"));
    // The EPREL number stays text; with neither column set it is an empty string.
    data.eprel = value("LAMP_EPREL", "PR_EPREL").toString().trimmed().toStdString();
    const QVariant directional = product.value(QStringLiteral("PR_DIRL"));
    // A null PR_DIRL leaves directional as LightSourceData initialises it; any non-zero number
    // means directional.
    if (!directional.isNull())
        data.directional = directional.toInt() != 0;
    const QVariant mains = product.value(QStringLiteral("PR_MAINS"));
    // A null PR_MAINS counts as mains-operated; only a value that reads as 0 gives false.
    data.mainsOperated = mains.isNull() || mains.toInt() != 0;
    return data;
}

LightSourceData ProductLightSource(Catalogue &dm, const CatalogueRow &product)
{
    // A product whose ID_LAMP is missing or names no lamp gets an empty lamp row, so only its own
    // values count.
    return ResolveLightSource(LampRow(dm, product.value(QStringLiteral("ID_LAMP"))), product);
}

CatalogueRow LampRow(Catalogue &dm, const QVariant &lampKey)
{
    QSqlQuery lamp = RunSql(dm.MainDB(), QStringLiteral("SELECT * FROM tLampen WHERE ID_LAMP = ?"), {lampKey});
    return lamp.next() ? RowValues(lamp) : CatalogueRow();
}

}  // namespace brisel
