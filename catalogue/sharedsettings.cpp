#include "catalogue/sharedsettings.h"

#include "calc/roadsurface.h"
#include "catalogue/setupdata.h"

#include <iterator>

namespace brisel {

namespace {

// The aiming and factor fields of the sections that name them alike.
template <class Section> void WriteAiming(Section &s, TSharedSetting setting, double value)
{
    switch (setting) {
    case TSharedSetting::MaintenanceFactor: s.vFact = value; break;
    case TSharedSetting::Tilt: s.TILT = value; break;
    case TSharedSetting::Swivel: s.DC0 = value; break;
    case TSharedSetting::Orientation: s.ORI = value; break;
    case TSharedSetting::FileTilt: s.LUMTILT = value != 0; break;
    default: break;
    }
}

template <class Section> void WriteRoad(Section &s, TSharedSetting setting, double value)
{
    switch (setting) {
    case TSharedSetting::RoadSurface:
        s.SURF = int32_t(value);
        s.q0 = RoadSurfaceQ0(s.SURF);
        break;
    case TSharedSetting::Q0: s.q0 = value; break;
    case TSharedSetting::Overhang: s.OvrHang = value; break;
    case TSharedSetting::Centred: s.Center = value != 0; break;
    case TSharedSetting::Arrangement: s.PosMode = uint8_t(value); break;
    case TSharedSetting::Twin: s.dblLum = value != 0; break;
    case TSharedSetting::TwinDistance: s.dbLumDist = value; break;
    case TSharedSetting::RoadStandard: s.STANDARD = int32_t(value); break;
    case TSharedSetting::Lanes: s.LANES = int32_t(value); break;
    default: break;
    }
}

}  // namespace

void WriteShared(SetupData &setup, TSharedSetting setting, double value)
{
    IsoluxSettings &iso = setup.ISOL1;
    switch (setting) {
    case TSharedSetting::CurveMode: setup.POLAR.CMODE = setup.BBK1.CMODE = setup.PLDIAG.CMODE = uint8_t(value); return;
    case TSharedSetting::HeightChoice: setup.BBK1.HGTIX = setup.PLDIAG.HIDX = int32_t(value); return;
    case TSharedSetting::LuminaireHeight: iso.LPZ = setup.SGLCALC.LHGT = value; return;
    case TSharedSetting::BoldIsolines: iso.BL = setup.SGLCALC.BL = value != 0; return;
    case TSharedSetting::MaintenanceFactor: iso.VF = value; break;
    case TSharedSetting::Tilt: iso.LRotC90 = value; break;
    case TSharedSetting::Swivel: iso.LRotC0 = value; break;
    case TSharedSetting::Orientation: iso.LRot = value; break;
    case TSharedSetting::FileTilt: iso.LUMTILT = value != 0; break;
    default:
        WriteRoad(setup.PLDIAG, setting, value);
        WriteRoad(setup.SGLCALC, setting, value);
        return;
    }
    WriteAiming(setup.BBK1, setting, value);
    WriteAiming(setup.PLDIAG, setting, value);
    WriteAiming(setup.SGLCALC, setting, value);
}

void WriteSharedCurveColour(SetupData &setup, int curve, uint32_t bgr)
{
    const auto index = std::size_t(curve);
    if (index < std::size(setup.POLAR.COLS))
        setup.POLAR.COLS[index] = bgr;
    if (index < std::size(setup.BBK1.COLS))
        setup.BBK1.COLS[index] = bgr;
    if (index < std::size(setup.PLDIAG.COLS))
        setup.PLDIAG.COLS[index] = bgr;
}

void WriteSharedHeight(SetupData &setup, int index, double metres)
{
    if (index < 0 || index > 2)
        return;
    setup.BBK1.H[index] = setup.PLDIAG.H[index] = metres;
}

}  // namespace brisel
