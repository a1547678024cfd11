// Values derived from a distribution: luminaire flux, light output ratio, upward and downward
// flux, zonal fluxes, the CIE flux code, the classification code, luminous areas and luminance.
// Fluxes are relative (lm per 1000 lm of lamp flux); LOR is in per cent.
#pragma once

#include <array>

#include "photometry/record/photometricrecord.h"

namespace brisel {

// Share of the flux above which a luminaire counts as lighting one hemisphere only
// (HemisphereClass 0 or 1 although its angles reach both).
constexpr double kOneHemisphereShare = 0.992;

// ReferenceFlux, LuminaireFlux, LOR, UpwardFlux, DownwardFlux, DownwardFraction,
// HemisphereClass and (C system) the zones; sets FluxDone.
void ComputeFlux(PhotometricRecord &record);
// The 36 fluxes of the 5-degree gamma zones; sets ZonesDone.
void ComputeZones(PhotometricRecord &record);
// Flux between two gamma angles (in any order), C system.
double ZoneFlux(const PhotometricRecord &record, double g1, double g2);
// Flux between two gamma angles and between the azimuths c1 < c2 (degrees, c2 - c1 at most
// 360), either system: the midpoint zones of ZoneFlux in the C system, the middles of 1-degree
// slices in B and A.
double SectorFlux(const PhotometricRecord &record, double g1, double g2, double c1, double c2);
// CIE flux code N1..N5.
void ComputeCieFluxCode(PhotometricRecord &record);
// Absolute photometry in the trade's relative form: the intensities become cd/klm of the
// luminaire flux they give, and lamp set 1's total flux becomes that flux (the candela values
// it implies stay the same; the light output ratio becomes 100 %). Nothing happens to a
// distribution without light.
void NormaliseAbsolutePhotometry(PhotometricRecord &record);
// ClassCode, DownwardSpreadRatio, UpwardSpreadRatio (reads DirectFlux and UpperPlaneFlux).
void ComputeClassCode(PhotometricRecord &record);

// Luminous areas in m2 from the luminous dimensions in mm.
double LuminousAreaBottom(const PhotometricRecord &record);
// The luminous heights of the sides facing C0, C90, C180 and C270, mm. A record that holds the
// C0 height alone (the formats with one height) has it on every side.
std::array<double, 4> LuminousSideHeights(const PhotometricRecord &record);
// Bottom and side areas together are not 0.
bool HasLuminousArea(const PhotometricRecord &record);
// Area seen from the direction (C, gamma), m2: the bottom, and of the side faces those turned
// towards C, each with its own height (the face towards C0 spans the length, towards C90 the
// width). A round area is a vertical cylinder, or a sphere when every height is the diameter.
double ProjectedArea(const PhotometricRecord &record, double gamma, double c);
// Runs ComputeFlux when FluxDone is false; true when light goes down and there is an area.
bool LuminanceAvailable(PhotometricRecord &record);
// cd/m2 in the direction (C, gamma); 0 where the projected area is 0.
double Luminance(const PhotometricRecord &record, double gamma, double c);

}  // namespace brisel
