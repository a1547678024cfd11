// The road diagram: summary texts at the limits of the uniformities, axes, iso-lines, the value
// table of the standard points, and a refused geometry.
#include "output/diagrams/roaddiagram.h"

#include "calc/road/en13201road.h"
#include "calc/planes/isoluxcalc.h"
#include "output/diagrams/diagramtext.h"
#include "output/diagrams/isolinedrawing.h"
#include "output/diagrams/polargeometry.h"
#include "output/diagrams/roaddiagramtext.h"
#include "output/surface/recordingcontext.h"
#include "output/surface/textmetrics.h"
#include "support/recordbuilder.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include <gtest/gtest.h>

namespace brisel {
namespace {

constexpr Rect kFrame{0, 0, 8640, 6194};

TEST(RoadDiagram, SummaryTextsAtTheLimitsOfTheUniformities)
{
    struct Case {
        double minimum, maximum, g1, g2;
        const char *uniformities;
    };
    const Case cases[] = {
        {0, 20, kNoRoadValue, 0, "g1 : --  g2 < 1:100 "},
        {0, 0, kNoRoadValue, kNoRoadValue, "g1 : --  g2 : --  "},
        {0.05, 20, 0.005, 0.0025, "g1 < 1:100  g2 < 1:100 "},
        {1.25, 20, 0.25, 0.0625, "g1 : 0.25 (1:4.0)  g2 : 0.06 (1:16)"},
    };
    for (const Case &c : cases) {
        RoadCalculation calc;
        calc.SR = 0.5;
        RoadStats stats;
        stats.average = 5;
        stats.minimum = c.minimum;
        stats.maximum = c.maximum;
        stats.g1 = c.g1;
        stats.g2 = c.g2;
        const QStringList texts = RoadSummaryTexts(calc, stats);
        ASSERT_EQ(texts.size(), 2);
        QString expected = QLatin1String(c.uniformities);
        expected.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
        EXPECT_TRUE(texts[0].endsWith(QStringLiteral("Emin : ") + LocaleFixed(c.minimum, 2) + QStringLiteral(" lx")))
            << texts[0].toStdString();
        EXPECT_EQ(texts[1], expected + QStringLiteral("   SR : ") + LocaleFixed(0.5, 2));
    }
    RoadCalculation calc;
    calc.mode = kRoadLuminance;
    calc.observer = 2;
    calc.TI1 = 3;
    calc.TI2 = 7.25;
    const QStringList texts = RoadSummaryTexts(calc, RoadStats{});
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("observer 2)   Ti : ") + LocaleFixed(7.25, 1) + QStringLiteral("% (10)")))
        << texts[0].toStdString();
}

QStringList Texts(RoadCalculation &calc, const IsoluxSettings &levels = {})
{
    PhotometricRecord record = test::MakeRecord(1, {0.0f}, test::Angles(0, 5, 180), [](float, float g) { return g < 85 ? 400.0f : 0.0f; });
    RecordingContext dc;
    Rect frame = kFrame;
    DrawRoadDiagram(record, dc, kFrame, false, false, calc, levels, frame);
    QStringList texts;
    for (const RecordingContext::RecordedCall &r : dc.Records())
        if (r.kind == RecordingContext::RecordedCall::Text)
            texts << r.text;
    return texts;
}

