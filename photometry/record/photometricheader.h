// The 4096-byte photometric header block of a record, byte for byte as the internal binary
// format stores it (little-endian, packed). The block has four parts: bytes 0-1023, 1024-1663,
// 1664-2431 and 2432-4095. Reserved ranges are carried unchanged.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "photometry/common/pstring.h"

namespace brisel {

static_assert(std::endian::native == std::endian::little, "the binary layouts assume a little-endian host");

#pragma pack(push, 1)

// One lamp set of the header (76 bytes).
struct LampSet {
    uint8_t Count;
    PString<40> LampType;
    float FluxPerLamp;      // lm
    float TotalFlux;        // lm, all lamps of the set
    PString<16> Colour;
    PString<6> ColourRendering;
    int16_t Wattage;        // W including ballast
};

// Indices into LuminaireDims and LuminousDims.
enum DimIndex { dLength = 0, dWidth = 1, dDiameter = 2, dHeight = 3,
                dHeightC0 = 3, dHeightC90 = 4, dHeightC180 = 5, dHeightC270 = 6 };

struct PhotometricHeader {
    // Part 1: bytes 0-1023
    int16_t HeaderSize;
    int16_t BlockFlags;
    PString<12> ShortFileName;
    double MeasurementDate;     // day count with fraction, day 0 = 30 December 1899
    PString<80> CompanyIdent;
    PString<80> LuminaireName;
    PString<80> LuminaireNumber;
    uint8_t Reserved268[205];
    uint8_t LampCount;
    uint8_t LuminousShape;
    int16_t LuminaireDims[7];   // length, width, diameter, height, three further heights (mm)
    int16_t LuminousDims[7];    // length, width, diameter, heights at C0, C90, C180, C270 (mm)
    uint8_t LampSetCount;
    LampSet LampSets[5];
    uint16_t Mc;                // stored C-planes (rows)
    uint16_t Ng;                // gamma angles (columns)
    float FirstC;
    float Dc;                   // 0 when the planes are not equidistant
    float LastC;
    float FirstGamma;
    float Dg;                   // 0 when the gamma angles are not equidistant
    float LastGamma;
    uint8_t Isym;
    uint8_t GridFlags;          // bit 0 gamma not equidistant, bit 1 C not equidistant
    float LOR;                  // per cent
    float Imax;                 // cd/klm
    float CAtImax;
    float GammaAtImax;
    uint8_t HemisphereClass;    // 0 down, 1 up, 2 both
    uint8_t Ityp;
    PString<78> DateUser;
    uint8_t PhotometricSystem;  // 0 C, 1 B, 2 A
    float MeasurementTilt;
    uint8_t Reserved1016[8];

    // Part 2: bytes 1024-1663
    float ReferenceFlux;
    float LuminaireFlux;
    float UpwardFlux;
    float DownwardFlux;
    float DownwardFraction;     // 0..1
    float DownwardSpreadRatio;
    float UpwardSpreadRatio;
    PString<7> ClassCode;
    float UpperPlaneFlux[10];
    float UpperRemainder[10];
    float LowerRemainder[10];
    float DirectFlux[10];
    float ZoneFlux[36];
    uint8_t Reserved1364[3];
    uint8_t CieFluxCode[5];
    uint8_t Tm5ClassCopy[9];
    uint8_t Reserved1381[9];
    PString<255> NumberSuffix;
    uint8_t Reserved1646[18];

    // Part 3: bytes 1664-2431
    uint8_t MeasurementPart;
    float LumValue1665;         // kept from the legacy LUM format
    uint8_t LumFlag1669;        // set to 1 by the LUM reader
    PString<78> Editor;
    PString<78> ReportNumber;
    PString<25> MeasLampName[5];
    uint8_t Reserved1958[126];
    float Reserved2084;
    float MeasLampFlux[5];
    float Reserved2108[5];
    float MeasLampFluxSum;
    float MountingValue;
    float LumValue2136;
    float LumValue2140;
    PString<40> LumText2144;
    PString<40> LumText2185;
    float MeanVoltage;
    float PeakValue2;
    float PeakValue1;
    float MeanCurrent;
    float LumValue2242;
    float LumValue2246;
    float Tm14PowerRatio;
    float InputPower;
    uint8_t Reserved2258[8];
    float LumValue2266;
    uint8_t LumByte2270;
    uint8_t Reserved2271[6];
    float BallastFactor;
    uint8_t Reserved2281[82];
    uint8_t IesUnformatted;
    uint8_t IesCPlaneDoubled;
    uint8_t Reserved2365[67];

