// The CIBSE TM5 zonal method: the spacing-to-height ratio (SHR) of a luminaire, its utilisation
// factors for nine reflectance combinations and nine room indices with the direct ratios, and
// the BZ classes. StoreResults writes them into the record, where the file writers find them.
//
// Room indices (rows): 0.75, 1, 1.25, 1.5, 2, 2.5, 3, 4, 5. Reflectance combinations (ceiling /
// walls / floor cavity, %): 70/50/20, 70/30/20, 70/10/20, 50/50/20, 50/30/20, 50/10/20,
// 30/50/20, 30/30/20, 30/10/20. SHR candidates 0.5, 0.75, ..., 3.0; the tables hold the first
// nine (groups 1..9).
//
// Spacing: rotationally symmetric luminaires use ratio method A (illuminance in the middle of a
// cell of a 4 x 4 array over the illuminance under a luminaire, from the generated angles and
// weights), luminaires symmetric to both main planes ratio method B (the same for linear
// luminaires, from the C0-C180 intensities and factors of the class of their axial spread), all
// others and any ratio above 1.2 the grid method (a 15 x 15 point grid over the central cell of a
// 4 x 4 array at H = 5). Where a candidate row and its successor give equal ratios, or where even
// SHR 0.5 leaves the middle below 0.7, the maximum is the nominal SHR; where no candidate up to 3.0 falls to 0.7 the SHR is 3.0 (the luminaire
// spreads widely enough for any spacing of the tables). The SHR limit (second maximum) is the
// spacing of continuous lines of luminaires, from the C0-C180 intensities; 0.5 when even lines
// at SHR 0.5 leave the middle between them below 0.7 of the light under a line. The BZ class of a
// room index compares the direct ratio at SHR 1.0 with the limits, which are derived there.
#pragma once

#include <cstdint>

#include "photometry/record/photometricrecord.h"

namespace brisel {

constexpr int kTm5RoomCount = 9;
constexpr double kTm5RoomIndices[kTm5RoomCount] = {0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0};
constexpr int kTm5CombinationCount = 9;
constexpr int kTm5Reflectances[kTm5CombinationCount][3] = {{70, 50, 20}, {70, 30, 20}, {70, 10, 20},
                                                           {50, 50, 20}, {50, 30, 20}, {50, 10, 20},
                                                           {30, 50, 20}, {30, 30, 20}, {30, 10, 20}};
constexpr uint8_t kTm5Invalid = 255;

// The zonal multipliers of SHR group 1 for the rows 1..8 (room indices 1 ... 5).
class Tm5ZonalMultipliers {
public:
    void SetRow(int row) { mRow = row; }
    // Zone 1..9 (0-10 ... 80-90 degrees).
    float Multiplier(int zone) const;

private:
    int mRow = 1;
};

class Tm5Calculation {
public:
    // Sets the record (not owned) and clears the results.
    void Attach(PhotometricRecord &record);
    // SHR first when not done, then the fractions, the utilisation factors and the BZ classes.
    void ComputeTable();
    // Computes what is missing and writes the results into the record.
    void StoreResults();

    // Results. Rows of Fd/Fw/Fu/Uf are room indices; 20000 marks an invalid row.
    double Fd[kTm5RoomCount] = {}, Fw[kTm5RoomCount] = {}, Fu[kTm5RoomCount] = {};
    double Uf[kTm5RoomCount][kTm5CombinationCount] = {};
    uint8_t Bz[kTm5RoomCount] = {};
    double ShrNominal = 1.0, ShrMaximum = 1.0, ShrLimit = 1.0;
    int ShrRow = 3;  // 1..9
    bool ShrDone = false, TableDone = false;

private:
    void ComputeSpacing();
    bool RatioMethodA();
    bool RatioMethodB();
    // Nominal and maximum SHR from the ratios p[1..9] of a ratio method; false when one is above
    // 1.2 (the grid method decides then).
    bool SelectFromRatios(const double (&p)[11]);
    void GridMethod();
    void ComputeShrLimit();

    PhotometricRecord *mRecord = nullptr;
};

// The stored byte of a utilisation factor or direct ratio: round(100 v), 255 when the value is
// invalid or does not fit a byte (from 2.545 on, so also from 3 on).
uint8_t Tm5Byte(double value);

}  // namespace brisel