// 25 m x 8 m: x labels 0 ... 24 m every 2 m, y labels every 2 m up to 8 m; the value table
// holds the chosen grid at every standard point, the far edge (7.33 m) in the first row.
TEST(RoadDiagram, AxesAndValueTableOfTheStandardPoints)
{
    for (int mode : {kRoadIlluminance, kRoadLuminance}) {
        RoadCalculation calc;
        calc.mode = mode;
        calc.observer = 2;
        const QStringList texts = Texts(calc);
        EXPECT_TRUE(texts.contains(QStringLiteral("24 m")));
        EXPECT_EQ(texts.count(QStringLiteral("8 m")), 2);  // on both sides
        EXPECT_TRUE(texts.contains(QStringLiteral("22")));
        const RoadGrid &grid = mode == kRoadLuminance ? calc.L2 : calc.E;
        ASSERT_EQ(calc.nx0, 10);
        const int first = int(texts.indexOf(LocaleFixed(7.0 + 1.0 / 3.0, 2)));
        ASSERT_GE(first, 0);
        for (int k = 0; k < calc.nx0; ++k)
            EXPECT_EQ(texts[first + 1 + k], LocaleFixed(grid.At(3 * k + 1, 3 * 5 + 1), 2)) << k;
        for (int k = 0; k < calc.nx0; ++k)
            EXPECT_TRUE(texts.contains(LocaleFixed((k + 0.5) * 2.5, 2))) << k;
    }
}

// 40 m wide, 80 m spacing: 27 x 30 standard points, all in the table; axis steps 10 m across
// and 10 m along.
TEST(RoadDiagram, AWideRoadWithLongSpacingDraws)
{
    RoadCalculation calc;
    calc.settings.width = 40;
    calc.settings.spacing = 80;
    calc.settings.mountingHeight = 12;
    const QStringList texts = Texts(calc);
    ASSERT_EQ(calc.nx0, 27);
    ASSERT_EQ(calc.rows2, 30);
    EXPECT_TRUE(texts.contains(QStringLiteral("80 m")));
    EXPECT_EQ(texts.count(QStringLiteral("40 m")), 2);
    const int first = int(texts.indexOf(LocaleFixed(40.0 * 29.5 / 30, 2)));
    ASSERT_GE(first, 0);
    // 30 rows of a y label and 27 values; the last row is the near edge.
    const int last = first + 29 * 28;
    ASSERT_LT(last + 27, texts.size());
    EXPECT_EQ(texts[last], LocaleFixed(40.0 * 0.5 / 30, 2));
    EXPECT_EQ(texts[last + 27], LocaleFixed(calc.E.At(3 * 26 + 1, 1), 2));
}

// Iso-lines follow the isolux levels: user levels inside the grid's range are labelled, one
// above its maximum is not; without user levels the 1-2-5 values between minimum and maximum.
TEST(RoadDiagram, IsoLinesAtTheIsoluxLevels)
{
    RoadCalculation calc;
    Texts(calc);
    const GridStats e = [&] {
        Grid g(calc.columns, calc.rows);
        for (int i = 0; i < calc.columns; ++i)
            for (int j = 0; j < calc.rows; ++j)
                g.Put(i + 1, j + 1, calc.E.At(i, j));
        return g.Statistics();
    }();
    ASSERT_LT(e.Min, e.Max);

    IsoluxSettings user;
    user.isoLineMode = 1;
    const double inside = std::round((e.Min + e.Max) / 2);
    const double above = 9876;  // no other text of the diagram reads so
    ASSERT_LT(e.Max, above);
    user.isoLines = {inside, above};
    QStringList texts = Texts(calc, user);
    EXPECT_TRUE(texts.contains(IsoLevelText(float(inside))));
    EXPECT_FALSE(texts.contains(IsoLevelText(float(above))));

    texts = Texts(calc);
    for (const float level : IsoluxLevels(IsoluxSettings{}, e))
        EXPECT_TRUE(texts.contains(IsoLevelText(level))) << level;
}

// Keeps the box every text covers, measured as the painter back ends measure it.
class TextBoxContext final : public RecordingContext {
public:
    struct DrawnBox {
        QString text;
        uint32_t vertical;
        double left, top, right, bottom;
    };
    std::vector<DrawnBox> boxes;

    std::optional<QSizeF> MeasureText(const FontSpec &font, const QString &text) const override
    {
        return MeasureTextExtent(font, text);
    }

protected:
    void DrawText(Point p, const QString &text) override
    {
        const FontSpec &font = State().font;
        const QPointF base = QPointF(p.x, p.y) + BaselineOffset(font, text, State().textAlign);
        const TextMetrics m = FontMetrics(font);
        boxes.push_back({text, State().textAlign & gdi::TA_VERTICAL_MASK, base.x(), base.y() - m.ascent,
                         base.x() + MeasureTextExtent(font, text).width(), base.y() + m.descent});
        RecordingContext::DrawText(p, text);
    }
};