    // Part 4: bytes 2432-4095
    uint8_t Reserved2432[12];
    PString<80> ReflectorText;
    PString<72> CommentLines[5];
    PString<10> MeasBallastNo[6];
    PString<10> MeasLampNo[6];
    PString<8> MeasLampPower[6];
    PString<20> MeasLampField5[6];
    PString<10> MeasLampField6[6];
    PString<10> MeasLampField7[6];
    PString<10> MeasLampField8[6];
    PString<80> LouvreText;
    PString<40> MakeText;
    PString<25> SymmetryText;
    PString<80> AccessoryText;
    PString<80> Destination;
    uint8_t Reserved3710[382];
    int32_t CatalogueId;
};

#pragma pack(pop)

// Sizes of the four parts and the BlockFlags bit of each.
constexpr int kHeaderPartSizes[4] = {1024, 640, 768, 1664};
constexpr int kHeaderPartOffsets[4] = {0, 1024, 1664, 2432};

static_assert(std::is_trivially_copyable_v<PhotometricHeader> && std::is_standard_layout_v<PhotometricHeader>);
static_assert(sizeof(LampSet) == 76);
static_assert(offsetof(LampSet, LampType) == 1 && offsetof(LampSet, FluxPerLamp) == 42
              && offsetof(LampSet, TotalFlux) == 46 && offsetof(LampSet, Colour) == 50
              && offsetof(LampSet, ColourRendering) == 67 && offsetof(LampSet, Wattage) == 74);
static_assert(sizeof(PhotometricHeader) == 4096);

#define BRISEL_AT(field, offset) static_assert(offsetof(PhotometricHeader, field) == (offset), #field)
BRISEL_AT(HeaderSize, 0);
BRISEL_AT(BlockFlags, 2);
BRISEL_AT(ShortFileName, 4);
BRISEL_AT(MeasurementDate, 17);
BRISEL_AT(CompanyIdent, 25);
BRISEL_AT(LuminaireName, 106);
BRISEL_AT(LuminaireNumber, 187);
BRISEL_AT(LampCount, 473);
BRISEL_AT(LuminousShape, 474);
BRISEL_AT(LuminaireDims, 475);
BRISEL_AT(LuminousDims, 489);
BRISEL_AT(LampSetCount, 503);
BRISEL_AT(LampSets, 504);
BRISEL_AT(Mc, 884);
BRISEL_AT(Ng, 886);
BRISEL_AT(FirstC, 888);
BRISEL_AT(Dc, 892);
BRISEL_AT(LastC, 896);
BRISEL_AT(FirstGamma, 900);
BRISEL_AT(Dg, 904);
BRISEL_AT(LastGamma, 908);
BRISEL_AT(Isym, 912);
BRISEL_AT(GridFlags, 913);
BRISEL_AT(LOR, 914);
BRISEL_AT(Imax, 918);
BRISEL_AT(CAtImax, 922);
BRISEL_AT(GammaAtImax, 926);
BRISEL_AT(HemisphereClass, 930);
BRISEL_AT(Ityp, 931);
BRISEL_AT(DateUser, 932);
BRISEL_AT(PhotometricSystem, 1011);
BRISEL_AT(MeasurementTilt, 1012);
BRISEL_AT(ReferenceFlux, 1024);
BRISEL_AT(LuminaireFlux, 1028);
BRISEL_AT(UpwardFlux, 1032);
BRISEL_AT(DownwardFlux, 1036);
BRISEL_AT(DownwardFraction, 1040);
BRISEL_AT(DownwardSpreadRatio, 1044);
BRISEL_AT(UpwardSpreadRatio, 1048);
BRISEL_AT(ClassCode, 1052);
BRISEL_AT(UpperPlaneFlux, 1060);
BRISEL_AT(UpperRemainder, 1100);
BRISEL_AT(LowerRemainder, 1140);
BRISEL_AT(DirectFlux, 1180);
BRISEL_AT(ZoneFlux, 1220);
BRISEL_AT(CieFluxCode, 1367);
BRISEL_AT(Tm5ClassCopy, 1372);
BRISEL_AT(NumberSuffix, 1390);
BRISEL_AT(MeasurementPart, 1664);
BRISEL_AT(LumValue1665, 1665);
BRISEL_AT(LumFlag1669, 1669);
BRISEL_AT(Editor, 1670);
BRISEL_AT(ReportNumber, 1749);
BRISEL_AT(MeasLampName, 1828);
BRISEL_AT(Reserved2084, 2084);
BRISEL_AT(MeasLampFlux, 2088);
BRISEL_AT(MeasLampFluxSum, 2128);
BRISEL_AT(MountingValue, 2132);
BRISEL_AT(LumValue2136, 2136);
BRISEL_AT(LumValue2140, 2140);
BRISEL_AT(LumText2144, 2144);
BRISEL_AT(LumText2185, 2185);
BRISEL_AT(MeanVoltage, 2226);
BRISEL_AT(PeakValue2, 2230);
BRISEL_AT(PeakValue1, 2234);
BRISEL_AT(MeanCurrent, 2238);
BRISEL_AT(LumValue2242, 2242);
BRISEL_AT(LumValue2246, 2246);
BRISEL_AT(Tm14PowerRatio, 2250);
BRISEL_AT(InputPower, 2254);
BRISEL_AT(LumValue2266, 2266);
BRISEL_AT(LumByte2270, 2270);
BRISEL_AT(BallastFactor, 2277);
BRISEL_AT(IesUnformatted, 2363);
BRISEL_AT(IesCPlaneDoubled, 2364);
BRISEL_AT(ReflectorText, 2444);
BRISEL_AT(CommentLines, 2525);
BRISEL_AT(MeasBallastNo, 2890);
BRISEL_AT(MeasLampNo, 2956);
BRISEL_AT(MeasLampPower, 3022);
BRISEL_AT(MeasLampField5, 3076);
BRISEL_AT(MeasLampField6, 3202);
BRISEL_AT(MeasLampField7, 3268);
BRISEL_AT(MeasLampField8, 3334);
BRISEL_AT(LouvreText, 3400);
BRISEL_AT(MakeText, 3481);
BRISEL_AT(SymmetryText, 3522);
BRISEL_AT(AccessoryText, 3548);
BRISEL_AT(Destination, 3629);
BRISEL_AT(CatalogueId, 4092);
#undef BRISEL_AT

}  // namespace brisel
