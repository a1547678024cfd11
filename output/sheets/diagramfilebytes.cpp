/*
 * Picks an encoder by extension. EPS goes through the polar diagram's own writer and is refused
 * for every other kind. Every other format first records the diagram into a metafile, then plays
 * that metafile into a WMF, raster, SVG or PDF encoder. pages is set to 1 first and taken from the
 * recording only once a metafile exists.
 */
#include "output/sheets/diagramfilebytes.h"

#include "output/diagrams/polareps.h"
#include "output/sheets/graphicfiles.h"
#include "output/surface/picturebytes.h"
#include "output/surface/recordingcontext.h"
#include "output/surface/metafile.h"
#include "photometry/record/photometricrecord.h"

#include <algorithm>

namespace brisel {

namespace {

FrameDrawing Played(const Metafile &metafile)
{
    // The metafile is captured by reference, so the drawing may only be used while the metafile
    // lives, here during the encoder call.
    return [&metafile](DeviceContext &dc, const Rect &rect) { metafile.Play(dc, rect); };
}

// The scale's resolution for the frame.
double RasterDpi(Size frame, PngScale png)
{
    // With a pixel size, the frame's longer side in twips maps to that many pixels. An 8640×6194
    // frame at size 1200 gives 1200 × 1440 / 8640 = 200 dpi. The 1 keeps a zero frame from
    // dividing by zero.
    return png.size > 0 ? png.size * 1440.0 / std::max({frame.cx, frame.cy, 1}) : png.dpi;
}

}  // namespace

const QStringList &DiagramFileExtensions()
{
    static const QStringList extensions = {QStringLiteral("wmf"), QStringLiteral("jpg"), QStringLiteral("png"),
                                           QStringLiteral("svg"), QStringLiteral("pdf"), QStringLiteral("eps")};
    return extensions;
}

QByteArray DiagramFileBytes(DiagramKind kind, PhotometricRecord &record, DiagramSettings &settings, const QString &extension,
                            PngScale png, int32_t page, int32_t &pages, const QString &epsName, MessageSink &sink)
{
    pages = 1;
    if (extension == QLatin1String("eps")) {
        if (kind != DiagramKind::Polar)
            return {};
        RecordingContext screen;
        Rect frame = kEpsFrame;
        return QByteArray::fromStdString(PolarEPSContents(record, screen, epsName, settings.polar, frame, sink));
    }
    Metafile metafile;
    if (!RecordDiagram(kind, record, settings, metafile, page))
        return {};
    pages = RecordedPageCount(kind, settings);
    if (extension == QLatin1String("wmf"))
        return metafile.ToPlaceableWmf();
    if (extension == QLatin1String("jpg") || extension == QLatin1String("png"))
        return RasterPictureBytes(metafile.Frame(), RasterDpi(metafile.Frame(), png),
                                  extension == QLatin1String("jpg") ? "jpg" : "png", Played(metafile));
    if (extension == QLatin1String("svg"))
        return SvgPictureBytes(metafile.Frame(), Played(metafile));
    // Any extension not matched above ends here as PDF, "pdf" among them.
    return PdfPictureBytes(metafile.Frame(), Played(metafile));
}

}  // namespace brisel
