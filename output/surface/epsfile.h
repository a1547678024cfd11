// EpsFile: an Encapsulated PostScript drawing in twips (origin top left, y downward), for the
// print shop: CMYK colours by index into the prolog's 256-entry table, texts as Windows-1252
// in fonts re-encoded with the whole code page. Operations collect body lines in memory;
// WriteFile writes header, prolog, body and trailer in one go.
//
// Texts are what PrintableText leaves, escaped for PostScript strings; Greek letters are shown from the Symbol font.
#pragma once

#include "output/surface/drawtypes.h"

#include <QString>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace brisel {

class MessageSink;

class EpsFile {
public:
    // Colour indexes of the prolog's table that the diagrams use.
    static constexpr int32_t kWhite = 0, kBlack = 14, kYellow = 16;

    void SetFileName(const QString &name) { mFileName = name; }
    const QString &FileName() const { return mFileName; }
    // Bounding box (0, 0, width, height) in twips.
    void SetSize(int32_t width, int32_t height);
    // Custom CMYK colours 1-8 (percent), written over the table's entries 1-8.
    void SetCustomColor(int index, uint8_t c, uint8_t m, uint8_t y, uint8_t k);

    void SetDrawColor(int32_t index);
    void SetFillColor(int32_t index);
    void SetLineStyle(int32_t style);  // 0 solid, 1-3 dashed; other values are ignored
    void SetLineWidth(float width);
    void SetFont(const QString &name);
    void SetTextSize(int32_t size);
    // gdi::TA_* values; other values leave the factor as it is.
    void SetTextAlign(int32_t horizontal, int32_t vertical);
    void Text(int32_t x, int32_t y, const QString &text);
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void FilledPolygon(std::span<const Point> points);
    void ClosedPolyline(std::span<const Point> points);
    void Polyline(std::span<const Point> points);
    void FillRect(const Rect &r);
    void FrameRect(const Rect &r);
    // Arc around (cx, cy) from start to end, degrees counter-clockwise from +x.
    void Arc(int32_t cx, int32_t cy, double start, double end, int32_t radius);

    const std::vector<std::string> &Body() const { return mBody; }
    // The whole file (CR LF line ends); empty with a message when the prolog is missing.
    std::string Contents(MessageSink &sink) const;
    // Writes the file; false with a message naming it when it cannot be written.
    bool WriteFile(MessageSink &sink) const;

private:
    std::string PointText(int32_t x, int32_t y) const;
    void Path(std::span<const Point> points, bool close, bool fill);
    void ColourLine();

    QString mFileName = QStringLiteral("TESTXX.EPS");
    std::vector<std::string> mBody;
    std::vector<QString> mFonts;
    int32_t mX1 = 0, mY1 = 0, mX2 = 0, mY2 = 0;
    float mLineWidth = 0;
    int32_t mDrawColor = 1;
    int32_t mFillColor = 15;
    int32_t mTextSize = 0;
    int32_t mTextDirection = 0;
    int32_t mHorizontal = 0, mVertical = 0;
    QString mFont;
    std::array<std::array<uint8_t, 4>, 8> mCustomColors{};
};

// Str(v, w, d): v with d decimals and a full stop, right-aligned in at least w characters.
std::string EpsNumber(double value, int width, int decimals);
// A PostScript string literal of Windows-1252 bytes: ( ) and \ escaped, control bytes octal.
std::string EpsString(const QString &text);

}  // namespace brisel
