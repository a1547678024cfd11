#include "photometry/formats/conversion.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "photometry/formats/eulumdat.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/lvkformat.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"
#include "photometry/transform/regrid.h"
#include "photometry/transform/resample.h"
#include "photometry/transform/rotate.h"
#include "photometry/transform/symmetrize.h"

namespace brisel {

namespace {

bool IsIes(int format) { return format >= lfIes86 && format <= lfIes95; }

// Extensions of the photometric files the program reads and writes.
constexpr std::string_view kPhotometricExtensions[] = {".LDT", ".IES", ".CIB", ".TM1", ".CB1", ".LTL",
                                                       ".LUM", ".MQV", ".BIN", ".TBN", ".INR"};

// Turns by 90 degrees about the vertical; the luminous area turns with it.
void Turn90(PhotometricRecord &r)
{
    // Rotate only turns C records: without this the dimensions would turn and the light not.
    if (!EnsureCSystem(r))
        return;
    Rotate(r, 0, 0, 90);
    int16_t lum[7];  // aligned copy: the header is packed
    std::memcpy(lum, &r.LuminousDims, sizeof lum);
    std::swap(lum[dLength], lum[dWidth]);
    lum[dHeightC0] = int16_t((lum[dHeightC0] + lum[dHeightC90] + lum[dHeightC180] + lum[dHeightC270]) / 4);
    std::memcpy(&r.LuminousDims, lum, sizeof lum);
}

}  // namespace

void PrepareConversion(PhotometricRecord &r, int format, const ConversionOptions &options)
{
    ComputeFlux(r);
    // EULUMDAT and INR know only the C system; the INR writer's lookups would read a B grid
    // as if it were C.
    if ((format == lfEulumdat || format == lfInr) && r.PhotometricSystem != 0) {
        const float gammaStep = r.Dc != 0 ? std::abs(r.Dc) : 1.0f;
        ConvertToC(r, r.Isym, 90, 0, gammaStep, 15);
    }
    if (options.CStep != 0 || options.GammaStep != 0) {
        // "As is" means the record's own steps, which uneven grids keep in CStepMin and
        // GammaStepMin rather than in Dc and Dg.
        if (EnsureCSystem(r)) {
            const float gammaStep = options.GammaStep != 0 ? options.GammaStep : GammaStepForGrid(r, 5);
            const float cStep = options.CStep != 0 ? options.CStep : CStepForGrid(r, 15);
            ChangeSteps(r, gammaStep, cStep);
        }
    }
    const bool fromIes = IsIes(r.Format);
    if (options.Turn90 && (IsIes(format) || ((format == lfEulumdat || format == lfTm14) && fromIes)))
        Turn90(r);
    if (options.Symmetry >= 0 && options.Symmetry <= 4)
        ChangeSymmetry(r, options.Symmetry, true);
    if (IsIes(format)) {
        const int64_t last = RoundEven(10.0 * r.LastGamma);
        if (last < 900)
            ExtendGamma(r, 90);
        else if (last > 900 && last < 1800)
            ExtendGamma(r, 180);
    }
    // The light output ratio, the downward fraction and the LiTG direct ratios an EULUMDAT file
    // states come from its own intensities and, for the direct ratios, from the Ityp it
    // states: the file read and written again states the same.
    if (format == lfEulumdat || format == lfEulumdatAlt) {
        r.Ityp = uint8_t(EulumdatTypeIndicator(r));
        RoundToEulumdatDigits(r);
        ComputeFlux(r);
    }
    r.IesUnformatted = options.IesUnformatted ? 1 : 0;
    r.IesCPlaneDoubled = options.IesCPlaneDoubled ? 1 : 0;
}

std::string ConversionFileName(std::string_view folder, std::string_view sourceFile, int format,
                               std::string_view eulumdatExtension)
{
    const std::filesystem::path file = std::filesystem::path(sourceFile).filename();
    // Export names may hold dots ("..._2.5DEG", "X_1.5"): only a photometric file's own
    // extension gives way to the new one.
    const std::string extension = UpperCase(file.extension().string());
    const bool photometric = std::find(std::begin(kPhotometricExtensions), std::end(kPhotometricExtensions), extension)
        != std::end(kPhotometricExtensions);
    const std::string base = photometric ? file.stem().string() : file.string();
    if (format == lfInr)
        return (std::filesystem::path(folder) / ("INR" + base)).string();
    const std::string eulumdat = "." + std::string(eulumdatExtension.empty() ? "LDT" : eulumdatExtension);
    const std::string newExtension = format == lfEulumdat || format == lfEulumdatAlt ? eulumdat
        : format == lfTm14                                                         ? ".CIB"
        : IsIes(format)                                                            ? ".IES"
                                                                                   : ".BIN";
    return (std::filesystem::path(folder) / (base + newExtension)).string();
}

}  // namespace brisel
