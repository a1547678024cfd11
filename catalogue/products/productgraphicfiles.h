// Graphic files of catalogue products (the WMF command of the product list): the diagram kinds,
// output folder and JPEG choice of the settings, and the run over the selected products.
#pragma once

#include "output/sheets/graphicfiles.h"

#include <QList>

#include <functional>
#include <optional>

namespace brisel {

class MessageSink;
class Catalogue;
struct SetupData;

// The file type of the graphic files: OUTPUT/GENFMT where it names PNG, SVG or PDF, else JPEG or
// WMF by the JPEG flag OUTPUT/GENJPG (which settings of earlier releases hold alone). Setting it
// keeps the flag true exactly for JPEG.
GraphicFormat GraphicFormatOf(const SetupData &setup);
void SetGraphicFormat(SetupData &setup, GraphicFormat format);
// The kinds chosen in WMFGEN, the output folder OUTDIR and the file type.
GraphicFileJob GraphicFileJobOf(const SetupData &setup);
// The settings sections the diagrams are drawn with, on screen and in files; the intensity
// table starts at its first page.
DiagramSettings DiagramSettingsOf(const SetupData &setup);

// The kinds to write for the product at a position of the run, given its loaded record and the
// kinds chosen; nothing stops the run.
using GraphicFileKinds =
    std::function<std::optional<DiagramKindSet>(PhotometricRecord &record, int position, const DiagramKindSet &chosen)>;

// Writes the files of each product in the order given. A product without a readable
// distribution is passed over; the run stops at the first file that cannot be written (false).
// Chosen kinds the program cannot draw yet are named once through the sink, before the run.
// Adds the files written to *written when it is given.
bool WriteProductGraphicFiles(Catalogue &dm, const QList<int> &products, const SetupData &setup, MessageSink &sink,
                              const GraphicFileKinds &kindsOf = {}, int *written = nullptr);

// The EPS polar diagram of each product, drawn without quadratic interpolation, as
// OUTDIR/LVKPOL/<name>_POLAR.EPS. Returns the number of files written; the run stops at the first
// file that cannot be written. Products without a readable distribution are passed over.
int WriteProductEpsFiles(Catalogue &dm, const QList<int> &products, const SetupData &setup, MessageSink &sink);

}  // namespace brisel
