// brisel-cli info FILE... [--json] [--interpolation linear|quadratic] [--language L]: format,
// grid, symmetry, the evaluated values, the ratings (BUG, energy class, NEMA) and the figures of
// the product information sheet of each file, as "key: value" lines or as JSON (one object, an
// array for several files). Texts of the files are Windows-1252 and come out as UTF-8.
// GLDF containers (.gldf) give their product, variants and photometries instead.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <charconv>
#include <cstdio>
#include <utility>
#include <vector>

#include "calc/ratings/productinformation.h"
#include "calc/ratings/productratings.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/filereports.h"
#include "cli/gldfinfo.h"
#include "cli/interpolationoption.h"
#include "cli/messagelanguage.h"
#include "photometry/record/evaluation.h"
#include "photometry/formats/ies.h"
#include "photometry/checks/lampwattage.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"
#include "translation/windows1252.h"

namespace brisel::cli {

namespace {

using Fields = std::vector<std::pair<const char *, QJsonValue>>;  // key, value

// The shortest decimal that reads back as the same float (0.1f is 0.1, not 0.100000001).
QJsonValue Number(float value)
{
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? QJsonValue(QByteArray(text, int(end - text)).toDouble()) : QJsonValue();
}

template <typename T, size_t N>
QJsonArray Numbers(const T (&values)[N])
{
    QJsonArray out;
    for (const T v : values) {
        if constexpr (std::is_floating_point_v<T>)
            out.append(Number(v));
        else
            out.append(int(v));
    }
    return out;
}

QJsonArray LampSets(const PhotometricRecord &r)
{
    QJsonArray sets;
    for (int k = 0; k < std::min<int>(r.LampSetCount, 5); ++k) {
        const LampSet &set = r.LampSets[k];
        sets.append(QJsonObject{{QStringLiteral("count"), int(set.Count)},
                                {QStringLiteral("type"), DecodeWindows1252(set.LampType.View())},
                                {QStringLiteral("total_flux"), Number(set.TotalFlux)},
                                {QStringLiteral("wattage"), Number(float(LampSetWattage(r, k)))}});
    }
    return sets;
}

// The BUG zone lumens and rating, the energy class and the NEMA types at the flux and wattage
// of the file's first lamp set.
Fields Ratings(const PhotometricRecord &r)
{
    const ProductRatings ratings = FileRatings(r);
    const BugZones &z = ratings.zones;
    const EnergyClassResult &e = ratings.energy;
    const auto lumens = [](double value) { return Number(float(value)); };
    return {
        {"BL", lumens(z.BL)}, {"BM", lumens(z.BM)}, {"BH", lumens(z.BH)}, {"BVH", lumens(z.BVH)},
        {"FL", lumens(z.FL)}, {"FM", lumens(z.FM)}, {"FH", lumens(z.FH)}, {"FVH", lumens(z.FVH)},
        {"UL", lumens(z.UL)}, {"UH", lumens(z.UH)},
        {"bug", QString::fromStdString(BugText(ratings.bug))},
        {"directional", e.directional},
        {"useful_flux", lumens(e.usefulFlux)},
        {"energy_class", e.energyClass ? QJsonValue(QString(QLatin1Char(e.energyClass))) : QJsonValue()},
        {"eta_tm", e.energyClass ? lumens(e.etaTm) : QJsonValue()},
        {"nema_h", ratings.nema ? QJsonValue(ratings.nema->typeH) : QJsonValue()},
        {"nema_v", ratings.nema ? QJsonValue(ratings.nema->typeV) : QJsonValue()},
    };
}

// The figures of the product information sheet (the data-sheet page's), at the first lamp set,
// with the light-source data the file's texts state; null where there is no value.
QJsonObject ProductInformationObject(const PhotometricRecord &r, std::string_view bytes)
{
    const ProductInformation info = ComputeProductInformation(r, FileLightSource(r, bytes));
    const EnergyClassResult &e = info.energy;
    const LightSourceData &l = info.light;
    const auto optional = [](const auto &value) { return value ? QJsonValue(*value) : QJsonValue(); };
    const bool rated = e.energyClass != 0;
    return QJsonObject{
        {QStringLiteral("energy_class"), rated ? QJsonValue(QString(QLatin1Char(e.energyClass))) : QJsonValue()},
        {QStringLiteral("useful_flux"), e.usefulFlux > 0 ? Number(float(e.usefulFlux)) : QJsonValue()},
        {QStringLiteral("useful_flux_cone"), e.coneAngle > 0 ? QJsonValue(e.coneAngle) : QJsonValue()},
        {QStringLiteral("on_mode_power"), info.onModePower > 0 ? Number(float(info.onModePower)) : QJsonValue()},
        {QStringLiteral("eta_tm"), rated ? Number(float(e.etaTm)) : QJsonValue()},
        {QStringLiteral("cct"), optional(l.cctKelvin)},
        {QStringLiteral("ra"), optional(l.ra)},
        {QStringLiteral("r9"), optional(l.r9)},
        {QStringLiteral("life_hours"), optional(l.lifeHours)},
        {QStringLiteral("life_l"), optional(l.lifeL)},
        {QStringLiteral("life_b"), optional(l.lifeB)},
        {QStringLiteral("pst_lm"), optional(l.pstLM)},
        {QStringLiteral("svm"), optional(l.svm)},
        {QStringLiteral("directional"), e.directional},
        {QStringLiteral("mains"), l.mainsOperated},
        {QStringLiteral("eprel"), l.eprel.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(l.eprel))},
    };
}

Fields Describe(const std::string &file, PhotometricRecord &r, std::string_view bytes)
{
    ComputeFlux(r);
    ComputeZones(r);
    ComputeCieFluxCode(r);
    r.FindMaximum();
    Fields fields = {
        {"file", QString::fromStdString(file)},
        {"format", int(r.Format)},
        {"format_name", r.IesEdition != 0 ? QString::fromStdString(IesEditionName(r.IesEdition))
                                          : QString::fromUtf8(FormatName(r.Format))},
        {"edition", r.IesEdition != 0 ? QJsonValue(int(r.IesEdition)) : QJsonValue()},
        {"isym", int(r.Isym)},
        {"photometric_system", int(r.PhotometricSystem)},
        {"mc", int(r.Mc)},
        {"ng", int(r.Ng)},
        {"first_c", Number(r.FirstC)},
        {"last_c", Number(r.LastC)},
        {"dc", Number(r.Dc)},
        {"first_gamma", Number(r.FirstGamma)},
        {"last_gamma", Number(r.LastGamma)},
        {"dg", Number(r.Dg)},
        {"luminaire_name", DecodeWindows1252(r.LuminaireName.View())},
        {"luminaire_number", DecodeWindows1252(r.LuminaireNumber.View())},
        {"company", DecodeWindows1252(r.CompanyIdent.View())},
        {"lamp_sets", LampSets(r)},
        {"luminaire_flux", Number(r.LuminaireFlux)},
        {"lor", Number(r.LOR)},
        {"downward_flux", Number(r.DownwardFlux)},
        {"upward_flux", Number(r.UpwardFlux)},
        {"downward_fraction", Number(r.DownwardFraction)},
        {"hemisphere_class", int(r.HemisphereClass)},
        {"imax", Number(r.Imax)},
        {"c_at_imax", Number(r.CAtImax)},
        {"gamma_at_imax", Number(r.GammaAtImax)},
        {"zone_flux", Numbers(r.ZoneFlux)},
        {"cie_flux_code", Numbers(r.CieFluxCode)},
        {"interpolation", InterpolationName(r.Quadratic)},
    };
    for (auto &field : Ratings(r))
        fields.push_back(std::move(field));
    fields.push_back({"product_information", ProductInformationObject(r, bytes)});
    return fields;
}

QString Text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    QStringList parts;
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            parts << Text(v);
        return parts.join(value.toArray().first().isObject() ? QStringLiteral("; ") : QStringLiteral(" "));
    }
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!it.value().isNull())
            parts << it.key() + QLatin1Char('=') + Text(it.value());
    return parts.join(QLatin1Char(' '));
}

void PrintText(const Fields &fields)
{
    for (const auto &[key, value] : fields) {
        if (value.isNull())
            continue;
        std::printf("%s: %s\n", key, Text(value).toUtf8().constData());
    }
    std::printf("\n");
}

QJsonObject Object(const Fields &fields)
{
    QJsonObject object;
    for (const auto &[key, value] : fields)
        object.insert(QLatin1String(key), value);
    return object;
}

}  // namespace

int RunInfo(const CliCall &call)
{
    if (AllGldf(call.Operands()))
        return ReportGldfContainers(call);
    const std::unique_ptr<MessageLanguage> language = StartMessageLanguage(call);
    if (language->exitCode)
        return *language->exitCode;
    return ReportEachFile(call, [](const std::string &file, PhotometricRecord &record, std::string_view bytes, QJsonObject *json) {
        const Fields fields = Describe(file, record, bytes);
        if (json)
            *json = Object(fields);
        else
            PrintText(fields);
        return true;
    });
}

}  // namespace brisel::cli
