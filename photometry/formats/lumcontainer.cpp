/*
 * Reads a LUM container into a record. ReadLum parses the 25-byte header into a TiledCells view
 * over the tile bytes. It finds the 259-cell descriptive record inside the cell array through
 * offsets held in two cells, and copies that record into a Description. CopyDescription moves the
 * fields into the record, the angle and intensity cells fill the matrix, and Derive sets the
 * values the file does not store. GridIsPlausible and RangeFault then check the record, and the
 * matrix is cleared again if either check fails.
 */
#include "photometry/formats/lumcontainer.h"

#include <bit>
#include <cstring>

#include "photometry/common/bytecursor.h"
#include "photometry/common/datetime.h"
#include "photometry/formats/readercheck.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"

namespace brisel {

namespace {

constexpr std::string_view kTag = "VARRAY";
// Count of 4-byte cells that ReadLum copies into Description.Bytes.
constexpr int kRecordCells = 259;  // the descriptive record, 1036 bytes

// The cell array of a container. A cells lies in tile (row div A)·D + column div B, which
// fills its block column by column; cells that no stored tile holds read as 0.
class TiledCells {
public:
    // A and B are the rows and columns of one block, C and D the numbers of block rows and block
    // columns; T is the byte size of one tile and N the count of stored tiles.
    int64_t A = 0, B = 0, C = 0, D = 0, T = 0, N = 0;
    std::string_view Tiles;  // N tiles of T bytes

    int64_t Rows() const { return A * C; }
    int64_t Columns() const { return B * D; }
    uint32_t Bits(int64_t row, int64_t column) const
    {
        // Cells outside the A·C by B·D array read as 0 rather than failing.
        if (row < 0 || column < 0 || row >= Rows() || column >= Columns())
            return 0;
        // Example with A = 2, B = 3, D = 2: row 3, column 4 lies in tile 1·2 + 1 = 3 at cell 1·2 +
        // 1 = 3, which is bytes 3·T + 12 to 3·T + 15.
        const int64_t tile = (row / A) * D + column / B;
        const int64_t cell = (column % B) * A + row % A;
        // ReadLum makes sure that all N·T bytes are present, so a cell that passes this test lies
        // within Tiles.
        if (tile >= N || cell >= T / 4)
            return 0;
        uint32_t bits = 0;
        std::memcpy(&bits, Tiles.data() + tile * T + cell * 4, 4);
        return bits;
    }
    // The cell's bits are reinterpreted as a float; there is no numeric conversion.
    float Float(int64_t row, int64_t column) const { return std::bit_cast<float>(Bits(row, column)); }
};

// Field access into the descriptive record by byte offset.
class Description {
public:
    // ReadLum fills this four bytes per cell in cell order, with zeros where a cell lies outside
    // the stored tiles.
    uint8_t Bytes[kRecordCells * 4] = {};

