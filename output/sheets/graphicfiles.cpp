/*
 * Writes diagram files for records. It creates the output folders, builds a file-name base from
 * the luminaire number, and for each wanted kind in batch order records the diagram into a
 * metafile and writes it once per page. RecordDiagram takes the frame from the kind's row or, when
 * the row has no fixed frame, from measuring the intensity table's page. RecordDiagram leaves the
 * table's page state in settings, where RecordedPageCount reads the total, so RecordedPageCount
 * must come after it. WriteDiagramFile learns the page count on page 1 and then loops on to it.
 */
#include "output/sheets/graphicfiles.h"

#include "output/diagrams/diagramtext.h"
#include "output/diagrams/intensitytable.h"
#include "output/sheets/diagramfilebytes.h"
#include "output/surface/cp1252.h"
#include "output/surface/drawstate.h"
#include "output/surface/recordingcontext.h"
#include "output/surface/savebytes.h"
#include "photometry/record/photometricrecord.h"
#include "photometry/common/messagesink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace brisel {

namespace {

// The page the intensity table's first page is measured on.
constexpr Size kMeasuringPage{8640, 6194};

// The rows of the batch run's files, in batch order.
std::vector<const DiagramKindRow *> BatchRows()
{
    std::vector<const DiagramKindRow *> rows;
    for (const DiagramKindRow &row : DiagramKindRows())
        if (row.batchPosition > 0)
            rows.push_back(&row);
    // Rows with batchPosition 0 or less are not part of the batch; the rest are ordered by
    // position.
    std::sort(rows.begin(), rows.end(),
              [](const DiagramKindRow *a, const DiagramKindRow *b) { return a->batchPosition < b->batchPosition; });
    return rows;
}

// The extension of a format as brisel-cli names it.
QString FormatExtension(GraphicFormat format)
{
    // The enum's value indexes the extension list, so GraphicFormat's order has to follow wmf,
    // jpg, png, svg, pdf, eps.
    return DiagramFileExtensions()[int(format)];
}

// The name with the format's extension (the kinds' suffixes end in ".WMF").
QString FormatFileName(const QString &fileName, GraphicFormat format)
{
    if (format == GraphicFormat::Wmf)
        return fileName;
    const QFileInfo info(fileName);
    // The extension is upper case like the suffixes; for example, X_POLAR.WMF becomes X_POLAR.PNG.
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + FormatExtension(format).toUpper());
}

}  // namespace

bool PrepareGraphicFolders(const QString &outputFolder, MessageSink &sink)
{
    QStringList folders{outputFolder};
    // The output folder is created first, then each subfolder. The first failure is reported and
    // stops the rest.
    for (const char *sub : kGraphicFileFolders)
        folders.push_back(QDir(outputFolder).filePath(QLatin1String(sub)));
    for (const QString &folder : folders) {
        if (!QDir().mkpath(folder)) {
            sink.Error((QStringLiteral("cannot create the folder ") + folder).toStdString());
            return false;
        }
    }
    return true;
}

QString LuminaireFileNamePart(const QString &luminaireNumber)
{
    // Only the part after the last backslash or colon is kept. lastIndexOf gives -1 when neither
    // occurs, so mid(0) keeps the whole number.
    const qsizetype pathEnd =
        std::max(luminaireNumber.lastIndexOf(QLatin1Char('\\')), luminaireNumber.lastIndexOf(QLatin1Char(':')));
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString clean;
    for (const QChar c : luminaireNumber.mid(pathEnd + 1))
        if (c.category() != QChar::Other_Control && !refused.contains(c))
            clean.append(c);
    const auto trimEnd = [&clean] {
        while (!clean.isEmpty() && (clean.back() == QLatin1Char('.') || clean.back().isSpace()))
            clean.chop(1);
    };
    while (!clean.isEmpty() && (clean.front() == QLatin1Char('.') || clean.front().isSpace()))
        clean.remove(0, 1);
    trimEnd();
    // Room for a suffix, a page number and the extension within the 255 bytes of a name.
    while (QFile::encodeName(clean).size() > 200)
        clean.chop(clean.back().isLowSurrogate() ? 2 : 1);
    trimEnd();
    return clean;
}

