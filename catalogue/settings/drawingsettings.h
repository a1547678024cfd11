// The drawing state of the diagrams taken from the settings: line widths and graphics font.
// Applied at start and after every confirmed change of the settings.
#pragma once

namespace brisel {

struct SetupData;

void ApplyDrawingSettings(const SetupData &setup);

}  // namespace brisel
