// brisel-cli calc ugr|uf FILE... [--json]. ugr: the UGR table of each file as the window prints
// it (values for the luminaire's lamp flux, one decimal, "--" where there is none) at the
// luminaire spacing of --spacing, with the observer variation and the reference match. uf: the
// TM5 table (utilisation factors, direct ratios, BZ classes, SHR) and the LiTG efficiencies;
// --tm5 FILE also writes TM5.TXT of the (single) file, keeping an existing one unless --force.
// --json gives one object per file.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "calc/utilisation/litgefficiency.h"
#include "calc/utilisation/litgfluxsplit.h"
#include "calc/utilisation/tm5.h"
#include "calc/utilisation/tm5text.h"
#include "calc/glare/ugr.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/filereports.h"
#include "output/diagrams/diagramkinds.h"
#include "photometry/record/photometricrecord.h"

namespace brisel::cli {

namespace {

// One decimal as printed; null where there is no value.
QJsonValue Printed(double value)
{
    // Rounds to one decimal, as the text output does: 23.46 gives 23.5. NaN or infinity becomes
    // null.
    return std::isfinite(value) ? QJsonValue(std::round(value * 10) / 10) : QJsonValue();
}

std::string PrintedText(double value)
{
    if (!std::isfinite(value))
        return "--";
    char text[32];
    // The same one decimal as the JSON. A non-finite value prints as "--", like an empty cell of
    // the window.
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// A UGR value: "< 10" below the range of the formula, in text and JSON alike.
QJsonValue UgrPrinted(double value)
{
    // The below-range test comes before any rounding, so such a value becomes the marker text
    // rather than a number.
    return UgrBelowRange(value) ? QJsonValue(QString::fromLatin1(kUgrBelowRangeText)) : Printed(value);
}

std::string UgrPrintedText(double value)
{
    return UgrBelowRange(value) ? kUgrBelowRangeText : PrintedText(value);
}

QJsonObject UgrJson(const UgrResult &r)
{
    QJsonArray rooms, reflectances;
    for (int room = 0; room < kUgrRoomCount; ++room)
        rooms.append(QJsonArray{kUgrSizes[kUgrRoomX[room]], kUgrSizes[kUgrRoomY[room]]});
    for (const auto &rho : kUgrReflectances)
        reflectances.append(QJsonArray{rho[0], rho[1], rho[2]});
    QJsonObject object{{QStringLiteral("spacing"), UgrSpacingRatio(r.Spacing)},
                       {QStringLiteral("rooms"), rooms},
                       {QStringLiteral("reflectances"), reflectances},
                       {QStringLiteral("flux_term"), std::isfinite(r.FluxTerm) ? QJsonValue(r.FluxTerm) : QJsonValue()}};
    const QString viewNames[kUgrViewCount] = {QStringLiteral("c0"), QStringLiteral("c90")};
    QJsonObject variation, reference;
    for (int view = 0; view < kUgrViewCount; ++view) {
        QJsonArray table;
        for (int room = 0; room < kUgrRoomCount; ++room) {
            QJsonArray row;
            for (int c = 0; c < kUgrCombinationCount; ++c)
                row.append(UgrPrinted(r.Table[view][room][c] + r.FluxTerm));
            table.append(row);
        }
        object.insert(viewNames[view], table);
        QJsonArray spacings;
        for (const UgrVariation &v : r.Variation[view]) {
            spacings.append(QJsonObject{{QStringLiteral("upper"), Printed(v.Upper)},
                                        {QStringLiteral("lower"), Printed(v.Lower)},
                                        {QStringLiteral("mean"), UgrPrinted(v.Mean + r.FluxTerm)}});
        }
        variation.insert(viewNames[view], spacings);
        const UgrReferenceMatch &m = r.Reference[view];
        reference.insert(viewNames[view],
                         QJsonObject{{QStringLiteral("name"), m.Matched ? QJsonValue(QString::fromLatin1(kUgrReferenceNames[m.Index])) : QJsonValue()},
                                     {QStringLiteral("offset"), m.Matched ? Printed(m.Offset + r.FluxTerm) : QJsonValue()}});
    }
    object.insert(QStringLiteral("variation"), variation);
    object.insert(QStringLiteral("reference"), reference);
    return object;
}

void PrintUgr(const std::string &file, const UgrResult &r)
{
    std::printf("%s\n%s\n", file.c_str(), UgrSpacingCaption(r.Spacing));
    std::printf("  X   Y  | view C0: 70/50/20 70/30/20 50/50/20 50/30/20 30/30/20 | view C90: the same\n");
    for (int room = 0; room < kUgrRoomCount; ++room) {
        // Room sizes are printed as multiples of H.
        std::printf("%3dH %3dH", kUgrSizes[kUgrRoomX[room]], kUgrSizes[kUgrRoomY[room]]);
        for (int view = 0; view < kUgrViewCount; ++view)
            for (int c = 0; c < kUgrCombinationCount; ++c)
                std::printf(" %5s", UgrPrintedText(r.Table[view][room][c] + r.FluxTerm).c_str());
        std::printf("\n");
    }
    static const char *const spacings[kUgrSpacingCount] = {"1.0H", "1.5H", "2.0H"};
    for (int k = 0; k < kUgrSpacingCount; ++k) {
        std::printf("S = %s", spacings[k]);
        for (int view = 0; view < kUgrViewCount; ++view)
            std::printf("  +%s /%s", PrintedText(r.Variation[view][k].Upper).c_str(),
                        PrintedText(r.Variation[view][k].Lower).c_str());
        std::printf("\n");
    }
    for (int view = 0; view < kUgrViewCount; ++view) {
        const UgrReferenceMatch &m = r.Reference[view];
        // An unmatched view prints "----" in place of both the name and the offset.
        std::printf("reference %s: %s %s\n", view == 0 ? "C0" : "C90", m.Matched ? kUgrReferenceNames[m.Index] : "----",
                    m.Matched ? PrintedText(m.Offset + r.FluxTerm).c_str() : "----");
    }
    std::printf("flux term: %s\n", PrintedText(r.FluxTerm).c_str());
}

QJsonValue Value(double value)
{
    // Unlike Printed, the value is not rounded; only non-finite values become null.
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue();
}

// Stored bytes as factors: 255 (invalid) is null.
QJsonValue StoredFactor(uint8_t byte)
{
    // A stored percentage becomes a factor, so 85 gives 0.85.
    return byte == kTm5Invalid ? QJsonValue() : QJsonValue(byte / 100.0);
}

QJsonObject UfJson(const PhotometricRecord &r, const Tm5Calculation &tm5, bool cavity)
{
    QJsonArray rooms, combinations, uf, direct, bz;
    for (const double k : kTm5RoomIndices)
        rooms.append(k);
    for (const auto &rho : kTm5Reflectances)
        combinations.append(QJsonArray{rho[0], rho[1], rho[2]});
    for (int c = 0; c < kTm5CombinationCount; ++c) {
        QJsonArray row;
        for (int room = 0; room < kTm5RoomCount; ++room)
            row.append(StoredFactor(r.Tm5UfPercent[c][room]));
        uf.append(row);
    }
    for (int room = 0; room < kTm5RoomCount; ++room) {
        // Row 9 of Tm5UfPercent holds the direct share; PrintUf prints the same row as DR.
        direct.append(StoredFactor(r.Tm5UfPercent[9][room]));
        // BZ classes are written as integers, with the invalid byte as null.
        bz.append(r.Tm5Classes[room] == kTm5Invalid ? QJsonValue() : QJsonValue(int(r.Tm5Classes[room])));
    }
    QJsonObject tm5Object{{QStringLiteral("rooms"), rooms},
                          {QStringLiteral("reflectances"), combinations},
                          {QStringLiteral("uf"), uf},
                          // F_D: direct flux on the working plane per lamp flux, DLOR x DR.
                          {QStringLiteral("direct_share_of_lamp_flux"), direct},
                          {QStringLiteral("bz"), bz},
                          {QStringLiteral("shr_nominal"), tm5.ShrNominal},
                          {QStringLiteral("shr_maximum"), tm5.ShrMaximum},
                          {QStringLiteral("shr_limit"), tm5.ShrLimit}};
    QJsonArray litgRooms, litgCombinations, eta, ratios;
    for (int i = 0; i < kLitgRoomIndexCount; ++i) {
        litgRooms.append(kLitgRoomIndices[i]);
        QJsonArray row;
        for (int c = 0; c < kLitgCombinationCount; ++c)
            row.append(Value(r.UfTable[i][c]));
        eta.append(row);
        // The ratio is DirectFlux divided by 10 × LOR, so 600 with an LOR of 75 gives 0.8. A zero
        // or negative LOR yields NAN, which Value turns into null.
        ratios.append(Value(r.LOR > 0 ? r.DirectFlux[i] / (10.0 * r.LOR) : NAN));
    }
    for (const auto &rho : kLitgReflectances)
        litgCombinations.append(QJsonArray{rho[0], rho[1], rho[2]});
    QJsonObject litg{{QStringLiteral("rooms"), litgRooms},
                     {QStringLiteral("reflectances"), litgCombinations},
                     {QStringLiteral("cavity"), cavity},
                     {QStringLiteral("eta"), eta},
                     // Direct flux on the working plane per luminaire flux: DR.
                     {QStringLiteral("direct_share_of_luminaire_flux"), ratios}};
    return QJsonObject{{QStringLiteral("tm5"), tm5Object}, {QStringLiteral("litg"), litg}};
}

std::string StoredText(uint8_t byte)
{
    // Stored bytes are printed as integers, and the invalid byte as "--".
    return byte == kTm5Invalid ? "--" : std::to_string(byte);
}

void PrintUf(const std::string &file, const PhotometricRecord &r, const Tm5Calculation &tm5)
{
    std::printf("%s\nTM5 utilisation factors x 100 (room index across)\n          ", file.c_str());
    for (const double k : kTm5RoomIndices)
        std::printf(" %5.2f", k);
    std::printf("\n");
    // Rows 0–8 are the reflectance combinations of kTm5Reflectances, and row 9 is the DR row.
    for (int row = 0; row < 10; ++row) {
        if (row < 9)
            std::printf("%2d/%2d/%2d  ", kTm5Reflectances[row][0], kTm5Reflectances[row][1], kTm5Reflectances[row][2]);
        else
            std::printf("DR        ");
        for (int room = 0; room < kTm5RoomCount; ++room)
            std::printf(" %5s", StoredText(r.Tm5UfPercent[row][room]).c_str());
        std::printf("\n");
    }
    std::printf("BZ        ");
    for (const uint8_t bz : r.Tm5Classes)
        std::printf(" %5s", StoredText(bz).c_str());
    std::printf("\nSHR nominal %.2f  maximum %.2f  limit %.2f\n", tm5.ShrNominal, tm5.ShrMaximum, tm5.ShrLimit);
    std::printf("LiTG efficiencies x LOR (%%), room index down\n");
    for (int i = 0; i < kLitgRoomIndexCount; ++i) {
        std::printf("%5.2f", kLitgRoomIndices[i]);
        for (int c = 0; c < kLitgCombinationCount; ++c) {
            const double eta = r.UfTable[i][c];
            // The efficiency is scaled by LOR and printed with no decimals, so 0.8 with an LOR of
            // 75 prints 60. Non-finite entries print as "--".
            if (std::isfinite(eta))
                std::printf(" %3.0f", eta * r.LOR);
            else
                std::printf("  --");
        }
        std::printf("\n");
    }
}

}  // namespace

int RunCalcUgr(const CliCall &call)
{
    // Without --spacing the ratio is 0.25.
    const std::string ratio = call.Value("--spacing", "0.25");
    char *end = nullptr;
    const double value = std::strtod(ratio.c_str(), &end);
    const std::optional<UgrSpacing> spacing =
        !ratio.empty() && *end == 0 ? UgrSpacingOfRatio(value) : std::nullopt;
    if (!spacing)
        return call.UsageError("--spacing wants 0.25 or 1, not '" + ratio + "'");
    return ReportEachFile(call, [spacing](const std::string &file, PhotometricRecord &record, std::string_view, QJsonObject *json) {
        // A record without a UGR diagram is reported on stderr and counts as a failed file, with
        // nothing printed for it.
        if (const std::string why = NothingToDraw(DiagramKind::Ugr, record); !why.empty()) {
            StderrMessageSink::Instance().Error(file + ": " + why);
            return false;
        }
        const UgrResult result = ComputeUgr(record, *spacing);
        // When a JSON object is supplied the result is stored there; otherwise the table goes to
        // standard output.
        if (json)
            *json = UgrJson(result);
        else
            PrintUgr(file, result);
        return true;
    });
}

int RunCalcUf(const CliCall &call)
{
    const std::string tm5Path = call.Value("--tm5", "");
    // A single --tm5 path can take only one file's table, so several operands are a usage error.
    if (!tm5Path.empty() && call.Operands().size() != 1)
        return call.UsageError("--tm5 takes the table of one file");
    // This check runs before any file is read. An existing file that KeepsExistingFile keeps ends
    // the command with kExitFailed and prints no report.
    if (!tm5Path.empty() && KeepsExistingFile(tm5Path, call.Has("--force")))
        return kExitFailed;
    return ReportEachFile(call, [&tm5Path](const std::string &file, PhotometricRecord &record, std::string_view, QJsonObject *json) {
        // Attach and then StoreResults fill the record's Tm5UfPercent and Tm5Classes.
        // ComputeEfficiencies fills UfTable. Both must run before UfJson or PrintUf read those
        // fields.
        Tm5Calculation tm5;
        tm5.Attach(record);
        tm5.StoreResults();
        // The one cavity decision drives the efficiencies and is also reported in the JSON, so the
        // two always match.
        const bool cavity = LitgUsesCavity(record);
        ComputeEfficiencies(record, cavity);
        if (json)
            *json = UfJson(record, tm5, cavity);
        else
            PrintUf(file, record, tm5);
        std::string error;
        // The table is written after the report. A write failure is reported on stderr and counts
        // as a failed file.
        if (!tm5Path.empty() && !WriteTm5Text(record, tm5Path, error)) {
            StderrMessageSink::Instance().Error("cannot write " + error);
            return false;
        }
        return true;
    });
}

}  // namespace brisel::cli
