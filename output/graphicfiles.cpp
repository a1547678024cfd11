#include "output/graphicfiles.h"

#include "output/cp1252.h"
#include "output/drawstate.h"
#include "output/intensitydiagrams.h"
#include "output/intensitytable.h"
#include "output/recordingdc.h"
#include "photometry/lum32.h"
#include "photometry/messagesink.h"

#include <QDir>
#include <QFileInfo>

namespace brisel {

namespace {

constexpr TSize kLandscape{8640, 6194};

void Polar(TLUM32 &r, TDeviceContext &dc, const TRect &page, bool m, TDiagramSettings &s, TRect &f)
{
    DrawPolarDiagram(r, dc, page, m, false, s.polar, f);
}

void CatalogPolar(TLUM32 &r, TDeviceContext &dc, const TRect &page, bool m, TDiagramSettings &s,
                  TRect &f)
{
    DrawCatalogPolarDiagram(r, dc, page, m, false, s.polar, f);
}

void Table(TLUM32 &r, TDeviceContext &dc, const TRect &page, bool m, TDiagramSettings &s, TRect &f)
{
    DrawIntensityTable(r, dc, page, m, false, s.table, f);
}

void Cartesian(TLUM32 &r, TDeviceContext &dc, const TRect &page, bool m, TDiagramSettings &s,
               TRect &f)
{
    DrawCartesianDiagram(r, dc, page, m, false, s.polar, f);
}

constexpr TDiagramFileRow kRows[] = {
    {TDiagramKind::Polar, "_POLAR.WMF", "_POLAR.WMF", kLandscape, Polar},
    {TDiagramKind::CatalogPolar, "_POLAR_2.WMF", "_POLAR2.WMF", {2268, 2709}, CatalogPolar},
    {TDiagramKind::IntensityTable, "_TABLE.WMF", "_TABLE.WMF", {}, Table},
    {TDiagramKind::Isolux, "_ISOLUX.WMF", "_ISOLUX.WMF", kLandscape, nullptr},
    {TDiagramKind::FloorIlluminance, "_FLOORLUX.WMF", "_FLOORLUX.WMF", kLandscape, nullptr},
    {TDiagramKind::UtilisationFactors, "_UTF.WMF", "_UTF.WMF", kLandscape, nullptr},
    {TDiagramKind::Cone, "_CONE.WMF", "_CONE.WMF", kLandscape, nullptr},
    {TDiagramKind::Soellner, "_SOELLNER.WMF", "_SOELLNER.WMF", kLandscape, nullptr},
    {TDiagramKind::Ugr, "_UGR.WMF", "_UGR.WMF", {6194, 8640}, nullptr},
    {TDiagramKind::Cartesian, nullptr, "_CART.WMF", kLandscape, Cartesian},
};

QString JpegFileName(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".JPG"));
}

bool IsNameCharacter(QChar c)
{
    return c.isLetter() || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('_');
}

}  // namespace

std::span<const TDiagramFileRow> DiagramFileRows()
{
    return kRows;
}

const TDiagramFileRow &DiagramFileRow(TDiagramKind kind)
{
    return kRows[size_t(kind)];
}

bool PrepareGraphicFolders(const QString &outputFolder, MessageSink &sink)
{
    QStringList folders{outputFolder};
    for (const char *sub : kGraphicFileFolders)
        folders.push_back(QDir(outputFolder).filePath(QLatin1String(sub)));
    for (const QString &folder : folders) {
        if (!QDir().mkpath(folder)) {
            sink.Error(("cannot create the folder " + folder).toStdString());
            return false;
        }
    }
    return true;
}

QString GraphicFileNamePart(const QString &luminaireNumber)
{
    QString name = luminaireNumber;
    const qsizetype pathEnd = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char(':')));
    name = name.mid(pathEnd + 1).left(64);
    name = name.left(name.indexOf(QLatin1Char('.')));
    QString clean;
    for (const QChar c : name)
        if (IsNameCharacter(c))
            clean.append(c);
    return clean;
}

