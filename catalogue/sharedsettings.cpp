/*
 * Writes one shared setting into every SetupData section that holds it, so the diagrams agree.
 * WriteShared sets the isolux field and the settings held by only some sections directly. It
 * forwards the aiming settings to WriteAiming for three sections, and the road settings to
 * WriteRoad for the planning-aid and road sections. WriteSharedCurveColour sets one colour index
 * in each diagram whose colour array is long enough for it.
 */
#include "catalogue/sharedsettings.h"

#include "calc/roadsurface.h"
#include "catalogue/setupdata.h"

#include <iterator>

namespace brisel {

namespace {

// The aiming and factor fields of the sections that name them alike.
template <class Section> void WriteAiming(Section &s, TSharedSetting setting, double value)
{
    // Non-aiming settings reach the default and change nothing, so every call site can pass any
    // setting.
    switch (setting) {
    case TSharedSetting::MaintenanceFactor: s.maintenanceFactor = value; break;
    case TSharedSetting::Tilt: s.tilt = value; break;
    case TSharedSetting::Swivel: s.swivel = value; break;
    case TSharedSetting::Orientation: s.orientation = value; break;
    case TSharedSetting::FileTilt: s.useFileTilt = value != 0; break;
    default: break;
    }
}

template <class Section> void WriteRoad(Section &s, TSharedSetting setting, double value)
{
    switch (setting) {
    case TSharedSetting::RoadSurface:
        // The conversion truncates toward zero; a value of 1.7 gives surface 1.
        s.surface = int32_t(value);
        // Choosing a surface replaces q0 with that surface's value. The order of writes therefore
        // matters: a Q0 written after the surface wins, and one written before it is lost.
        s.q0 = RoadSurfaceQ0(s.surface);
        break;
    case TSharedSetting::Q0: s.q0 = value; break;
    case TSharedSetting::Overhang: s.overhang = value; break;
    case TSharedSetting::Centred: s.centred = value != 0; break;
    case TSharedSetting::Arrangement: s.arrangement = uint8_t(value); break;
    case TSharedSetting::Twin: s.twinLuminaire = value != 0; break;
    case TSharedSetting::TwinDistance: s.twinDistance = value; break;
    case TSharedSetting::RoadStandard: s.standard = int32_t(value); break;
    case TSharedSetting::Lanes: s.lanes = int32_t(value); break;
    default: break;
    }
}

}  // namespace

void WriteShared(SetupData &setup, TSharedSetting setting, double value)
{
    IsoluxSettings &iso = setup.isolux;
    switch (setting) {
    // These three settings return immediately. They are not aiming settings, and the default
    // branch would otherwise hand them to WriteRoad.
    case TSharedSetting::CurveMode: setup.polar.curveStyle = setup.floorCurves.curveStyle = setup.planningAid.curveStyle = uint8_t(value); return;
    case TSharedSetting::LuminaireHeight: iso.mountingHeight = setup.roadCalculation.mountingHeight = value; return;
    case TSharedSetting::BoldIsolines: iso.boldLines = setup.roadCalculation.boldLines = value != 0; return;
    case TSharedSetting::MaintenanceFactor: iso.maintenanceFactor = value; break;
    case TSharedSetting::Tilt: iso.tilt = value; break;
    case TSharedSetting::Swivel: iso.swivel = value; break;
    case TSharedSetting::Orientation: iso.orientation = value; break;
    case TSharedSetting::FileTilt: iso.useFileTilt = value != 0; break;
    // Only road settings get here; each WriteRoad call leaves a section unchanged for a setting it
    // does not handle.
    default:
        WriteRoad(setup.planningAid, setting, value);
        WriteRoad(setup.roadCalculation, setting, value);
        return;
    }
    // Only the five aiming cases break out of the switch to reach these calls.
    WriteAiming(setup.floorCurves, setting, value);
    WriteAiming(setup.planningAid, setting, value);
    WriteAiming(setup.roadCalculation, setting, value);
}

void WriteSharedCurveColour(SetupData &setup, int curve, uint32_t bgr)
{
    // A negative curve wraps to a huge index, which every bounds check below rejects.
    const auto index = std::size_t(curve);
    if (index < std::size(setup.polar.curveColours))
        setup.polar.curveColours[index] = bgr;
    if (index < std::size(setup.floorCurves.curveColours))
        setup.floorCurves.curveColours[index] = bgr;
    if (index < std::size(setup.planningAid.curveColours))
        setup.planningAid.curveColours[index] = bgr;
}

}  // namespace brisel
