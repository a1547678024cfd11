/*
 * Reads an LTLI file, recognised by "LTLI" in characters 37 to 40 of its first line, into a
 * record. The first line holds nine four-character integer columns: number, angle ranges and
 * steps, orientation and dimensions. Four text lines follow, then the intensities, seventeen a
 * line. CLayout turns range, step and orientation into a symmetry, plane angles and a read order
 * or a turn, which ReadLtli applies after filling the matrix.
 */
#include "photometry/formats/ltli.h"

#include <vector>

#include "photometry/common/datetime.h"
#include "photometry/record/evaluation.h"
#include "photometry/common/linereader.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"
#include "photometry/formats/readercheck.h"
#include "photometry/transform/rotate.h"

namespace brisel {

namespace {

constexpr size_t kColumnWidth = 4;
constexpr int kValuesPerLine = 17;

// Column n (from 1) of a line as an integer: empty or not a number gives 0.
int Column(std::string_view line, int n)
{
    // Column n occupies characters 4(n-1)+1 to 4n; a line too short for it reads as 0.
    const size_t at = size_t(n - 1) * kColumnWidth;
    if (at >= line.size())
        return 0;
    return int(IntOrZero(Trim(line.substr(at, kColumnWidth))));
}

// Characters from..to (from 1) of a line, as far as the line reaches.
std::string_view Characters(std::string_view line, size_t from, size_t to)
{
    return from <= line.size() ? line.substr(from - 1, to - from + 1) : std::string_view();
}

struct LtliGrid {
    int Isym = 0;
    int Mc = 0;
    float FirstC = 0, Dc = 0, LastC = 0;
    bool Reversed = false;
    float Rotation = 0;
};

// The C layout from the range, the step and the orientation.
LtliGrid CLayout(int range, int step, int orientation)
{
    LtliGrid g;
    // The count includes both ends: a range of 180 at step 15 gives 13 planes.
    const int planes = int(RoundEven(double(range) / step)) + 1;
    // A range of 90 is isym 4 over 0..90, read in reverse plane order for orientation 0. A range
    // of 180 is isym 2 over 0..180 for a nonzero orientation, else isym 3 over 90..270. Any other
    // range keeps no symmetry and is turned by 90 or 180 degrees for orientation 0 or 90.
    if (range == 0) {
        g.Isym = 1;
        g.Mc = 1;
    } else if (range == 90) {
        g.Isym = 4;
        g.Mc = planes;
        g.LastC = 90;
        g.Dc = float(step);
        g.Reversed = orientation == 0;
    } else if (range == 180) {
        g.Mc = planes;
        g.Dc = float(step);
        g.Isym = orientation != 0 ? 2 : 3;
        g.FirstC = orientation != 0 ? 0 : 90;
        g.LastC = orientation != 0 ? 180 : 270;
        g.Reversed = orientation == 0 || orientation == 90;
    } else {
        g.Mc = planes;
        g.LastC = float(range);
        g.Dc = float(step);
        g.Rotation = orientation == 0 ? 90.0f : orientation == 90 ? 180.0f : 0.0f;
    }
    return g;
}

}  // namespace

bool ReadLtli(PhotometricRecord &r, const ReaderInput &input)
{
    LineCursor lines(input.Bytes);
    std::string_view first;
    if (!lines.Next(first) || UpperCase(Characters(first, 37, 40)) != "LTLI")
        return false;
    // The reason is a term that the message table words; line counts from 1.
    const auto refuse = [&](int line, const char *why) {
        r.Messages().Error(MessageParts{"LTLIFAULT", "%1, line %2: %3", {{r.FileName}, {std::to_string(line)}, {why, true}}});
        return false;
    };

    int column[10] = {};
    for (int n = 1; n <= 9; ++n)
        column[n] = Column(first, n);
    // A number column of -1 makes the luminaire number the text in characters 41 to 48.
    r.LuminaireNumber = column[1] == -1 ? std::string(Characters(first, 41, 48)) : std::to_string(column[1]);
    // Columns 7 to 9 are multiplied by 10 and rounded, each going to both the luminous and the
    // luminaire dimensions.
    r.LuminousDims[dLength] = r.LuminaireDims[dLength] = RoundToInt16(column[7] * 10.0);
    r.LuminousDims[dWidth] = r.LuminaireDims[dWidth] = RoundToInt16(column[8] * 10.0);
    r.LuminousDims[dHeightC0] = r.LuminaireDims[dHeight] = RoundToInt16(column[9] * 10.0);
    r.MeasurementDate = DateTimeNow();
    std::string_view text[4];
    for (int n = 0; n < 4; ++n) {
        if (!lines.Next(text[n]))
            return refuse(n + 1, "LTLI file ends in its header");
    }
    r.ReportNumber = Trim(text[0]);
    r.CompanyIdent = Trim(text[1]);
    r.LuminaireName = Trim(text[2]);
    r.CommentLines[0] = Trim(text[3]);

    // Steps of 0 would be divided by; negative ranges and steps give no grid.
    const int cRange = column[2], lastGamma = column[3], cStep = column[4], gammaStep = column[5];
    if (gammaStep <= 0 || (cRange != 0 && cStep <= 0))
        return refuse(1, "LTLI file without angle steps");
    if (lastGamma < 0 || cRange < 0)
        return refuse(1, "LTLI file with negative angle ranges");
    const LtliGrid g = CLayout(cRange, cStep, column[6]);
    const int ng = int(RoundEven(double(lastGamma) / gammaStep)) + 1;

    // Every 17 values need a line: a file without them cannot make the matrix grow.
    const int64_t values = int64_t(ng) * g.Mc;
    // The remaining lines are counted on a copy of the cursor, so reading later starts where it
    // stands. For example, 19 gammas by 13 planes are 247 values and need 15 lines.
    int64_t linesLeft = 0;
    for (LineCursor rest = lines; rest.Next(first);)
        ++linesLeft;
    if (linesLeft < (values + kValuesPerLine - 1) / kValuesPerLine)
        return refuse(int(5 + linesLeft), "LTLI file ends before its intensities");

    if (!r.Matrix.Create(g.Mc + 1, ng + 1))
        return refuse(1, "LTLI grid too large");
    r.Mc = uint16_t(g.Mc);
    r.Ng = uint16_t(ng);
    r.Isym = uint8_t(g.Isym);
    r.FirstC = g.FirstC;
    r.Dc = g.Dc;
    r.LastC = g.LastC;
    r.FirstGamma = 0;
    r.Dg = float(gammaStep);
    r.LastGamma = float(lastGamma);
    // Row 0 and column 0 of the matrix hold the plane and gamma angles.
    for (int i = 1; i <= g.Mc; ++i)
        r.SetValue(i, 0, g.FirstC + g.Dc * (i - 1));
    for (int j = 1; j <= ng; ++j)
        r.SetValue(0, j, r.Dg * (j - 1));

    std::string_view line;
    // Starting full forces a fresh line before the first value. Values run over the planes within
    // each gamma, with the plane index mirrored when Reversed is set.
    int used = kValuesPerLine;
    for (int j = 1; j <= ng; ++j) {
        for (int k = 1; k <= g.Mc; ++k) {
            if (used == kValuesPerLine) {
                lines.Next(line);
                used = 0;
            }
            r.SetValue(g.Reversed ? g.Mc - k + 1 : k, j, float(Column(line, ++used)));
        }
    }

    r.BindLookups(r.Isym);
    r.Valid = true;  // complete now; the turn works on valid records only
    if (g.Rotation != 0) {
        Rotate(r, 0, 0, g.Rotation);
    } else {
        ComputeFlux(r);
        r.FindMaximum();
    }
    return true;
}

}  // namespace brisel