// The English texts of the road diagram's messages.
const QHash<QString, QString> &EnglishRoadTexts()
{
    static const QHash<QString, QString> english = {
        {QStringLiteral("AWMSG"), QStringLiteral("tilt angle")},
        {QStringLiteral("SWMSG"), QStringLiteral("rotation angle")},
        {QStringLiteral("OriMsg"), QStringLiteral("orientation")},
        {QStringLiteral("VMMsg"), QStringLiteral("maintenance factor")},
        {QStringLiteral("CLC1Msg"), QStringLiteral("calculated according to DIN 5044")},
        {QStringLiteral("FBBMSG"), QStringLiteral("road width")},
        {QStringLiteral("LPUMsg"), QStringLiteral("overhang")},
        {QStringLiteral("LA2Msg"), QStringLiteral("luminaires on one side")},
        {QStringLiteral("SRFMsg"), QStringLiteral("road surface")},
        {QStringLiteral("EVMSG"), QStringLiteral("illuminance distribution")},
        {QStringLiteral("EMMSG"), QStringLiteral("average illuminance")},
        {QStringLiteral("CLC2Msg"), QStringLiteral("calculated according to EN 13201-3")},
        {QStringLiteral("CLSMsg"), QStringLiteral("lighting classes EN 13201-2")},
        {QStringLiteral("CLSMisMsg"), QStringLiteral("missed by")},
        {QStringLiteral("LANEMsg"), QStringLiteral("lane")},
        {QStringLiteral("LANESMsg"), QStringLiteral("lanes")},
        {QStringLiteral("CLSNoMsg"), QStringLiteral("none")},
    };
    return english;
}

// A spot of 400 cd/klm below 85 degrees, drawn on an A4 landscape sheet's diagram area in the
// given mode and standard; the frame drawn in is returned.
Rect DrawOnSheet(TextBoxContext &dc, PhotometricRecord &record, int mode, int standard)
{
    record = test::MakeRecord(1, {0.0f}, test::Angles(0, 5, 180), [](float, float g) { return g < 85 ? 400.0f : 0.0f; });
    RoadCalculation calc;
    calc.mode = mode;
    calc.settings.standard = standard;
    const Rect area{0, 0, 13000, 8500};
    Rect frame = area;
    DrawRoadDiagram(record, dc, area, false, true, calc, {}, frame);
    return frame;
}

