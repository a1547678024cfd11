#include "output/surface/drawstate.h"

#include <algorithm>

namespace brisel {

int32_t LineWidthTwips(int32_t index)
{
    return kLineWidths[size_t(std::clamp<int32_t>(index, 0, int32_t(kLineWidths.size()) - 1))].twips;
}

void TDrawingState::ResetLineWidths()
{
    boldLineWidth = boldLineOverride.value_or(LineWidthTwips(boldLineIndex));
    thinLineWidth = LineWidthTwips(thinLineIndex);
}

TBoldLineOverride::TBoldLineOverride(int32_t width)
    : mPrevious(DrawingState().boldLineOverride), mPreviousWidth(DrawingState().boldLineWidth)
{
    DrawingState().boldLineOverride = width;
    DrawingState().boldLineWidth = width;
}

TBoldLineOverride::~TBoldLineOverride()
{
    DrawingState().boldLineOverride = mPrevious;
    DrawingState().boldLineWidth = mPreviousWidth;
}

TDrawingState &DrawingState()
{
    static TDrawingState state;
    return state;
}

}  // namespace brisel