QString GraphicFileBase(const PhotometricRecord &record, MessageSink &sink)
{
    const QString number = FromWindows1252(record.LuminaireNumber.View());
    const QString name = LuminaireFileNamePart(number);
    // An empty name is reported here; the callers test for it and write nothing.
    if (name.isEmpty())
        sink.Error((DiagramMessage("errMSG", "NOFILENAME", QStringLiteral("no graphic file name can be made from the luminaire number"))
                    + QStringLiteral(" \"") + number + QStringLiteral("\""))
                       .toStdString());
    return name;
}

QString GraphicFileName(const QString &folder, const QString &base, const QString &suffix)
{
    return QDir(folder).filePath(base + suffix);
}

QString EpsFileName(const QString &outputFolder, const QString &base)
{
    return GraphicFileName(QDir(outputFolder).filePath(QStringLiteral("LVKPOL")), base, QStringLiteral("_POLAR.EPS"));
}

bool RecordDiagram(DiagramKind kind, PhotometricRecord &record, DiagramSettings &settings, Metafile &metafile,
                   int32_t page)
{
    const DiagramKindRow &row = DiagramKindRowOf(kind);
    if (!row.draw)
        return false;
    BoldLineOverride bold(kMetafileBoldLineWidth);
    Size size = row.frame;
    const bool measured = size.cx <= 0 || size.cy <= 0;
    if (measured) {
        // The intensity table: the page, measured as it is drawn into a metafile.
        RecordingContext screen;
        Rect frame{0, 0, kMeasuringPage.cx, kMeasuringPage.cy};
        // PageCounter is the count of pages before the wanted one (page 3 gives 2, page 0 or 1
        // gives 0). It is set again after measuring so that drawing starts from the same counter.
        settings.table.PageCounter = std::max(page, 1) - 1;
        MeasureIntensityTable(record, screen, frame, true, false, settings.table, frame);
        settings.table.PageCounter = std::max(page, 1) - 1;
        size = {frame.Width(), frame.Height()};
    }
    Rect used{0, 0, size.cx, size.cy};
    const Rect area = used;
    row.draw(record, metafile.BeginRecord(), area, true, false, settings, used);
    metafile.EndRecord();
    // The frame is in twips at 1440 units per inch; for example, an 8640-twip-wide frame is 6
    // inches.
    metafile.SetFrame(size.cx, size.cy);
    metafile.SetUnitsPerInch(1440);
    // The per-page row and column counts are cleared after drawing, while PageTotal is kept for
    // RecordedPageCount.
    settings.table.PageRows = settings.table.PageColumns = 0;
    return true;
}

int32_t RecordedPageCount(DiagramKind kind, const DiagramSettings &settings)
{
    const Size frame = DiagramKindRowOf(kind).frame;
    // A measured kind reports the table's PageTotal, at least 1; a kind with a fixed frame has one
    // page.
    return frame.cx <= 0 || frame.cy <= 0 ? std::max(settings.table.PageTotal, 1) : 1;
}

int32_t GraphicFileTablePages(PhotometricRecord &record, DiagramSettings &settings)
{
    RecordingContext screen;
    // The page count uses the same measuring page that RecordDiagram uses.
    return IntensityTablePageCount(record, screen, Rect{0, 0, kMeasuringPage.cx, kMeasuringPage.cy}, true, settings.table);
}

QString PageFileName(const QString &fileName, int32_t page)
{
    // Page 1 keeps the plain name; page 2 of X.PNG becomes X_2.PNG.
    if (page <= 1)
        return fileName;
    const QFileInfo info(fileName);
    const QString name = info.completeBaseName() + QLatin1Char('_') + QString::number(page);
    return info.dir().filePath(info.suffix().isEmpty() ? name : name + QLatin1Char('.') + info.suffix());
}

