// The options of brisel-cli render and catalogue render that choose how a diagram file is drawn;
// the bytes come from output/sheets/diagramfilebytes.h.
#pragma once

#include "output/sheets/diagramfilebytes.h"

namespace brisel::cli {

class CliCall;

// The interpolation a graphic file of this extension is drawn with, for a call that asks for
// quadratic or linear: the EPS polar diagram is drawn linearly, as in the window.
bool GraphicFileQuadratic(const QString &extension, bool quadratic);

// --dpi (default 300) and, where the command has it, --size (the parser has checked their ranges).
PngScale PngScaleOption(const CliCall &call);

}  // namespace brisel::cli
