#include "output/diagrams/ugrtable.h"

#include <cmath>

#include "calc/glare/ugr.h"
#include "output/diagrams/diagramgeometry.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/polargeometry.h"
#include "output/surface/cp1252.h"
#include "output/surface/drawstate.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

namespace {

// One decimal, "--" where the value does not exist.
QString Value(double v)
{
    return std::isfinite(v) ? LocaleFixed(v, 1) : QStringLiteral("--");
}

// A UGR value: "< 10" below the range of the formula.
QString UgrValue(double v)
{
    return UgrBelowRange(v) ? QString::fromLatin1(kUgrBelowRangeText) : Value(v);
}

QString Message(const char *key)
{
    return DiagramMessage("GLU", key, QString());
}

}  // namespace

void DrawUgrTable(PhotometricRecord &record, DeviceContext &target, const Rect &, bool metafile, bool, const UgrSettings &settings,
                  Rect &frame)
{
    DrawingSurface dc(target, metafile);
    if (metafile)
        SetMetafileMapping(dc, frame);
    const Rect f = frame;
    const int32_t width = f.Width();
    SetTitleFont(dc, int32_t(0.7 * width),
                 DiagramMessage("UGRSCT", "UGR1", QStringLiteral("glare rating by UGR for XXXXXXXXXXXXX")), metafile);
    const int32_t bold = CurrentDrawingState().boldLineWidth, thin = CurrentDrawingState().thinLineWidth;
    dc.Pen().SetColor(0);
    dc.Pen().SetWidth(bold);
    dc.FrameRect(f.left, f.top, f.right - thin, f.bottom - bold);
    if (!UgrAvailable(record))
        return;
    const UgrResult ugr = ComputeUgr(record, settings.spacing);
    const double flux = ugr.FluxTerm;

    // 1 heading + 6 header rows + 19 rooms + 4 variation + 3 reference + 1 footer, a margin row.
    constexpr int kRows = 35;
    const int32_t h = std::max<int32_t>(1, f.Height() / kRows);
    const int32_t labelWidth = int32_t(0.2272 * width);
    const int32_t u = std::max<int32_t>(1, (width - labelWidth) / 10);
    const int32_t x0 = f.left + labelWidth;
    const auto column = [&](int k) { return x0 + k * u; };  // left edge of value column k
    const auto rowTop = [&](int row) { return f.top + row * h; };
    // Texts three quarters of a row high, centred in their rows; narrower where a value would
    // fill its column.
    dc.Font().SetHeight(std::max<int32_t>(1, int32_t(0.75 * h)));
    if (const int32_t value = dc.TextWidth(QStringLiteral("00.0")); value > 0.8 * u)
        dc.Font().SetHeight(std::max<int32_t>(1, int32_t(0.75 * h * 0.8 * u / value)));
    const int32_t inset = std::max<int32_t>(0, (h - dc.TextHeight(QStringLiteral("0"))) / 2);

    // Heading: HDMSG, the luminaire spacing of the rooms and the second comment line (or the first).
    const std::string_view second = record.CommentLines[1].View();
    const QString comment = FromWindows1252(second.empty() ? record.CommentLines[0].View() : second);
    dc.Font().SetStyle(gdi::FS_BOLD);
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(f.left + u / 4, rowTop(0) + inset,
               Message("HDMSG") + QStringLiteral(" ") + QString::fromLatin1(UgrSpacingCaption(ugr.Spacing))
                   + QStringLiteral(": ") + comment);
    dc.Font().SetStyle(0);

    // Header: the two views, reflectances, the room-size captions.
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    for (int view = 0; view < kUgrViewCount; ++view) {
        const int32_t centre = column(5 * view) + 5 * u / 2;
        dc.TextOut(centre, rowTop(1) + inset, Message(view == 0 ? "MSG1" : "MSG2"));
        dc.TextOut(centre, rowTop(2) + inset, Message("MSG3"));
        for (int c = 0; c < kUgrCombinationCount; ++c)
            for (int s = 0; s < 3; ++s)
                dc.TextOut(column(5 * view + c) + u / 2, rowTop(3 + s) + inset,
                           QString::number(kUgrReflectances[c][s]));
    }
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    const char *surfaceKeys[3] = {"DMSG", "WMSG", "BMSG"};
    const QString surfaceDefaults[3] = {QStringLiteral(" -ceiling"), QStringLiteral(" -walls"), QStringLiteral(" -floor")};
    for (int s = 0; s < 3; ++s)
        dc.TextOut(f.left + u / 4, rowTop(3 + s) + inset,
                   QStringLiteral("ρ") + DiagramMessage("MISC", surfaceKeys[s], surfaceDefaults[s]));
    dc.TextOut(f.left + u / 4, rowTop(6) + inset, Message("MSG4"));
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    dc.TextOut(f.left + labelWidth / 4, rowTop(7) + inset, QStringLiteral("X"));
    dc.TextOut(f.left + 3 * labelWidth / 4, rowTop(7) + inset, QStringLiteral("Y"));

    // Rooms.
    for (int room = 0; room < kUgrRoomCount; ++room) {
        const int32_t y = rowTop(8 + room) + inset;
        if (room == 0 || kUgrRoomX[room] != kUgrRoomX[room - 1])
            dc.TextOut(f.left + labelWidth / 4, y, QStringLiteral("%1H").arg(kUgrSizes[kUgrRoomX[room]]));
        dc.TextOut(f.left + 3 * labelWidth / 4, y, QStringLiteral("%1H").arg(kUgrSizes[kUgrRoomY[room]]));
        for (int view = 0; view < kUgrViewCount; ++view)
            for (int c = 0; c < kUgrCombinationCount; ++c)
                dc.TextOut(column(5 * view + c) + u / 2, y, UgrValue(ugr.Table[view][room][c] + flux));
    }

    // Observer variation.
    const int variationRow = 8 + kUgrRoomCount;
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(f.left + u / 4, rowTop(variationRow) + inset, Message("MSG5"));
    const QString spacings[kUgrSpacingCount] = {QStringLiteral("1.0H"), QStringLiteral("1.5H"), QStringLiteral("2.0H")};
    for (int k = 0; k < kUgrSpacingCount; ++k) {
        const int32_t y = rowTop(variationRow + 1 + k) + inset;
        dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
        dc.TextOut(f.left + u / 4, y, QStringLiteral("S = ") + spacings[k]);
        dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
        for (int view = 0; view < kUgrViewCount; ++view) {
            const UgrVariation &v = ugr.Variation[view][k];
            dc.TextOut(column(5 * view) + 5 * u / 2, y, QStringLiteral("+") + Value(v.Upper) + QStringLiteral(" /") + Value(v.Lower));
        }
    }

    // Reference match: the table's name on the MSG6 row, the offset on the MSG7 row; the MSG8 row
    // says that the values include the lamp flux.
    const int referenceRow = variationRow + 4;
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(f.left + u / 4, rowTop(referenceRow) + inset, Message("MSG6"));
    dc.TextOut(f.left + u / 4, rowTop(referenceRow + 1) + inset, Message("MSG7"));
    dc.TextOut(f.left + u / 4, rowTop(referenceRow + 2) + inset, Message("MSG8") + QStringLiteral(" ") + Message("MSG9"));
    dc.SetTextAlign(gdi::TA_CENTER, gdi::TA_TOP);
    for (int view = 0; view < kUgrViewCount; ++view) {
        const UgrReferenceMatch &m = ugr.Reference[view];
        const int32_t centre = column(5 * view) + 5 * u / 2;
        dc.TextOut(centre, rowTop(referenceRow) + inset,
                   m.Matched ? QString::fromLatin1(kUgrReferenceNames[m.Index]) : QStringLiteral("----"));
        dc.TextOut(centre, rowTop(referenceRow + 1) + inset, m.Matched ? Value(m.Offset + flux) : QStringLiteral("----"));
    }

    // Footer: the lamp flux the values are for.
    dc.SetTextAlign(gdi::TA_LEFT, gdi::TA_TOP);
    dc.TextOut(f.left + u / 4, rowTop(referenceRow + 3) + inset,
               Message("MSG10") + QStringLiteral(" ") + LocaleFixed(record.LampSets[0].TotalFlux, 0) + QStringLiteral("lm  ")
                   + Message("MSG11"));

    // Grid: the room-size column, the ten value columns; bold between the views and round the values.
    const int32_t top = rowTop(1), bottom = rowTop(variationRow);
    dc.Pen().SetWidth(thin);
    for (int k = 1; k < 10; ++k) {
        if (k != 5)
            dc.Line(column(k), rowTop(3), column(k), bottom);
    }
    for (int row = 2; row <= variationRow; ++row)
        dc.Line(f.left, rowTop(row), column(10), rowTop(row));
    dc.Pen().SetWidth(bold);
    dc.FrameRect(f.left, top, column(10), bottom);
    dc.Line(x0, top, x0, bottom);
    dc.Line(column(5), top, column(5), bottom);
}

}  // namespace brisel
