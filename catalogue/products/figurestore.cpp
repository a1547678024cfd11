/*
 * Computes each product's stored figures and writes them to tFigures. ComputeFigures gets a
 * product's figures through LoadProductFigures with default SetupData. It turns them into a
 * column-to-value map, leaving a column unset where a figure does not apply or is not finite.
 * WriteFigures deletes the product's row and inserts a full row, filling unset columns with typed
 * nulls. StoreProductFigures handles one product, StoreFiguresOfProductsUsing every product
 * referring to a key, and RefreshAllFigures pages through all products by ID_PROD in groups of
 * kGroupProducts.
 */
#include "catalogue/products/figurestore.h"

#include "calc/ratings/keyfigures.h"
#include "catalogue/products/catalogue.h"
#include "catalogue/figures/figurenames.h"
#include "catalogue/products/productfigures.h"
#include "catalogue/engine/sqlrun.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"

#include <QHash>
#include <cmath>
#include <memory>
#include <vector>

namespace brisel {

namespace {

// Products per transaction and per page of inputs read when every row is replaced.
constexpr int kGroupProducts = 200;

// The columns of tFigures once each, in the order of the names.
const QStringList &FigureColumns()
{
    // Built once on first use. Several figure names may share a column, so repeats are skipped to
    // keep each column once in the INSERT.
    static const QStringList columns = [] {
        QStringList list;
        for (const FigureName &figure : FigureNames())
            if (!list.contains(QLatin1String(figure.column)))
                list << QLatin1String(figure.column);
        return list;
    }();
    return columns;
}

// The columns that hold a class letter.
const QStringList &LetterColumns()
{
    static const QStringList columns = [] {
        QStringList list;
        for (const FigureName &figure : FigureNames())
            if (figure.kind == FigureKind::ClassLetter)
                list << QLatin1String(figure.column);
        return list;
    }();
    return columns;
}

// NaN and infinities become an invalid QVariant, which WriteFigures stores as a null.
QVariant Number(double value)
{
    return std::isfinite(value) ? QVariant(value) : QVariant();
}

// Zero and negative values also become empty, so a flux or efficacy of 0 is stored as absent.
QVariant Positive(double value)
{
    return value > 0 ? Number(value) : QVariant();
}

// Column → value of one product; columns not set stay empty.
QHash<QString, QVariant> ComputeFigures(Catalogue &dm, const ProductFigureInputs &inputs, PhotometricRecord &record)
{
    // Static, so the default settings are built once and shared by every call.
    static const SetupData defaults;
    QHash<QString, QVariant> values;
    const ProductFigures figures = LoadProductFigures(dm, inputs, defaults, record, LfecFigure::Without);
    if (!figures.valid)
        return values;
    const auto set = [&values](const char *column, const QVariant &value) { values.insert(QLatin1String(column), value); };
    set("FIG_LOR", Number(figures.lor));
    set("FIG_DOWN", Number(figures.downward));
    set("FIG_FLUX", Positive(figures.luminaireFlux));
    set("FIG_LMW", Positive(figures.efficacy));
    // The efficacy class letter is stored only alongside a positive efficacy.
    if (figures.efficacy > 0)
        set("FIG_LEF", QString(figures.efficacyClass));
    set("FIG_WARN", double(figures.warnings));
    const ProductRatings &ratings = figures.ratings;
    set("FIG_BUGB", double(ratings.bug.b));
    set("FIG_BUGU", double(ratings.bug.u));
    set("FIG_BUGG", double(ratings.bug.g));
    // A zero energyClass character means no rating, and both energy columns stay empty.
    if (ratings.energy.energyClass) {
        set("FIG_ECLASS", QString(QLatin1Char(ratings.energy.energyClass)));
        set("FIG_ETATM", Number(ratings.energy.etaTm));
    }
    if (ratings.nema) {
        set("FIG_NEMAH", double(ratings.nema->typeH));
        set("FIG_NEMAV", double(ratings.nema->typeV));
    }
    set("FIG_IMAX", Number(record.Imax));
    // The zones and the CIE flux code are computed on the record before its five code values are
    // read below.
    ComputeZones(record);
    ComputeCieFluxCode(record);
    const char *const cie[] = {"FIG_CIE1", "FIG_CIE2", "FIG_CIE3", "FIG_CIE4", "FIG_CIE5"};
    for (int i = 0; i < 5; ++i)
        set(cie[i], double(record.CieFluxCode[i]));
    const KeyFigures key = ComputeKeyFigures(record);
    // Without angles, the beam and field columns stay empty.
    if (key.angles) {
        set("FIG_BEAM0", key.beam0);
        set("FIG_BEAM90", key.beam90);
        set("FIG_FIELD0", key.field0);
        set("FIG_FIELD90", key.field90);
    }
    if (key.ugr0)
        set("FIG_UGR0", Number(*key.ugr0));
    if (key.ugr90)
        set("FIG_UGR90", Number(*key.ugr90));
    return values;
}

void WriteFigures(Catalogue &dm, int productKey, const QHash<QString, QVariant> &values)
{
    RunSql(dm.MainDB(), QStringLiteral("DELETE FROM tFigures WHERE ID_PROD = ?"), {productKey});
    static const QString insert = [] {
        QStringList marks;
        // The <= gives one more placeholder than there are figure columns, for ID_PROD: 30 columns
        // give 31 marks.
        for (qsizetype i = 0; i <= FigureColumns().size(); ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO tFigures (ID_PROD, %1) VALUES (%2)")
            .arg(FigureColumns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }();
    // ID_PROD comes first, then the values in FigureColumns order, matching the prepared INSERT.
    QVariantList row{productKey};
    for (const QString &column : FigureColumns()) {
        const QVariant value = values.value(column);
        // An empty value of a number column is bound as a number, so that a server takes it.
        row << (value.isValid() ? value
                                : (LetterColumns().contains(column) ? QVariant(QMetaType::fromType<QString>())
                                                                    : QVariant(QMetaType::fromType<double>())));
    }
    RunSql(dm.MainDB(), insert, row);
}

}  // namespace

void StoreProductFigures(Catalogue &dm, int productKey)
{
    WriteTransaction transaction(dm.Connection());
    // When ReadFigureInputs gives no inputs, only the delete runs, so the product ends up with no
    // row at all.
    if (const std::optional<ProductFigureInputs> inputs = ReadFigureInputs(dm, productKey)) {
        auto record = std::make_unique<PhotometricRecord>();
        WriteFigures(dm, productKey, ComputeFigures(dm, *inputs, *record));
    } else {
        RunSql(dm.MainDB(), QStringLiteral("DELETE FROM tFigures WHERE ID_PROD = ?"), {productKey});
    }
    transaction.commit();
}

void StoreFiguresOfProductsUsing(Catalogue &dm, const char *column, int key)
{
    WriteTransaction transaction(dm.Connection());
    QList<int> products;
    QSqlQuery query = RunSql(dm.MainDB(), QStringLiteral("SELECT ID_PROD FROM tProdukt WHERE %1 = ?").arg(QLatin1String(column)),
                             {key});
    while (query.next())
        products << query.value(0).toInt();
    // The keys are all collected and the query finished before any product is stored, so the
    // select is not open while the writes run.
    query.finish();
    for (const int product : products)
        StoreProductFigures(dm, product);
    transaction.commit();
}

int RefreshAllFigures(Catalogue &dm, const std::function<bool(int done, int total)> &progress)
{
    // Counted once at the start; progress gets max(total, done), so the reported total never falls
    // below the count done.
    const int total = ScalarSql(dm.MainDB(), QStringLiteral("SELECT count(*) FROM tProdukt")).toInt();
    auto record = std::make_unique<PhotometricRecord>();
    int done = 0;
    // Starts below any non-negative key, so the first page begins at the smallest ID_PROD.
    qlonglong last = -1;
    for (bool more = true; more;) {
        std::vector<std::pair<int, ProductFigureInputs>> products;
        QSqlQuery query = RunSql(dm.MainDB(),
                                 QStringLiteral("SELECT ID_PROD, %1 FROM tProdukt WHERE ID_PROD > ? ORDER BY ID_PROD LIMIT %2")
                                     .arg(QLatin1String(kFigureInputColumns))
                                     .arg(kGroupProducts),
                                 {last});
        while (query.next())
            products.emplace_back(query.value(0).toInt(), FigureInputsAt(query, 1));
        query.finish();
        if (products.empty())
            break;
        // The group's inputs are read before this point. If RetryWhileBusy calls the callback
        // again, it recomputes and rewrites the same group from those inputs.
        RetryWhileBusy(dm.Connection(), [&] {
            WriteTransaction transaction(dm.Connection());
            for (const auto &[key, inputs] : products)
                WriteFigures(dm, key, ComputeFigures(dm, inputs, *record));
            transaction.commit();
        });
        last = products.back().first;
        done += int(products.size());
        // A full group means more may follow. With 450 products the groups are 200, 200 and 50,
        // and the short one ends the loop. With exactly 400, the third query is empty and the loop
        // breaks above.
        more = products.size() == size_t(kGroupProducts);
        // A false from progress stops after the current group's transaction has committed.
        if (progress && !progress(done, std::max(total, done)))
            break;
    }
    return done;
}

}  // namespace brisel
