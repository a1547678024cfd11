// Preparing a distribution for an exchange file, as the conversion of catalogue products does
// after it has copied the product's data into the record: B/A to C for EULUMDAT and INR, new steps,
// the turn, a new symmetry, the IES gamma range and the IES writer options. Also the name
// the converted file gets.
#pragma once

#include <string>
#include <string_view>

#include "photometry/record/photometricrecord.h"

namespace brisel {

// Steps the conversion offers besides "leave as is".
constexpr float kConversionCSteps[] = {2.5f, 5, 15, 22.5f, 30, 45, 90};
constexpr float kConversionGammaSteps[] = {1, 2.5f, 5, 10};

struct ConversionOptions {
    float CStep = 0;      // new C step; 0 leaves it as is
    float GammaStep = 0;  // new gamma step; 0 leaves it as is
    int Symmetry = -1;    // new symmetry code 0..4; -1 leaves it as is
    bool Turn90 = false;  // turn by 90 degrees (IES output, or IES input to EULUMDAT/TM14)
    bool IesUnformatted = false;
    bool IesCPlaneDoubled = false;
};

// Changes the record for writing in the given format code; the flux values are current
// afterwards.
void PrepareConversion(PhotometricRecord &record, int format, const ConversionOptions &options);

// Path of the converted file in folder: the name of sourceFile (without its folder, and
// without its extension when that is a photometric file's) with the extension of the format
// (EULUMDAT: "." + eulumdatExtension, ".LDT" when that is empty; ".CIB", ".IES", ".BIN") added,
// or "INR" + that name for the INR text. Other dots stay: "X_1.5" gives "X_1.5.LDT".
std::string ConversionFileName(std::string_view folder, std::string_view sourceFile, int format,
                               std::string_view eulumdatExtension = "LDT");

}  // namespace brisel
