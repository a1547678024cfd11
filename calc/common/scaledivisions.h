// A round axis maximum and its number of divisions.
#pragma once

namespace brisel {

struct ScaleDivisions {
    double Maximum = 1;
    int Divisions = 5;
};

}  // namespace brisel
