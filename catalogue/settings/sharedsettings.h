// Settings that several diagram sections of SetupData hold together: one write puts the value
// into every section that has the setting, so the diagrams never disagree about it.
#pragma once

#include <cstdint>

namespace brisel {

struct SetupData;

enum class SharedSetting {
    CurveMode,          // CMODE of POLAR, BBK1, PLDIAG
    MaintenanceFactor,  // ISOL1 VF; vFact of BBK1, PLDIAG, SGLCALC
    Tilt,               // ISOL1 LRotC90; TILT of BBK1, PLDIAG, SGLCALC
    Swivel,             // ISOL1 LRotC0; DC0 of the others
    Orientation,        // ISOL1 LRot; ORI of the others
    FileTilt,           // LUMTILT of ISOL1, BBK1, PLDIAG, SGLCALC
    LuminaireHeight,    // ISOL1 LPZ, SGLCALC LHGT
    BoldIsolines,       // BL of ISOL1 and SGLCALC
    RoadSurface,        // SURF of PLDIAG and SGLCALC; also sets both q0 to the surface's value
    Q0,                 // q0 of PLDIAG and SGLCALC, and the same for the rest of the road group
    Overhang,
    Centred,
    Arrangement,
    Twin,
    TwinDistance,
    RoadStandard,       // STANDARD of PLDIAG and SGLCALC
    Lanes,              // LANES of PLDIAG and SGLCALC
};

// Writes value (a flag as 0/1, an index or choice as its number) into every section holding
// the setting.
void WriteShared(SetupData &setup, SharedSetting setting, double value);

// Curve colour `curve` (0-3) of every diagram that has that many curve colours.
void WriteSharedCurveColour(SetupData &setup, int curve, uint32_t bgr);

}  // namespace brisel
