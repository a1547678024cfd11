// The polar and cartesian intensity diagrams: scale, layout and texts, and the metafiles they
// make as libwmf reads them.
#include "output/diagrams/intensitydiagrams.h"

#include "output/diagrams/diagramtext.h"
#include "output/diagrams/polargeometry.h"
#include "output/diagramsamples.h"
#include "output/libwmf.h"
#include "output/rasterutil.h"
#include "output/surface/drawstate.h"
#include "output/surface/paintercontext.h"
#include "output/surface/recordingcontext.h"
#include "output/sheets/graphicfiles.h"
#include "output/surface/metafile.h"
#include "photometry/common/mathutil.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <optional>

#include <gtest/gtest.h>

namespace brisel {
namespace {

// The graphic file page in twips, as left, top, right, bottom.
constexpr Rect kFileFrame{0, 0, 8640, 6194};

// A diagram recorded as a graphic file records it: metafile mode, bold lines of 28 twips.
template <class Settings>
QByteArray DiagramWmf(DiagramRoutine<Settings> routine, PhotometricRecord &record, Settings settings,
                      Rect frame = kFileFrame)
{
    // The override lasts until the end of the function, so only this recording uses the metafile
    // line width.
    BoldLineOverride bold(kMetafileBoldLineWidth);
    Metafile metafile;
    const Rect file = frame;
    // The routine may shrink frame, as the cartesian diagram does. The metafile frame is taken
    // from the untouched copy, so the file keeps the full page size.
    routine(record, metafile.BeginRecord(), file, true, false, settings, frame);
    metafile.SetFrame(file.Width(), file.Height());
    return metafile.ToPlaceableWmf();
}

TEST(NiceScale, RoundsUpToTheTableValues)
{
    struct Case {
        double x, maximum;
        int rings;
    };
    // Maxima and ring counts traced: 101 rounds to 125 with 5 rings of 25; 76 to 80 with 4 rings
    // of 20; 0.35 stays 0.35 with 7 rings of 0.05. Zero and negative input both give 1 with 5
    // rings.
    for (const Case c : {Case{100, 100, 5}, Case{101, 125, 5}, Case{8, 8, 4}, Case{0.5, 0.5, 5},
                         Case{0, 1, 5}, Case{-3, 1, 5}, Case{95, 100, 5}, Case{76, 80, 4},
                         Case{437, 500, 5}, Case{1000, 1000, 5}, Case{0.35, 0.35, 7},
                         Case{1e-6, 1e-6, 5}}) {
        const NiceScale s = NiceScaleFor(c.x);
        // The tolerance is relative to the expected maximum, so it still holds for the 1e-6 case.
        EXPECT_NEAR(s.maximum, c.maximum, c.maximum * 1e-9) << c.x;
        EXPECT_EQ(s.rings, c.rings) << c.x;
    }
}

TEST(PolarDiagram, ScaleLeavesRoomAndFollowsTheFixedMaximum)
{
    // A downlight whose required maximum is its peak straight down.
    struct Case {
        double peak;
        float maxV;
        double maximum;
        int rings;
    };
    // With maxV 0 the scale comes from the peak: 500 gives 600 with 6 rings, and 437 gives 500. A
    // set maxV wins, even over a lower peak: 400 with maxV 1000 gives 1000 with 5 rings.
    for (const Case c : {Case{500, 0, 600, 6}, Case{400, 1000, 1000, 5}, Case{390, 400, 400, 4},
                         Case{437, 0, 500, 5}}) {
        PhotometricRecord record = test::RotationalDirect(c.peak);
        PolarOptions options;
        options.maxV = c.maxV;
        const PolarGeometry g = LayoutPolar(record, {0, 90}, {432, 62, 8208, 5698}, 28, options);
        EXPECT_NEAR(g.scale.maximum, c.maximum, 1e-9) << c.peak << " " << c.maxV;
        EXPECT_EQ(g.scale.rings, c.rings) << c.peak << " " << c.maxV;
        EXPECT_EQ(g.layout, PolarLayout::Direct);
    }
}

TEST(PolarDiagram, FrameAndFontsOfTheGraphicFile)
{
    Rect frame = kFileFrame;
    RecordingContext dc;
    PhotometricRecord record = test::RotationalDirect();
    PolarSettings settings;
    DrawPolarDiagram(record, dc, frame, false, false, settings, frame);
    // The polar diagram takes one twip off the bottom: 6194 becomes 6193.
    EXPECT_EQ(frame, (Rect{0, 0, 8640, 6193}));
    // Both font sizes are derived from the frame width, and 8640 gives 160 and 260.
    EXPECT_EQ(DiagramFontF1(8640), 160);
    EXPECT_EQ(DiagramFontF2(8640), 260);

    frame = {0, 0, 2268, 2709};
    DrawCatalogPolarDiagram(record, dc, frame, false, false, settings, frame);
    EXPECT_EQ(frame, (Rect{0, 0, 2268, 2709}));
    frame = {100, 100, 4100, 2100};  // too wide: keeps its height, centred
    DrawCartesianDiagram(record, dc, frame, false, false, settings, frame);
    // The frame keeps its height of 2000 and becomes 2790 wide. It stays centred on x = 2100, so
    // left 705 and right 3495.
    EXPECT_EQ(frame, (Rect{705, 100, 3495, 2100}));
}

// The catalogue diagram's fonts are 120 and 160 twips in its graphic file frame and keep their
// share of the frame in a larger one (the diagram page of the window), so the angle labels stay
// readable there.
TEST(CatalogPolarDiagram, FontsKeepTheirShareOfTheFrame)
{
    struct Case {
        Rect frame;
        int32_t angleFont, unitFont;
    };
    // The second frame is four times the first in both directions (9072 = 4 × 2268, 10836 = 4 ×
    // 2709), so both fonts are expected four times larger.
    for (const Case c : {Case{{0, 0, 2268, 2709}, 120, 160}, Case{{0, 0, 9072, 10836}, 480, 640}}) {
        RecordingContext dc;
        PhotometricRecord record = test::RotationalDirect();
        PolarSettings settings;
        Rect frame = c.frame;
        DrawCatalogPolarDiagram(record, dc, frame, false, false, settings, frame);
        // font holds the height from the last state record that changed the font, so each text
        // picks up the font in force when it was drawn. abs makes the sign of the height
        // irrelevant.
        int32_t font = 0, angleFont = 0, unitFont = 0;
        for (const auto &r : dc.Records()) {
            if (r.kind == RecordingContext::RecordedCall::State && (r.changes & SC_FONT))
                font = std::abs(r.state.font.height);
            if (r.kind == RecordingContext::RecordedCall::Text && r.text == QStringLiteral("30°"))
                angleFont = font;
            if (r.kind == RecordingContext::RecordedCall::Text && r.text.contains(QStringLiteral("cd/klm")))
                unitFont = font;
        }
        EXPECT_EQ(angleFont, c.angleFont) << c.frame.right;
        EXPECT_EQ(unitFont, c.unitFont) << c.frame.right;
    }
}

TEST(PolarDiagram, LegendShowsTheDecimalOfFractionalPlaneSteps)
{
    // The decimal point comes from the system locale, so the expectation holds whatever locale the
    // test runs under.
    const QString point = QLocale::system().decimalPoint();
    PhotometricRecord fine = test::MakeRecord(0, test::Angles(0, 7.5, 352.5), test::Angles(0, 5, 90),
                                   [](float, float) { return 100.0f; });
    // A step of 7.5 gives the pair C7.5-C187.5, written with the locale's decimal point.
    EXPECT_EQ(PlanePairText(fine, 7.5), QStringLiteral("C7") + point + QStringLiteral("5-C187")
                                            + point + QStringLiteral("5"));
    PhotometricRecord coarse = test::MakeRecord(0, test::Angles(0, 15, 345), test::Angles(0, 5, 90),
                                     [](float, float) { return 100.0f; });
    EXPECT_EQ(PlanePairText(coarse, 90), QStringLiteral("C90-C270"));
}

TEST(PolarDiagram, PlaneChoiceBySettings)
{
    PhotometricRecord record = test::Asymmetric();
    record.CAtImax = 345;
    PolarSettings s;
    // Without a choice only C0 and C90 are drawn.
    EXPECT_EQ(DiagramPlanes(record, s), (std::vector<float>{0, 90}));
    s.planeChoice = 1;
    // A maximum at C345 adds C165 as a third plane.
    EXPECT_EQ(DiagramPlanes(record, s), (std::vector<float>{0, 90, 165}));
    record.CAtImax = 270;
    // A maximum at C270 gives C90, which is already listed, so no third plane appears.
    EXPECT_EQ(DiagramPlanes(record, s), (std::vector<float>{0, 90}));
    record.Isym = 3;
    record.CAtImax = 120;
    // With Isym 3, a maximum at C120 adds C60, and the list comes back sorted.
    EXPECT_EQ(DiagramPlanes(record, s), (std::vector<float>{0, 60, 90}));
    s.planeChoice = 2;
    s.planes = {45, 15};
    // A chosen list is returned sorted: {45, 15} gives {15, 45}.
    EXPECT_EQ(DiagramPlanes(record, s), (std::vector<float>{15, 45}));
}

TEST(PolarDiagram, DirectLightWithNoiseAboveTheHorizontalDrawsNothingThere)
{
    // A cosine distribution below the horizontal, with a small constant of 0.004 above it.
    PhotometricRecord record = test::Evaluated(test::MakeRecord(
        1, {0}, test::Angles(0, 5, 180),
        [](float, float g) { return g <= 90 ? float(300 * test::Cos(g)) : 0.004f; }));
    // Values that small above 90° still count as an empty upper hemisphere.
    ASSERT_TRUE(UpperHemisphereEmpty(record));
    PolarOptions options;
    const PolarGeometry g = LayoutPolar(record, {0, 90}, {432, 62, 8208, 5698}, 28, options);
    ASSERT_TRUE(g.suppressUpper);
    // No point of the C0 curve has a y smaller than the centre cy.
    for (const Point p : PolarCurve(record, g, 0))
        EXPECT_GE(p.y, g.cy);

    PhotometricRecord lit = test::QuadrantDirectIndirect();
    EXPECT_FALSE(UpperHemisphereEmpty(lit));
}

TEST(PolarDiagram, LayoutFollowsTheDiagramType)
{
    const Rect box{432, 62, 8208, 5698};
    PolarOptions options;
    PhotometricRecord down = test::RotationalDirect();
    PhotometricRecord up = test::Indirect();
    PhotometricRecord both = test::QuadrantDirectIndirect();
    // The direct layout puts the centre 845 twips below the top of the box.
    EXPECT_EQ(LayoutPolar(down, {0, 90}, box, 28, options).cy, 62 + 845);
    EXPECT_EQ(LayoutPolar(up, {0, 90}, box, 28, options).layout, PolarLayout::Indirect);
    const PolarGeometry g = LayoutPolar(both, {0, 90}, box, 28, options);
    EXPECT_EQ(g.type, DiagramType::DirectIndirect);
    EXPECT_EQ(g.layout, PolarLayout::Centred);
    // The centred layout uses the middle of the box: 62 + 5636 / 2 = 2880.
    EXPECT_EQ(g.cy, 62 + (5698 - 62) / 2);
    // Every curve point stays inside the box.
    for (const float c : {0.0f, 90.0f})
        for (const Point p : PolarCurve(both, g, c))
            EXPECT_TRUE(InBox(box, p)) << p.x << "," << p.y;
}

TEST(PolarDiagram, EmptyPlaneListDrawsOnlyTheBox)
{
    PhotometricRecord record = test::RotationalDirect();
    PolarSettings s;
    // planeChoice 2 draws the planes of s.planes, and a fresh PolarSettings provides no planes to
    // draw.
    s.planeChoice = 2;
    RecordingContext dc;
    Rect frame = kFileFrame;
    DrawPolarDiagram(record, dc, frame, false, false, s, frame);
    int drawn = 0;
    for (const auto &r : dc.Records())
        drawn += r.kind != RecordingContext::RecordedCall::State;
    EXPECT_EQ(drawn, 1);  // the plot box
}

TEST(PolarDiagram, TextsComeFromTheMessageTable)
{
    std::vector<QString> asked;
    SetDiagramMessageLookup([&asked](const QString &section, const QString &key, const QString &) {
        asked.push_back(section + QLatin1Char('/') + key);
        return QStringLiteral("Emission angle");
    });
    PhotometricRecord record = test::RotationalDirect();
    const test::SvgResult svg =
        test::Wmf2Svg(DiagramWmf<PolarSettings>(DrawCartesianDiagram, record, {}));
    SetDiagramMessageLookup({});
    // The cartesian diagram asks for exactly these two keys, in this order.
    EXPECT_EQ(asked, (std::vector<QString>{QStringLiteral("LVKSCT/LVKM1"),
                                           QStringLiteral("LVKSCT/LVKM4")}));
    EXPECT_TRUE(svg.Text().contains(QStringLiteral(">Emission angle<")));
}

// The texts are matched with their surrounding ">" and "<", so each one has to be the whole
// content of an SVG text element.
struct KindCase {
    const char *name;
    DiagramRoutine<PolarSettings> routine;
    Rect frame;
    std::vector<const char *> texts;
};

TEST(PolarDiagram, LibwmfReadsEveryKindWithItsTexts)
{
    PolarSettings s;
    // showLor adds the light output ratio box, which the check after the loop reads.
    s.showLor = true;
    const KindCase kinds[] = {
        {"polar", DrawPolarDiagram, kFileFrame,
         {">0°<", ">30°<", ">75°<", ">90°<", "> cd/klm <", ">C0-C180<", ">C90-C270<"}},
        {"catalogue", DrawCatalogPolarDiagram, {0, 0, 2268, 2709}, {">0°<", "> cd/klm <"}},
        {"cartesian", DrawCartesianDiagram, kFileFrame,
         {">   I ( cd/klm ) <", ">beam angle<", ">C0<", ">C90<", ">200<", "°<"}},
    };
    PhotometricRecord records[] = {test::RotationalDirect(), test::QuadrantDirectIndirect(),
                        test::Asymmetric(), test::Indirect()};
    // Every kind is recorded for every record. libwmf must read each file silently and find more
    // than two polygons and all the texts of the kind.
    for (const KindCase &kind : kinds)
        for (PhotometricRecord &record : records) {
            const test::SvgResult svg = test::Wmf2Svg(DiagramWmf(kind.routine, record, s, kind.frame));
            ASSERT_EQ(svg.exitCode, 0) << kind.name;
            EXPECT_TRUE(svg.messages.isEmpty()) << kind.name << svg.messages.toStdString();
            EXPECT_GT(svg.svg.count("<polygon"), 2) << kind.name;
            for (const char *text : kind.texts)
                EXPECT_TRUE(svg.Text().contains(QString::fromUtf8(text))) << kind.name << " " << text;
        }
    // The light output ratio box writes η as the Symbol letter h.
    PhotometricRecord &record = records[0];
    const QString svg = test::Wmf2Svg(DiagramWmf<PolarSettings>(DrawPolarDiagram, record, s)).Text();
    EXPECT_TRUE(svg.contains(QStringLiteral(">h</text>")));
    // The percentage is the record's LOR rounded by RoundEven.
    EXPECT_TRUE(svg.contains(QStringLiteral("> = %1 %<").arg(RoundEven(record.LOR))));
}

// Brush colours of the 720-point polygons a routine fills, in drawing order.
std::vector<ColorRef> CurveFills(DiagramRoutine<PolarSettings> routine, PhotometricRecord &record,
                                  PolarSettings s, Rect frame)
{
    RecordingContext dc;
    routine(record, dc, frame, false, false, s, frame);
    std::vector<ColorRef> fills;
    ContextState state;
    // state follows the last state record. Only 720-point polygons filled solid with no pen are
    // counted as curve fills.
    for (const auto &r : dc.Records()) {
        if (r.kind == RecordingContext::RecordedCall::State)
            state = r.state;
        if (r.kind == RecordingContext::RecordedCall::Polygon && r.points.size() == 720
            && state.brush.style == gdi::BS_SOLID && state.pen.style == gdi::PS_NULL)
            fills.push_back(state.brush.color);
    }
    return fills;
}

TEST(CatalogPolarDiagram, FillOrderKeepsTheSmallerCurveVisible)
{
    PolarSettings s;
    s.fillColour = 0x111111;   // C0-C180
    s.fillColour2 = 0x222222;  // C90-C270
    const Rect frame{0, 0, 2268, 2709};
    PhotometricRecord rotational = test::RotationalDirect();
    PhotometricRecord inside = test::QuadrantDirectIndirect();  // C0 lies inside C90
    PhotometricRecord sideways = test::Asymmetric();             // C0 leaves C90 in one piece
    PhotometricRecord dark = test::MakeRecord(1, {0}, test::Angles(0, 5, 180), [](float, float) { return 0.0f; });
    // The rotational record gives a single fill.
    EXPECT_EQ(CurveFills(DrawCatalogPolarDiagram, rotational, s, frame), (std::vector<ColorRef>{0x111111}));
    // The record whose C0 lies inside C90 fills C0 first. The record whose C0 leaves C90 in one
    // piece fills C90 first.
    EXPECT_EQ(CurveFills(DrawCatalogPolarDiagram, inside, s, frame),
              (std::vector<ColorRef>{0x111111, 0x222222}));
    EXPECT_EQ(CurveFills(DrawCatalogPolarDiagram, sideways, s, frame),
              (std::vector<ColorRef>{0x222222, 0x111111}));
    // A record that is dark everywhere fills nothing.
    EXPECT_TRUE(CurveFills(DrawCatalogPolarDiagram, dark, s, frame).empty());
    // The polar diagram fills every plane of its list in its own colour.
    EXPECT_EQ(CurveFills(DrawPolarDiagram, sideways, s, kFileFrame),
              (std::vector<ColorRef>{0x111111, 0x111111}));
}

// Every point of the curves (the 720-point polygons) lies inside the plot box, the first
// rectangle drawn.
void ExpectCurvesInsideTheBox(const RecordingContext &dc, const char *output)
{
    std::optional<QRect> box;
    int curves = 0;
    for (const auto &r : dc.Records()) {
        if (r.kind != RecordingContext::RecordedCall::Polygon)
            continue;
        QPolygon polygon;
        for (const Point p : r.points)
            polygon << QPoint(p.x, p.y);
        // The first polygon of at most five points, four corners and perhaps a closing point, is
        // taken as the plot box.
        if (!box && r.points.size() <= 5)
            box = polygon.boundingRect();
        if (r.points.size() != 720)
            continue;
        // ASSERT_TRUE only leaves this helper. The calling test goes on after a curve drawn before
        // any box.
        ASSERT_TRUE(box) << output;
        ++curves;
        const QRect extent = polygon.boundingRect();
        EXPECT_TRUE(box->contains(extent)) << output << ": curve " << extent.left() << ".." << extent.right() << " x "
                                           << extent.top() << ".." << extent.bottom() << ", box " << box->left() << ".."
                                           << box->right() << " x " << box->top() << ".." << box->bottom();
    }
    // At least one curve must have been checked, so an empty recording does not pass.
    EXPECT_GT(curves, 0) << output;
}

// The floodlight FL-7030 has a narrow peak of 20,000 cd/klm in C0 between the measured angles
// 35° and 40°; the curves are drawn every 0.5°, where the interpolation lifts the peak above
// both measured values. Scale and room come from the angles drawn, so the peak stays inside the
// box on the screen and in the graphic files (every format is played from the one recording).
// Quadratic interpolation overshoots most, as brisel-cli render drew it.
TEST(PolarDiagram, APeakBetweenMeasuredAnglesStaysInsideTheBox)
{
    PhotometricRecord loaded;
    ASSERT_TRUE(loaded.LoadFromFile(BRISEL_TEST_DATA "/diagrams/fl7030_peak.ldt"));
    loaded.SetQuadratic(true);  // the program's default, as in the window and brisel-cli
    PhotometricRecord record = test::Evaluated(loaded);
    PolarSettings s;
    // A wide screen frame and a square one.
    for (const Rect screen : {Rect{0, 0, 13500, 9750}, Rect{0, 0, 9000, 9000}}) {
        RecordingContext dc;
        Rect frame = screen;
        DrawPolarDiagram(record, dc, frame, false, false, s, frame);
        ExpectCurvesInsideTheBox(dc, "screen");
    }
    DiagramSettings settings;
    Metafile metafile;
    ASSERT_TRUE(RecordDiagram(DiagramKind::Polar, record, settings, metafile));
    RecordingContext played;
    // Playing the metafile into a RecordingContext with the metafile's own frame lets the graphic
    // file be checked by the same helper as the screen output.
    metafile.Play(played, {0, 0, metafile.Frame().cx, metafile.Frame().cy});
    ExpectCurvesInsideTheBox(played, "graphic file");
}

// Ring labels and corner boxes (filled without outline) stay clear of the curve lines, and the
// ring labels are still there.
TEST(PolarDiagram, LabelsAndBoxesLeaveTheCurvesVisible)
{
    PolarSettings s;
    PhotometricRecord records[] = {test::NarrowBeam(), test::Asymmetric(), test::QuadrantDirectIndirect()};
    // The routines are called with metafile set to true, as the graphic files record them.
    for (auto routine : {DrawPolarDiagram, DrawCatalogPolarDiagram})
        for (PhotometricRecord &record : records) {
            RecordingContext dc;
            Rect frame = routine == DrawPolarDiagram ? kFileFrame : Rect{0, 0, 2268, 2709};
            routine(record, dc, frame, true, false, s, frame);
            ContextState state;
            QPainterPath lines;
            std::vector<QRectF> boxes;
            int values = 0;
            for (const auto &r : dc.Records()) {
                if (r.kind == RecordingContext::RecordedCall::State)
                    state = r.state;
                QPolygonF polygon;
                for (const Point p : r.points)
                    polygon.append(QPointF(p.x, p.y));
                // Each curve with a visible pen is turned into its stroke outline at the pen's
                // width, so a box touching the line is caught even at its edge.
                if (r.kind == RecordingContext::RecordedCall::Polygon && r.points.size() == 720
                    && state.pen.style != gdi::PS_NULL) {
                    QPainterPath curve;
                    curve.addPolygon(polygon);
                    curve.closeSubpath();
                    QPainterPathStroker stroker;
                    stroker.setWidth(state.pen.width);
                    lines.addPath(stroker.createStroke(curve));
                }
                // Polygons of at most five points drawn without a pen are the filled label and
                // corner boxes.
                if (r.kind == RecordingContext::RecordedCall::Polygon && r.points.size() <= 5
                    && state.pen.style == gdi::PS_NULL)
                    boxes.push_back(polygon.boundingRect());
                bool number = false;
                r.text.toInt(&number);
                // toInt sets number only for texts that are whole numbers. Those with three or
                // more characters are counted as ring labels.
                values += r.kind == RecordingContext::RecordedCall::Text && number && r.text.size() >= 3;
            }
            ASSERT_FALSE(lines.isEmpty());
            // At least two boxes and two ring labels must exist, so the intersection check cannot
            // pass on an empty drawing.
            EXPECT_GE(boxes.size(), 2u);
            EXPECT_GE(values, 2);
            for (const QRectF &box : boxes)
                EXPECT_FALSE(lines.intersects(box)) << box.x() << " " << box.y() << " " << box.width();
        }
}

TEST(PolarThumbnail, SquareWithoutTexts)
{
    // The lambda fixes the editor's extra last argument at 0, which gives it the common routine
    // signature.
    const DiagramRoutine<PolarSettings> editor = [](PhotometricRecord &record, DeviceContext &target, const Rect &page,
                                                     bool metafile, bool print, PolarSettings &s, Rect &frame) {
        DrawPolarThumbnailEditor(record, target, page, metafile, print, s, frame, 0);
    };
    for (const DiagramRoutine<PolarSettings> &routine : {DiagramRoutine<PolarSettings>(DrawPolarThumbnail), editor}) {
        PhotometricRecord record = test::QuadrantDirectIndirect();
        PolarSettings s;
        s.fillColour = 0x00FFFF;
        RecordingContext dc;
        Rect frame{0, 0, 2000, 1000};
        routine(record, dc, frame, false, false, s, frame);
        // A 2000 by 1000 page yields a centred square of 1000: left (2000 − 1000) / 2 = 500.
        EXPECT_EQ(frame, (Rect{500, 0, 1500, 1000}));
        for (const auto &r : dc.Records())
            EXPECT_NE(r.kind, RecordingContext::RecordedCall::Text);
        // The square frame gives exactly one curve fill, in fillColour.
        EXPECT_EQ(CurveFills(routine, record, s, {0, 0, 1000, 1000}), (std::vector<ColorRef>{0x00FFFF}));
    }
}

// The first polygon each diagram draws: its plot box.
QRectF PlotBox(DiagramRoutine<PolarSettings> routine, PhotometricRecord &record, const PolarSettings &s)
{
    RecordingContext dc;
    Rect frame = kFileFrame;
    // The routine takes its settings by non-const reference, so it works on a copy.
    PolarSettings settings = s;
    routine(record, dc, frame, true, false, settings, frame);
    for (const auto &r : dc.Records())
        if (r.kind == RecordingContext::RecordedCall::Polygon) {
            QPolygonF polygon;
            for (const Point p : r.points)
                polygon.append(QPointF(p.x, p.y));
            return polygon.boundingRect();
        }
    // With no polygon drawn, the box is an empty rectangle.
    return {};
}

TEST(PolarDiagram, PainterAndLibwmfDrawTheCurvesInTheSamePlaces)
{
    PolarSettings s;
    s.fillColour = 0xC0FFFF;
    for (auto routine : {DrawPolarDiagram, DrawCartesianDiagram}) {
        PhotometricRecord record = test::Asymmetric();
        // 8640 × 0.2 = 1728, and 6194 × 0.2 = 1238.8, taken as 1239.
        const QSize size(1728, 1239);  // 0.2 pixel per twip
        QImage direct = test::WhiteImage(size.width(), size.height());
        {
            // The same line-width override as in DiagramWmf, so both renderings draw lines of the
            // same width.
            BoldLineOverride bold(kMetafileBoldLineWidth);
            // The painter sits in its own block so that it finishes before the image is compared.
            QPainter painter(&direct);
            PainterContext dc(painter);
            MapFrameIntoRect(dc, {8640, 6194}, {0, 0, size.width(), size.height()});
            Rect frame = kFileFrame;
            routine(record, dc, frame, true, false, s, frame);
        }
        const test::SvgResult svg = test::Wmf2Svg(DiagramWmf(routine, record, s));
        const QImage viaLibwmf = test::RenderLibwmfSvgInFrame(svg, size, PlotBox(routine, record, s),
                                                              QSizeF(8640, 6194));
        ASSERT_FALSE(viaLibwmf.isNull());
        // The match is checked in both directions: curve cells of each image must be found in the
        // other, so neither missing curves nor extra ones pass.
        EXPECT_GT(test::SelectedCellsMatched(direct, viaLibwmf, test::IsCurveColour), 0.98);
        EXPECT_GT(test::SelectedCellsMatched(viaLibwmf, direct, test::IsCurveColour), 0.98);
        EXPECT_GT(test::SelectedCellsMatched(direct, viaLibwmf, test::IsInk), 0.9);
        // The comparison notices a curve that is out of place.
        QImage shifted = test::WhiteImage(size.width(), size.height());
        // A shift of 40 pixels, 200 twips at this scale, must drop the match below 0.8. That shows
        // the measure notices a curve out of place.
        QPainter(&shifted).drawImage(40, 0, direct);
        EXPECT_LT(test::SelectedCellsMatched(shifted, viaLibwmf, test::IsCurveColour), 0.8);
    }
}

}  // namespace
}  // namespace brisel
