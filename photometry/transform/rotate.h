// Turning, tilting and scaling a distribution in place.
#pragma once

#include "photometry/record/photometricrecord.h"

namespace brisel {

// Turns and tilts a C-system distribution in space: t1 tilts in the C0-C180 plane, t2 in the
// C90-C270 plane, r turns about the vertical axis (degrees).
// A turn alone relabels the planes: a full circle at the record's C step over the stored gamma
// angles, every intensity, the flux and the light output ratio as they were (a rotationally
// symmetric record stays as it is). With a tilt the result is a full circle (24 planes of 15
// degrees for a rotationally symmetric record, else the record's C step) over gamma 0..180 at
// the record's gamma step, scaled to the light output ratio the untilted distribution has on
// that grid. Rotate(0, 0, 90) makes the new C90 plane show the former C0 plane;
// Rotate(0, 180, 0) turns the distribution upside down. Nothing happens to an invalid or B/A
// record.
void Rotate(PhotometricRecord &record, float t1, float t2, float r);

// Undoes Rotate(record, t1, t2, r): the same grid rules, the inverse turn.
void RotateBack(PhotometricRecord &record, float t1, float t2, float r);

// Multiplies every intensity by factor; flux and maximum follow.
void ScaleIntensities(PhotometricRecord &record, float factor);

}  // namespace brisel
