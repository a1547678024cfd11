/*
 * Spreads one shared setting value over every SetupData section that stores it. WriteShared sets
 * the isolux field itself. It then passes the five aiming settings to WriteAiming for the
 * floor-curve, planning-aid and road sections, and the road settings to WriteRoad for the
 * planning-aid and road sections. Settings that only some sections hold are assigned directly and
 * return at once. WriteSharedCurveColour copies one colour into each diagram whose colour array
 * reaches that index.
 */
#include "catalogue/settings/sharedsettings.h"

#include "calc/road/roadsurface.h"
#include "catalogue/settings/setupdata.h"

#include <iterator>

namespace brisel {

namespace {

// The aiming and factor fields of the sections that name them alike.
template <class Section> void WriteAiming(Section &s, SharedSetting setting, double value)
{
    // Any setting other than the five aiming ones falls through to the default and is ignored, so
    // a caller may pass any setting.
    switch (setting) {
    case SharedSetting::MaintenanceFactor: s.maintenanceFactor = value; break;
    case SharedSetting::Tilt: s.tilt = value; break;
    case SharedSetting::Swivel: s.swivel = value; break;
    case SharedSetting::Orientation: s.orientation = value; break;
    case SharedSetting::FileTilt: s.useFileTilt = value != 0; break;
    default: break;
    }
}

template <class Section> void WriteRoad(Section &s, SharedSetting setting, double value)
{
    switch (setting) {
    case SharedSetting::RoadSurface:
        // The double is truncated toward zero, so 2.9 selects surface 2.
        s.surface = int32_t(value);
        // Picking a surface also resets q0 to that surface's value. A later Q0 write overrides it,
        // but a later surface write overrides an earlier Q0.
        s.q0 = RoadSurfaceQ0(s.surface);
        break;
    case SharedSetting::Q0: s.q0 = value; break;
    case SharedSetting::Overhang: s.overhang = value; break;
    case SharedSetting::Centred: s.centred = value != 0; break;
    case SharedSetting::Arrangement: s.arrangement = uint8_t(value); break;
    case SharedSetting::Twin: s.twinLuminaire = value != 0; break;
    case SharedSetting::TwinDistance: s.twinDistance = value; break;
    case SharedSetting::RoadStandard: s.standard = int32_t(value); break;
    case SharedSetting::Lanes: s.lanes = int32_t(value); break;
    default: break;
    }
}

}  // namespace

void WriteShared(SetupData &setup, SharedSetting setting, double value)
{
    IsoluxSettings &iso = setup.isolux;
    switch (setting) {
    // CurveMode, LuminaireHeight and BoldIsolines return here. They are not aiming settings, and
    // none of them may reach the WriteRoad calls in the default branch.
    case SharedSetting::CurveMode: setup.polar.curveStyle = setup.floorCurves.curveStyle = setup.planningAid.curveStyle = uint8_t(value); return;
    case SharedSetting::LuminaireHeight: iso.mountingHeight = setup.roadCalculation.mountingHeight = value; return;
    case SharedSetting::BoldIsolines: iso.boldLines = setup.roadCalculation.boldLines = value != 0; return;
    case SharedSetting::MaintenanceFactor: iso.maintenanceFactor = value; break;
    case SharedSetting::Tilt: iso.tilt = value; break;
    case SharedSetting::Swivel: iso.swivel = value; break;
    case SharedSetting::Orientation: iso.orientation = value; break;
    case SharedSetting::FileTilt: iso.useFileTilt = value != 0; break;
    // Only the road settings arrive here. WriteRoad ignores any it does not name, so an unknown
    // setting changes nothing.
    default:
        WriteRoad(setup.planningAid, setting, value);
        WriteRoad(setup.roadCalculation, setting, value);
        return;
    }
    // Reached only after one of the five aiming cases has set the isolux field.
    WriteAiming(setup.floorCurves, setting, value);
    WriteAiming(setup.planningAid, setting, value);
    WriteAiming(setup.roadCalculation, setting, value);
}

void WriteSharedCurveColour(SetupData &setup, int curve, uint32_t bgr)
{
    // A negative curve converts to a very large size_t, so each bounds check below rejects it and
    // nothing is written.
    const auto index = std::size_t(curve);
    if (index < std::size(setup.polar.curveColours))
        setup.polar.curveColours[index] = bgr;
    if (index < std::size(setup.floorCurves.curveColours))
        setup.floorCurves.curveColours[index] = bgr;
    if (index < std::size(setup.planningAid.curveColours))
        setup.planningAid.curveColours[index] = bgr;
}

}  // namespace brisel
