#include "catalogue/drawingsettings.h"

#include "catalogue/setupdata.h"
#include "output/drawstate.h"

namespace brisel {

void ApplyDrawingSettings(const SetupData &setup)
{
    TDrawingState &state = DrawingState();
    state.boldLineIndex = setup.PRINT.LINE;
    state.thinLineIndex = setup.PRINT.LINE2;
    state.graphicsFont = setup.FONT.NAME;
    state.ResetLineWidths();
}

}  // namespace brisel
