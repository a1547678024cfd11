#include "output/drawstate.h"

#include <algorithm>

namespace brisel {

int32_t LineWidthTwips(int32_t index)
{
    return kLineWidths[size_t(std::clamp<int32_t>(index, 0, int32_t(kLineWidths.size()) - 1))].twips;
}

void TDrawingState::ResetLineWidths()
{
    boldLineWidth = LineWidthTwips(boldLineIndex);
    thinLineWidth = LineWidthTwips(thinLineIndex);
}

TDrawingState &DrawingState()
{
    static TDrawingState state;
    return state;
}

}  // namespace brisel
