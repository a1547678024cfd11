// The IES writer in every edition, formatted (fixed columns, lines of at most 80
// characters) or unformatted (one line per list).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "photometry/record/anglegrid.h"
#include "photometry/formats/ies.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/mathutil.h"
#include "photometry/common/numtext.h"

namespace brisel {

namespace {

constexpr std::string_view kEol = "\r\n";
constexpr size_t kAngleWidth = 6;
constexpr size_t kCandelaWidth = 10;
// A formatted line longer than this is written before the next value is added.
constexpr size_t kBreakAfter = 73;

// A value of a formatted list: right-aligned in its column, and never glued to the value
// before it when it is wider than the column.
std::string Cell(std::string text, size_t width)
{
    return text.size() < width ? PadLeft(std::move(text), width) : " " + text;
}

// Candela values have one decimal; below 1000 lm of lamp flux (absolute photometry keeps
// about 1 lm) more decimals keep the resolution of 0.1 cd/klm.
int CandelaDecimals(double totalFlux)
{
    return 1 + std::clamp(int(std::ceil(std::log10(1000.0 / totalFlux) - 1e-9)), 0, 5);
}

// Lumens per lamp: whole numbers without decimals, others with the digits that give the
// total flux back.
std::string LumensText(float lumens)
{
    if (lumens == std::round(lumens))
        return FormatFixed(lumens, 0);
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, lumens);
    return ec == std::errc() ? std::string(buffer, end) : FormatFixed(lumens, 0);
}

std::string Metres(int millimetres)
{
    return PadLeft(FormatFixed(millimetres / 1000.0, 3), 5);
}

// One list: count values from text(k), k = 0..count-1, ending its line.
template <typename TextFn>
void WriteList(std::string &out, int count, size_t width, bool unformatted, TextFn text)
{
    std::string line;
    for (int k = 0; k < count; ++k) {
        if (unformatted) {
            if (k > 0)
                line += ' ';
            line += text(k);
        } else if (line.size() > kBreakAfter) {
            out += line;
            out += kEol;
            line = Cell(text(k), width);
        } else {
            line += Cell(text(k), width);
        }
    }
    out += line;
    out += kEol;
}

void Line(std::string &out, std::string_view text)
{
    out += text;
    out += kEol;
}

// A header line made of record texts: line breaks inside become blanks, and a line that
// would read as the TILT= line gets "TILT:" instead.
void HeaderLine(std::string &out, std::string text)
{
    for (char &c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    if (IsIesTiltLine(text))
        text[text.find('=')] = ':';
    Line(out, text);
}

template <size_t N>
bool Blank(const PString<N> &text)
{
    return Trim(text.View()).empty();
}

// First line of each edition after 1986.
std::string_view FirstLine(int edition)
{
    switch (edition) {
    case 1991:
        return "IESNA91";
    case 1995:
        return "IESNA:LM-63-1995";
    case 2002:
        return "IESNA:LM-63-2002";
    default:
        return "IES:LM-63-2019";
    }
}

void WriteHeader(const PhotometricRecord &r, int edition, std::string &out)
{
    const LampSet &lamps = r.LampSets[0];
    if (edition == 1986) {
        // A first line that reads as a later edition's would make the file that edition.
        std::string first = r.ReportNumber.Str() + "  " + r.CompanyIdent.Str();
        if (IesEditionOfFirstLine(first) != 1986)
            first.insert(0, "Test ");
        HeaderLine(out, first);
        HeaderLine(out, r.LuminaireNumber.Str());
        HeaderLine(out, r.LuminaireName.Str());
        HeaderLine(out, lamps.LampType.Str());
        Line(out, PadLeft(FormatFixed(lamps.TotalFlux, 0), 7) + " lm," + PadLeft(std::to_string(lamps.Wattage), 5)
                      + " W");
        for (int k = 0; k < 2; ++k) {
            if (!Blank(r.CommentLines[k]))
                HeaderLine(out, r.CommentLines[k].Str());
        }
        return;
    }
    Line(out, FirstLine(edition));
    HeaderLine(out, "[TEST] " + r.ReportNumber.Str());
    // From 2002 on the test laboratory and the issue date are required keywords; the record
    // knows the maker and the date line of the measurement.
    if (edition >= 2002) {
        HeaderLine(out, "[TESTLAB] " + r.CompanyIdent.Str());
        HeaderLine(out, "[ISSUEDATE] " + r.DateUser.Str());
    }
    HeaderLine(out, "[MANUFAC] " + r.CompanyIdent.Str());
    if (edition >= 1995)
        Line(out, "[MORE] written by Brisel " BRISEL_VERSION);
    HeaderLine(out, "[LUMCAT] " + r.LuminaireNumber.Str());
    HeaderLine(out, "[LUMINAIRE] " + r.LuminaireName.Str());
    HeaderLine(out, "[LAMP] " + lamps.LampType.Str());
    if (!Blank(r.CommentLines[0])) {
        HeaderLine(out, "[OTHER] " + r.CommentLines[0].Str());
        for (int k = 1; k < 5; ++k) {
            if (!Blank(r.CommentLines[k]))
                HeaderLine(out, "[MORE] " + r.CommentLines[k].Str());
        }
    }
    if (r.IesUnformatted)
        Line(out, "[CONVERSION] UNFORMATTED !  maybe not compliant with LM63");
}

// Second value of the ballast line: the file generation type from 2019 on (the one read, or
// 1.00001 "undefined"), a factor of 1 before.
std::string GenerationText(const PhotometricRecord &r, int edition)
{
    if (edition < 2019)
        return "1.0";
    return FormatFixed(r.IesFileGeneration > 0 ? r.IesFileGeneration : 1.00001, 5);
}

// The ballast factor the record was read with; 1 where it states none.
float StatedBallastFactor(const PhotometricRecord &r)
{
    const float factor = r.BallastFactor;
    return factor > 0 && factor <= 1e3f ? factor : 1.0f;
}

std::string BallastFactorText(float factor)
{
    if (factor == 1)
        return "1.0";
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, factor);
    return std::string(buffer, ec == std::errc() ? end : buffer);
}

}  // namespace

