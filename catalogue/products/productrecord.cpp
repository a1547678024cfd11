/*
 * Builds a PhotometricRecord for a catalogue product. LoadProductRecord reads the product row and
 * picks its distribution key, then loads that distribution. Optionally it runs the data checks on
 * the record as stored. ApplyProductToRecord then overwrites the lamp set, names, dimensions,
 * manufacturer and file name with the product's values. Interpolation, flux and maximum are set
 * last. Text goes into the record's PString fields as Windows-1252 bytes.
 */
#include "catalogue/products/productrecord.h"

#include "catalogue/products/productcommands.h"
#include "catalogue/engine/sqlrun.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "translation/windows1252.h"

#include <QFile>
#include <QSqlQuery>

namespace brisel {

namespace {

// The value's text is encoded as Windows-1252 and assigned through a string_view.
template <size_t N>
void Put(PString<N> &field, const QVariant &value)
{
    const QByteArray bytes = EncodeWindows1252(value.toString());
    field = std::string_view(bytes.constData(), size_t(bytes.size()));
}

}  // namespace

int ProductDistributionKey(int changedKey, int measuredKey)
{
    // A key below 1, including a null read as 0, means no changed distribution. For example, (0,
    // 17) gives 17 and (5, 17) gives 5.
    return changedKey < 1 ? measuredKey : changedKey;
}

void ApplyProductToRecord(Catalogue &dm, const CatalogueRow &product, PhotometricRecord &record)
{
    if (!record.Valid)
        return;
    const auto value = [&product](const char *column) { return product.value(QLatin1String(column)); };
    const auto number = [&value](const char *column) { return int16_t(value(column).toInt()); };

    // The record gets exactly one lamp set even when no lamp row is found, in which case set 0
    // keeps what the distribution held.
    record.LampSetCount = 1;
    QSqlQuery lamp = RunSql(
        dm.MainDB(), QStringLiteral("SELECT LAMP_NAME, LAMP_FLUX, LAMP_FW, LAMP_TC, LAMP_WATT FROM tLampen WHERE ID_LAMP = ?"),
        {value("ID_LAMP")});
    if (lamp.next()) {
        LampSet &set = record.LampSets[0];
        Put(set.LampType, lamp.value(0));
        // Clamped to 0..255 to fit uint8_t, so 300 gives 255.
        set.Count = uint8_t(std::clamp(value("PR_LAMPNO").toInt(), 0, 255));
        record.LampCount = set.Count;
        // The system power; without one the lamps' own, so that no file says 0 W for a lit
        // luminaire.
        const qint64 systemPower = value("PR_SYSPOWER").toLongLong();
        // For example, a system power of 0 with a 36 W lamp and a count of 2 gives 72 W.
        const qint64 power = systemPower != 0 ? systemPower : lamp.value(4).toLongLong() * set.Count;
        set.Wattage = int16_t(std::clamp<qint64>(power, INT16_MIN, INT16_MAX));
        // The flux of one lamp times the clamped lamp count.
        set.TotalFlux = float(lamp.value(1).toDouble() * record.LampCount);
        Put(set.ColourRendering, lamp.value(2));
        Put(set.Colour, lamp.value(3));
    }
    Put(record.LuminaireName, value("PR_NAME"));
    Put(record.LuminaireNumber, value("PR_QVNO"));
    Put(record.ReportNumber, value("PR_MEANO"));
    Put(record.MakeText, value("PR_AUSF"));
    // The first ten characters of PR_LASTCHANGE, a slash, then PR_BEA.
    Put(record.DateUser, value("PR_LASTCHANGE").toString().left(10) + u'/' + value("PR_BEA").toString());
    Put(record.LouvreText, value("PR_LABD"));
    Put(record.ReflectorText, value("PR_LREFL"));

    // One of length and width or the diameter: the other stays 0. The dimension arrays are
    // members of the packed record, so they are written element by element, never by reference.
    struct Plan {
        int16_t length = 0, width = 0, diameter = 0;
    };
    // A non-zero width means a rectangular plan. Otherwise the length value is the diameter, so
    // PR_LEN 600 with PR_WID 0 gives length 0, width 0 and diameter 600.
    const auto plan = [&number](const char *length, const char *width) {
        if (number(width) != 0)
            return Plan{number(length), number(width), 0};
        return Plan{0, 0, number(length)};
    };
    const Plan luminaire = plan("PR_LEN", "PR_WID");
    record.LuminaireDims[dLength] = luminaire.length;
    record.LuminaireDims[dWidth] = luminaire.width;
    record.LuminaireDims[dDiameter] = luminaire.diameter;
    record.LuminaireDims[dHeight] = number("PR_HGT");
    const Plan luminous = plan("PR_LLEN", "PR_LWID");
    record.LuminousDims[dLength] = luminous.length;
    record.LuminousDims[dWidth] = luminous.width;
    record.LuminousDims[dDiameter] = luminous.diameter;
    record.LuminousDims[dHeightC0] = number("PR_LH0");
    record.LuminousDims[dHeightC90] = number("PR_LH90");
    record.LuminousDims[dHeightC180] = number("PR_LH180");
    record.LuminousDims[dHeightC270] = number("PR_LH270");

    Put(record.CompanyIdent,
        ScalarSql(dm.MainDB(), QStringLiteral("SELECT MANU_NAME FROM tManu WHERE ID_MANU = ?"), {value("ID_MANU")}));
    Put(record.ShortFileName, value("PR_FNAME"));
    // The whole export file name (the short name holds 12 characters), as a read file's path.
    record.FileName = QFile::encodeName(value("PR_FNAME").toString()).toStdString();
}

bool LoadProductRecord(Catalogue &dm, int productKey, PhotometricRecord &record, bool quadratic,
                       std::vector<CheckFinding> *findings)
{
    const CatalogueRow product = ReadProduct(dm, productKey);
    const int key = ProductDistributionKey(product.value(QStringLiteral("ID_LVK")).toInt(),
                                           product.value(QStringLiteral("ID_LVKORI")).toInt());
    // The key is computed even from an empty row, but LoadDistribution runs only for a found
    // product. Validity is checked after loading.
    if (product.isEmpty() || !dm.LoadDistribution(record, key) || !record.Valid) {
        record.Clear();
        return false;
    }
    // Run before ApplyProductToRecord, so the findings describe the stored distribution only.
    if (findings)
        *findings = CheckRecord(record);
    ApplyProductToRecord(dm, product, record);
    // Flux and maximum are computed after the product's lamp data and the interpolation are set.
    record.SetQuadratic(quadratic);
    ComputeFlux(record);
    record.FindMaximum();
    return true;
}

}  // namespace brisel