QString GraphicFileName(const QString &folder, const TLUM32 &record, const QString &suffix,
                        MessageSink &sink)
{
    const QString number = FromWindows1252(record.LuminaireNumber.View());
    const QString name = GraphicFileNamePart(number);
    if (name.isEmpty()) {
        sink.Error(("no graphic file name can be made from the luminaire number \"" + number + "\"")
                       .toStdString());
        return {};
    }
    return QDir(folder).filePath(name + suffix);
}

QString EpsFileName(const QString &outputFolder, const TLUM32 &record, MessageSink &sink)
{
    return GraphicFileName(QDir(outputFolder).filePath(QStringLiteral("LVKPOL")), record,
                           QStringLiteral("_POLAR.EPS"), sink);
}

bool RecordDiagram(TSize frame, TDiagramFileDrawer draw, TLUM32 &record,
                   TDiagramSettings &settings, TxMetaFile &metafile)
{
    if (!draw)
        return false;
    TBoldLineOverride bold(kMetafileBoldLineWidth);
    TSize size = frame;
    if (size.cx <= 0 || size.cy <= 0) {
        // The intensity table: the first page, measured as it is drawn into a metafile.
        TRecordingDC screen;
        TRect measured{0, 0, kLandscape.cx, kLandscape.cy};
        settings.table.PageCounter = 0;
        MeasureIntensityTable(record, screen, measured, true, false, settings.table, measured);
        settings.table.PageCounter = 0;
        size = {measured.Width(), measured.Height()};
    }
    TRect used{0, 0, size.cx, size.cy};
    const TRect page = used;
    draw(record, metafile.BeginRecord(), page, true, settings, used);
    metafile.EndRecord();
    metafile.SetFrame(size.cx, size.cy);
    metafile.SetUnitsPerInch(1440);
    return true;
}

bool WriteDiagramFile(TDiagramKind kind, TLUM32 &record, TDiagramSettings &settings,
                      const QString &fileName, bool jpeg, MessageSink &sink)
{
    const TDiagramFileRow &row = DiagramFileRow(kind);
    TxMetaFile metafile;
    if (!RecordDiagram(row.frame, row.draw, record, settings, metafile))
        return false;
    const QString name = jpeg ? JpegFileName(fileName) : fileName;
    const bool written =
        jpeg ? MetafileToImage(metafile, name, metafile.Frame()) : metafile.SaveToFile(name);
    if (!written)
        sink.Error(("cannot write " + name).toStdString());
    return written;
}

bool TGraphicFileJob::Empty() const
{
    return std::none_of(std::begin(kinds), std::end(kinds), [](bool on) { return on; });
}

bool WriteProductFiles(TLUM32 &record, const TGraphicFileJob &job, TDiagramSettings &settings,
                       MessageSink &sink)
{
    for (const TDiagramFileRow &row : kRows) {
        if (!row.batchSuffix || !row.draw || !job.Wants(row.kind))
            continue;
        const QString name =
            GraphicFileName(job.outputFolder, record, QLatin1String(row.batchSuffix), sink);
        if (name.isEmpty() || !WriteDiagramFile(row.kind, record, settings, name, job.jpeg, sink))
            return false;
    }
    return true;
}

QString WriteCurrentDiagramFile(TLUM32 &record, TDiagramKind kind, const QString &outputFolder,
                                bool jpeg, TDiagramSettings &settings, MessageSink &sink)
{
    const TDiagramFileRow &row = DiagramFileRow(kind);
    if (!row.draw) {
        sink.Error("this diagram cannot be written as a graphic file yet");
        return {};
    }
    const QString name = GraphicFileName(outputFolder, record, QLatin1String(row.tabSuffix), sink);
    if (name.isEmpty() || !WriteDiagramFile(kind, record, settings, name, jpeg, sink))
        return {};
    return jpeg ? JpegFileName(name) : name;
}

}  // namespace brisel
