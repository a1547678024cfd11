/*
 * Looks up line widths by clamped table index and works on the single shared DrawingState. A
 * BoldLineOverride pins the bold width while it lives and restores the previous override and width
 * when it ends.
 */
#include "output/surface/drawstate.h"

#include <algorithm>

namespace brisel {

int32_t LineWidthTwips(int32_t index)
{
    // Index 12 clamps to 8 (100 twips), and -1 clamps to 0 (0 twips).
    return kLineWidths[size_t(std::clamp<int32_t>(index, 0, int32_t(kLineWidths.size()) - 1))].twips;
}

void DrawingState::ResetLineWidths()
{
    boldLineWidth = boldLineOverride.value_or(LineWidthTwips(boldLineIndex));
    thinLineWidth = LineWidthTwips(thinLineIndex);
}

BoldLineOverride::BoldLineOverride(int32_t width)
    : mPrevious(CurrentDrawingState().boldLineOverride), mPreviousWidth(CurrentDrawingState().boldLineWidth)
{
    CurrentDrawingState().boldLineOverride = width;
    CurrentDrawingState().boldLineWidth = width;
}

BoldLineOverride::~BoldLineOverride()
{
    CurrentDrawingState().boldLineOverride = mPrevious;
    CurrentDrawingState().boldLineWidth = mPreviousWidth;
}

DrawingState &CurrentDrawingState()
{
    static DrawingState state;
    return state;
}

}  // namespace brisel
