// The planning-aid diagram and table: scale, curves, key and legend texts, the table's cells
// and its stacking, and the metafiles as libwmf reads them.
#include "output/diagrams/planningaiddiagrams.h"

#include "output/diagrams/polargeometry.h"
#include "output/libwmf.h"
#include "output/surface/drawstate.h"
#include "output/surface/recordingcontext.h"
#include "output/surface/metafile.h"
#include "output/textboxes.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

namespace brisel {
namespace {

constexpr Rect kFrame{0, 0, 8640, 6194};

// A filled table whose values tell where they come from: Eav = 10 (j + 1) + k + l / 16.
PlanningAidTable FilledAid()
{
    PlanningAidTable aid;
    aid.settings.mountingHeights[0] = 8;
    aid.settings.mountingHeights[1] = 10;
    aid.settings.mountingHeights[2] = 12;
    aid.settings.roadWidths[0] = 6;
    aid.settings.roadWidths[1] = 7.5;
    aid.settings.roadWidths[2] = 9;
    for (int j = 0; j < 3; ++j)
        for (int k = 0; k < 3; ++k)
            for (int l = 0; l < 17; ++l) {
                PlanningAidResult &r = aid.results[j][k][l];
                r.Eav = float(10 * (j + 1) + k + l / 16.0);
                r.Emin = r.Eav / 2;
                r.Emax = 2 * r.Eav;
                r.Lav1 = 1.0f;
                r.Lmin1 = 0.0f;  // Uo = 0 for observer 1
                r.Lav2 = 2.0f;
                r.Lmin2 = 1.0f;
            }
    aid.settings.curveStyle = 0;  // solid curves: one polyline each
    aid.valid = true;
    return aid;
}

struct Drawing {
    RecordingContext dc;
    QStringList texts;
    std::vector<std::vector<Point>> curves;  // polylines of 301 points
};

template <class Routine>
void Draw(Routine routine, PlanningAidTable &aid, Drawing &out, Rect frame = kFrame)
{
    PhotometricRecord record;
    routine(record, out.dc, frame, false, false, aid, frame);
    for (const RecordingContext::RecordedCall &r : out.dc.Records()) {
        if (r.kind == RecordingContext::RecordedCall::Text)
            out.texts << r.text;
        if (r.kind == RecordingContext::RecordedCall::Polyline && r.points.size() == 301)
            out.curves.push_back(r.points);
    }
}

TEST(PlanningAidDiagram, CurvesKeyAndLegendFollowWhatVaries)
{
    struct Case {
        uint8_t numhgt;
        QStringList key;
        QString legendCaption;
        // Values at the first and last spacing of the three curves.
        double first[3], last[3];
    };
    const Case cases[] = {
        {1, {LocaleFixed(6.00, 2) + QStringLiteral(" m"), LocaleFixed(7.50, 2) + QStringLiteral(" m"), LocaleFixed(9.00, 2) + QStringLiteral(" m")}, QStringLiteral("mounting height"),
         {20, 21, 22}, {21, 22, 23}},
        {3, {LocaleFixed(8.00, 2) + QStringLiteral(" m"), LocaleFixed(10.00, 2) + QStringLiteral(" m"), LocaleFixed(12.00, 2) + QStringLiteral(" m")}, QStringLiteral("road width"),
         {11, 21, 31}, {12, 22, 32}},
    };
    for (const Case &c : cases) {
        PlanningAidTable aid = FilledAid();
        aid.settings.heightCount = c.numhgt;
        Drawing d;
        Draw(DrawPlanningAidDiagram, aid, d);
        for (const QString &k : c.key)
            EXPECT_TRUE(d.texts.contains(k)) << k.toStdString();
        EXPECT_TRUE(d.texts.contains(c.legendCaption));
        EXPECT_TRUE(d.texts.contains(QStringLiteral("average illuminance in lx")));
        // Largest value 32 (or 23): scale 50 (30) in 5 (6) divisions, labels without decimals.
        const double maximum = c.numhgt > 1 ? 50 : 30;
        EXPECT_TRUE(d.texts.contains(QString::number(int(maximum))));
        ASSERT_EQ(d.curves.size(), 3u);
        // The height of the plot follows from two curves: y = bottom - height v / maximum.
        const double height = double(d.curves[0].front().y - d.curves[1].front().y) / (c.first[1] - c.first[0]) * maximum;
        for (int i = 0; i < 3; ++i) {
            const double yFirst = d.curves[size_t(i)].front().y, yLast = d.curves[size_t(i)].back().y;
            EXPECT_NEAR(yFirst - yLast, height * (c.last[i] - c.first[i]) / maximum, 2.0) << i;
        }
    }
}

// Every value label left of the plot is centred on its grid line, the top one too, and no text
// of the diagram covers another (the top label stays out of the heading).
TEST(PlanningAidDiagram, ValueLabelsSitOnTheirGridLines)
{
    PlanningAidTable aid = FilledAid();
    RecordingContext dc;
    PhotometricRecord record;
    Rect frame = kFrame;
    DrawPlanningAidDiagram(record, dc, kFrame, true, false, aid, frame);  // text measured as drawn
    std::vector<int32_t> gridLines;
    int32_t gridLeft = std::numeric_limits<int32_t>::max();
    for (const RecordingContext::RecordedCall &r : dc.Records())
        if (r.kind == RecordingContext::RecordedCall::Polyline && r.points.size() == 2 && r.points[0].y == r.points[1].y
            && r.points[0].x != r.points[1].x) {
            gridLines.push_back(r.points[0].y);
            gridLeft = std::min({gridLeft, r.points[0].x, r.points[1].x});
        }
    const auto boxes = test::TextBoxes(dc);
    int labels = 0;
    for (const auto &[text, box] : boxes) {
        if (box.right() > gridLeft)
            continue;
        ++labels;
        const bool onALine = std::any_of(gridLines.begin(), gridLines.end(),
                                         [&](int32_t y) { return std::abs(y - box.center().y()) <= box.height() / 8; });
        EXPECT_TRUE(onALine) << text.toStdString() << " centred at " << box.center().y();
    }
    EXPECT_GE(labels, 3);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].second.intersects(boxes[j].second))
                << boxes[i].first.toStdString() << " / " << boxes[j].first.toStdString();
}

