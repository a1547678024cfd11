// brisel-cli combine LOWER UPPER -o OUT: one EULUMDAT file whose lower hemisphere comes from the
// file LOWER and whose upper hemisphere comes from UPPER, each weighted by its lamp flux
// (photometry/transform/combination.h); --lower-flux and --upper-flux replace the files' lamp fluxes.
#include <string>

#include "calc/records/distributionedit.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/interpolationoption.h"
#include "photometry/transform/combination.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/record/lvkformat.h"
#include "photometry/common/numtext.h"

namespace brisel::cli {

int RunCombine(const CliCall &call)
{
    PhotometricRecord sources[2];
    const char *const fluxOptions[] = {"--lower-flux", "--upper-flux"};
    for (int i = 0; i < 2; ++i) {
        if (!LoadRecord(sources[i], call.Operands()[size_t(i)]))
            return kExitFailed;
        sources[i].SetQuadratic(QuadraticInterpolation(call));
        if (const auto text = call.Value(fluxOptions[i]))
            sources[i].LampSets[0].TotalFlux = float(*ParseDouble(*text));
        ComputeFlux(sources[i]);
    }
    PhotometricRecord result;
    CombineDistributions(sources[0], sources[1], result);
    EvaluateEdited(result);  // the direct ratios and the classification the file carries
    const std::string out = *call.Value("-o");
    if (KeepsExistingFile(out, call.Has("--force")))
        return kExitFailed;
    result.SetMessageSink(&StderrMessageSink::Instance());
    return result.SaveToFile(lfEulumdat, out) ? kExitOk : kExitFailed;
}

}  // namespace brisel::cli
