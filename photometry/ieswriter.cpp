// The IES writer in the three forms, formatted (fixed columns, lines of at most 80
// characters) or unformatted (one line per list).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "photometry/ies.h"
#include "photometry/lum32.h"
#include "photometry/mathutil.h"
#include "photometry/numtext.h"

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

std::string OneDecimal(double value)
{
    return FormatFloatF(value, 7, 1);
}

// Candela values have one decimal; below 1000 lm of lamp flux (absolute photometry keeps
// about 1 lm) more decimals keep the resolution of 0.1 cd/klm.
int CandelaDecimals(double totalFlux)
{
    return 1 + std::clamp(int(std::ceil(std::log10(1000.0 / totalFlux) - 1e-9)), 0, 5);
}

// Angles with one decimal, or with up to three where one decimal would move the angle.
std::string AngleText(double angle)
{
    std::string text = OneDecimal(angle);
    if (std::fabs(ParseDouble(text).value_or(0) - angle) <= 0.0005)
        return text;
    text = FormatFixed(angle, 3);
    while (text.back() == '0' && text[text.size() - 2] != '.')
        text.pop_back();
    return text;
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

void WriteHeader(const TLUM32 &r, int code, std::string &out)
{
    const TLampSet &lamps = r.LampSets[0];
    const std::string lampText = PadLeft(FormatFixed(lamps.TotalFlux, 0), 7) + " lm,"
        + PadLeft(std::to_string(lamps.Wattage), 5) + " W";
    if (code == lfIes86) {
        HeaderLine(out, r.ReportNumber.Str() + "  " + r.CompanyIdent.Str());
        HeaderLine(out, r.LuminaireNumber.Str());
        HeaderLine(out, r.LuminaireName.Str());
        HeaderLine(out, lamps.LampType.Str());
        Line(out, lampText);
        for (int k = 0; k < 2; ++k) {
            if (!Blank(r.CommentLines[k]))
                HeaderLine(out, r.CommentLines[k].Str());
        }
        return;
    }
    Line(out, code == lfIes91 ? "IESNA91" : "IESNA:LM-63-1995");
    HeaderLine(out, "[TEST] " + r.ReportNumber.Str());
    HeaderLine(out, "[MANUFAC] " + r.CompanyIdent.Str());
    if (code == lfIes95)
        Line(out, "[MORE] written by Brisel " BRISEL_VERSION);
    HeaderLine(out, "[LUMCAT] " + r.LuminaireNumber.Str());
    HeaderLine(out, "[LUMINAIRE] " + r.LuminaireName.Str());
    HeaderLine(out, "[LAMPCAT] " + lamps.LampType.Str());
    Line(out, "[LAMP] " + lampText);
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

}  // namespace

bool WriteIes(TLUM32 &r, int code, std::string &out)
{
    if (code != lfIes86 && code != lfIes91 && code != lfIes95)
        return false;
    if (r.Mc < 1 || r.Ng < 1 || r.Matrix.MaxRow() < r.Mc || r.Matrix.MaxColumn() < r.Ng) {
        r.Messages().Error(r.FileName + ": no distribution to write");
        return false;
    }
    TLampSet &lamps = r.LampSets[0];
    if (!(lamps.TotalFlux > 0) || !std::isfinite(lamps.TotalFlux))
        lamps.TotalFlux = 1000;
    if (lamps.Count == 0)
        lamps.Count = 1;

    WriteHeader(r, code, out);
    Line(out, "TILT=NONE");

    // C system: gamma angles are the vertical angles, planes the horizontal ones. B and A
    // systems keep their rows as vertical and their columns as horizontal angles, so that
    // the reader gets the same record back.
    const int type = r.PhotometricSystem <= 2 ? r.PhotometricSystem + 1 : 1;
    const bool cSystem = type == 1;
    const int vertical = cSystem ? r.Ng : r.Mc;
    const int horizontal = cSystem ? r.Mc : r.Ng;
    const bool unformatted = r.IesUnformatted != 0;
    const bool doubled = cSystem && unformatted && r.IesCPlaneDoubled && r.Isym == 0 && r.CAngle(r.Mc) < 360;

    std::string lampLine = std::to_string(lamps.Count) + " " + PadLeft(LumensText(lamps.TotalFlux / lamps.Count), 7)
        + " 1.0 " + std::to_string(vertical) + " " + std::to_string(horizontal + (doubled ? 1 : 0)) + " "
        + std::to_string(type) + " 2 ";
    // Width, length, height: a round opening has a negative width and no length.
    int16_t lum[7];  // aligned copy: the header is packed
    std::memcpy(lum, &r.LuminousDims, sizeof lum);
    if (lum[dDiameter] != 0)
        lampLine += Metres(-lum[dDiameter]) + " 0.000 " + Metres(lum[dHeightC0]);
    else
        lampLine += Metres(lum[dWidth]) + " " + Metres(lum[dLength]) + " " + Metres(lum[dHeightC0]);
    Line(out, lampLine);
    Line(out, "1.0 1.0 " + std::to_string(lamps.Wattage));

    const auto verticalAngle = [&](int k) { return AngleText(cSystem ? r.GammaAngle(k + 1) : r.CAngle(k + 1)); };
    const auto horizontalAngle = [&](int k) {
        if (k == horizontal)
            return std::string("360.0");
        return AngleText(cSystem ? r.CAngle(k + 1) : r.GammaAngle(k + 1));
    };
    WriteList(out, vertical, kAngleWidth, unformatted, verticalAngle);
    WriteList(out, horizontal + (doubled ? 1 : 0), kAngleWidth, unformatted, horizontalAngle);

    const double scale = lamps.TotalFlux / 1000.0;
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
