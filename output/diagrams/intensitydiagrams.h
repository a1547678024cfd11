// The intensity distribution diagrams: polar, catalogue polar (portrait, for catalogue pages),
// cartesian, and the two text-free polar thumbnails. Each follows the diagram routine contract
// (diagramroutine.h). The routines compute the record's fluxes when that has not been done;
// the maximum intensity (FindMaximum) is the caller's, as for every diagram.
#pragma once

#include "output/diagrams/diagramroutine.h"
#include "output/diagrams/polarsettings.h"

namespace brisel {

// Aspects (width / height) the diagrams fit their frame to.
constexpr double kPolarAspect = 1.3951;
constexpr double kCatalogPolarAspect = 0.83721;
// The catalogue polar diagram's graphic file frame in twips; its fonts are given for this frame
// and grow with a larger one.
constexpr Size kCatalogPolarFileFrame{2268, 2709};

void DrawPolarDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile,
                      bool print, PolarSettings &settings, Rect &frame);
void DrawCatalogPolarDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &page,
                             bool metafile, bool print, PolarSettings &settings, Rect &frame);
void DrawCartesianDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &page,
                          bool metafile, bool print, PolarSettings &settings, Rect &frame);
// C0-C180 (filled) and C90-C270 (dashed) in a square, rings and radial lines, no text.
void DrawPolarThumbnail(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile,
                        bool print, PolarSettings &settings, Rect &frame);
// The same drawing for the product editor's intensity table, of the planes cPlane (filled) and
// cPlane + 90 (dashed).
void DrawPolarThumbnailEditor(PhotometricRecord &record, DeviceContext &target, const Rect &page,
                              bool metafile, bool print, PolarSettings &settings, Rect &frame,
                              double cPlane);

// The title the intensity diagrams size their fonts with (message table LVKSCT/LVKM1).
QString IntensityDiagramTitle();

// Font heights of the diagrams from the frame width: F1 for angle labels and legends, F2 for
// ring labels, the unit and the light output ratio (multiples of 20 twips).
int32_t DiagramFontF1(int32_t frameWidth);
int32_t DiagramFontF2(int32_t frameWidth);

}  // namespace brisel
