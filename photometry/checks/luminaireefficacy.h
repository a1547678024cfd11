// The luminaire's flux and efficacy from its lamps, light output ratio and system power: one
// computation for the catalogue's figures, the CLI and the data sheets.
#pragma once

namespace brisel {

class PhotometricRecord;

// lamp flux × lamp count × LOR / 100.
double LuminaireFlux(double lampFlux, int lampCount, double lor);
// LuminaireFlux / system power (W, with its decimals); 0 without a system power.
double LuminaireEfficacy(double lampFlux, int lampCount, double lor, double systemPower);
// That of the record's lamp set 1 (its total flux and its wattage with the stated decimals).
double RecordEfficacy(const PhotometricRecord &record);

}  // namespace brisel
