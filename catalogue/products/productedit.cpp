/*
 * Saves and loads the product editor's state. SaveProductEdit works in one transaction. It writes
 * the text row when there is one to keep, then the edited distribution as EULUMDAT in stored form,
 * and last the product row with the keys just obtained. The distribution goes into the product's
 * changed distribution when it has one, otherwise into a new private copy of its measured one.
 * ReadText and ReadTurn load what the editor shows, and ModelByName finds or creates a 3D model
 * row by name.
 */
#include "catalogue/products/productedit.h"

#include "catalogue/engine/catalogueerror.h"
#include "catalogue/engine/sqlrun.h"
#include "photometry/formats/eulumdat.h"
#include "photometry/record/formatregistry.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/storedform.h"

#include <QSqlQuery>

namespace brisel {

namespace {

// The four text columns copied into the text row and tested by HasText.
const QString kTexts[] = {QStringLiteral("TXT_LUM07"), QStringLiteral("TXT_LUM09"), QStringLiteral("TXT_LUM12"),
                          QStringLiteral("TXT_LUM16")};

QString StoredForm(PhotometricRecord &record)
{
    std::string bytes;
    // Throwing here leaves SaveProductEdit before its commit.
    if (!WriteEulumdat(record, bytes))
        throw CatalogueError(QStringLiteral("the distribution cannot be written as EULUMDAT"));
    return QString::fromStdString(EncodeStoredForm(bytes));
}

const QString kTurnColumns[] = {QStringLiteral("LVK_ORIENT"), QStringLiteral("LVK_TILT"), QStringLiteral("LVK_INCL")};

void PutTurn(CatalogueRow &row, const EditTurn &turn)
{
    // The float angles are stored as doubles, in the order of kTurnColumns.
    const float angles[] = {turn.orientation, turn.tilt, turn.inclination};
    for (int i = 0; i < 3; ++i)
        row.insert(kTurnColumns[i], double(angles[i]));
}

// The private copy of the measured distribution, holding the working one; its key.
int NewCopy(Catalogue &dm, int measuredKey, const QString &data, const EditTurn &turn)
{
    QSqlQuery query = RunSql(dm.MainDB(), QStringLiteral("SELECT * FROM tLVK WHERE ID_LVK = ?"), {measuredKey});
    // A missing measured row gives an empty map, so the copy gets names of just " (Kopie)" and
    // null lamp values.
    const CatalogueRow measured = query.next() ? RowValues(query) : CatalogueRow();
    query.finish();
    const auto value = [&measured](const char *column) { return measured.value(QLatin1String(column)); };
    // The row is marked as a copy (LVK_ISCOPY 1) of measuredKey (LVK_ORI), holds the new data with
    // format EULUMDAT, and carries the measured row's file, lamp and measurement columns.
    CatalogueRow copy{{QStringLiteral("ID_LVK"), 0},
                      {QStringLiteral("ID_FMT"), FormatCodeToCatalogueId(lfEulumdat)},
                      {QStringLiteral("LVK_NAME"), value("LVK_NAME").toString() + QStringLiteral(" (Kopie)")},
                      {QStringLiteral("LVK_FILE"), value("LVK_FILE")},
                      {QStringLiteral("ID_LAMP"), value("ID_LAMP")},
                      {QStringLiteral("LVK_LAMPNO"), value("LVK_LAMPNO")},
                      {QStringLiteral("LVK_MEANUM"), value("LVK_MEANUM")},
                      {QStringLiteral("LVK_NUM"), value("LVK_NUM").toString() + QStringLiteral(" (Kopie)")},
                      {QStringLiteral("LVK_BIN"), 0},
                      {QStringLiteral("LVK_COMPR"), 1},
                      {QStringLiteral("LVK_DATA"), data},
                      {QStringLiteral("LVK_ISCOPY"), 1},
                      {QStringLiteral("LVK_ORI"), measuredKey},
                      {QStringLiteral("LVK_MODIFIED"), 0}};
    PutTurn(copy, turn);
    return dm.SaveRow(CatalogueTable::Distribution, copy);
}

bool HasText(const CatalogueRow &text)
{
    for (const QString &column : kTexts)
        if (!text.value(column).toString().isEmpty())
            return true;
    return false;
}

}  // namespace

CatalogueRow ReadText(Catalogue &dm, int key)
{
    QSqlQuery query = RunSql(dm.MainDB(), QStringLiteral("SELECT * FROM tText WHERE ID_TXT = ?"), {key});
    return query.next() ? RowValues(query) : CatalogueRow();
}

void SaveProductEdit(Catalogue &dm, ProductEdit &edit)
{
    WriteTransaction transaction(dm.Connection());
    CatalogueRow &product = edit.product;
    // A text row is saved when it already exists (ID_TXT non-zero) or when any text is filled; an
    // empty new text creates no row.
    if (edit.text && (edit.text->value(QStringLiteral("ID_TXT")).toInt() != 0 || HasText(*edit.text))) {
        CatalogueRow text;
        text.insert(QStringLiteral("ID_TXT"), edit.text->value(QStringLiteral("ID_TXT")).toInt());
        for (const QString &column : kTexts)
            text.insert(column, edit.text->value(column).toString());
        product.insert(QStringLiteral("ID_TXT"), dm.SaveRow(CatalogueTable::Text, text));
        // The key is written back into edit.text as well, so a later save passes the same ID_TXT.
        edit.text->insert(QStringLiteral("ID_TXT"), product.value(QStringLiteral("ID_TXT")));
    }
    // With no distribution, or one that is not Valid, the stored distribution is left untouched.
    if (edit.distribution && edit.distribution->Valid) {
        const QString data = StoredForm(*edit.distribution);
        QSqlQuery query =
            RunSql(dm.MainDB(), QStringLiteral("SELECT ID_LVK, ID_LVKORI FROM tProdukt WHERE ID_PROD = ?"),
                   {product.value(QStringLiteral("ID_PROD"))});
        const QVariantMap stored = query.next() ? RowValues(query) : QVariantMap();
        query.finish();
        // The edit's ID_LVK wins; without that column the stored one is used. An edit without
        // ID_LVK and a stored 42 update row 42, while an explicit 0 in the edit makes a new copy.
        const int changed = product.value(QStringLiteral("ID_LVK"), stored.value(QStringLiteral("ID_LVK"))).toInt();
        if (changed > 0) {
            CatalogueRow row{{QStringLiteral("ID_LVK"), changed},
                             {QStringLiteral("ID_FMT"), FormatCodeToCatalogueId(lfEulumdat)},
                             {QStringLiteral("LVK_DATA"), data},
                             {QStringLiteral("LVK_MODIFIED"), 0}};
            PutTurn(row, edit.turn);
            dm.SaveRow(CatalogueTable::Distribution, row);
        } else {
            // The new copy's key becomes the product's ID_LVK, so the next save takes the update
            // branch.
            product.insert(QStringLiteral("ID_LVK"),
                           NewCopy(dm, stored.value(QStringLiteral("ID_LVKORI")).toInt(), data, edit.turn));
        }
    }
    // The product is saved last, so it carries the ID_TXT and ID_LVK obtained above.
    dm.SaveRow(CatalogueTable::Product, product);
    transaction.commit();
}

EditTurn ReadTurn(Catalogue &dm, int distributionKey)
{
    QSqlQuery query = RunSql(dm.MainDB(),
                             QStringLiteral("SELECT LVK_ORIENT, LVK_TILT, LVK_INCL FROM tLVK WHERE ID_LVK = ? AND LVK_ISCOPY = 1"),
                             {distributionKey});
    // Only copies (LVK_ISCOPY = 1) carry a turn; any other key gives a default EditTurn.
    if (!query.next())
        return {};
    return {query.value(0).toFloat(), query.value(1).toFloat(), query.value(2).toFloat()};
}

int ModelByName(Catalogue &dm, const QString &name)
{
    WriteTransaction transaction(dm.Connection());
    // Ordered by key, so among rows of the same name the first one read has the lowest key.
    const QVariant found = ScalarSql(
        dm.MainDB(), QStringLiteral("SELECT ID_M3D FROM tModel3D WHERE M3D_NAME = ? ORDER BY ID_M3D"), {name});
    int key = found.toInt();
    // Null means no model of that name; the new row is made in the same transaction as the lookup.
    if (found.isNull()) {
        CatalogueRow row{{QStringLiteral("M3D_NAME"), name}};
        key = dm.SaveRow(CatalogueTable::Model3D, row);
    }
    transaction.commit();
    return key;
}

}  // namespace brisel
