// Graphic files of the diagrams: placeable WMF (1440 units per inch) or JPEG at one pixel per
// twip, one file per diagram kind and product, named after the luminaire number. The kinds are
// the rows of one table (suffixes, frame, routine); a kind whose routine does not exist yet has
// no routine in its row and is passed over.
//
// The catalogue side loads a product (its distribution with the product's own values, flux
// and maximum evaluated) and hands the record over; nothing here reads the catalogue.
#pragma once

#include "output/polarsettings.h"
#include "output/tablesettings.h"
#include "output/xmetafile.h"

#include <QString>

#include <span>

namespace brisel {

class MessageSink;
class TLUM32;

// In the order of a batch run.
enum class TDiagramKind {
    Polar,
    CatalogPolar,
    IntensityTable,
    Isolux,
    FloorIlluminance,
    UtilisationFactors,
    Cone,
    Soellner,
    Ugr,
    Cartesian,
};

// The settings records the routines of the graphic files read.
struct TDiagramSettings {
    PolarSettings polar;
    TableSettings table;
};

using TDiagramFileDrawer = void (*)(TLUM32 &record, TDeviceContext &target, const TRect &page,
                                    bool metafile, TDiagramSettings &settings, TRect &frame);

struct TDiagramFileRow {
    TDiagramKind kind;
    const char *batchSuffix;  // null: the batch run writes no such file
    const char *tabSuffix;    // for the diagram of the current tab
    TSize frame;              // twips; empty: measured (the intensity table's first page)
    TDiagramFileDrawer draw;  // null until the kind's routine exists
};

std::span<const TDiagramFileRow> DiagramFileRows();
const TDiagramFileRow &DiagramFileRow(TDiagramKind kind);

// The subfolders of the output folder the graphic files use.
inline constexpr const char *kGraphicFileFolders[] = {"LVKPOL", "ISO_E",   "LVK_TAB",  "BBK",
                                                      "ETA_BEL", "KEGEL", "SOELLNER", "UGR"};

// Creates the output folder and its subfolders where missing; false with a message naming
// the folder that cannot be made.
bool PrepareGraphicFolders(const QString &outputFolder, MessageSink &sink);

// The name part of a luminaire number: without any path part (up to the last '\' or ':'),
// at most 64 characters, cut before the first full stop, and only letters, digits, '-' and
// '_' kept. Empty when nothing is left.
QString GraphicFileNamePart(const QString &luminaireNumber);
// folder/namepart + suffix; empty, with a message, when the luminaire number gives no name.
QString GraphicFileName(const QString &folder, const TLUM32 &record, const QString &suffix,
                        MessageSink &sink);
// The EPS polar diagram's file: LVKPOL below the output folder.
QString EpsFileName(const QString &outputFolder, const TLUM32 &record, MessageSink &sink);

// Records a diagram into a metafile as a graphic file has it: the frame (an empty one: the
// intensity table's first page, measured) with 1440 units per inch, metafile mode, bold lines
// of 28 twips. False when there is no routine.
bool RecordDiagram(TSize frame, TDiagramFileDrawer draw, TLUM32 &record,
                   TDiagramSettings &settings, TxMetaFile &metafile);

// Records the diagram and writes it: as JPEG (the name's extension becomes ".JPG") when jpeg
// is set, else as placeable WMF. False, with a message naming the file, when it cannot be
// written.
bool WriteDiagramFile(TDiagramKind kind, TLUM32 &record, TDiagramSettings &settings,
                      const QString &fileName, bool jpeg, MessageSink &sink);

struct TGraphicFileJob {
    QString outputFolder;
    bool kinds[size_t(TDiagramKind::Cartesian) + 1] = {};  // by TDiagramKind
    bool jpeg = false;                                     // JPEG files instead of WMF

    bool Wants(TDiagramKind kind) const { return kinds[size_t(kind)]; }
    void Set(TDiagramKind kind, bool on = true) { kinds[size_t(kind)] = on; }
    bool Empty() const;
};

// The batch run's files of one product, kind by kind in table order. False, with a message, at
// the first file that cannot be written (the run stops there) or when the luminaire number
// gives no file name.
bool WriteProductFiles(TLUM32 &record, const TGraphicFileJob &job, TDiagramSettings &settings,
                       MessageSink &sink);

// The file of the diagram of the current tab; its name, or empty with a message.
QString WriteCurrentDiagramFile(TLUM32 &record, TDiagramKind kind, const QString &outputFolder,
                                bool jpeg, TDiagramSettings &settings, MessageSink &sink);

}  // namespace brisel
