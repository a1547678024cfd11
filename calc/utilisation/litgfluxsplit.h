// The LiTG flux split: per room index k = 0.6 ... 5.0 of the LiTG standard room, the part of
// the lamp flux (lm per 1000 lm) that reaches the work plane directly (DirectFlux) and the part
// of the upward flux that reaches the ceiling (UpperPlaneFlux), with their remainders. The
// EULUMDAT direct ratios and the classification code are derived from it.
#pragma once

#include "photometry/record/photometricrecord.h"

namespace brisel {

constexpr int kLitgRoomIndexCount = 10;
constexpr double kLitgRoomIndices[kLitgRoomIndexCount] = {0.6, 0.8, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0};

// Fills DirectFlux, LowerRemainder, UpperPlaneFlux and UpperRemainder; computes the flux and the
// zones first when they are not done. Linear luminaires (type 2) get the distribution class
// their flux-to-intensity ratio says, the others are point-like (class 1).
void ComputeDirectFlux(PhotometricRecord &record);

}  // namespace brisel