// The legend's blocks and the summary lines keep apart on a data sheet's diagram area, with
// the English texts and with texts far longer than those (the legend's font gives way).
TEST(RoadDiagram, LegendAndSummaryTextsKeepApart)
{
    const QHash<QString, QString> &english = EnglishRoadTexts();
    for (const int repeat : {1, 2})
    for (const int standard : {kRoadStandardDin5044, kRoadStandardEn13201}) {
        SetDiagramMessageLookup([&](const QString &, const QString &key, const QString &fallback) {
            return english.value(key, fallback).repeated(repeat);
        });
        for (int mode : {kRoadIlluminance, kRoadLuminance}) {
            PhotometricRecord record;
            TextBoxContext dc;
            const Rect frame = DrawOnSheet(dc, record, mode, standard);
            const int32_t plotTop = frame.top + int32_t(std::lround(0.12 * frame.Height()));
            std::vector<TextBoxContext::DrawnBox> legend, summary;
            for (const TextBoxContext::DrawnBox &b : dc.boxes) {
                if (b.vertical == gdi::TA_TOP && b.top < plotTop)
                    legend.push_back(b);
                if (b.text.contains(QStringLiteral("Emin")) || b.text.contains(QStringLiteral("SR :"))
                    || b.text.contains(QStringLiteral("Ti :")) || b.text.contains(QStringLiteral("REI :"))
                    || b.text.contains(QStringLiteral("EN 13201-2")) || b.text.startsWith(QStringLiteral("C"))
                    || b.text.startsWith(QStringLiteral("P")))
                    summary.push_back(b);
            }
            ASSERT_GE(legend.size(), 13u);
            // EN 13201-3 adds the lines of the classes.
            const size_t lines = mode == kRoadLuminance ? 1u : 2u;
            if (standard == kRoadStandardEn13201) {
                ASSERT_GT(summary.size(), lines);
            } else {
                ASSERT_EQ(summary.size(), lines);
            }
            const auto meet = [](const TextBoxContext::DrawnBox &a, const TextBoxContext::DrawnBox &b) {
                return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            };
            const auto apart = [&meet](const std::vector<TextBoxContext::DrawnBox> &boxes) {
                for (size_t i = 0; i < boxes.size(); ++i)
                    for (size_t j = i + 1; j < boxes.size(); ++j)
                        EXPECT_FALSE(meet(boxes[i], boxes[j])) << boxes[i].text.toStdString() << " | "
                                                               << boxes[j].text.toStdString();
            };
            apart(legend);
            apart(summary);
            // Nor does the summary meet the value table above it.
            for (const TextBoxContext::DrawnBox &s : summary) {
                for (const TextBoxContext::DrawnBox &b : dc.boxes) {
                    if (b.text != s.text) {
                        EXPECT_FALSE(meet(s, b)) << s.text.toStdString() << " | " << b.text.toStdString();
                    }
                }
            }
            for (const auto &b : summary) {
                EXPECT_LE(b.right, frame.right) << b.text.toStdString();
            }
        }
    }
    SetDiagramMessageLookup({});
}

// EN 13201-3 on the default road (25 m spacing, 8 m, two lanes): the legend names the method
// and the lanes, the table holds the standard's grid (10 points along at 1.25 + 2.5 k m, three
// per lane at 0.67 + 1.33 k m, the far edge on top), the summary the figures of the lane shown
// and the classes met.
TEST(RoadDiagram, En13201FieldGridFiguresAndClasses)
{
    const double along[] = {1.25, 3.75, 6.25, 8.75, 11.25, 13.75, 16.25, 18.75, 21.25, 23.75};
    const double across[] = {8 - 2 / 3.0, 6, 4 + 2 / 3.0, 3 + 1 / 3.0, 2, 2 / 3.0};
    for (const auto &[mode, observer] : {std::pair{kRoadIlluminance, 1}, std::pair{kRoadLuminance, 1},
                                         std::pair{kRoadLuminance, 2}}) {
        SCOPED_TRACE(mode * 10 + observer);
        RoadCalculation calc;
        calc.settings.standard = kRoadStandardEn13201;
        calc.mode = mode;
        calc.observer = observer;
        const QStringList texts = Texts(calc);
        EXPECT_TRUE(texts.contains(QStringLiteral("calculated according to EN 13201-3")));
        EXPECT_FALSE(texts.contains(QStringLiteral("calculated according to DIN 5044")));
        EXPECT_EQ(texts.contains(QStringLiteral("lanes :  2")), mode == kRoadIlluminance);

        PhotometricRecord record = test::MakeRecord(1, {0.0f}, test::Angles(0, 5, 180), [](float, float g) { return g < 85 ? 400.0f : 0.0f; });
        RoadCalculation same = calc;
        En13201Result r;
        ASSERT_TRUE(ComputeEn13201(record, same, r));
        const std::vector<float> &shown = mode == kRoadLuminance ? r.l[size_t(observer - 1)] : r.e;
        for (const double x : along)
            EXPECT_TRUE(texts.contains(LocaleFixed(x, 2))) << x;
        int row = int(texts.indexOf(LocaleFixed(across[0], 2)));
        ASSERT_GE(row, 0);
        for (size_t p = 0; p < std::size(across); ++p, row += 11) {
            ASSERT_LT(row + 10, texts.size());
            EXPECT_EQ(texts[row], LocaleFixed(across[p], 2));
            for (size_t i = 0; i < std::size(along); ++i)
                EXPECT_EQ(texts[row + 1 + int(i)], LocaleFixed(shown[i * 6 + 5 - p], 2)) << p << " " << i;
        }

        const auto summaryHas = [&texts](const QString &part) {
            return std::any_of(texts.begin(), texts.end(), [&part](const QString &t) { return t.contains(part); });
        };
        const QStringList classes = RoadClassTexts(ClassifyRoad(r.Figures()));
        ASSERT_EQ(classes.size(), 3);
        EXPECT_TRUE(summaryHas(QStringLiteral("lighting classes EN 13201-2 : ") + classes[0]));
        for (const QString &text : classes)
            EXPECT_TRUE(summaryHas(text)) << text.toStdString();
        if (mode == kRoadLuminance) {
            const En13201Lane &lane = r.lanes[size_t(observer - 1)];
            EXPECT_TRUE(summaryHas(QStringLiteral(" : ") + LocaleFixed(lane.lav, 2) + QString::fromUtf8(" cd/m²")));
            EXPECT_TRUE(summaryHas(QStringLiteral("lane %1 / 2 )   Ti : ").arg(observer) + LocaleFixed(lane.ti, 1)
                                   + QStringLiteral("% (initial flux)")));
        } else {
            EXPECT_TRUE(summaryHas(QStringLiteral("Uo : ") + LocaleFixed(r.uoE, 2) + QStringLiteral("   REI : ") + LocaleFixed(r.rei, 2)));
        }
    }
}

