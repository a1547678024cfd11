/*
 * Builds an EPS file as a list of PostScript lines. Each drawing call appends lines to the body,
 * flipping y against the box height that SetSize sets, so SetSize must come first. Setting calls
 * either append lines or change members that later lines use. Contents loads the stored prolog and
 * patches the custom colours into its table. It then wraps prolog and body between the DSC header
 * and trailer, and WriteFile saves that text.
 */
#include "output/surface/epsfile.h"

#include "output/surface/cp1252.h"
#include "output/surface/printabletext.h"
#include "output/surface/savebytes.h"
#include "output/surface/symbolruns.h"
#include "photometry/common/messagesink.h"
#include "photometry/common/numtext.h"

#include <QDate>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <cstring>

namespace brisel {

namespace {

std::string Int(int64_t v)
{
    return std::to_string(v);
}

// A text for a DSC comment: one line, whatever the text holds.
std::string DscText(const QString &text)
{
    std::string line = ToWindows1252(text);
    for (char &c : line) {
        // Bytes 0x80 and above stay as they are; only control bytes and DEL become spaces.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    }
    return line;
}

// A font name as a PostScript name: only the characters a name may hold, so that no name
// ends early or starts a comment, string or procedure.
std::string PsName(const QString &text)
{
    std::string name;
    for (const char c : ToWindows1252(text)) {
        if (c > 0x20 && c < 0x7f && !std::strchr("()<>[]{}/%", c))
            name += c;
    }
    return name;
}

// The prolog stored with the program, line by line.
std::vector<std::string> PrologLines()
{
    QFile file(QStringLiteral(":/output/epsprolog.ps"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<std::string> lines;
    for (const QByteArray &line : file.readAll().split('\n'))
        lines.push_back(line.toStdString());
    // Trailing empty lines, such as the one a final newline leaves, are dropped.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

}  // namespace

std::string EpsNumber(double value, int width, int decimals)
{
    std::string text = FormatFixed(value, decimals);
    // The text is never truncated: EpsNumber(3.14159, 7, 2) gives "   3.14", while a longer text
    // is kept whole.
    if (int(text.size()) < width)
        text.insert(0, size_t(width) - text.size(), ' ');
    return text;
}

std::string EpsString(const QString &text)
{
    std::string out = "(";
    for (const char c : ToWindows1252(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char octal[5];
            // A tab (9) becomes \011; the buffer holds the backslash, three digits and the
            // terminator.
            std::snprintf(octal, sizeof octal, "\\%03o", byte);
            out += octal;
        } else {
            out += c;
        }
    }
    return out + ")";
}

void EpsFile::SetSize(int32_t width, int32_t height)
{
    mX1 = 0;
    mY1 = 0;
    mX2 = width;
    mY2 = height;
}

void EpsFile::SetCustomColor(int index, uint8_t c, uint8_t m, uint8_t y, uint8_t k)
{
    if (index >= 1 && index <= 8)
        mCustomColors[size_t(index - 1)] = {c, m, y, k};
}

std::string EpsFile::PointText(int32_t x, int32_t y) const
{
    // y is flipped against the box height: with mY2 = 2000, (100, 500) becomes "100 1500".
    return Int(x) + " " + Int(mY2 - y);
}

void EpsFile::ColourLine()
{
    mBody.push_back(Int(mDrawColor) + " " + Int(mFillColor) + " CD");
}

void EpsFile::SetDrawColor(int32_t index)
{
    mDrawColor = index;
    ColourLine();
}

void EpsFile::SetFillColor(int32_t index)
{
    mFillColor = index;
    ColourLine();
}

void EpsFile::SetLineStyle(int32_t style)
{
    static const char *const kDashes[4] = {"[] LD", "[11] LD", "[21] LD", "[125] LD"};
    if (style >= 0 && style <= 3)
        mBody.push_back(kDashes[style]);
}

void EpsFile::SetLineWidth(float width)
{
    mLineWidth = width;
    // A width of 5 gives "20.80 LW".
    mBody.push_back(EpsNumber(double(width) * 4.16, 4, 2) + " LW");
}

void EpsFile::SetFont(const QString &name)
{
    mFont = name;
    const std::string font = PsName(name);
    // The AF line names the font's GD variant, which SetTextSize and Text refer to; each font name
    // is listed only once for the trailer.
    mBody.push_back("/" + font + " findfont");
    mBody.push_back(Int(mTextSize) + " scalefont setfont");
    mBody.push_back("/" + font + " /" + font + "GD AF");
    if (std::find(mFonts.begin(), mFonts.end(), name) == mFonts.end())
        mFonts.push_back(name);
}

void EpsFile::SetTextSize(int32_t size)
{
    mTextSize = size;
    // Uses the current direction and the GD name of the font last set.
    mBody.push_back(Int(size) + " " + Int(mTextDirection) + " /" + PsName(mFont) + "GD TXS");
}

void EpsFile::SetTextAlign(int32_t horizontal, int32_t vertical)
{
    // Horizontal left, right and centre give 0, -2 and -1. Vertical values 0, 6 and 8 give -2, -1
    // and 0; TA_BASELINE is not among them and leaves the vertical factor unchanged.
    switch (horizontal) {
    case 0: mHorizontal = 0; break;
    case 2: mHorizontal = -2; break;
    case 6: mHorizontal = -1; break;
    default: break;
    }
    switch (vertical) {
    case 0: mVertical = -2; break;
    case 6: mVertical = -1; break;
    case 8: mVertical = 0; break;
    default: break;
    }
}

void EpsFile::Text(int32_t x, int32_t y, const QString &shown)
{
    const QString text = PrintableText(shown);
    mBody.push_back(PointText(x, y) + " " + Int(mHorizontal) + " " + Int(mVertical));
    const std::vector<SymbolRun> runs = SplitSymbolRuns(text);
    // Only a text with no runs or one plain run is written as a single string; even a single
    // symbol run takes the array form.
    if (runs.size() <= 1 && (runs.empty() || !runs.front().symbol)) {
        mBody.push_back(EpsString(text));
        mBody.push_back("TXT");
        return;
    }
    // Greek letters come from the Symbol font, whose letters show them.
    std::string line = "[";
    for (const SymbolRun &run : runs) {
        if (run.symbol)
            line += EpsString(QString::fromLatin1(SymbolLetters(run.text))) + " /Symbol ";
        else
            line += EpsString(run.text) + " /" + PsName(mFont) + "GD ";
    }
    // Each run adds its string and a font name followed by a space, and that last space becomes
    // the closing bracket.
    line.back() = ']';
    mBody.push_back(line);
    mBody.push_back("TXTM");
    // Symbol is recorded only once for the trailer's font list.
    if (std::find(mFonts.begin(), mFonts.end(), QStringLiteral("Symbol")) == mFonts.end())
        mFonts.push_back(QStringLiteral("Symbol"));
}

void EpsFile::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    mBody.push_back(PointText(x1, y1) + " VS");
    mBody.push_back(PointText(x2, y2) + " VC");
    mBody.push_back("SK");
}

void EpsFile::Path(std::span<const Point> points, bool close, bool fill)
{
    if (points.empty())
        return;
    mBody.push_back(PointText(points[0].x, points[0].y) + " VS");
    for (size_t i = 1; i < points.size(); ++i)
        mBody.push_back(PointText(points[i].x, points[i].y) + " VC");
    // Closing writes the first point again with VR, and filling adds FILL before the SK that every
    // path ends with.
    if (close)
        mBody.push_back(PointText(points[0].x, points[0].y) + " VR");
    if (fill)
        mBody.push_back("FILL");
    mBody.push_back("SK");
}

void EpsFile::FilledPolygon(std::span<const Point> points)
{
    Path(points, true, true);
}

void EpsFile::ClosedPolyline(std::span<const Point> points)
{
    Path(points, true, false);
}

void EpsFile::Polyline(std::span<const Point> points)
{
    Path(points, false, false);
}

void EpsFile::FillRect(const Rect &r)
{
    // Both corners are flipped against the box height, so top and bottom trade places.
    mBody.push_back(Int(r.left) + " " + Int(mY2 - r.top) + " " + Int(r.right) + " "
                    + Int(mY2 - r.bottom) + " PBR");
}

void EpsFile::FrameRect(const Rect &r)
{
    const Point corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom},
                               {r.left, r.bottom}};
    ClosedPolyline(corners);
}

void EpsFile::Arc(int32_t cx, int32_t cy, double start, double end, int32_t radius)
{
    // Each angle is padded to seven characters, which also separates them; the radius is written
    // twice.
    mBody.push_back(PointText(cx, cy) + " " + EpsNumber(start, 7, 2) + EpsNumber(end, 7, 2) + " "
                    + Int(radius) + " " + Int(radius) + " ARC");
}

std::string EpsFile::Contents(MessageSink &sink) const
{
    std::vector<std::string> prolog = PrologLines();
    if (prolog.empty()) {
        sink.Error("Resource not found");
        return {};
    }
    // The custom colours replace the table's entries 1-8 (behind "/Color256", "[" and entry 0).
    const auto table = std::find(prolog.begin(), prolog.end(), "/Color256");
    // When "/Color256" is missing, table is end() and nothing is patched. Otherwise more than ten
    // lines must follow, so that the entries at table+3 to table+10 exist.
    if (prolog.end() - table > 10) {
        for (size_t i = 0; i < 8; ++i) {
            const auto &c = mCustomColors[i];
            std::string entry = "[ ";
            for (size_t k = 0; k < 4; ++k)
                entry += EpsNumber(c[k] / 100.0, 4, 2) + (k < 3 ? "  " : "] ");
            *(table + 3 + std::ptrdiff_t(i)) = entry;
        }
    }
    // The integer box truncates twips to whole points, while the fine box keeps two decimals: mX2
    // = 11910 gives 595 and 595.50.
    const double x1 = mX1 / 20.0, y1 = mY1 / 20.0, x2 = mX2 / 20.0, y2 = mY2 / 20.0;
    std::vector<std::string> lines = {
        "%!PS-Adobe-2.0 EPSF-1.2",
        "%%BoundingBox:" + Int(mX1 / 20) + " " + Int(mY1 / 20) + " " + Int(mX2 / 20) + " "
            + Int(mY2 / 20),
        "%%HiResBoundingBox:" + EpsNumber(x1, 8, 2) + " " + EpsNumber(y1, 8, 2) + " "
            + EpsNumber(x2, 8, 2) + " " + EpsNumber(y2, 8, 2),
        "%%DocumentFonts: (atend)",
        "%%Title:" + DscText(mFileName),
        "%%CreationDate:" + DscText(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)),
        "%%Creator: Brisel by Norvent",
        "%%DocumentProcessColors: Cyan Magenta Yellow Black",
        "%%EndComments",
    };
    lines.insert(lines.end(), prolog.begin(), prolog.end());
    const int32_t width = mX2 - mX1, height = mY2 - mY1;
    lines.push_back(Int(width) + " " + Int(height) + " 0 0 " + Int(height) + " 3 INXX");
    // These default lines use the same forms the colour, width, dash, font and size setters write,
    // placed before the body; Courier is set here, so the trailer always names it.
    for (const char *line : {"0 2 CD", "20 LW", "[] LD", "/Courier  /CourierGD AF",
                             "120 0 /CourierGD TXS", "1 FD", "0 2 CD"})
        lines.push_back(line);
    lines.insert(lines.end(), mBody.begin(), mBody.end());
    for (const char *line : {"TERM", "%%Trailer", "%%DocumentFonts: Courier"})
        lines.push_back(line);
    for (const QString &font : mFonts)
        lines.push_back("%%+" + PsName(font));
    lines.push_back("end");
    lines.push_back("%%EOF");
    std::string contents;
    for (const std::string &line : lines)
        contents += line + "\r\n";
    return contents;
}

bool EpsFile::WriteFile(MessageSink &sink) const
{
    const std::string contents = Contents(sink);
    // An empty text means Contents has already reported the missing prolog.
    if (contents.empty())
        return false;
    QString error;
    if (SaveBytes(mFileName, QByteArray::fromStdString(contents), error))
        return true;
    sink.Error((QStringLiteral("cannot write ") + error).toStdString());
    return false;
}

}  // namespace brisel
