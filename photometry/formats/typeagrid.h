// IES Type A photometry as a C-system grid. Type A planes are vertical half-planes about the
// vertical axis through the luminaire: horizontal angle H (clockwise seen from above, 0 the
// photometric horizontal) and vertical angle V (-90 straight down, 0 horizontal, 90 straight
// up). As C angles (counter-clockwise) and gamma angles (0 straight down): C = -H, gamma = V + 90.
#pragma once

#include <string>
#include <vector>

namespace brisel {

class PhotometricRecord;

// Builds the C grid of a Type A distribution: vertical angles V, horizontal angles H (both
// ascending), candela[h][v] one block per horizontal angle. A first angle of 0 stands for the
// mirror half (symmetric to the 0 plane, or to the horizontal plane). The planes behind the
// measured range (|H| above the last angle) get intensity 0. Sets Isym 0 and the C system.
// False with the fault in `fault` when the angles leave -90..90 or the matrix cannot be had.
bool CreateGridFromTypeA(PhotometricRecord &record, const std::vector<float> &vertical, const std::vector<float> &horizontal,
                         const std::vector<std::vector<float>> &candela, std::string &fault);

}  // namespace brisel
