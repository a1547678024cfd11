/*
 * Copies the bold and thin line indices and the font name from the setup data into the shared
 * drawing state, then resets its line widths.
 */
#include "catalogue/settings/drawingsettings.h"

#include "catalogue/settings/setupdata.h"
#include "output/surface/drawstate.h"

namespace brisel {

void ApplyDrawingSettings(const SetupData &setup)
{
    DrawingState &state = CurrentDrawingState();
    state.boldLineIndex = setup.print.boldLineIndex;
    state.thinLineIndex = setup.print.thinLineIndex;
    state.graphicsFont = setup.font.name;
    state.ResetLineWidths();
}

}  // namespace brisel
