// LiTG utilisation: the efficiencies eta of the standard room (plan 1.625 k x 2.6 k, luminaire
// plane 1 over the work plane) per room index and reflectance combination, from the LiTG flux
// split and an inter-reflection model (ceiling, upper wall strip, walls, work plane).
#pragma once

#include "photometry/record/photometricrecord.h"

namespace brisel {

constexpr int kLitgCombinationCount = 15;
// Ceiling, walls, floor in per cent.
constexpr int kLitgReflectances[kLitgCombinationCount][3] = {
    {80, 80, 30}, {80, 50, 30}, {80, 30, 30}, {50, 50, 30}, {50, 30, 30}, {70, 70, 20}, {70, 50, 20}, {70, 30, 20},
    {80, 80, 10}, {80, 50, 10}, {80, 30, 10}, {50, 50, 10}, {50, 30, 10}, {30, 30, 10}, {0, 0, 0}};

// The cavity case (a ceiling 0.5 above the luminaire plane) applies when more than 5 % of the
// luminaire flux goes up.
bool LitgUsesCavity(const PhotometricRecord &record);
// Recomputes the flux split (ComputeDirectFlux) and fills UfTable with eta = W / (10 LOR); a
// record without light output (LOR 0) gets NaN, shown as "--".
void ComputeEfficiencies(PhotometricRecord &record, bool withCavity);

}  // namespace brisel
