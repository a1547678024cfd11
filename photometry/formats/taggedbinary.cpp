/*
 * Reads the tagged binary file in a single forward pass, with ItemReader adding the tagged-string
 * layout to a ByteCursor. Because items are read or skipped strictly in file order, every skip
 * count is part of the layout. After the magic number, 63 int32 and 2 int16 items are skipped.
 * ReadDescription then fills names, lamps and dimensions, followed by the counts, the raw
 * intensities with one multiplier per gamma angle, the gamma range, skipped blocks, one wattage
 * per plane and six comment strings. The C planes are not read from the file; they are spread
 * evenly over 360 degrees. The cursor's Ok state is checked only after groups of reads.
 */
#include "photometry/formats/taggedbinary.h"

#include <cfloat>
#include <cmath>

#include <vector>

#include "photometry/common/bytecursor.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/oemtext.h"
#include "photometry/formats/readercheck.h"

namespace brisel {

namespace {

// Numeric reads pass straight to the cursor. Text converts from the OEM code page, while RawText
// keeps the bytes as they are.
class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : mIn(bytes) {}

    bool Ok() const { return mIn.Ok(); }
    size_t Remaining() const { return mIn.Remaining(); }
    int32_t Int32() { return mIn.I32(); }
    int16_t Int16() { return mIn.I16(); }
    double Float64() { return mIn.F64(); }
    // Tagged string as it stands in the file.
    std::string RawText()
    {
        // Every string item has even length. For example, L = 5 takes 1 + 3 + 5 + 1 = 10 bytes,
        // and L = 4 takes 8 bytes.
        const uint8_t length = mIn.U8();
        mIn.Skip(3);
        std::string text(mIn.Take(length));
        if (length % 2 != 0)
            mIn.Skip(1);
        return text;
    }
    std::string Text() { return OemToAnsi(RawText()); }
    void SkipInt16(size_t n) { mIn.Skip(2 * n); }
    void SkipFloat64(size_t n) { mIn.Skip(8 * n); }
    // Strings vary in length, so they are skipped by reading them rather than by a fixed byte
    // count.
    void SkipTexts(int n)
    {
        for (int k = 0; k < n; ++k)
            RawText();
    }

private:
    ByteCursor mIn;
};

// Items 4 to 23: names, lamps and dimensions.
void ReadDescription(ItemReader &in, PhotometricRecord &r)
{
    // The assignments follow the item order in the file, so their order cannot change.
    r.LuminaireName = in.Text();
    r.LuminaireNumber = in.Text();
    r.LampSets[0].LampType = in.Text();
    r.LampSetCount = 1;
    r.ReportNumber = in.Text();
    r.Editor = in.Text();
    // The date text is kept unconverted, followed by the converted editor name.
    r.DateUser = in.RawText() + " / " + r.Editor.Str();
    r.CommentLines[0] = in.Text();
    for (int k = 0; k < 4; ++k)
        r.MeasLampName[k] = in.Text();
    r.LampSets[0].FluxPerLamp = NarrowFloat(in.Float64());
    for (int k = 0; k < 4; ++k)
        r.MeasLampFlux[k] = NarrowFloat(in.Float64());
    in.Int16();
    const int16_t length = in.Int16();
    // Length and width fill both the luminaire and the luminous dimensions. Height is copied to
    // every luminous height from C0 to C270.
    r.LuminaireDims[dLength] = r.LuminousDims[dLength] = length;
    const int16_t width = in.Int16();
    r.LuminaireDims[dWidth] = r.LuminousDims[dWidth] = width;
    const int16_t height = in.Int16();
    r.LuminaireDims[dHeight] = height;
    for (int k = dHeightC0; k <= dHeightC270; ++k)
        r.LuminousDims[k] = height;
    const int16_t diameter = in.Int16();
    r.LuminaireDims[dDiameter] = r.LuminousDims[dDiameter] = diameter;
    // Only the low byte of the count is kept. For example, 300 gives 44.
    const auto count = uint8_t(in.Int16() & 0xFF);
    r.LampCount = r.LampSets[0].Count = count;
    r.LampSets[0].TotalFlux = NarrowFloat(double(count) * r.LampSets[0].FluxPerLamp);
    // The per-lamp wattage is multiplied by the count. ReadTaggedBinary later replaces this with
    // the first plane's wattage.
    r.LampSets[0].Wattage = RoundToInt16(double(in.Int16()) * count);
    in.Int16();  // not used
}

}  // namespace

