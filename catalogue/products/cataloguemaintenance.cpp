// Maintenance commands of the data module. They walk a list of rows read first and write in
// batches of rows, so that a long run neither holds a read cursor open nor syncs every row.
#include "catalogue/products/catalogue.h"
#include "catalogue/engine/sqlrun.h"
#include "photometry/record/photometricrecord.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

namespace brisel {

namespace {

constexpr size_t kBatchRows = 256;

std::vector<QVariantList> Rows(const QSqlDatabase &db, const QString &sql)
{
    std::vector<QVariantList> rows;
    QSqlQuery query = RunSql(db, sql);
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << query.value(i);
        rows.push_back(row);
    }
    return rows;
}

// Calls write for every row, committing after each batch. When a row fails, what it wrote is
// undone, the rows before it are committed and the error goes on to the caller.
template <class Write>
void InBatches(CatalogueConnection &connection, const std::vector<QVariantList> &rows, Write write)
{
    for (size_t begin = 0; begin < rows.size(); begin += kBatchRows) {
        WriteTransaction transaction(connection);
        const size_t end = std::min(rows.size(), begin + kBatchRows);
        for (size_t i = begin; i < end; ++i) {
            try {
                Savepoint row(connection);
                write(rows[i]);
                row.release();
            } catch (...) {
                transaction.commit();
                throw;
            }
        }
        transaction.commit();
    }
}

}  // namespace

void Catalogue::FillSystemPower()
{
    const auto products = Rows(MainDB(), QStringLiteral("SELECT ID_PROD, ID_LVKORI, PR_SYSPOWER FROM tProdukt ORDER BY ID_PROD"));
    PhotometricRecord record;
    record.SetMessageSink(&mSink);
    InBatches(mConnection, products, [&](const QVariantList &product) {
        if (!LoadDistribution(record, product[1].toInt()) || product[2].toInt() != 0)
            return;
        CatalogueRow row{{QStringLiteral("ID_PROD"), product[0]},
                         {QStringLiteral("PR_SYSPOWER"), int(record.LampSets[0].Wattage)}};
        SaveRow(CatalogueTable::Product, row);
    });
}

void Catalogue::UppercaseProductNames()
{
    const auto products = Rows(MainDB(), QStringLiteral("SELECT ID_PROD, PR_NAME FROM tProdukt ORDER BY ID_PROD"));
    const QLocale locale;
    InBatches(mConnection, products, [&](const QVariantList &product) {
        CatalogueRow row{{QStringLiteral("ID_PROD"), product[0]},
                         {QStringLiteral("PR_NAME"), locale.toUpper(product[1].toString())}};
        SaveRow(CatalogueTable::Product, row);
    });
}

void Catalogue::CopyImageNames()
{
    RunSql(MainDB(), QStringLiteral("UPDATE tImage SET IMG_NAME2 = IMG_NAME"));
}

void Catalogue::CopySketchNames()
{
    RunSql(MainDB(), QStringLiteral("UPDATE tSketch SET SKT_NAME2 = SKT_NAME"));
}

void Catalogue::AssignPicturesByArticle(const char *productColumn, int (Catalogue::*find)(const QString &))
{
    const QString column = QLatin1String(productColumn);
    const auto products = Rows(MainDB(), QStringLiteral("SELECT ID_PROD, PR_QVNO FROM tProdukt"
                                                        " WHERE PR_DELE <> 1 AND coalesce(%1, 0) = 0 ORDER BY ID_PROD")
                                             .arg(column));
    InBatches(mConnection, products, [&](const QVariantList &product) {
        const int key = (this->*find)(product[1].toString());
        if (key > 0)
            UpdateRow(CatalogueTable::Product, {{QStringLiteral("ID_PROD"), product[0]}, {column, key}});
    });
}

void Catalogue::AssignImagesByArticle()
{
    AssignPicturesByArticle("ID_IMG", &Catalogue::FindImageByArticle);
}

void Catalogue::AssignSketchesByArticle()
{
    AssignPicturesByArticle("ID_SKT", &Catalogue::FindSketchByArticle);
}

}  // namespace brisel