// The classes met stand on a data sheet's diagram area in the summary's font, however long their
// reasons run in the language: as many to a line as the width holds, none shrunk.
TEST(RoadDiagram, ClassesStandInTheSummarysFont)
{
    for (const int repeat : {1, 2}) {
        SetDiagramMessageLookup([repeat](const QString &, const QString &key, const QString &fallback) {
            return EnglishRoadTexts().value(key, fallback).repeated(repeat);
        });
        for (const int mode : {kRoadIlluminance, kRoadLuminance}) {
            SCOPED_TRACE(mode + 10 * repeat);
            PhotometricRecord record;
            TextBoxContext dc;
            const Rect frame = DrawOnSheet(dc, record, mode, kRoadStandardEn13201);
            RoadCalculation calc;
            calc.mode = mode;
            calc.settings.standard = kRoadStandardEn13201;
            En13201Result r;
            ASSERT_TRUE(ComputeEn13201(record, calc, r));
            const auto box = [&dc](const QString &part) {
                const auto found = std::find_if(dc.boxes.begin(), dc.boxes.end(),
                                                [&part](const TextBoxContext::DrawnBox &b) { return b.text.contains(part); });
                return found == dc.boxes.end() ? std::optional<TextBoxContext::DrawnBox>() : std::optional(*found);
            };
            // The mounting height below the plot stands in the legend's font, 160 to the summary's 140.
            const std::optional<TextBoxContext::DrawnBox> height = box(QStringLiteral("mounting height"));
            ASSERT_TRUE(height);
            for (const QString &text : RoadClassTexts(ClassifyRoad(r.Figures()))) {
                const std::optional<TextBoxContext::DrawnBox> shown = box(text);
                ASSERT_TRUE(shown) << text.toStdString();
                EXPECT_GE(shown->bottom - shown->top, 0.8 * (height->bottom - height->top)) << text.toStdString();
                EXPECT_LE(shown->right, frame.right) << text.toStdString();
            }
        }
    }
    SetDiagramMessageLookup({});
}

