// A diagram of a record as the bytes of a graphic file, in the format its extension names: WMF,
// JPEG (one pixel per twip), PNG (at a resolution), SVG, PDF, or EPS (the polar diagram only).
// Shared by brisel-cli render and catalogue render.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "output/diagramkinds.h"

namespace brisel {
class MessageSink;
class TLUM32;
}  // namespace brisel

namespace brisel::cli {

class CliCall;

// The resolution of PNG files, --dpi (default 300; the parser has checked its range).
int DpiOption(const CliCall &call);

// "wmf", "jpg", "png", "svg", "pdf", "eps".
const QStringList &DiagramFileExtensions();

// Page `page` (1, 2, ...) of the diagram as a file of `extension` (lower case); pages gets the
// number of pages the diagram has. epsName is the name written into an EPS file's header.
// Empty when nothing can be drawn.
QByteArray DiagramFileBytes(TDiagramKind kind, TLUM32 &record, TDiagramSettings &settings, const QString &extension,
                            int dpi, int32_t page, int32_t &pages, const QString &epsName, MessageSink &sink);

}  // namespace brisel::cli
