// The diagrams of light on planes and beams: isolux diagram, floor illuminance curves, cone
// diagram, luminance diagram and the Söllner glare limitation curves. Each follows the diagram
// routine contract (diagramroutine.h) and computes what it shows from the record (calc/), with
// the flux of lamp set 1.
#pragma once

#include "calc/planes/conesettings.h"
#include "calc/planes/floorcurvesettings.h"
#include "calc/planes/isoluxsettings.h"
#include "output/diagrams/diagramroutine.h"
#include "output/diagrams/polarsettings.h"

namespace brisel {

// Iso-lines of the horizontal illuminance on the FL x FW floor area (to scale when printing
// with SCALED). Writes the luminaire position back to LPX, LPY. An area without size draws the
// frame and a message.
void DrawIsoluxDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile,
                       bool print, IsoluxSettings &settings, Rect &frame);
// Illuminance along the floor for up to three mounting heights, linear or logarithmic axis.
void DrawFloorCurves(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile,
                     bool print, FloorCurveSettings &settings, Rect &frame);
// The beam cone with diameters and illuminances per distance (Isym 1 and 4).
void DrawConeDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile,
                     bool print, ConeSettings &settings, Rect &frame);
// Plan view of the luminance at the angles LumAngles; stores the scale maximum in LumScaleMax.
void DrawLuminanceDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile,
                          bool print, PolarSettings &settings, Rect &frame);
// Luminance curves of C0-C180 and C90-C270 over the limiting curves, with the class table. The
// diagram has no options; its settings record is empty.
struct SoellnerSettings {};
void DrawSoellnerDiagram(PhotometricRecord &record, DeviceContext &target, const Rect &page, bool metafile,
                         bool print, SoellnerSettings &settings, Rect &frame);

// Font height of the plane diagrams: 20 x (round(width in mm x numerator / denominator) div 20).
int32_t WidthFont(int32_t width, double numerator, double denominator);

}  // namespace brisel