bool ReadTaggedBinary(PhotometricRecord &record, const ReaderInput &input)
{
    ItemReader in(input.Bytes);
    // A different magic number returns false without any message.
    if (uint32_t(in.Int32()) != kTaggedBinaryMagic || !in.Ok())
        return false;
    const auto refuse = [&](const char *why) {
        record.Messages().Error(record.FileName + ": damaged measurement file (" + why + ")");
        return false;
    };

    for (int k = 0; k < 63; ++k)
        in.Int32();
    in.SkipInt16(2);
    ReadDescription(in, record);
    const int ng = in.Int16();
    const int mc = in.Int16();
    if (!in.Ok())
        return refuse("file ends before the intensities");
    // Checked before the size test, so the products below are built only from positive counts.
    if (ng <= 0 || mc <= 0)
        return refuse("no intensities");
    // Both tables must be in the file before anything is allocated for them.
    if (in.Remaining() < size_t(ng) * mc * 2 + size_t(ng) * 8)
        return refuse("file ends inside the intensities");

    // The raw values are stored gamma by gamma, with value (k, j) at index (j - 1) * mc + (k - 1).
    // For example, ng = 3 and mc = 4 need 24 + 24 = 48 bytes for both tables.
    std::vector<int16_t> raw(size_t(ng) * mc);
    for (int16_t &value : raw)
        value = in.Int16();
    std::vector<double> multipliers(ng);
    for (double &m : multipliers)
        m = in.Float64();

    // The angles are stored in tenths of a degree. For example, 25 gives 2.5.
    record.FirstGamma = float(in.Int16()) / 10;
    record.LastGamma = float(in.Int16()) / 10;
    record.Dg = float(in.Int16()) / 10;
    in.SkipInt16(39);
    in.SkipTexts(1);
    in.SkipInt16(9);
    in.SkipFloat64(2 * size_t(mc));
    // The same check-before-allocate rule applies here as for the intensities.
    if (in.Remaining() < size_t(mc) * 8)
        return refuse("file ends before the wattage");
    std::vector<double> powers(mc);
    for (double &p : powers)
        p = in.Float64();
    record.LampSets[0].Wattage = RoundToInt16(powers[0]);
    in.SkipFloat64(7 * size_t(mc) + 1);
    in.SkipInt16(13);
    // The first and last of the six strings are read but not stored. CommentLines[0] already comes
    // from the description.
    std::string comments[6];
    for (std::string &text : comments)
        text = in.Text();
    if (!in.Ok())
        return refuse("file ends before the comment lines");
    for (int k = 1; k <= 4; ++k)
        record.CommentLines[k] = comments[k];

    record.Mc = uint16_t(mc);
    record.Ng = uint16_t(ng);
    record.FirstC = 0;
    // For example, mc = 24 gives Dc = 15 and planes 0, 15, …, 345. Isym 0 records a full circle.
    record.Dc = 360.0f / mc;
    record.LastC = 360 - record.Dc;
    record.Isym = 0;
    // Row 0 and column 0 hold the angles, hence the extra row and column.
    if (!record.Matrix.Create(mc + 1, ng + 1))
        return refuse("matrix too large");
    for (int j = 1; j <= ng; ++j)
        record.SetValue(0, j, record.FirstGamma + (j - 1) * record.Dg);
    for (int i = 1; i <= mc; ++i)
        record.SetValue(i, 0, (i - 1) * record.Dc);
    for (int j = 1; j <= ng; ++j) {
        for (int k = 1; k <= mc; ++k)
        {
            // A value beyond the float range (or not a number) stays visible as infinity, so
            // the distribution check refuses it instead of a clamped figure passing.
            const double value = raw[size_t(j - 1) * mc + (k - 1)] * multipliers[j - 1];
            record.SetValue(k, j, std::fabs(value) <= FLT_MAX ? float(value) : HUGE_VALF);
        }
    }
    // Lookups are bound for symmetry 0, matching Isym, before the flux is computed from the filled
    // matrix.
    record.BindLookups(0);
    ComputeFlux(record);
    return true;
}

}  // namespace brisel
