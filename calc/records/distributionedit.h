// The changes the product editor makes to a working distribution: the grid rules of its six
// grid fields, a new grid with turn, tilt and symmetry (the light output ratio kept), the
// restore from the measured distribution, and intensity edits where the C-planes meet at the
// poles. Angles are compared in tenths of a degree.
#pragma once

#include "photometry/record/photometricrecord.h"

namespace brisel {

// The grid the editor's fields show. The C start is always 0.
struct EditGrid {
    float cStep = 15, cEnd = 345;
    float gammaStart = 0, gammaStep = 5, gammaEnd = 180;
};

// The turn of a working distribution relative to the measured one, in degrees: orientation about
// the vertical axis, tilt in C0-C180, inclination in C90-C270.
struct EditTurn {
    float orientation = 0, tilt = 0, inclination = 0;
};

// Both turns are the same to a tenth of a degree.
bool SameTurn(const EditTurn &a, const EditTurn &b);

// The record before it was turned by turn (nothing happens for no turn).
void TurnBack(PhotometricRecord &record, const EditTurn &turn);

enum class GridField { CStep, GammaStart, GammaStep, GammaEnd };

// The error codes of the grid fields: 1 "C-Step angle not valid", 2 "G-Start angle not
// valid", 3 "G-Step angle not valid", 4 "G-End angle not valid"; 0 when the value is taken.
// Checks the field after the user changed it and adjusts the others as the rules say: for an
// unsymmetric grid C end := 360 - C step; with rotation symmetry the C step is 10, otherwise a
// C step of 0 is 15 (24 planes); a gamma step that no longer divides the range becomes the
// whole range.
int CheckGridField(EditGrid &grid, GridField field, int isym);
const char *GridErrorText(int error);

// The grid of a record for the fields.
EditGrid GridOf(const PhotometricRecord &record);

// Builds the working distribution anew on the grid from what record gives there (a C step of 0
// gives 24 planes of 15 degrees), turned by orientation and tilted by tilt (in C0-C180) and
// inclination (in C90-C270) when any of them is not 0, else folded into isym (0..4); its light
// output ratio is that of record. Returns the symmetry the result has. The record's header is
// cleared: callers put the product's data back.
int ApplyGrid(PhotometricRecord &record, EditGrid grid, int isym, float orientation, float tilt, float inclination);

// The working distribution anew from the measured one: its grid and symmetry, its light output
// ratio.
void RestoreFrom(const PhotometricRecord &measured, PhotometricRecord &record);

// The record folded into another symmetry at its own C step (15 when 0); 0 spreads it over
// the full circle.
void ChangeEditSymmetry(PhotometricRecord &record, int isym);

// Sets the intensity of stored plane `plane` (1..Mc) at gamma column `column` (1..Ng). At
// gamma 0 and 180 every plane meets the others, so the value is set in all planes. True when
// more than the one cell changed.
bool SetIntensity(PhotometricRecord &record, int plane, int column, float value);

// Flux, light output ratio, maximum, direct ratios, classification and CIE flux code.
void EvaluateEdited(PhotometricRecord &record);

}  // namespace brisel