TEST(PlanningAidDiagram, QuantityAndObserverChooseTheValues)
{
    PlanningAidTable aid = FilledAid();
    aid.quantity = 4;  // Uo
    aid.observer = 1;  // Lmin1 = 0: Uo 0 everywhere, scale 1
    Drawing one;
    Draw(DrawPlanningAidDiagram, aid, one);
    ASSERT_EQ(one.curves.size(), 3u);
    for (const auto &curve : one.curves)
        EXPECT_EQ(curve.front().y, one.curves[0].back().y);
    EXPECT_TRUE(one.texts.contains(QStringLiteral("overall uniformity Uo  observer 1")));
    EXPECT_TRUE(std::any_of(one.texts.begin(), one.texts.end(),
                            [](const QString &t) { return t.contains(QStringLiteral("road surface")); }));
}

TEST(PlanningAidTable, CellsAndStackingOfTwoObservers)
{
    PlanningAidTable aid = FilledAid();
    Drawing first;
    Rect frame = kFrame;
    PhotometricRecord record;
    DrawPlanningAidTable(record, first.dc, kFrame, false, false, aid, frame);
    for (const RecordingContext::RecordedCall &r : first.dc.Records())
        if (r.kind == RecordingContext::RecordedCall::Text)
            first.texts << r.text;
    // Eav with one decimal: height 12 (j 2), width 9 (k 2), spacing 25 (l 16): 30 + 2 + 1.
    EXPECT_TRUE(first.texts.contains(LocaleFixed(33.0, 1)));
    EXPECT_TRUE(first.texts.contains(LocaleFixed(10.0, 1)));
    EXPECT_TRUE(first.texts.contains(LocaleFixed(25.00, 2)));  // the last spacing
    EXPECT_EQ(first.texts.count(LocaleFixed(9.00, 2)), 1);      // widths once per group
    EXPECT_EQ(first.texts.count(LocaleFixed(12.00, 2)), 3);     // heights in every group
    // 18 lines of the cell font: two tables fit on the frame.
    EXPECT_EQ(frame.Height(), PlanningAidTableArea(first.dc, kFrame).Height());
    EXPECT_LT(frame.bottom, kFrame.bottom / 2 + 400);

    // Observer 2 below the first table: Uo = 1 / 2 in every cell.
    aid.quantity = 4;
    aid.observer = 2;
    Rect below{kFrame.left, frame.bottom, kFrame.right, kFrame.bottom};
    Drawing second;
    DrawPlanningAidTable(record, second.dc, kFrame, false, false, aid, below);
    EXPECT_GE(below.top, frame.bottom);
    EXPECT_LE(below.bottom, kFrame.bottom);
    int halves = 0;
    for (const RecordingContext::RecordedCall &r : second.dc.Records())
        if (r.kind == RecordingContext::RecordedCall::Text) {
            halves += r.text == LocaleFixed(0.50, 2);
            EXPECT_GE(r.points.front().y, frame.bottom);
        }
    EXPECT_EQ(halves, 153);
}

TEST(PlanningAidDrawings, MetafilesReadByLibwmf)
{
    PlanningAidTable aid = FilledAid();
    for (auto routine : {DrawPlanningAidDiagram, DrawPlanningAidTable}) {
        BoldLineOverride bold(kMetafileBoldLineWidth);
        Metafile metafile;
        Rect frame = kFrame;
        PhotometricRecord record;
        routine(record, metafile.BeginRecord(), kFrame, true, false, aid, frame);
        metafile.SetFrame(kFrame.Width(), kFrame.Height());
        const test::SvgResult svg = test::Wmf2Svg(metafile.ToPlaceableWmf());
        EXPECT_EQ(svg.exitCode, 0) << svg.messages.toStdString();
        EXPECT_TRUE(svg.Text().contains(QStringLiteral("mounting height"))) ;
    }
}

}  // namespace
}  // namespace brisel
