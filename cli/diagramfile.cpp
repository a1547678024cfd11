#include "cli/diagramfile.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "cli/cliparser.h"
#include "output/diagrams/polareps.h"
#include "output/sheets/graphicfiles.h"
#include "output/surface/painterdc.h"
#include "output/surface/recordingdc.h"
#include "output/surface/savebytes.h"
#include "output/surface/xmetafile.h"
#include "photometry/lum32.h"

namespace brisel::cli {

namespace {

// The recorded diagram played into a painter on `device`, filling rect.
void PlayInto(QPaintDevice &device, const TxMetaFile &metafile, const TRect &rect)
{
    QPainter painter(&device);
    TPainterDC dc(painter);
    metafile.Play(dc, rect);
}

// A PNG or JPEG image of the diagram at the scale's pixels.
QByteArray RasterBytes(const TxMetaFile &metafile, PngScale png, const char *format)
{
    const TSize frame = metafile.Frame();
    const double dpi = png.size > 0 ? png.size * 1440.0 / std::max({frame.cx, frame.cy, 1}) : png.dpi;
    const int w = std::max(1, int(std::lround(frame.cx * dpi / 1440.0)));
    const int h = std::max(1, int(std::lround(frame.cy * dpi / 1440.0)));
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    PlayInto(image, metafile, {0, 0, w, h});
    const bool jpeg = std::string_view(format) == "jpg";
    return EncodeImage(image, format, jpeg ? 90 : -1);  // line drawings: keep the JPEG's edges clean
}

QByteArray SvgBytes(const TxMetaFile &metafile)
{
    const TSize frame = metafile.Frame();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setResolution(1440);
    svg.setSize(QSize(frame.cx, frame.cy));
    svg.setViewBox(QRect(0, 0, frame.cx, frame.cy));
    PlayInto(svg, metafile, {0, 0, frame.cx, frame.cy});
    return bytes;
}

QByteArray PdfBytes(const TxMetaFile &metafile)
{
    const TSize frame = metafile.Frame();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(1440);
        pdf.setPageSize(QPageSize(QSizeF(frame.cx / 20.0, frame.cy / 20.0), QPageSize::Point));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        PlayInto(pdf, metafile, {0, 0, frame.cx, frame.cy});
    }
    return bytes;
}

}  // namespace

PngScale PngScaleOption(const CliCall &call)
{
    return {std::stoi(call.Value("--dpi", "300")), std::stoi(call.Value("--size", "0"))};
}

const QStringList &DiagramFileExtensions()
{
    static const QStringList extensions = {QStringLiteral("wmf"), QStringLiteral("jpg"), QStringLiteral("png"),
                                           QStringLiteral("svg"), QStringLiteral("pdf"), QStringLiteral("eps")};
    return extensions;
}

bool GraphicFileQuadratic(const QString &extension, bool quadratic)
{
    return quadratic && extension != QLatin1String("eps");
}

QByteArray DiagramFileBytes(TDiagramKind kind, TLUM32 &record, TDiagramSettings &settings, const QString &extension,
                            PngScale png, int32_t page, int32_t &pages, const QString &epsName, MessageSink &sink)
{
    pages = 1;
    if (extension == QLatin1String("eps")) {
        if (kind != TDiagramKind::Polar)
            return {};
        TRecordingDC screen;
        TRect frame = kEpsFrame;
        return QByteArray::fromStdString(PolarEPSContents(record, screen, epsName, settings.polar, frame, sink));
    }
    TxMetaFile metafile;
    if (!RecordDiagram(kind, record, settings, metafile, page))
        return {};
    pages = RecordedPageCount(kind, settings);
    if (extension == QLatin1String("wmf"))
        return metafile.ToPlaceableWmf();
    if (extension == QLatin1String("jpg") || extension == QLatin1String("png"))
        return RasterBytes(metafile, png, extension == QLatin1String("jpg") ? "jpg" : "png");
    if (extension == QLatin1String("svg"))
        return SvgBytes(metafile);
    return PdfBytes(metafile);
}

}  // namespace brisel::cli