// The value table's numbers keep within their rows on a data sheet's diagram area, however many
// lanes (three rows each) the carriageway has.
TEST(RoadDiagram, TableNumbersKeepWithinTheirRows)
{
    for (const int lanes : {2, 3, 6}) {
        SCOPED_TRACE(lanes);
        const Rect area{0, 0, 13000, 8500};
        PhotometricRecord record = test::MakeRecord(1, {0.0f}, test::Angles(0, 5, 180), [](float, float g) { return g < 85 ? 400.0f : 0.0f; });
        RoadCalculation calc;
        calc.mode = kRoadLuminance;
        calc.settings.standard = kRoadStandardEn13201;
        calc.settings.lanes = lanes;
        TextBoxContext dc;
        Rect frame = area;
        DrawRoadDiagram(record, dc, area, false, true, calc, {}, frame);
        // The numbers of each column from the table's head ("X") down; the first holds the positions
        // across, the others head their column with the position along.
        const auto head = std::find_if(dc.boxes.begin(), dc.boxes.end(), [](const auto &b) { return b.text == QStringLiteral("X"); });
        ASSERT_NE(head, dc.boxes.end());
        std::map<int, std::vector<TextBoxContext::DrawnBox>> columns;
        for (const TextBoxContext::DrawnBox &b : dc.boxes)
            if (b.top >= head->top && QRegularExpression(QStringLiteral("^-?[0-9]+[.,][0-9]{2}$")).match(b.text).hasMatch())
                columns[int(std::lround(b.right))].push_back(b);
        ASSERT_EQ(columns.size(), 11u);
        for (auto &[right, boxes] : columns) {
            ASSERT_EQ(boxes.size(), size_t(3 * lanes + (right == columns.begin()->first ? 0 : 1)));
            std::sort(boxes.begin(), boxes.end(), [](const auto &a, const auto &b) { return a.top < b.top; });
            for (size_t k = 1; k < boxes.size(); ++k)
                EXPECT_LE(boxes[k - 1].bottom, boxes[k].top) << boxes[k - 1].text.toStdString() << " | " << boxes[k].text.toStdString();
        }
    }
}

// The classes as the diagrams write them: each kind's best class and the limit of the next better
// one in the words of the message file, "none" ("keine") where no class is met.
TEST(RoadDiagram, ClassesTextNamesTheLimitThatWasMissed)
{
    const auto local = [](const char *text) {
        return QString::fromUtf8(text).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    };
    RoadFigures f{1.50, 0.40, 0.6999, 10, 0.35, 7.50, 0.40, 1.00};
    EXPECT_EQ(RoadClassTexts(ClassifyRoad(f)).join(QStringLiteral("   ")),
              local("M3 (M2 missed by Ul 0.6999 < 0.70)   C5 (C4 missed by E 7.5 < 10.0)   "
                    "P4 (P3 missed by Emin 1.00 < 1.50)"));
    f = {2.0, 0.40, 0.70, 10.5, 0.35, 50, 0.40, 3};
    SetDiagramMessageLookup([](const QString &, const QString &key, const QString &fallback) {
        return key == QLatin1String("CLSMisMsg") ? QStringLiteral("verfehlt wegen")
             : key == QLatin1String("CLSNoMsg")  ? QStringLiteral("keine")
                                                 : fallback;
    });
    EXPECT_EQ(RoadClassTexts(ClassifyRoad(f)).join(QStringLiteral("   ")), local("M3 (M2 verfehlt wegen TI 10.5 > 10)   C0   P1"));
    const double none = kNoRoadValue;
    f = {none, none, none, none, none, 1.99, none, 0.39};
    EXPECT_EQ(RoadClassTexts(ClassifyRoad(f)).join(QStringLiteral("   ")),
              local("M keine (M6 verfehlt wegen L -- < 0.30)   C keine (C5 verfehlt wegen E 1.99 < 7.50)   "
                    "P keine (P6 verfehlt wegen E 1.99 < 2.00)"));
    SetDiagramMessageLookup({});
}

TEST(RoadDiagram, ARefusedGeometryIsDrawnAsItsMessage)
{
    RoadCalculation calc;
    calc.settings.spacing = 0;
    const QStringList texts = Texts(calc);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.startsWith(QStringLiteral("Spacing 0 m")); }));
    EXPECT_FALSE(texts.contains(QStringLiteral("24 m")));
}

}  // namespace
}  // namespace brisel
