// One distribution made of two: the lower hemisphere (gamma 0..90 excluded) of one source and
// the upper hemisphere (gamma 90..180) of another, on a grid of 24 planes of 15 degrees and
// gamma steps of 5 degrees, asymmetric.
//
// Each source counts with its lamp flux (lamp set 1; 1000 lm when it has none): the values are
// kL x I_lower and kU x I_upper (k = lamp flux / 1000), divided by D = kL x downward fraction
// of the lower + kU x upward fraction of the upper. The result is thus in cd per 1000 lm of an
// effective lamp flux 1000 x D, which its lamp set 1 carries, and its light output ratio is the
// mean of the two sources' hemisphere ratios weighted by their lamp flux. With D <= 0 (the
// lower source lights only upwards and the upper only downwards) the values stay unscaled.
#pragma once

namespace brisel {

class PhotometricRecord;

constexpr int kCombinationPlanes = 24;   // C 0..345, step 15
constexpr int kCombinationGammas = 37;   // gamma 0..180, step 5

// Lamp flux a source counts with: lamp set 1's total flux, 1000 lm when that rounds to 0.
float CombinationLampFlux(const PhotometricRecord &source);

// Recomputes result from the two sources; false, with result cleared, unless both are valid.
// Computes the sources' flux values when they are not current.
bool CombineDistributions(PhotometricRecord &lower, PhotometricRecord &upper, PhotometricRecord &result);

}  // namespace brisel
