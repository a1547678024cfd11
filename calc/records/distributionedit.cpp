#include "calc/records/distributionedit.h"

#include "calc/utilisation/litgfluxsplit.h"
#include "photometry/record/evaluation.h"
#include "photometry/transform/regrid.h"
#include "photometry/transform/rotate.h"
#include "photometry/transform/symmetrize.h"

#include <cmath>

namespace brisel {

namespace {

long Tenths(float angle)
{
    return std::lround(double(angle) * 10.0);
}

// a divides b, in tenths of a degree.
bool Divides(float a, float b)
{
    const long ta = Tenths(a), tb = Tenths(b);
    return ta != 0 && ta <= tb && tb % ta == 0;
}

void Fold(PhotometricRecord &record, int isym, float cStep)
{
    switch (isym) {
    case 1: MakeRotational(record, false); break;
    case 2: MakeSymmetricC0C180(record, false, cStep); break;
    case 3: MakeSymmetricC90C270(record, false, cStep); break;
    case 4: MakeSymmetricQuadrant(record, false, cStep); break;
    default: break;
    }
}

// The light output ratio of before, when the new distribution gives light at all.
void KeepLor(PhotometricRecord &record, float lor)
{
    ComputeFlux(record);
    if (record.LOR > 0)
        ScaleIntensities(record, lor / record.LOR);
}

// A full circle of planes from 0 at cStep and gamma first..last at gammaStep, filled from source.
bool Sample(const PhotometricRecord &source, PhotometricRecord &target, float cStep, float first, float gammaStep, float last)
{
    GridSpec spec;
    spec.Mc = int(std::lround(360.0 / cStep));
    spec.Ng = int(std::lround((last - first) / gammaStep)) + 1;
    spec.FirstC = 0;
    spec.Dc = cStep;
    spec.LastC = float(cStep * (spec.Mc - 1));
    spec.FirstGamma = first;
    spec.Dg = gammaStep;
    spec.LastGamma = last;
    PhotometricRecord grid;
    if (!grid.CreateGrid(source.FileName, spec))
        return false;
    for (int i = 1; i <= grid.Mc; ++i)
        for (int j = 1; j <= grid.Ng; ++j)
            grid.SetValue(i, j, source.Lookup(grid.GammaAngle(j), grid.CAngle(i)));
    target = std::move(grid);
    return true;
}

}  // namespace

int CheckGridField(EditGrid &grid, GridField field, int isym)
{
    switch (field) {
    case GridField::CStep: {
        if (isym == 1)
            grid.cStep = 10;
        else if (Tenths(grid.cStep) == 0)
            grid.cStep = 15;
        const float range = isym == 2 || isym == 3 ? 180 : isym == 4 ? 90 : 360;
        if (!Divides(grid.cStep, range))
            return 1;
        if (isym == 0)
            grid.cEnd = 360 - grid.cStep;
        return 0;
    }
    case GridField::GammaStart:
    case GridField::GammaEnd:
        if (Tenths(grid.gammaStart) >= Tenths(grid.gammaEnd))
            return field == GridField::GammaStart ? 2 : 4;
        if (!Divides(grid.gammaStep, grid.gammaEnd - grid.gammaStart))
            grid.gammaStep = grid.gammaEnd - grid.gammaStart;
        return 0;
    case GridField::GammaStep: return Divides(grid.gammaStep, grid.gammaEnd - grid.gammaStart) ? 0 : 3;
    }
    return 0;
}

const char *GridErrorText(int error)
{
    switch (error) {
    case 1: return "C-Step angle not valid";
    case 2: return "G-Start angle not valid";
    case 3: return "G-Step angle not valid";
    case 4: return "G-End angle not valid";
    default: return "";
    }
}

bool SameTurn(const EditTurn &a, const EditTurn &b)
{
    return Tenths(a.orientation) == Tenths(b.orientation) && Tenths(a.tilt) == Tenths(b.tilt)
           && Tenths(a.inclination) == Tenths(b.inclination);
}

void TurnBack(PhotometricRecord &record, const EditTurn &turn)
{
    if (!SameTurn(turn, EditTurn{}))
        RotateBack(record, turn.tilt, turn.inclination, turn.orientation);
}

EditGrid GridOf(const PhotometricRecord &record)
{
    return {record.Dc, record.LastC, record.FirstGamma, record.Dg, record.LastGamma};
}

int ApplyGrid(PhotometricRecord &record, EditGrid grid, int isym, float orientation, float tilt, float inclination)
{
    if (!record.Valid)
        return isym;
    ComputeFlux(record);
    const float lor = record.LOR;
    if (Tenths(grid.cStep) == 0)
        grid.cStep = 15;
    if (Tenths(grid.gammaStep) == 0 || Tenths(grid.gammaEnd) <= Tenths(grid.gammaStart))
        return isym;
    if (!Sample(record, record, grid.cStep, grid.gammaStart, grid.gammaStep, grid.gammaEnd))
        return isym;
    if (Tenths(orientation) != 0 || Tenths(tilt) != 0 || Tenths(inclination) != 0) {
        Rotate(record, tilt, inclination, orientation);
        isym = 0;
    } else {
        Fold(record, isym, grid.cStep);
    }
    KeepLor(record, lor);
    EvaluateEdited(record);
    return isym;
}

void RestoreFrom(const PhotometricRecord &measured, PhotometricRecord &record)
{
    if (!measured.Valid)
        return;
    PhotometricRecord copy = measured;
    ComputeFlux(copy);
    const float step = Tenths(measured.Dc) == 0 ? 15 : measured.Dc;
    const float gammaStep = Tenths(measured.Dg) == 0 ? 5 : measured.Dg;
    if (!Sample(measured, record, step, measured.FirstGamma, gammaStep, measured.LastGamma))
        return;
    Fold(record, measured.Isym, step);
    KeepLor(record, copy.LOR);
    EvaluateEdited(record);
}

void ChangeEditSymmetry(PhotometricRecord &record, int isym)
{
    if (!record.Valid)
        return;
    const float step = Tenths(record.Dc) == 0 ? 15 : record.Dc;
    if (isym == 0)
        Regrid(record, record.Dg, step);
    else
        Fold(record, isym, step);
    EvaluateEdited(record);
}

bool SetIntensity(PhotometricRecord &record, int plane, int column, float value)
{
    const long gamma = std::lround(double(record.GammaAngle(column)) * 100.0);
    const bool pole = record.PhotometricSystem == 0 && (gamma == 0 || gamma == 18000);
    if (!pole) {
        record.SetValue(plane, column, value);
        return false;
    }
    for (int i = 1; i <= record.Mc; ++i)
        record.SetValue(i, column, value);
    return record.Mc > 1;
}

void EvaluateEdited(PhotometricRecord &record)
{
    if (!record.Valid)
        return;
    ComputeFlux(record);
    record.FindMaximum();
    ComputeZones(record);
    ComputeCieFluxCode(record);
    ComputeDirectFlux(record);
    ComputeClassCode(record);
}

}  // namespace brisel
