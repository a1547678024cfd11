// Lookups of the data module. Names compare without regard to case, as the catalogue always has;
// "the first row" is the one with the smallest key, the order of the rows in the file.
#include "catalogue/products/catalogue.h"
#include "catalogue/engine/sqldialect.h"
#include "catalogue/engine/sqlrun.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace brisel {

namespace {

// Maps a null value to -1, the "not found" of these lookups, and anything else to its integer.
int KeyOrMinusOne(const QVariant &value)
{
    return value.isNull() ? -1 : value.toInt();
}

}  // namespace

// Several lamps may share a name and flux. ORDER BY ID_LAMP makes the row with the smallest key
// the answer.
int Catalogue::FindLampByNameAndFlux(const QString &name, int flux)
{
    return KeyOrMinusOne(ScalarSql(MainDB(),
                                   QStringLiteral("SELECT ID_LAMP FROM tLampen WHERE ")
                                       + CaselessEquals(Engine(), QStringLiteral("LAMP_NAME"))
                                       + QStringLiteral(" AND LAMP_FLUX = ? ORDER BY ID_LAMP"),
                                   {name, flux}));
}

// Only the file name of path is compared, uppercased: "C:/data/abc.ldt" looks up "ABC.LDT".
int Catalogue::FindDistributionByFile(const QString &path)
{
    return KeyOrMinusOne(ScalarSql(
        MainDB(), QStringLiteral("SELECT ID_LVK FROM tLVK WHERE ") + CaselessEquals(Engine(), QStringLiteral("LVK_FILE"))
                     + QStringLiteral(" ORDER BY ID_LVK"),
        {QFileInfo(path).fileName().toUpper()}));
}

int Catalogue::FindManufacturer(const QString &name)
{
    return KeyOrMinusOne(ScalarSql(
        MainDB(), QStringLiteral("SELECT ID_MANU FROM tManu WHERE ") + CaselessEquals(Engine(), QStringLiteral("MANU_NAME"))
                     + QStringLiteral(" ORDER BY ID_MANU"),
        {name}));
}

int Catalogue::AddManufacturer(const QString &name)
{
    CatalogueRow row{{QStringLiteral("MANU_NAME"), name}};
    return SaveRow(CatalogueTable::Manufacturer, row);
}

// Unlike the finders, there is no -1 here: a null result converts to 0.
int Catalogue::LampFlux(int lampKey)
{
    return ScalarSql(MainDB(), QStringLiteral("SELECT LAMP_FLUX FROM tLampen WHERE ID_LAMP = ?"), {lampKey}).toInt();
}

int Catalogue::FindGroupByCode(int code)
{
    return KeyOrMinusOne(ScalarSql(MainDB(), QStringLiteral("SELECT ID_GRP FROM tGrp WHERE GRP_NUM = ? ORDER BY ID_GRP"), {code}));
}

// The article number of the lowest-keyed product whose ID_TXT is textKey, or nullopt when no
// product uses it.
std::optional<QString> Catalogue::FirstProductUsingText(int textKey)
{
    QSqlQuery query = RunSql(MainDB(), QStringLiteral("SELECT PR_QVNO FROM tProdukt WHERE ID_TXT = ? ORDER BY ID_PROD"), {textKey});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

// A single picture whose name starts with the article number; else the first picture whose
// name starts with the longest prefix of it, down to 4 characters; else -1.
int Catalogue::FindPictureByArticle(const char *table, const char *key, const char *nameColumn, const QString &article)
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(QLatin1String(key), QLatin1String(table))
                        + CaselessLike(Engine(), QLatin1String(nameColumn)) + QStringLiteral(" ORDER BY ")
                        + QLatin1String(key);
    // LIMIT 2 is enough to tell one match from several. A second row makes the whole article
    // ambiguous, and the prefix search below takes over.
    QSqlQuery whole = RunSql(MainDB(), sql + QStringLiteral(" LIMIT 2"), {EscapeLike(article) + u'%'});
    if (whole.next()) {
        const int first = whole.value(0).toInt();
        if (!whole.next())
            return first;
    }
    // Prefixes shrink one character at a time, and the whole article is not tried again. Example:
    // "ABCDEF12" tries "ABCDEF1", "ABCDEF", "ABCDE", then "ABCD". The first prefix with any match
    // returns its lowest key, even when several names match. An article of 4 characters or fewer
    // gets only the whole-name try.
    for (qsizetype n = article.size() - 1; n >= 4; --n) {
        const QVariant found = ScalarSql(MainDB(), sql, {EscapeLike(article.left(n)) + u'%'});
        if (!found.isNull())
            return found.toInt();
    }
    return -1;
}

int Catalogue::FindImageByArticle(const QString &article)
{
    return FindPictureByArticle("tImage", "ID_IMG", "IMG_NAME", article);
}

int Catalogue::FindSketchByArticle(const QString &article)
{
    return FindPictureByArticle("tSketch", "ID_SKT", "SKT_NAME", article);
}

}  // namespace brisel
