// The figures of a light source's product information sheet (EU 2019/2015, Annex V): the energy
// class with the useful flux and the total mains efficacy, the on-mode power, and the light-source
// data beside them. The data-sheet page and info --json both take them from here.
#pragma once

#include "calc/ratings/energyclass.h"
#include "photometry/record/lightsource.h"

namespace brisel {

class PhotometricRecord;

struct ProductInformation {
    EnergyClassResult energy;  // directional as stated or from the distribution; the useful flux's cone
    double onModePower = 0;    // W; 0 when the record states none
    LightSourceData light;
};

// The energy class's inputs: the flux and stated wattage of the record's first lamp set,
// directional and mains-operated as the light-source data say.
EnergyClassInputs LightSourceEnergyInputs(const PhotometricRecord &record, const LightSourceData &light);

// At LightSourceEnergyInputs.
ProductInformation ComputeProductInformation(const PhotometricRecord &record, const LightSourceData &light);

}  // namespace brisel
