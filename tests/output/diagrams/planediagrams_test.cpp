// The diagrams of light on planes: isolux (scale, ticks, empty area, lines and labels on
// several distributions), floor curves, cone, luminance and Söllner diagrams, and their
// metafiles as libwmf reads them.
#include "output/diagrams/planediagrams.h"

#include "calc/planes/isolinechecks.h"
#include "calc/planes/isoluxcalc.h"
#include "calc/planes/planeilluminance.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagramsamples.h"
#include "output/libwmf.h"
#include "output/surface/drawstate.h"
#include "output/surface/recordingcontext.h"
#include "output/surface/textmetrics.h"
#include "output/surface/metafile.h"
#include "output/textboxes.h"

#include <optional>

#include <gtest/gtest.h>

namespace brisel {
namespace {

// Tests the plane diagrams drawn from a PhotometricRecord: isolux area, cone, luminance and
// Söllner glare diagrams, plus floor curves in the metafile test. Most tests draw onto a
// RecordingContext and inspect the recorded text calls, either as plain strings through Texts or
// as measured boxes through test::TextBoxes. The settings objects come back holding values the
// drawing stored in them. WithFlux gives each record a lamp flux first. The last test writes each
// diagram into a placeable WMF through DiagramWmf and checks that libwmf converts it and keeps the
// expected texts.
constexpr Rect kFileFrame{0, 0, 8640, 6194};

// Draws one diagram with metafile off and the given print flag, and returns its texts in drawing
// order. Settings are passed by reference, so values the routine stores stay visible, while frame
// is a copy.
template <class Settings>
std::vector<QString> Texts(DiagramRoutine<Settings> routine, PhotometricRecord &record, Settings &settings,
                           Rect frame = kFileFrame, bool print = false)
{
    RecordingContext dc;
    routine(record, dc, frame, false, print, settings, frame);
    std::vector<QString> texts;
    for (const auto &r : dc.Records())
        if (r.kind == RecordingContext::RecordedCall::Text)
            texts.push_back(r.text);
    return texts;
}

// Whole-string match, so "16 m" and "16" count as different texts.
bool Has(const std::vector<QString> &texts, const QString &text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Returns a copy whose first lamp set carries the given total flux, 3000 by default, so the
// diagrams have a lamp flux to work from.
PhotometricRecord WithFlux(PhotometricRecord record, float flux = 3000)
{
    record.LampSets[0].TotalFlux = flux;
    return record;
}

TEST(IsoluxDiagram, TickStepFollowsTheAreaWidth)
{
    PhotometricRecord record = WithFlux(test::RotationalDirect());
    struct Case {
        double width;
        const char *outer;   // outermost x label
        const char *absent;  // a label the step leaves out
    } cases[] = {{32, "16 m", "15"}, {33, "15 m", "16"}, {61, "30 m", "25"}};
    for (const Case &c : cases) {
        IsoluxSettings s;
        s.length = c.width;
        s.width = c.width * 0.75;
        const auto texts = Texts<IsoluxSettings>(DrawIsoluxDiagram, record, s);
        EXPECT_TRUE(Has(texts, QString::fromLatin1(c.outer))) << c.width;
        EXPECT_FALSE(Has(texts, QString::fromLatin1(c.absent))) << c.width;
        EXPECT_TRUE(Has(texts, QStringLiteral("E / lx")));
    }
}

TEST(IsoluxDiagram, PrintsToScaleAndRefusesAnAreaWithoutSize)
{
    PhotometricRecord record = WithFlux(test::RotationalDirect());
    IsoluxSettings s;  // 1 : 100
    // A layout whose diagram is 200 mm (11339 twips) wide: 20 m x 15 m at 1 : 100.
    const Rect frame{0, 0, 13637, 9775};
    const auto printed = Texts<IsoluxSettings>(DrawIsoluxDiagram, record, s, frame, true);
    EXPECT_TRUE(Has(printed, QStringLiteral("10 m")));  // x: -10 .. 10 in 2 m steps
    EXPECT_TRUE(Has(printed, QStringLiteral("6 m")));   // y: 15 m deep, -6 .. 6
    EXPECT_FALSE(Has(printed, QStringLiteral("16 m")));
    // The luminaire is placed at the centre of the 20 m by 15 m area.
    EXPECT_EQ(s.luminaireX, 10);
    EXPECT_EQ(s.luminaireY, 7.5);

    // A zero length gets the "area without size" message instead of a diagram.
    s.length = 0;
    const auto empty = Texts<IsoluxSettings>(DrawIsoluxDiagram, record, s);
    EXPECT_TRUE(Has(empty, QStringLiteral("area without size")));
    s.length = 32;
    s.scale = 100000;  // the page's width gives no whole metre... at this scale it gives plenty
    s.toScale = true;
    const Rect tiny{0, 0, 140, 100};  // a 2.5 mm diagram at 1 : 100 is 0 m wide
    // To scale at 1 : 100, a print frame 140 twips wide holds less than a metre of area and is
    // refused like a zero length.
    s.scale = 100;
    EXPECT_TRUE(Has(Texts<IsoluxSettings>(DrawIsoluxDiagram, record, s, tiny, true), QStringLiteral("area without size")));
}

TEST(IsoluxDiagram, LinesClosedApartAndLabelsApartOnSeveralDistributions)
{
    // Four distributions with fluxes chosen per kind. Each is computed at both origins with a 3 m
    // mounting height and 30° orientation.
    PhotometricRecord records[] = {WithFlux(test::RotationalDirect()), WithFlux(test::QuadrantDirectIndirect()),
                        WithFlux(test::Asymmetric(), 20000), WithFlux(test::Indirect(), 1000)};
    int labelled = 0;
    for (PhotometricRecord &record : records) {
        for (const uint8_t cp : {0, 1}) {
            IsoluxSettings s;
            s.origin = cp;
            s.mountingHeight = 3;
            s.orientation = 30;
            IsoObject iso;
            // ComputeIsolux fills iso from the area size and the first lamp set's flux; its lines
            // must be closed and apart within that area.
            ASSERT_TRUE(ComputeIsolux(record, s, s.length, s.width, LampSetFlux(record, 0), iso));
            test::ExpectClosedAndApart(iso.Lines(), s.length, s.width, "Isym " + std::to_string(record.Isym));
            // The viewport maps the area to 1000..8000 by 1000..6250. Labels may only sit in that
            // rectangle shrunk by 100 on each side, with integer arguments 7000 / 30 = 233 and
            // 5250 / 60 = 87.
            iso.SetViewport(1000, 1000, 8000, 6250);
            const DeviceRect allowed{1100, 1100, 7900, 6150};
            iso.PlaceLabels(allowed, 100, 7000 / 30, 5250 / 60);
            const auto groups = iso.LabelGroups();
            test::ExpectLabelsApart(groups, allowed, "Isym " + std::to_string(record.Isym));
            for (const LabelGroup &g : groups)
                labelled += int(g.Boxes.size());
        }
    }
    // Across all eight runs more than ten labels must be placed, so the apart check cannot pass on
    // empty groups alone.
    EXPECT_GT(labelled, 10);
}

TEST(ConeDiagram, ValueLinesPerSymmetryAndNoConeAtNinetyDegrees)
{
    PhotometricRecord rotational = WithFlux(test::RotationalDirect());
    PhotometricRecord quadrant = WithFlux(test::QuadrantDirectIndirect());
    ConeSettings s;
    // The rotational record draws a value line for C0 only; the quadrant record adds C90.
    const auto one = Texts<ConeSettings>(DrawConeDiagram, rotational, s);
    EXPECT_TRUE(Has(one, QStringLiteral("E(C0)")));
    EXPECT_FALSE(Has(one, QStringLiteral("E(C90)")));
    // The value 5 with one decimal may carry either decimal sign, following the locale.
    EXPECT_TRUE(Has(one, QStringLiteral("5,0")) || Has(one, QStringLiteral("5.0")));
    const auto four = Texts<ConeSettings>(DrawConeDiagram, quadrant, s);
    EXPECT_TRUE(Has(four, QStringLiteral("E(C90)")));
    // Half the maximum still at 90 degrees: no cone, diameters "-".
    PhotometricRecord flat = WithFlux(test::Evaluated(test::MakeRecord(1, {0}, test::Angles(0, 5, 180),
                                                            [](float, float g) { return g <= 90 ? 100.0f : 0.0f; })));
    const auto none = Texts<ConeSettings>(DrawConeDiagram, flat, s);
    EXPECT_EQ(std::count(none.begin(), none.end(), QStringLiteral("-")), 5);
}

// The beam angles stand apart from their caption, whatever caption the message table holds.
TEST(ConeDiagram, TheBeamAnglesStandApartFromTheirCaption)
{
    const QString caption = QStringLiteral("half value angle");
    // The lookup returns the fixed caption for key Keg5 and the passed default text for every
    // other key.
    SetDiagramMessageLookup([caption](const QString &, const QString &key, const QString &text) {
        return key == QLatin1String("Keg5") ? caption : text;
    });
    PhotometricRecord rotational = WithFlux(test::RotationalDirect());
    ConeSettings s;
    RecordingContext dc;
    Rect frame = kFileFrame;
    DrawConeDiagram(rotational, dc, frame, true, false, s, frame);
    // The default lookup is restored before any assertion, so a failing ASSERT cannot leave the
    // override in place for later tests.
    SetDiagramMessageLookup({});
    FontSpec font, captionFont;
    std::optional<Point> captionAt, beamAt;
    // The font in effect is tracked through state records carrying SC_FONT, so the caption is
    // measured in the font it was drawn with. The beam text is a later text on the caption's y;
    // the last such text is kept.
    for (const auto &r : dc.Records()) {
        if (r.kind == RecordingContext::RecordedCall::State && (r.changes & SC_FONT))
            font = r.state.font;
        if (r.kind != RecordingContext::RecordedCall::Text)
            continue;
        if (r.text == caption) {
            captionAt = r.points[0];
            captionFont = font;
        } else if (captionAt && r.points[0].y == captionAt->y) {
            beamAt = r.points[0];
        }
    }
    ASSERT_TRUE(captionAt && beamAt);
    // The distance between the two starting points must cover the caption plus two spaces in the
    // caption's font.
    EXPECT_GE(beamAt->x - captionAt->x,
              MeasureTextExtent(captionFont, caption).width() + MeasureTextExtent(captionFont, QStringLiteral("  ")).width());
}

TEST(LuminanceDiagram, ScaleIsStoredAndKeptAsALowerBound)
{
    PhotometricRecord bright = WithFlux(test::RotationalDirect(), 20000);
    // The diameter gives the luminaire a luminous area; bright and dim differ only in flux.
    bright.LuminousDims[dDiameter] = 100;
    PhotometricRecord dim = bright;
    dim.LampSets[0].TotalFlux = 1000;
    PolarSettings s;
    Rect frame = kFileFrame;
    RecordingContext dc;
    DrawLuminanceDiagram(bright, dc, frame, false, false, s, frame);
    // The first draw stores its luminance scale maximum in s.
    const float first = s.LumScaleMax;
    EXPECT_GT(first, 0);
    frame = kFileFrame;
    DrawLuminanceDiagram(dim, dc, frame, false, false, s, frame);
    // The dimmer record keeps the stored maximum instead of lowering it.
    EXPECT_EQ(s.LumScaleMax, first);
    // A box too small for one twip per ring draws without dividing by a zero ring step.
    frame = {0, 0, 8, 8};
    DrawLuminanceDiagram(dim, dc, frame, false, false, s, frame);
}

TEST(SoellnerDiagram, NoLuminousAreaGivesOnlyTheMessage)
{
    PhotometricRecord record = WithFlux(test::RotationalDirect());
    SoellnerSettings s;
    // This record has no luminous dimensions set, so the diagram draws only its message.
    const auto texts = Texts<SoellnerSettings>(DrawSoellnerDiagram, record, s);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], QStringLiteral("no glare rating possible !"));
}

// A small luminaire without luminous sides (diagram 1) and with them (diagram 2, whose first
// limiting curves lie close together, the more so on the wider scale of a dimmer luminaire): no
// text of the diagram touches another, the class labels of the curves included.
TEST(SoellnerDiagram, NoTextTouchesAnother)
{
    struct Case {
        float flux, sideHeight;
    };
    // Flux 20000 without and with 50 high sides, then 3000 with sides for the wider scale.
    for (const Case c : {Case{20000, 0}, Case{20000, 50}, Case{3000, 50}}) {
        SCOPED_TRACE(c.sideHeight);
        PhotometricRecord record = WithFlux(test::RotationalDirect(), c.flux);
        record.LuminousDims[dDiameter] = 100;
        record.LuminousDims[dHeightC0] = c.sideHeight;
        SoellnerSettings s;
        RecordingContext dc;
        Rect frame = kFileFrame;
        DrawSoellnerDiagram(record, dc, frame, true, false, s, frame);  // text measured as drawn
        // More than 20 boxes are required, so the pairwise check covers the curve labels and not a
        // nearly empty diagram.
        const auto boxes = test::TextBoxes(dc);
        ASSERT_GT(boxes.size(), 20u);
        // Texts side by side keep a gap of a quarter of their height at least.
        for (size_t i = 0; i < boxes.size(); ++i) {
            const QRectF &box = boxes[i].second;
            // Each box is widened by a quarter of its height to left and right only; every later
            // box must stay clear of it.
            const QRectF apart = box.adjusted(-box.height() / 4, 0, box.height() / 4, 0);
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(apart.intersects(boxes[j].second))
                    << boxes[i].first.toStdString() << " / " << boxes[j].first.toStdString();
        }
    }
}

// The captions of the luminaire's curves (MSG1) and of the limiting curves drawn (MSGA for
// diagram 1, MSGB for diagram 2) stand in the diagram, inside its frame.
TEST(SoellnerDiagram, TheCaptionsNameTheCurvesDrawn)
{
    const QString luminaire = QStringLiteral("luminaire"), one = QStringLiteral("diagram 1: luminaires without luminous sides"),
                  two = QStringLiteral("diagram 2: elongated luminaires with luminous sides");
    const struct {
        float width, sideHeightC0, sideHeightC90;
        std::vector<QString> captions, absent;
    } cases[] = {
        {200, 0, 0, {luminaire, one}, {two}},       // no luminous sides
        {200, 50, 0, {luminaire, one, two}, {}},    // elongated: sides seen in C0 only
        {600, 50, 50, {luminaire, two}, {one}},     // square: sides seen in both planes
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " " << c.sideHeightC0 << " " << c.sideHeightC90);
        PhotometricRecord record = WithFlux(test::RotationalDirect(), 20000);
        // A 600 long luminaire whose width and side heights in the four planes decide which
        // limiting-curve captions appear.
        record.LuminousDims[dLength] = 600;
        record.LuminousDims[dWidth] = c.width;
        record.LuminousDims[dHeightC0] = record.LuminousDims[dHeightC180] = c.sideHeightC0;
        record.LuminousDims[dHeightC90] = record.LuminousDims[dHeightC270] = c.sideHeightC90;
        SoellnerSettings s;
        RecordingContext dc;
        Rect frame = kFileFrame;
        DrawSoellnerDiagram(record, dc, frame, true, false, s, frame);
        const auto boxes = test::TextBoxes(dc);
        // The frame as left by the draw call must contain every expected caption.
        const QRectF layout(frame.left, frame.top, frame.Width(), frame.Height());
        for (const QString &caption : c.captions) {
            const auto found = std::find_if(boxes.begin(), boxes.end(), [&](const auto &b) { return b.first == caption; });
            ASSERT_NE(found, boxes.end()) << caption.toStdString();
            EXPECT_TRUE(layout.contains(found->second)) << caption.toStdString();
        }
        // Captions of curves that are not drawn must be absent altogether.
        for (const QString &caption : c.absent)
            EXPECT_TRUE(std::none_of(boxes.begin(), boxes.end(), [&](const auto &b) { return b.first == caption; }))
                << caption.toStdString();
    }
}

