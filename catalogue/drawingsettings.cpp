#include "catalogue/drawingsettings.h"

#include "catalogue/setupdata.h"
#include "output/surface/drawstate.h"

namespace brisel {

void ApplyDrawingSettings(const SetupData &setup)
{
    TDrawingState &state = DrawingState();
    state.boldLineIndex = setup.print.LINE;
    state.thinLineIndex = setup.print.LINE2;
    state.graphicsFont = setup.font.NAME;
    state.ResetLineWidths();
}

}  // namespace brisel
