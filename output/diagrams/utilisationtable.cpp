#include "output/diagrams/utilisationtable.h"

#include <cmath>

#include "calc/utilisation/litgefficiency.h"
#include "calc/utilisation/litgfluxsplit.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/drawstate.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

namespace {

constexpr int kFirstShown = 7;  // 70/30/20 ... 0/0/0
constexpr int kShown = kLitgCombinationCount - kFirstShown;

}  // namespace

void DrawUtilisationTable(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile, bool, Rect &frame)
{
    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, frame);
    const Rect f = frame;
    SetTitleFont(dc, int32_t(0.7 * f.Width()), DiagramMessage("ETA", "ETA1", QStringLiteral("luminous intensity distribution")),
                 metafile);
    const int32_t bold = CurrentDrawingState().boldLineWidth, thin = CurrentDrawingState().thinLineWidth;
    dc.Pen().SetColor(0);
    dc.Pen().SetWidth(bold);
    dc.FrameRect(f.left, f.top, f.right - thin, f.bottom - bold);
    ComputeEfficiencies(record, LitgUsesCavity(record));

    // Heading, file name, 3 reflectance rows, 10 room indices, footer, margins.
    constexpr int kRows = 18;
    const int32_t h = std::max<int32_t>(1, f.Height() / kRows);
    const int32_t u = std::max<int32_t>(1, f.Width() / (kShown + 2));
    const int32_t x0 = f.left + 2 * u;
    const auto rowTop = [&](int row) { return f.top + h / 2 + row * h; };
    dc.Font().SetHeight(std::max<int32_t>(1, int32_t(0.6 * h)));

    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.Font().SetStyle(gdi::FS_BOLD);
    dc.TextOut(f.left + u / 4, rowTop(0), DiagramMessage("ETA", "HDMSG", QStringLiteral("utilization factors")));
    dc.Font().SetStyle(0);
    const QString name = RecordFileName(record);
    dc.TextOut(f.left + u / 4, rowTop(1), DiagramMessage("ETA", "HDMSG2", QStringLiteral("file name")) + QStringLiteral(" ") + name);

    const char *surfaceKeys[3] = {"DMSG", "WMSG", "BMSG"};
    const QString surfaceDefaults[3] = {QStringLiteral(" -ceiling"), QStringLiteral(" -walls"), QStringLiteral(" -floor")};
    for (int s = 0; s < 3; ++s) {
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
        dc.TextOut(f.left + u / 4, rowTop(2 + s), QStringLiteral("ρ") + DiagramMessage("MISC", surfaceKeys[s], surfaceDefaults[s]));
        dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
        for (int c = 0; c < kShown; ++c)
            dc.TextOut(x0 + c * u + u / 2, rowTop(2 + s), QString::number(kLitgReflectances[kFirstShown + c][s]));
    }
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(f.left + u / 4, rowTop(5), QStringLiteral("k / ηB"));
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    for (int i = 0; i < kLitgRoomIndexCount; ++i) {
        const double k = kLitgRoomIndices[i];
        dc.TextOut(f.left + u, rowTop(6 + i), LocaleFixed(k, i == 3 ? 2 : 1));
        for (int c = 0; c < kShown; ++c) {
            const double eta = record.UfTable[i][kFirstShown + c];
            dc.TextOut(x0 + c * u + u / 2, rowTop(6 + i),
                       std::isfinite(eta) ? LocaleFixed(eta * record.LOR, 0) : QStringLiteral("--"));
        }
    }
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(f.left + u / 4, rowTop(6 + kLitgRoomIndexCount),
               DiagramMessage("ETA", "FTMSG", QStringLiteral("calculated according to LiTG Publ. 3.51")));

    const int32_t top = rowTop(2), bottom = rowTop(6 + kLitgRoomIndexCount);
    dc.Pen().SetWidth(thin);
    for (int c = 1; c < kShown; ++c)
        dc.Line(x0 + c * u, top, x0 + c * u, bottom);
    dc.Line(f.left + u / 8, rowTop(6), x0 + kShown * u, rowTop(6));
    dc.Pen().SetWidth(bold);
    dc.FrameRect(f.left + u / 8, top, x0 + kShown * u, bottom);
    dc.Line(x0, top, x0, bottom);
}

}  // namespace brisel
