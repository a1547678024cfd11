// brisel-cli render FILE --diagram KIND -o OUT [--settings INI] [--dpi N | --size PIXELS]
// [--interpolation linear|quadratic] [--language L]:
// draws one diagram of a photometric file as a graphic file does (the kind's row of the table of
// diagram kinds gives its name, frame and routine; bold lines of 28 twips) and writes it in the
// format of OUT's extension: WMF, JPEG (at --dpi, default 300), PNG (at --dpi, or --size pixels
// on the longer side: the thumbnailer's call), SVG, PDF, or EPS (polar diagram only).
#include <QFileInfo>

#include <optional>
#include <string>
#include <string_view>

#include "calc/road/roadsurface.h"
#include "catalogue/products/productgraphicfiles.h"
#include "catalogue/settings/setupdata.h"
#include "cli/clicommand.h"
#include "cli/clisupport.h"
#include "cli/diagramfile.h"
#include "cli/interpolationoption.h"
#include "cli/settingsfile.h"
#include "output/diagrams/intensitytable.h"
#include "output/sheets/graphicfiles.h"
#include "photometry/record/evaluation.h"
#include "photometry/record/photometricrecord.h"

namespace brisel::cli {

std::string RenderDiagramNames()
{
    std::string names;
    for (const DiagramKindRow &row : DiagramKindRows())
        if (row.cliName && row.draw)
            names += (names.empty() ? "" : "|") + std::string(row.cliName);
    return names;
}

int RunRender(const CliCall &call)
{
    const std::string &input = call.Operands()[0];
    const std::string output = *call.Value("-o"), diagram = *call.Value("--diagram");
    const std::optional<DiagramKind> kind = DiagramKindNamed(diagram);
    if (!kind)
        return call.UsageError("no diagram '" + diagram + "'");
    if (!DiagramKindRowOf(*kind).draw)
        return call.UsageError("the diagram '" + diagram + "' cannot be drawn yet");
    const QString out = QString::fromStdString(output);
    const QString extension = QFileInfo(out).suffix().toLower();
    if (!DiagramFileExtensions().contains(extension))
        return call.UsageError("OUT must end in .wmf, .jpg, .png, .svg, .pdf or .eps");
    if (extension == QLatin1String("eps") && *kind != DiagramKind::Polar)
        return call.UsageError("EPS is written for the polar diagram only");
    if (call.Has("--size") && (extension != QLatin1String("png") || call.Has("--dpi")))
        return call.UsageError("--size is for a PNG file and replaces --dpi");
    const PngScale png = PngScaleOption(call);
    const std::string ini = call.Value("--settings", "");
    const std::unique_ptr<DrawingStart> start = StartDrawing(call);
    if (start->exitCode)
        return *start->exitCode;
    DiagramSettings settings;
    if (start->settingsRead)
        settings = DiagramSettingsOf(start->data);
    MessageSink &sink = StderrMessageSink::Instance();
    // A settings file may name a road surface without a table (N1-N4): R3 is used, and said so.
    using K = DiagramKind;
    const bool road = kind == K::RoadIlluminance || kind == K::RoadLuminance || kind == K::RoadLuminanceObserver2;
    const bool planning = kind == K::PlanningAidIlluminance || kind == K::PlanningAidLuminance || kind == K::PlanningAidTable;
    if (road || planning) {
        const RoadSurfaceChoice surface =
            road ? ResolveRoadSurface(settings.road.surface, settings.road.q0)
                 : ResolveRoadSurface(settings.planning.settings.surface, settings.planning.settings.q0);
        if (!surface.message.empty())
            sink.Information(ini + ": " + surface.message);
    }
    PhotometricRecord record;
    if (!LoadRecord(record, input))
        return kExitFailed;
    record.SetQuadratic(GraphicFileQuadratic(extension, QuadraticInterpolation(call, start->data)));
    ComputeFlux(record);
    record.FindMaximum();
    if (const std::string why = NothingToDraw(*kind, record); !why.empty()) {
        sink.Error(input + ": " + why + "; nothing written");
        return kExitFailed;
    }

    // Each file is drawn in memory and written whole: the name as given, and for the further
    // pages of the intensity table the name with "_2", "_3", ... before the extension.
    const int32_t maxPages = std::stoi(call.Value("--max-pages", std::to_string(kTablePageLimit)));
    int32_t pages = 1;
    for (int32_t page = 1; page <= pages; ++page) {
        const QByteArray bytes = DiagramFileBytes(*kind, record, settings, extension, png, page, pages, out, sink);
        // Through Latin-1, so that a name that is not UTF-8 keeps its bytes.
        const std::string file =
            PageFileName(QString::fromLatin1(output.data(), qsizetype(output.size())), page).toLatin1().toStdString();
        if (bytes.isEmpty()) {
            sink.Error(file + ": cannot be drawn");
            return kExitFailed;
        }
        if (pages > maxPages) {
            sink.Error(input + ": the intensity table has " + std::to_string(pages) + " pages, more than "
                       + std::to_string(maxPages) + "; nothing written (--max-pages " + std::to_string(pages)
                       + " writes them)");
            return kExitFailed;
        }
        if (!WriteWholeFile(file, std::string_view(bytes.constData(), size_t(bytes.size())), call.Has("--force")))
            return kExitFailed;
    }
    return kExitOk;
}

}  // namespace brisel::cli
