// A diagram of a record as the bytes of a graphic file, in the format its extension names: WMF,
// PNG or JPEG (at a resolution), SVG, PDF, or EPS (the polar diagram only). brisel-cli render,
// catalogue render and the window's graphic files in PNG, SVG and PDF write through it.
#pragma once

#include "output/diagrams/diagramkinds.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace brisel {

class MessageSink;
class PhotometricRecord;

// The pixels of a PNG or JPEG file: at a resolution, or, when size is given, with the diagram's
// longer side that many pixels.
struct PngScale {
    int dpi = 300;
    int size = 0;
};

// "wmf", "jpg", "png", "svg", "pdf", "eps".
const QStringList &DiagramFileExtensions();

// Page `page` (1, 2, ...) of the diagram as a file of `extension` (lower case); pages gets the
// number of pages the diagram has. epsName is the name written into an EPS file's header.
// Empty when nothing can be drawn.
QByteArray DiagramFileBytes(DiagramKind kind, PhotometricRecord &record, DiagramSettings &settings, const QString &extension,
                            PngScale png, int32_t page, int32_t &pages, const QString &epsName, MessageSink &sink);

}  // namespace brisel
