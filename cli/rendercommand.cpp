// brisel-cli render FILE --diagram KIND -o OUT [--settings INI] [--dpi N]: draws one diagram
// of a photometric file as a graphic file does (the kind's row of the table of diagram kinds
// gives its name, frame and routine; bold lines of 28 twips) and writes it in the format of OUT's extension: WMF, JPEG (one pixel per twip),
// PNG (at --dpi, default 300), SVG, PDF, or EPS (polar diagram only).
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "calc/roadsurface.h"
#include "catalogue/productgraphicfiles.h"
#include "catalogue/setupdata.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/settingsfile.h"
#include "output/graphicfiles.h"
#include "output/painterdc.h"
#include "output/polareps.h"
#include "output/recordingdc.h"
#include "output/savebytes.h"
#include "photometry/atomicfile.h"
#include "photometry/evaluation.h"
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

QByteArray PngBytes(const TxMetaFile &metafile, int dpi)
{
    const TSize frame = metafile.Frame();
    const int w = std::max(1, int(std::lround(frame.cx * dpi / 1440.0)));
    const int h = std::max(1, int(std::lround(frame.cy * dpi / 1440.0)));
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    image.fill(Qt::white);
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    PlayInto(image, metafile, {0, 0, w, h});
    return EncodeImage(image, "png");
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

std::string RenderDiagramNames()
{
    std::string names;
    for (const TDiagramKindRow &row : DiagramKindRows())
        if (row.cliName && row.draw)
            names += (names.empty() ? "" : "|") + std::string(row.cliName);
    return names;
}

int RunRender(const CliCall &call)
{
    const std::string &input = call.Operands()[0];
    const std::string output = *call.Value("-o"), diagram = *call.Value("--diagram");
    const std::optional<TDiagramKind> kind = DiagramKindNamed(diagram);
    if (!kind)
        return call.UsageError("no diagram '" + diagram + "'");
    if (!DiagramKindRow(*kind).draw)
        return call.UsageError("the diagram '" + diagram + "' cannot be drawn yet");
    const QString out = QString::fromStdString(output);
    const QString extension = QFileInfo(out).suffix().toLower();
    static const QStringList kExtensions = {QStringLiteral("wmf"), QStringLiteral("jpg"), QStringLiteral("png"),
                                            QStringLiteral("svg"), QStringLiteral("pdf"), QStringLiteral("eps")};
    if (!kExtensions.contains(extension))
        return call.UsageError("OUT must end in .wmf, .jpg, .png, .svg, .pdf or .eps");
    if (extension == QLatin1String("eps") && *kind != TDiagramKind::Polar)
        return call.UsageError("EPS is written for the polar diagram only");
    bool dpiOk = false;
    const int dpi = QString::fromStdString(call.Value("--dpi", "300")).toInt(&dpiOk);
    if (!dpiOk || dpi < 10 || dpi > 2400)
        return call.UsageError("--dpi takes 10 to 2400");
    const std::string ini = call.Value("--settings", "");

    const auto app = StartDrawingApplication();
    TDiagramSettings settings;
    if (!ini.empty()) {
        SetupData data;
        if (!LoadSettingsFile(QString::fromStdString(ini), data))
            return kExitFailed;
        settings = DiagramSettings(data);
    }
    MessageSink &sink = StderrMessageSink::Instance();
    // A settings file may name a road surface without a table (N1-N4): R3 is used, and said so.
    using K = TDiagramKind;
    const bool road = kind == K::RoadIlluminance || kind == K::RoadLuminance || kind == K::RoadLuminanceObserver2;
    const bool planning = kind == K::PlanningAidIlluminance || kind == K::PlanningAidLuminance || kind == K::PlanningAidTable;
    if (road || planning) {
        const RoadSurfaceChoice surface =
            road ? ResolveRoadSurface(settings.road.SURF, settings.road.q0)
                 : ResolveRoadSurface(settings.planning.settings.SURF, settings.planning.settings.q0);
        if (!surface.message.empty())
            sink.Information(ini + ": " + surface.message);
    }
    TLUM32 record;
    if (!LoadRecord(record, input))
        return kExitFailed;
    ComputeFlux(record);
    record.FindMaximum();

    // Each file is drawn in memory and written whole: the name as given, and for the further
    // pages of the intensity table the name with "_2", "_3", ... before the extension.
    int32_t pages = 1;
    for (int32_t page = 1; page <= pages; ++page) {
        QByteArray bytes;
        if (extension == QLatin1String("eps")) {
            TRecordingDC screen;
            TRect frame = kEpsFrame;
            bytes = QByteArray::fromStdString(PolarEPSContents(record, screen, out, settings.polar, frame, sink));
        } else {
            TxMetaFile metafile;
            RecordDiagram(*kind, record, settings, metafile, page);
            pages = RecordedPageCount(*kind, settings);
            if (extension == QLatin1String("wmf"))
                bytes = metafile.ToPlaceableWmf();
            else if (extension == QLatin1String("jpg"))
                bytes = MetafileImageBytes(metafile, "jpg", metafile.Frame());
            else if (extension == QLatin1String("png"))
                bytes = PngBytes(metafile, dpi);
            else if (extension == QLatin1String("svg"))
                bytes = SvgBytes(metafile);
            else
                bytes = PdfBytes(metafile);
        }
        // Through Latin-1, so that a name that is not UTF-8 keeps its bytes.
        const std::string file =
            PageFileName(QString::fromLatin1(output.data(), qsizetype(output.size())), page).toLatin1().toStdString();
        if (bytes.isEmpty()) {
            sink.Error(file + ": cannot be drawn");
            return kExitFailed;
        }
        if (KeepsExistingFile(file, call.Has("--force")))
            return kExitFailed;
        std::string error;
        if (!WriteFileAtomically(file, std::string_view(bytes.constData(), size_t(bytes.size())), error)) {
            sink.Error("cannot write " + error);
            return kExitFailed;
        }
    }
    return kExitOk;
}

}  // namespace brisel::cli