    uint8_t Byte(size_t at) const { return Bytes[at]; }
    int16_t I16(size_t at) const { return Get<int16_t>(at); }
    uint16_t U16(size_t at) const { return Get<uint16_t>(at); }
    float F32(size_t at) const { return Get<float>(at); }
    // String[n] at an offset.
    std::string Text(size_t at, size_t n) const
    {
        // The first byte is the length, clipped to n, and the characters follow it: a length byte
        // of 200 with n = 40 gives 40 characters.
        return std::string(reinterpret_cast<const char *>(Bytes + at + 1), std::min<size_t>(Bytes[at], n));
    }

private:
    template <typename T>
    T Get(size_t at) const
    {
        T value;
        std::memcpy(&value, Bytes + at, sizeof value);
        return value;
    }
};

// "dd/mm/yyyy" and "hh.mm.ss"; empty texts give the present date or time. A date that cannot
// be read leaves the day count 0 (the distribution itself is still sound).
double MeasurementDateOf(const std::string &dateText, const std::string &timeText)
{
    // The present moment is taken once, so the day and the time of day come from the same instant.
    const double now = DateTimeNow();
    double date = 0;
    if (Trim(dateText).empty())
        date = Floor(now);
    else if (const auto parsed = ParseShortDate(Trim(dateText)))
        date = *parsed;
    // An empty time adds the present time of day, so an empty date and an empty time together give
    // the present moment.
    if (Trim(timeText).empty())
        return date + (now - Floor(now));
    const int64_t h = IntOrZero(Word(timeText, 1, ".")), m = IntOrZero(Word(timeText, 2, ".")),
                  s = IntOrZero(Word(timeText, 3, "."));
    // Example: "14.30.05" adds (50400 + 1800 + 5) / 86400 ≈ 0.6042. A field out of range drops the
    // time and keeps the bare day.
    if (h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60)
        date += (h * 3600 + m * 60 + s) / 86400.0;
    return date;
}

void CopyDescription(const Description &d, PhotometricRecord &r)
{
    // Only ShortFileName is wanted from the stored name. FileName is restored so the record keeps
    // the path it was opened under.
    const std::string fileName = r.FileName;  // SetFileName derives the short name
    r.SetFileName(d.Text(0, 12));
    r.FileName = fileName;
    r.LuminaireNumber = r.ShortFileName.View();
    r.MeasurementDate = MeasurementDateOf(d.Text(13, 10), d.Text(24, 8));
    r.LuminaireName = d.Text(33, 40);
    r.CompanyIdent = d.Text(74, 40);
    for (int k = 0; k < 3; ++k)
        r.CommentLines[k] = d.Text(115 + 41 * k, 40);
    r.Editor = d.Text(238, 40);
    r.MeasLampName[0] = d.Text(279, 40);
    r.LumText2144 = d.Text(320, 40);
    r.LumText2185 = d.Text(361, 40);
    // The same byte gives both the record's lamp count and the count of its single lamp set.
    r.LampCount = d.Byte(402);
    r.LampSets[0].Count = d.Byte(402);
    r.MeanVoltage = d.F32(404);
    r.MeanCurrent = d.F32(408);
    r.MeasLampFlux[0] = d.F32(412);
    r.MountingValue = d.F32(416);
    r.ReferenceFlux = d.F32(420);
    r.LuminaireFlux = d.F32(428);
    r.UpwardFlux = d.F32(432);
    r.DownwardFlux = d.F32(436);
    r.LOR = d.F32(440);
    r.DownwardFraction = d.F32(444);
    r.DownwardSpreadRatio = d.F32(448);
    r.UpwardSpreadRatio = d.F32(452);
    r.ClassCode = d.Text(456, 7);
    for (int k = 0; k < 10; ++k) {
        r.UpperPlaneFlux[k] = d.F32(468 + 4 * k);
        r.UpperRemainder[k] = d.F32(508 + 4 * k);
        r.LowerRemainder[k] = d.F32(548 + 4 * k);
        r.DirectFlux[k] = d.F32(588 + 4 * k);
    }
    r.LumValue2242 = d.F32(628);
    r.LumValue2246 = d.F32(632);
    r.PeakValue2 = d.F32(636);
    r.PeakValue1 = d.F32(640);
    r.LumValue2136 = d.F32(661);
    r.LumValue2140 = d.F32(665);
    r.Tm14PowerRatio = d.F32(669);
    r.Isym = d.Byte(704);
    r.GridFlags = d.Byte(705);
    for (int k = 1; k < 5; ++k) {
        r.MeasLampName[k] = d.Text(706 + 26 * (k - 1), 25);
        r.MeasLampFlux[k] = d.F32(836 + 4 * (k - 1));
    }
    r.LampSets[0].Wattage = RoundToInt16(d.F32(925));
    r.MeasurementPart = d.Byte(929);
    // One stored height serves all four C-plane heights.
    for (int k = dHeightC0; k <= dHeightC270; ++k)
        r.LuminousDims[k] = d.I16(930);
    r.LuminousDims[dWidth] = d.I16(932);
    r.LuminousDims[dLength] = d.I16(934);
    r.LuminousDims[dDiameter] = d.I16(936);
    // Every luminaire dimension slot from dHeight up to index 6 takes the one stored height.
    for (int k = dHeight; k < 7; ++k)
        r.LuminaireDims[k] = d.I16(938);
    r.LuminaireDims[dWidth] = d.I16(940);
    r.LuminaireDims[dLength] = d.I16(942);
    r.LuminaireDims[dDiameter] = d.I16(944);
    r.LumValue1665 = d.F32(946);
    r.FirstC = d.F32(950);
    r.LastC = d.F32(954);
    r.Dc = d.F32(958);
    r.Mc = d.U16(962);
    r.FirstGamma = d.F32(964);
    r.LastGamma = d.F32(968);
    r.Dg = d.F32(972);
    r.Ng = d.U16(976);
    r.LumValue2266 = d.F32(986);
    r.LumByte2270 = d.Byte(990);
    r.LampSets[0].LampType = d.Text(996, 30);
    r.LampSets[0].FluxPerLamp = d.F32(1027);
    r.LampSets[0].TotalFlux = d.F32(1031);
    r.LumFlag1669 = 1;
}

// The values the reader derives rather than copies.
void Derive(PhotometricRecord &r)
{
    // Shape is 1 when a length is given. Otherwise it is 3 when height and diameter agree in whole
    // tens (125 and 120 both give 12), else 2.
    if (r.LuminousDims[dLength] != 0)
        r.LuminousShape = 1;
    else
        r.LuminousShape = r.LuminousDims[dHeightC0] / 10 == r.LuminousDims[dDiameter] / 10 ? 3 : 2;
    r.LampSetCount = 1;
    r.Imax = r.CAtImax = r.GammaAtImax = 0;
    // Angles are compared in tenths of a degree. A last gamma up to 90 gives class 0; otherwise a
    // range of 0 to 180 gives 2 and a range of 90 to 180 gives 1.
    if (RoundEven(10.0 * r.LastGamma) <= 900)
        r.HemisphereClass = 0;
    else
        r.HemisphereClass = RoundEven(10.0 * r.FirstGamma) < 900 ? 2 : 1;
    r.MeasLampFluxSum = 0;
    for (int k = 0; k < 5; ++k)
        r.MeasLampFluxSum += r.MeasLampFlux[k];
    // The header size starts from part 0 and grows with each optional part present. Each part also
    // sets a BlockFlags bit: 4 for a measurement part, 2 for a first lamp name.
    r.HeaderSize = int16_t(kHeaderPartSizes[0]);
    r.BlockFlags = 1;
    if (r.MeasurementPart != 0) {
        r.HeaderSize = int16_t(r.HeaderSize + kHeaderPartSizes[2]);
        r.BlockFlags |= 4;
    }
    if (r.MeasLampName[0].Length != 0) {
        r.HeaderSize = int16_t(r.HeaderSize + kHeaderPartSizes[1]);
        r.BlockFlags |= 2;
    }
    r.PhotometricSystem = 0;
}

}  // namespace

bool ReadLum(PhotometricRecord &record, const ReaderInput &input)
{
    ByteCursor in(input.Bytes);
    TiledCells cells;
    cells.A = in.U16();
    cells.B = in.U16();
    cells.C = in.U16();
    cells.D = in.U16();
    in.Skip(2);
    cells.T = in.U16();
    cells.N = in.U16();
    in.Skip(4);
    // The reason is a term: the message table words it.
    const auto refuse = [&](const char *why) {
        // Returns false, so a failing check can return the result directly.
        record.Messages().Error(MessageParts{"LUMFAULT", "%1: damaged LUM file (%2)", {{record.FileName}, {why, true}}});
        return false;
    };
    // Data of another format fails here: said only when the file claims to be LUM.
    const std::string_view tag = in.Take(7);
    if (!in.Ok())
        return input.Claimed && refuse("the file ends in the 25-byte header");
    // The tag is a length byte of 6 followed by the six letters.
    if (uint8_t(tag[0]) != kTag.size() || tag.substr(1) != kTag)
        return input.Claimed && refuse("no VARRAY tag at byte 18");
    // From here on the tag is present, so every refusal is reported whether or not the file was
    // claimed.
    if (cells.A <= 0 || cells.B <= 0 || cells.C <= 0 || cells.D <= 0 || cells.N <= 0 || cells.T < 4)
        return refuse("empty array");
    // A tile may not hold more cells than the A·B cells of one block.
    if (cells.T / 4 > cells.A * cells.B)
        return refuse("tiles larger than their blocks");
    in.Skip(size_t(4 * cells.N));  // tile index, not used
    cells.Tiles = in.Take(size_t(cells.N * cells.T));
    if (!in.Ok())
        return refuse("file is short");

    Description description;
    // The low 16 bits of cell (0,0) give a and those of cell (a+1,1) give b. Positions outside the
    // array read 0.
    const int64_t a = cells.Bits(0, 0) & 0xFFFF;
    const int64_t b = cells.Bits(a + 1, 1) & 0xFFFF;
    for (int k = 1; k <= kRecordCells; ++k) {
        // The description runs in rows of b + 1 cells, starting at row a + 1, column 3. With b =
        // 9, cell 7 sits at row a + 1, column 9, and cell 8 at row a + 2, column 0.
        const uint32_t bits = cells.Bits((k + 2) / (b + 1) + a + 1, (k + 2) % (b + 1));
        std::memcpy(description.Bytes + 4 * (k - 1), &bits, 4);
    }
    CopyDescription(description, record);

    const int mc = record.Mc, ng = record.Ng;
    // Every intensity must be stored in the file: this also bounds the matrix by its size.
    if (mc < 1 || ng < 1 || mc + 1 > cells.Rows() || ng + 1 > cells.Columns()
        || int64_t(mc + 1) * (ng + 1) > cells.N * (cells.T / 4))
        return refuse("grid does not fit the array");
    // Row 0 holds the gamma angles and column 0 the C angles, so the matrix has one more row and
    // one more column than there are planes and angles.
    if (!record.Matrix.Create(mc + 1, ng + 1))
        return refuse("matrix too large");
    // With GridFlags set, the gamma angles are read from row 0 of the cells; otherwise they are
    // spaced evenly from FirstGamma by Dg.
    for (int j = 1; j <= ng; ++j)
        record.SetValue(0, j, record.GridFlags != 0 ? cells.Float(0, j) : record.FirstGamma + (j - 1) * record.Dg);
    for (int i = 1; i <= mc; ++i) {
        // C angles are always spaced evenly from FirstC by Dc. Each intensity comes from the cell
        // with the same row and column.
        record.SetValue(i, 0, record.FirstC + (i - 1) * record.Dc);
        for (int j = 1; j <= ng; ++j)
            record.SetValue(i, j, cells.Float(i, j));
    }
    Derive(record);
    if (!GridIsPlausible(record)) {
        // On failure only the matrix is cleared; the copied header fields stay in the record.
        record.Matrix.Clear();
        return refuse("angles out of range");
    }
    // A fault is signalled by a key whose first character is not zero, and RangeFault supplies the
    // whole message.
    if (const MessageParts fault = RangeFault(record, record.FileName); *fault.Key) {
        record.Matrix.Clear();
        record.Messages().Error(fault);
        return false;
    }
    // Lookups are bound with the symmetry code copied from byte 704.
    record.BindLookups(record.Isym);
    return true;
}

}  // namespace brisel
