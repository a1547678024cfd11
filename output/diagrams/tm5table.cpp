#include "output/diagrams/tm5table.h"

#include "calc/utilisation/tm5.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/drawstate.h"
#include "photometry/record/photometricrecord.h"

#include <algorithm>

namespace brisel {

namespace {

QString StoredValue(uint8_t byte)
{
    return byte == kTm5Invalid ? QStringLiteral("--") : QString::number(byte);
}

}  // namespace

void DrawTm5Table(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile, bool, Rect &frame)
{
    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, frame);
    const Rect f = frame;
    Tm5Calculation tm5;
    tm5.Attach(record);
    tm5.StoreResults();

    // Heading, room indices, 9 combinations, direct ratio, BZ, SHR, margins.
    constexpr int kRows = 16;
    const int32_t h = std::max<int32_t>(1, f.Height() / kRows);
    const int32_t u = std::max<int32_t>(1, f.Width() / (kTm5RoomCount + 2));
    const int32_t x0 = f.left + 2 * u;
    const auto rowTop = [&](int row) { return f.top + h / 2 + row * h; };
    const int32_t bold = CurrentDrawingState().boldLineWidth, thin = CurrentDrawingState().thinLineWidth;
    dc.Pen().SetColor(0);
    dc.Font().SetHeight(std::max<int32_t>(1, int32_t(0.6 * h)));

    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.Font().SetStyle(gdi::FS_BOLD);
    dc.TextOut(f.left + u / 4, rowTop(0), DiagramMessage("ETA", "TM5MSG", QStringLiteral("TM5 utilisation factors x 100")));
    dc.Font().SetStyle(0);
    dc.TextOut(f.left + u / 4, rowTop(1), QStringLiteral("k"));
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    for (int room = 0; room < kTm5RoomCount; ++room)
        dc.TextOut(x0 + room * u + u / 2, rowTop(1), LocaleFixed(kTm5RoomIndices[room], 2));
    for (int row = 0; row < 11; ++row) {
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
        const QString caption = row < kTm5CombinationCount
                                    ? QStringLiteral("%1/%2/%3").arg(kTm5Reflectances[row][0]).arg(kTm5Reflectances[row][1]).arg(kTm5Reflectances[row][2])
                                : row == kTm5CombinationCount ? QStringLiteral("DR")
                                                              : QStringLiteral("BZ");
        dc.TextOut(f.left + u / 4, rowTop(2 + row), caption);
        dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
        for (int room = 0; room < kTm5RoomCount; ++room)
            dc.TextOut(x0 + room * u + u / 2, rowTop(2 + row),
                       StoredValue(row < 10 ? record.Tm5UfPercent[row][room] : record.Tm5Classes[room]));
    }
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(f.left + u / 4, rowTop(14),
               DiagramMessage("ETA", "SHRMSG", QStringLiteral("SHR  nom. %1   max. %2   limit %3"))
                   .arg(LocaleFixed(tm5.ShrNominal, 2), LocaleFixed(tm5.ShrMaximum, 2), LocaleFixed(tm5.ShrLimit, 2)));

    const int32_t top = rowTop(1), bottom = rowTop(13);
    dc.Pen().SetWidth(thin);
    for (int room = 1; room < kTm5RoomCount; ++room)
        dc.Line(x0 + room * u, top, x0 + room * u, bottom);
    for (const int row : {2, 11, 12})
        dc.Line(f.left + u / 8, rowTop(row), x0 + kTm5RoomCount * u, rowTop(row));
    dc.Pen().SetWidth(bold);
    dc.FrameRect(f.left + u / 8, top, x0 + kTm5RoomCount * u, bottom);
    dc.Line(x0, top, x0, bottom);
}

}  // namespace brisel
