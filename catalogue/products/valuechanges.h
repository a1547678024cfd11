// The small records with which the batch change commands hand a new value to products: the
// dimensions and the lamp equipment, as their value dialogs return them.
#pragma once

#include <cstdint>

namespace brisel {

// Luminaire and luminous dimensions in mm, what to keep and which values to change.
struct DimensionChange {
    uint16_t length = 0, width = 0, height = 0;                            // PR_LEN, PR_WID, PR_HGT
    uint16_t luminousLength = 0, luminousWidth = 0;                        // PR_LLEN, PR_LWID
    uint16_t heightC0 = 0, heightC90 = 0, heightC180 = 0, heightC270 = 0;  // PR_LH0 ... PR_LH270
    bool keepLuminaire = false, keepLuminous = false;
    bool changeLength = false, changeWidth = false, changeHeight = false;
    // changeLuminousHeights covers all four heights.
    bool changeLuminousLength = false, changeLuminousWidth = false, changeLuminousHeights = false;
};

// A lamp type with its number; the system power is written only with insertPower.
struct LampEquipmentChange {
    int32_t lampKey = 0;    // ID_LAMP
    int32_t lampCount = 0;  // PR_LAMPNO
    bool keepCount = false;
    bool insertPower = false;
    int32_t systemPower = 0;  // PR_SYSPOWER, W
};

}  // namespace brisel