bool WriteIesEdition(PhotometricRecord &r, int edition, std::string &out)
{
    if (std::find(std::begin(kIesEditions), std::end(kIesEditions), edition) == std::end(kIesEditions))
        return false;
    if (r.Mc < 1 || r.Ng < 1 || r.Matrix.MaxRow() < r.Mc || r.Matrix.MaxColumn() < r.Ng) {
        r.Messages().Error(r.FileName + ": no distribution to write");
        return false;
    }
    LampSet &lamps = r.LampSets[0];
    if (!(lamps.TotalFlux > 0) || !std::isfinite(lamps.TotalFlux))
        lamps.TotalFlux = 1000;
    if (lamps.Count == 0)
        lamps.Count = 1;

    WriteHeader(r, edition, out);
    Line(out, "TILT=NONE");

    // C system: gamma angles are the vertical angles, planes the horizontal ones. The B system
    // keeps its rows as vertical and its columns as horizontal angles, so that the reader gets
    // the same record back.
    const bool cSystem = r.PhotometricSystem != 1;
    const int type = cSystem ? 1 : 2;
    const int vertical = cSystem ? r.Ng : r.Mc;
    const int horizontal = cSystem ? PlanesToWrite(r) : r.Ng;
    const bool unformatted = r.IesUnformatted != 0;
    const bool doubled = cSystem && unformatted && r.IesCPlaneDoubled && r.Isym == 0 && r.CAngle(horizontal) < 360;

    // Absolute photometry: lumens per lamp -1, the candela values as they are.
    const std::string lumens = r.AbsolutePhotometry ? std::string("-1") : LumensText(lamps.TotalFlux / lamps.Count);
    std::string lampLine = std::to_string(lamps.Count) + " " + PadLeft(lumens, 7)
        + " 1.0 " + std::to_string(vertical) + " " + std::to_string(horizontal + (doubled ? 1 : 0)) + " "
        + std::to_string(type) + " 2 ";
    // Width, length, height: a round opening has a negative width and no length.
    int16_t lum[7];  // aligned copy: the header is packed
    std::memcpy(lum, &r.LuminousDims, sizeof lum);
    // The reader stands a 1 mm round opening, without a shape, in for a file without one: such
    // a record is written without one again.
    const bool noOpening = r.LuminousShape == 0 && lum[dDiameter] == 1 && lum[dHeightC0] == 0;
    if (noOpening)
        lampLine += Metres(0) + " " + Metres(0) + " " + Metres(0);
    else if (lum[dDiameter] != 0)
        lampLine += Metres(-lum[dDiameter]) + " 0.000 " + Metres(lum[dHeightC0]);
    else  // the width runs along 90-270 (our length), the length along 0-180 (our width)
        lampLine += Metres(lum[dLength]) + " " + Metres(lum[dWidth]) + " " + Metres(lum[dHeightC0]);
    Line(out, lampLine);
    // The ballast factor the record was read with, stated again; the candela values are
    // divided by it, as the reader multiplies them by it.
    const float ballast = StatedBallastFactor(r);
    Line(out, BallastFactorText(ballast) + " " + GenerationText(r, edition) + " " + std::to_string(lamps.Wattage));

    const auto verticalAngle = [&](int k) { return AngleText(cSystem ? r.GammaAngle(k + 1) : r.CAngle(k + 1)); };
    const auto horizontalAngle = [&](int k) {
        if (k == horizontal)
            return std::string("360.0");
        return AngleText(cSystem ? r.CAngle(k + 1) : r.GammaAngle(k + 1));
    };
    WriteList(out, vertical, kAngleWidth, unformatted, verticalAngle);
    WriteList(out, horizontal + (doubled ? 1 : 0), kAngleWidth, unformatted, horizontalAngle);

    const double scale = lamps.TotalFlux / 1000.0 / ballast;
    const int decimals = CandelaDecimals(lamps.TotalFlux);
    for (int h = 1; h <= horizontal + (doubled ? 1 : 0); ++h) {
        const int block = h > horizontal ? 1 : h;  // the 360 plane repeats plane 1
        WriteList(out, vertical, kCandelaWidth, unformatted, [&](int k) {
            return FormatFloatF(scale * (cSystem ? r.Value(block, k + 1) : r.Value(k + 1, block)), 7, decimals);
        });
    }
    return true;
}

}  // namespace brisel
