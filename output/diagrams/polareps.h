// The polar diagram as an EPS file for the print shop: C0-C180 and (unless the distribution is
// rotationally symmetric) C90-C270 in yellow with black outlines, in a fixed 2140 × 2041 twip
// frame, texts 100 twips high in Helvetica.
#pragma once

#include "output/diagrams/polarsettings.h"
#include "output/surface/drawtypes.h"

#include <QString>

#include <string>

namespace brisel {

class MessageSink;
class DeviceContext;
class PhotometricRecord;

// The EPS frame in twips.
constexpr Rect kEpsFrame{0, 0, 2140, 2041};

// The EPS text of the diagram, its title line naming fileName (texts are measured on
// `screen`); the frame becomes the EPS frame. Empty, with a message, when the prolog is missing.
std::string PolarEPSContents(PhotometricRecord &record, DeviceContext &screen, const QString &fileName,
                             PolarSettings &settings, Rect &frame, MessageSink &sink);

// Draws the diagram into the file (texts are measured on `screen`); the frame becomes the EPS
// frame. False, with a message, when the file cannot be written.
bool DrawPolarEPS(PhotometricRecord &record, DeviceContext &screen, const Rect &page, const QString &fileName,
                  PolarSettings &settings, Rect &frame, MessageSink &sink);

}  // namespace brisel