int32_t WriteDiagramFile(DiagramKind kind, PhotometricRecord &record, DiagramSettings &settings,
                         const QString &fileName, GraphicFormat format, MessageSink &sink)
{
    if (const std::string why = NothingToDraw(kind, record); !why.empty()) {
        sink.Error(fileName.toStdString() + ": " + why + "; not written");
        return 0;
    }
    int32_t pages = 1;
    // pages starts at 1 and is set while page 1 is recorded. The loop ends after one pass for
    // single-page kinds and otherwise runs to the table's total.
    for (int32_t page = 1; page <= pages; ++page) {
        const QString name = PageFileName(FormatFileName(fileName, format), page);
        QString error;
        bool written = false;
        if (format == GraphicFormat::Jpeg) {  // one pixel per twip
            Metafile metafile;
            if (!RecordDiagram(kind, record, settings, metafile, page))
                return 0;
            pages = RecordedPageCount(kind, settings);
            written = MetafileToImage(metafile, name, metafile.Frame(), &error);
        } else {
            const QByteArray bytes =
                DiagramFileBytes(kind, record, settings, FormatExtension(format), {}, page, pages, name, sink);
            // An empty buffer means nothing could be drawn and ends the remaining pages with 0.
            if (bytes.isEmpty())
                return 0;
            written = SaveBytes(name, bytes, error);
        }
        if (!written) {
            sink.Error((QStringLiteral("cannot write ") + error).toStdString());
            return 0;
        }
    }
    return pages;
}

bool GraphicFileJob::Empty() const
{
    return std::none_of(std::begin(kinds), std::end(kinds), [](bool on) { return on; });
}

QStringList SkippedKinds(const GraphicFileJob &job)
{
    QStringList skipped;
    for (const DiagramKindRow *row : BatchRows())
        if (!row->draw && job.Wants(row->kind))
            skipped << QLatin1String(row->tabCaption ? row->tabCaption : row->cliName);
    return skipped;
}

bool WriteProductFiles(PhotometricRecord &record, const GraphicFileJob &job, DiagramSettings &settings, RunNames &names,
                       MessageSink &sink, int *written)
{
    const QString base = GraphicFileBase(record, sink);
    if (base.isEmpty())
        return false;
    const QString runBase = names.Take(base);
    for (const DiagramKindRow *row : BatchRows()) {
        if (!row->draw || !job.Wants(row->kind))
            continue;
        const QString name = GraphicFileName(job.outputFolder, runBase, QLatin1String(row->batchSuffix));
        // A kind the record cannot show is only noted and skipped, while a failed write stops this
        // product with false.
        if (const std::string why = NothingToDraw(row->kind, record); !why.empty()) {
            sink.Information(name.toStdString() + ": " + why + "; not written");
            continue;
        }
        const int32_t files = WriteDiagramFile(row->kind, record, settings, name, job.format, sink);
        if (files == 0)
            return false;
        // written is optional and counts files, so a four-page table adds 4.
        if (written)
            *written += files;
    }
    return true;
}

QString WriteCurrentDiagramFile(PhotometricRecord &record, DiagramKind kind, const QString &outputFolder,
                                GraphicFormat format, DiagramSettings &settings, MessageSink &sink)
{
    const DiagramKindRow &row = DiagramKindRowOf(kind);
    if (!row.tabSuffix || !row.draw) {
        sink.Error(DiagramMessage("errMSG", "NOGRAPHIC", QStringLiteral("this diagram cannot be written as a graphic file yet"))
                       .toStdString());
        return {};
    }
    const QString base = GraphicFileBase(record, sink);
    if (base.isEmpty())
        return {};
    const QString name = GraphicFileName(outputFolder, base, QLatin1String(row.tabSuffix));
    if (!WriteDiagramFile(kind, record, settings, name, format, sink))
        return {};
    // The returned name carries the format's extension; it is the name of page 1.
    return FormatFileName(name, format);
}

}  // namespace brisel
