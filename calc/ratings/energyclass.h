// The EU energy class of a light source from its distribution (resources/outdoor/
// eu2019_2015_energy_classes.csv, its source in its header): the useful flux, the total mains
// efficacy eta_TM = Phi_use / P_on x F_TM and the class A .. G.
//
// The cones are about the luminaire's axis: gamma 0 (in B photometry H 0, V 0), or gamma 180
// when more of the flux goes up than down. A light source
// is directional when at least 80 % of its flux lies within the 120 degree cone. The useful
// flux of a directional one is the flux within the 120 degree cone when its beam angle (the
// mean of the two plane pairs' half-value widths, calc/planes/cone.h) is 90 degrees or more, else
// within the 90 degree cone; a non-directional one's is its total flux.
#pragma once

#include <optional>

namespace brisel {

class PhotometricRecord;

struct EnergyClassInputs {
    double lampFlux = 0;                // total lamp flux the distribution is scaled to, lm
    double onModePower = 0;             // P_on, W
    std::optional<bool> directional;    // empty: from the distribution
    bool mains = true;                  // operated on mains voltage
};

struct EnergyClassResult {
    bool directional = false;
    double coneAngle = 0;    // 90 or 120 for a directional source; 0: the total flux counts
    double usefulFlux = 0;   // lm
    double etaTm = 0;        // lm/W; 0 without an on-mode power
    char energyClass = 0;    // 'A' .. 'G'; 0 without an on-mode power or without light
};

// True when at least 80 % of the flux lies within the 120 degree cone.
bool DirectionalDistribution(const PhotometricRecord &record);

EnergyClassResult ComputeEnergyClass(const PhotometricRecord &record, const EnergyClassInputs &inputs);

// The class of an eta_TM in lm/W ('A' .. 'G').
char EnergyClassOf(double etaTm);

}  // namespace brisel