// Records one diagram into a placeable WMF with metafile on and print off. Settings are a copy, so
// each call starts from the given defaults. The metafile's frame is the fixed file frame whatever
// the call writes into frame.
template <class Settings>
QByteArray DiagramWmf(DiagramRoutine<Settings> routine, PhotometricRecord &record, Settings settings)
{
    BoldLineOverride bold(kMetafileBoldLineWidth);
    Metafile metafile;
    Rect frame = kFileFrame;
    routine(record, metafile.BeginRecord(), kFileFrame, true, false, settings, frame);
    metafile.SetFrame(kFileFrame.Width(), kFileFrame.Height());
    return metafile.ToPlaceableWmf();
}

TEST(PlaneDiagrams, LibwmfReadsEveryKindWithItsTexts)
{
    // Square luminous dimensions with 50 high sides in C0 and C90 give the Söllner diagram curves
    // to draw beside the other kinds.
    PhotometricRecord record = WithFlux(test::QuadrantDirectIndirect());
    record.LuminousDims[dLength] = 600;
    record.LuminousDims[dWidth] = 600;
    record.LuminousDims[dHeightC0] = 50;
    record.LuminousDims[dHeightC90] = 50;
    struct Case {
        const char *name;
        QByteArray wmf;
        std::vector<const char *> texts;
    } cases[] = {
        {"isolux", DiagramWmf<IsoluxSettings>(DrawIsoluxDiagram, record, {}), {">16 m<", ">12 m<"}},
        {"floor", DiagramWmf<FloorCurveSettings>(DrawFloorCurves, record, {}), {">5 m<", ">-1<", " lx<", ">3.00 m<"}},
        {"cone", DiagramWmf<ConeSettings>(DrawConeDiagram, record, {}), {">E(C0)<", ">distance [m]<"}},
        {"luminance", DiagramWmf<PolarSettings>(DrawLuminanceDiagram, record, {}), {"cd/m"}},
        {"soellner", DiagramWmf<SoellnerSettings>(DrawSoellnerDiagram, record, {}), {">Klasse<", "C0-C180<", ">2000<"}},
    };
    for (const Case &c : cases) {
        // Each metafile must convert with exit code 0 and no libwmf message before its texts are
        // searched.
        const test::SvgResult svg = test::Wmf2Svg(c.wmf);
        ASSERT_EQ(svg.exitCode, 0) << c.name;
        EXPECT_TRUE(svg.messages.isEmpty()) << c.name << svg.messages.toStdString();
        for (const char *text : c.texts)
            EXPECT_TRUE(svg.Text().contains(QString::fromUtf8(text))) << c.name << " " << text;
    }
}

}  // namespace
}  // namespace brisel
