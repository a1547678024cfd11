// The drawing state all diagram routines share: the line-width table and the current bold and
// thin line widths, the title size and the graphics font. Set before a routine runs; some
// routines change it. Not thread-safe: drawing runs on the user-interface thread.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace brisel {

struct LineWidthEntry {
    const char *text;  // as the setup dialog lists it
    int32_t twips;     // 0 is the thinnest line the device draws
};

inline constexpr std::array<LineWidthEntry, 9> kLineWidths = {{
    {"0", 0},
    {"0,1   pt", 2},
    {"0,25 pt", 5},
    {"0,5   pt", 10},
    {"1      pt", 20},
    {"1,5   pt", 30},
    {"2      pt", 40},
    {"2,5   pt", 50},
    {"5      pt", 100},
}};

// Width of a table index; indexes outside the table are clamped to it.
int32_t LineWidthTwips(int32_t index);

// Bold line width of every diagram drawn into a metafile for a graphic file.
constexpr int32_t kMetafileBoldLineWidth = 28;

struct DrawingState {
    int32_t boldLineIndex = 4;  // settings PRINT/LINE
    int32_t thinLineIndex = 0;  // settings PRINT/LINE2
    int32_t boldLineWidth = 20;
    int32_t thinLineWidth = 0;
    int32_t titleSize = 35;     // points; the title font height is ten times this in twips
    QString graphicsFont = QStringLiteral("Arial");  // settings FONT/NAME
    // While set, the bold width every reset gives, whatever the setting (graphic files).
    std::optional<int32_t> boldLineOverride;

    // Bold and thin widths from the two setting indexes (the bold one from the override when
    // one is set).
    void ResetLineWidths();
};

DrawingState &CurrentDrawingState();

// Holds the bold line width at a fixed value for the routines drawn while it lives: the resets
// that every routine makes (SetTitleFont) keep it.
class BoldLineOverride {
public:
    explicit BoldLineOverride(int32_t width);
    ~BoldLineOverride();
    BoldLineOverride(const BoldLineOverride &) = delete;
    BoldLineOverride &operator=(const BoldLineOverride &) = delete;

private:
    std::optional<int32_t> mPrevious;
    int32_t mPreviousWidth;
};

}  // namespace brisel
