#include "calc/ratings/energyclass.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "calc/planes/cone.h"
#include "calc/common/tabletext.h"
#include "photometry/record/evaluation.h"
#include "photometry/common/numtext.h"

namespace brisel {

namespace {

constexpr double kDirectionalShare = 0.8;
constexpr double kWideBeam = 90;  // degrees of beam angle from which the 120 degree cone counts

struct ClassLimit {
    char letter;
    double lowest;  // lm/W
};

struct EnergyTable {
    std::vector<ClassLimit> classes;  // best first
    double ftm[2][2] = {};            // [directional][mains]
};

double Number(std::string_view text)
{
    const std::optional<double> value = ParseDouble(text);
    if (!value)
        throw std::logic_error("energy class table: no number in " + std::string(text));
    return *value;
}

const EnergyTable &Table()
{
    static const EnergyTable table = [] {
        EnergyTable t;
        for (const TableRow &row : OutdoorTableRows("eu2019_2015_energy_classes")) {
            if (row[0] == "class" && row.size() == 3 && row[1].size() == 1)
                t.classes.push_back({row[1][0], Number(row[2])});
            else if (row[0] == "ftm" && row.size() == 4)
                t.ftm[row[1] == "DLS"][row[2] == "MLS"] = Number(row[3]);
            else
                throw std::logic_error("energy class table: bad row " + std::string(row[0]));
        }
        return t;
    }();
    return table;
}

// What every cone of a rating starts from: the total flux and the axis of the cones, which
// points up when more flux goes up than down. Computed once per rating.
struct ConeBasis {
    double total;
    bool upward;
};

ConeBasis BasisOf(const PhotometricRecord &record)
{
    return {SectorFlux(record, 0, 180, 0, 360), SectorFlux(record, 90, 180, 0, 360) > SectorFlux(record, 0, 90, 0, 360)};
}

double ConeFlux(const PhotometricRecord &record, double coneAngle, const ConeBasis &basis)
{
    return basis.upward ? SectorFlux(record, 180 - coneAngle / 2, 180, 0, 360) : SectorFlux(record, 0, coneAngle / 2, 0, 360);
}

double BeamAngle(const PhotometricRecord &record, const ConeBasis &basis)
{
    const ConeAngles a = ValueAngles(record, 0.5f, basis.upward);
    return (double(a.Theta0) + a.Theta180 + a.Theta90 + a.Theta270) / 2;
}

bool Directional(const PhotometricRecord &record, const ConeBasis &basis)
{
    return basis.total > 0 && ConeFlux(record, 120, basis) >= kDirectionalShare * basis.total;
}

}  // namespace

bool DirectionalDistribution(const PhotometricRecord &record)
{
    return Directional(record, BasisOf(record));
}

char EnergyClassOf(double etaTm)
{
    for (const ClassLimit &limit : Table().classes)
        if (etaTm >= limit.lowest)
            return limit.letter;
    return Table().classes.back().letter;
}

EnergyClassResult ComputeEnergyClass(const PhotometricRecord &record, const EnergyClassInputs &inputs)
{
    EnergyClassResult result;
    const ConeBasis basis = BasisOf(record);
    result.directional = inputs.directional ? *inputs.directional : Directional(record, basis);
    if (result.directional)
        result.coneAngle = BeamAngle(record, basis) >= kWideBeam ? 120 : 90;
    const double relative = result.directional ? ConeFlux(record, result.coneAngle, basis) : basis.total;
    result.usefulFlux = relative * inputs.lampFlux / 1000;
    if (inputs.onModePower <= 0 || result.usefulFlux <= 0)
        return result;
    result.etaTm = result.usefulFlux / inputs.onModePower * Table().ftm[result.directional][inputs.mains];
    result.energyClass = EnergyClassOf(result.etaTm);
    return result;
}

}  // namespace brisel
