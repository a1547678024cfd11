// Graphic files of the diagrams: placeable WMF (1440 units per inch) or JPEG at one pixel per
// twip, or PNG (300 dpi), SVG and PDF as brisel-cli render writes them, one file per diagram kind and product (and per page of the intensity table), named after the luminaire number
// (numbered when a run meets a name twice). Suffixes,
// frames, routines and the batch order are those of the table of diagram kinds
// (diagramkinds.h); a kind whose routine does not exist yet is passed over.
//
// The catalogue side loads a product (its distribution with the product's own values, flux
// and maximum evaluated) and hands the record over; nothing here reads the catalogue.
#pragma once

#include "output/diagrams/diagramkinds.h"
#include "output/sheets/runnames.h"
#include "output/surface/metafile.h"

#include <QString>
#include <QStringList>

namespace brisel {

class MessageSink;
class PhotometricRecord;

// The subfolders of the output folder the graphic files use.
inline constexpr const char *kGraphicFileFolders[] = {"LVKPOL", "ISO_E",   "LVK_TAB",  "BBK",
                                                      "ETA_BEL", "KEGEL", "SOELLNER", "UGR"};

// Creates the output folder and its subfolders where missing; false with a message naming
// the folder that cannot be made.
bool PrepareGraphicFolders(const QString &outputFolder, MessageSink &sink);

// The name part of a file named after a luminaire number (graphic files, data sheets): the
// number whole but for a path part (up to the last '\' or ':'), cleaned only of what file systems
// refuse (control characters, / \ : * ? " < > |,
// and dots and blanks at either end), at most 200 bytes in the file system's encoding. Empty
// when nothing is left.
QString LuminaireFileNamePart(const QString &luminaireNumber);
// The name part of the record's graphic files; empty, with a message, when the luminaire number
// gives none.
QString GraphicFileBase(const PhotometricRecord &record, MessageSink &sink);
// folder/base + suffix.
QString GraphicFileName(const QString &folder, const QString &base, const QString &suffix);
// The EPS polar diagram's file: LVKPOL below the output folder.
QString EpsFileName(const QString &outputFolder, const QString &base);

// Records one page of a diagram into a metafile as a graphic file has it: the kind's frame (an
// empty one: the intensity table's page, measured) with 1440 units per inch, metafile mode, bold
// lines of 28 twips. Only the intensity table has pages beyond the first. False when there is
// no routine.
bool RecordDiagram(DiagramKind kind, PhotometricRecord &record, DiagramSettings &settings, Metafile &metafile,
                   int32_t page = 1);
// The pages of the kind as its last recording laid them out: the intensity table's page total,
// 1 for every other kind.
int32_t RecordedPageCount(DiagramKind kind, const DiagramSettings &settings);
// The files the intensity table of the record takes as graphic files, counted without drawing.
int32_t GraphicFileTablePages(PhotometricRecord &record, DiagramSettings &settings);
// The file of a page: page 1 keeps the name, page n gets "_n" before the extension.
QString PageFileName(const QString &fileName, int32_t page);

// The file types of the graphic files, in the order the settings number them (GENFMT).
enum class GraphicFormat { Wmf, Jpeg, Png, Svg, Pdf };

// Records the diagram and writes it, every page to its own file (PageFileName), in the format
// (the name's extension becomes that of the format, ".JPG", ".PNG", ...). Returns the number
// of files written; 0, with a message naming the file, when the kind has nothing to draw
// (NothingToDraw) or at the first file that cannot be written.
int32_t WriteDiagramFile(DiagramKind kind, PhotometricRecord &record, DiagramSettings &settings,
                         const QString &fileName, GraphicFormat format, MessageSink &sink);

struct GraphicFileJob {
    QString outputFolder;
    DiagramKindSet kinds = {};
    GraphicFormat format = GraphicFormat::Wmf;

    bool Wants(DiagramKind kind) const { return kinds[size_t(kind)]; }
    void Set(DiagramKind kind, bool on = true) { kinds[size_t(kind)] = on; }
    bool Empty() const;
};

// The kinds the job wants that the batch run passes over because the program cannot draw them
// yet, by their tab captions in batch order.
QStringList SkippedKinds(const GraphicFileJob &job);

// The batch run's files of one product, kind by kind in batch order, under a name the run has
// not given yet (names); a kind with nothing to draw is passed over with a note. False, with a
// message, at the first file that cannot be written (the run stops there) or when the luminaire
// number gives no file name. Adds the files written to *written when it is given.
bool WriteProductFiles(PhotometricRecord &record, const GraphicFileJob &job, DiagramSettings &settings, RunNames &names,
                       MessageSink &sink, int *written = nullptr);

// The file of the diagram of the current tab (with its further pages); the first file's name, or
// empty with a message.
QString WriteCurrentDiagramFile(PhotometricRecord &record, DiagramKind kind, const QString &outputFolder,
                                GraphicFormat format, DiagramSettings &settings, MessageSink &sink);

}  // namespace brisel
