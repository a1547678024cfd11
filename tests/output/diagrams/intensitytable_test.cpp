// The intensity table: its grid from the settings and the record, its pages, its texts.
#include "output/diagrams/intensitytable.h"

#include "output/diagramsamples.h"
#include "output/libwmf.h"
#include "output/surface/drawstate.h"
#include "output/surface/recordingcontext.h"
#include "output/surface/metafile.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace brisel {
namespace {

// Checks the intensity table drawing. ComputeTableGrid turns TableSettings and a
// PhotometricRecord's planes and angles into first and last angles, steps, and row and column
// counts, and writes them back into the same settings object. DrawIntensityTable records its texts
// on a RecordingContext, and MeasureIntensityTable shrinks a frame to the drawn page. DrawPage is
// the common path: it draws one page, keeps only the text calls, and lets tests look texts up by
// content or by reference point. Paged tests set PageCounter to 0 and draw again until it reaches
// PageTotal, because each draw advances the counter by one page.
constexpr Rect kFileFrame{0, 0, 8640, 6194};

// The texts of one drawing call with their reference points.
struct TableTexts {
    // Text calls in recording order, each paired with the first point of its call.
    std::vector<std::pair<Point, QString>> texts;
    bool Has(const QString &text) const
    {
        return std::any_of(texts.begin(), texts.end(), [&](const auto &t) { return t.second == text; });
    }
};

// Draws one page with print off, passing the same frame as drawing area and as the last, writable
// frame argument. Because frame is a copy here, a changed frame never reaches the caller, while s
// keeps what the call writes into it, such as the grid and PageCounter.
TableTexts DrawPage(PhotometricRecord &record, TableSettings &s, Rect frame = kFileFrame, bool metafile = false)
{
    RecordingContext dc;
    DrawIntensityTable(record, dc, frame, metafile, false, s, frame);
    TableTexts out;
    // Only text calls are kept; lines and state changes are ignored.
    for (const auto &r : dc.Records())
        if (r.kind == RecordingContext::RecordedCall::Text)
            out.texts.push_back({r.points.front(), r.text});
    return out;
}

QString Number(double v, int decimals)
{
    // Formats with the system locale's decimal sign and strips its group separator, so
    // Number(3618, 1) gives "3618.0" in an English locale and "3618,0" in a German one.
    return QLocale::system().toString(v, 'f', decimals).remove(QLocale::system().groupSeparator());
}

TEST(TableGrid, StepsOfZeroMeanTheDistributionsOwnStep)
{
    // Each case: a stored step dg, the record's gamma angles, and the step ComputeTableGrid must
    // settle on.
    struct Case {
        const char *what;
        float dg;
        std::vector<float> gammas;
        float step;
    };
    const Case cases[] = {
        {"stored 0 takes the record's step", 0, test::Angles(0, 2.5, 180), 2.5},
        {"negative takes the record's step", -5, test::Angles(0, 10, 180), 10},
        {"uneven record and 0 give 5", 0, {0, 1, 3, 10, 30, 60, 90, 120, 180}, 5},
        {"99 is the record's step", 99, test::Angles(0, 2.5, 180), 2.5},
        {"a chosen step", 7.5, test::Angles(0, 5, 180), 7.5},
    };
    for (const Case &c : cases) {
        PhotometricRecord record = test::MakeRecord(1, {0}, c.gammas, [](float, float) { return 100.0f; });
        TableSettings s;
        s.userGammaStep = c.dg;
        // With both omit flags off, the rows cover the whole 0° to 180° range, so RowCount is 180
        // / step + 1: 73 rows for 2.5 and 37 for 5.
        s.omitLeadingZeros = s.omitTrailingZeros = false;
        ComputeTableGrid(record, s);
        EXPECT_FLOAT_EQ(s.GammaStep, c.step) << c.what;
        EXPECT_EQ(s.RowCount, int32_t(180 / c.step) + 1) << c.what;
    }

    // With gridMode 1, a stored C step of 0 becomes 15, giving C0, C15 … C345, that is 345 / 15 +
    // 1 = 24 columns.
    PhotometricRecord record = test::RotationalDirect();
    TableSettings s;
    s.gridMode = 1;
    s.cStep = 0;  // the stored default
    ComputeTableGrid(record, s);
    EXPECT_FLOAT_EQ(s.cStep, 15);
    EXPECT_FLOAT_EQ(s.lastC, 345);
    EXPECT_EQ(s.ColumnCount, 24);
}

TEST(TableGrid, ColumnsBySymmetryOnTheDistributionsOwnPlanes)
{
    struct Case {
        int isym;
        std::vector<float> planes;
        float first, last;
        int columns;
    };
    // Each case: symmetry code, record planes, and the expected first and last C angle and column
    // count. For isym 1 the single plane yields C0 to C90 in ten columns. Equidistant planes give
    // (last - first) / 15 + 1 columns, e.g. (270 - 90) / 15 + 1 = 13.
    const Case cases[] = {
        {0, test::Angles(0, 15, 345), 0, 345, 24},
        {1, {0}, 0, 90, 10},
        {2, test::Angles(0, 15, 180), 0, 180, 13},
        {3, test::Angles(90, 15, 270), 90, 270, 13},
        {4, test::Angles(0, 15, 90), 0, 90, 7},
        {4, {0, 10, 30, 45, 60, 90}, 0, 90, 6},  // planes not equidistant: one column each
    };
    for (const Case &c : cases) {
        PhotometricRecord record = test::MakeRecord(c.isym, c.planes, test::Angles(0, 5, 180),
                                         [](float, float) { return 50.0f; });
        TableSettings s;
        ComputeTableGrid(record, s);
        EXPECT_FLOAT_EQ(s.firstC, c.first) << c.isym;
        EXPECT_FLOAT_EQ(s.lastC, c.last) << c.isym;
        EXPECT_EQ(s.ColumnCount, c.columns) << c.isym;
        // The last column maps back to lastC through TableColumnAngle.
        EXPECT_DOUBLE_EQ(TableColumnAngle(record, s, s.ColumnCount - 1), c.last) << c.isym;
    }
}

TEST(TableGrid, DarkRowsAreLeftOut)
{
    // Light between 20° and 70° only.
    PhotometricRecord record = test::MakeRecord(1, {0}, test::Angles(0, 5, 180), [](float, float g) {
        return g >= 20 && g <= 70 ? 100.0f : 1.0f;
    });
    TableSettings s;
    ComputeTableGrid(record, s);
    EXPECT_FLOAT_EQ(s.firstGamma, 20);
    EXPECT_FLOAT_EQ(s.lastGamma, 90);  // the distribution's own grid runs at least to the horizontal
    // With gridMode 1 the rows end at the last lit angle instead: 20° to 70° in the record's 5°
    // steps is (70 - 20) / 5 + 1 = 11 rows.
    s.gridMode = 1;
    s.cStep = 30;
    ComputeTableGrid(record, s);
    EXPECT_FLOAT_EQ(s.firstGamma, 20);
    EXPECT_FLOAT_EQ(s.lastGamma, 70);
    EXPECT_EQ(s.RowCount, 11);

    // s still holds gridMode 1 and cStep 30 from above; a record with no light at all keeps a
    // single row rather than none.
    PhotometricRecord dark = test::MakeRecord(1, {0}, test::Angles(0, 5, 180), [](float, float) { return 0.0f; });
    ComputeTableGrid(dark, s);
    EXPECT_EQ(s.RowCount, 1);
}

TEST(IntensityTable, RotationalTableHasTenColumnsAndFourHeaderRows)
{
    PhotometricRecord record = test::RotationalDirect();
    TableSettings s;
    // Drawing fills the grid as well, so ColumnCount is read back from s after the call.
    const TableTexts page = DrawPage(record, s);
    EXPECT_EQ(s.ColumnCount, 10);
    for (const char *text : {"C     0", "C 180", "C   10", "C 170", "C 190", "C 350", "C   90",
                             "C 270", "γ / °"})
        EXPECT_TRUE(page.Has(QString::fromUtf8(text))) << text;
    // C0 and C90 stand for two planes each, the other eight columns for four.
    const auto headers = std::count_if(page.texts.begin(), page.texts.end(), [](const auto &t) {
        return t.second.startsWith(QLatin1Char('C'));
    });
    EXPECT_EQ(headers, 2 * 2 + 8 * 4);
    // Values with one decimal below 1000 cd/klm.
    EXPECT_TRUE(page.Has(Number(400, 1)));
}

TEST(IntensityTable, EveryTableNamesItsUnit)
{
    struct Case {
        PhotometricRecord record;
        const char *name;
    };
    const auto flat = [](float, float) { return 50.0f; };
    // Three symmetries, each drawn in the normal and the compact layout.
    Case cases[] = {
        {test::MakeRecord(0, test::Angles(0, 30, 330), test::Angles(0, 10, 90), flat), "no symmetry"},
        {test::RotationalDirect(), "rotational"},
        {test::MakeRecord(2, test::Angles(0, 30, 180), test::Angles(0, 10, 90), flat), "C0-C180"},
    };
    for (Case &c : cases)
        for (const bool compact : {false, true}) {
            TableSettings s;
            s.compact = compact;
            const TableTexts page = DrawPage(c.record, s);
            EXPECT_TRUE(page.Has(QStringLiteral("cd/klm"))) << c.name << " compact " << compact;
            EXPECT_TRUE(page.Has(QString::fromUtf8("γ / °"))) << c.name << " compact " << compact;
        }
}

TEST(IntensityTable, LargeIntensitiesHaveNoDecimals)
{
    PhotometricRecord record = test::RotationalDirect(1000);
    TableSettings s;
    const TableTexts page = DrawPage(record, s);
    // A value of 1000 is written without decimals, unlike 400 in the rotational test.
    EXPECT_TRUE(page.Has(QStringLiteral("1000")));
    EXPECT_FALSE(page.Has(Number(1000, 1)));
}

TEST(IntensityTable, HeadersNameTheSymmetricPlanes)
{
    PhotometricRecord c0 = test::MakeRecord(2, test::Angles(0, 30, 180), test::Angles(0, 10, 90),
                                 [](float, float) { return 50.0f; });
    TableSettings s;
    TableTexts page = DrawPage(c0, s);
    EXPECT_TRUE(page.Has(QStringLiteral("C   30")));
    EXPECT_TRUE(page.Has(QStringLiteral("C 330")));
    EXPECT_FALSE(page.Has(QStringLiteral("C 360")));  // C0 and C180 have one row
    PhotometricRecord c90 = test::MakeRecord(3, test::Angles(90, 30, 270), test::Angles(0, 10, 90),
                                  [](float, float) { return 50.0f; });
    // Resetting s makes the next draw compute the grid for the C90-C270 record afresh. The
    // expected headers pair planes mirrored about that plane, such as C60 with C120 and C0 with
    // C180.
    s = {};
    page = DrawPage(c90, s);
    for (const char *text : {"C   90", "C   60", "C 120", "C     0", "C 180", "C 300", "C 240", "C 270"})
        EXPECT_TRUE(page.Has(QString::fromUtf8(text))) << text;
}

TEST(IntensityTable, PagesTogetherHoldEveryValueOnce)
{
    // 36 planes of 10°, 37 rows: several pages in a small frame.
    PhotometricRecord record = test::MakeRecord(0, test::Angles(0, 10, 350), test::Angles(0, 5, 180),
                                     [](float c, float g) { return 10 * c + g / 10 + 100; });
    // Every intensity is distinct: 10c is a multiple of 100 and g/10 stays between 0 and 18. A
    // failed insert therefore means a cell was drawn twice.
    TableSettings s;
    s.omitLeadingZeros = s.omitTrailingZeros = false;
    const Rect frame{0, 0, 4000, 2868};
    std::set<QString> values;
    int pages = 0;
    // Paging starts from 0 and each DrawPage advances PageCounter; pages < 100 stops a counter
    // that never reaches PageTotal.
    s.PageCounter = 0;
    do {
        const TableTexts page = DrawPage(record, s, frame, true);
        for (const auto &[at, text] : page.texts) {
            // Header texts, and any text whose point lies within 1000 units of the left edge, are
            // not counted as values.
            if (!text.startsWith(QLatin1Char('C')) && at.x > 1000) {
                EXPECT_TRUE(values.insert(text).second) << text.toStdString();
            }
        }
        ++pages;
    } while (s.PageCounter < s.PageTotal && pages < 100);
    EXPECT_EQ(pages, s.PageTotal);
    EXPECT_GT(s.PageTotal, 4);
    // Each of the 36 planes by 37 rows appears exactly once over all pages.
    EXPECT_EQ(values.size(), 36u * 37u);
    EXPECT_TRUE(values.count(Number(3500 + 18 + 100, 1)));  // C350, γ180
}

TEST(IntensityTable, RowsAreSpreadEvenlyOverThePages)
{
    // 37 rows in frames of many heights: no last page with a lone row.
    PhotometricRecord record = test::MakeRecord(0, test::Angles(0, 30, 330), test::Angles(0, 5, 180),
                                     [](float c, float g) { return c + g + 100; });
    // Frame heights from 1500 to 4500 in steps of 100, 31 frames, each drawn through to its last
    // page.
    for (int32_t height = 1500; height <= 4500; height += 100) {
        TableSettings s;
        s.omitLeadingZeros = s.omitTrailingZeros = false;
        std::vector<int> rows;
        s.PageCounter = 0;
        do {
            const TableTexts page = DrawPage(record, s, {0, 0, 8000, height}, true);
            // The γ labels are the leftmost texts, one per row.
            int32_t left = INT32_MAX;
            for (const auto &t : page.texts)
                left = std::min(left, t.first.x);
            // The rows on this page are the texts that share the leftmost x.
            rows.push_back(int(std::count_if(page.texts.begin(), page.texts.end(),
                                             [&](const auto &t) { return t.first.x == left; })));
        } while (s.PageCounter < s.PageTotal && rows.size() < 100);
        const auto [fewest, most] = std::minmax_element(rows.begin(), rows.end());
        // Page sizes may differ by one row at most, e.g. 37 rows on three pages as 13, 12 and 12,
        // and together they must hold all 37.
        EXPECT_LE(*most - *fewest, 1) << "height " << height << " " << ::testing::PrintToString(rows);
        EXPECT_EQ(std::accumulate(rows.begin(), rows.end(), 0), 37) << "height " << height;
    }
}

TEST(IntensityTable, MeasuredFrameHoldsTheDrawnPage)
{
    PhotometricRecord record = test::QuadrantDirectIndirect();
    TableSettings s;
    RecordingContext screen;
    Rect measured = kFileFrame;
    s.PageCounter = 0;
    // Measuring on a screen context narrows measured in place and counts one page, so PageCounter
    // is reset before the real draw.
    MeasureIntensityTable(record, screen, measured, true, false, s, measured);
    EXPECT_EQ(s.PageCounter, 1);
    EXPECT_LT(measured.Width(), kFileFrame.Width());
    s.PageCounter = 0;
    RecordingContext dc;
    Rect frame = measured;
    // Drawing into the measured frame leaves it unchanged and keeps every polyline point within
    // its right and bottom edges.
    DrawIntensityTable(record, dc, frame, true, false, s, frame);
    EXPECT_EQ(frame, measured);
    for (const auto &r : dc.Records())
        for (const Point p : r.points)
            if (r.kind == RecordingContext::RecordedCall::Polyline) {
                EXPECT_LE(p.x, measured.right);
                EXPECT_LE(p.y, measured.bottom);
            }
}

TEST(IntensityTable, LibwmfReadsTheTable)
{
    PhotometricRecord record = test::Asymmetric();
    TableSettings s;
    // Bold lines use the metafile width while bold is in scope, which is the whole test.
    BoldLineOverride bold(kMetafileBoldLineWidth);
    Metafile metafile;
    Rect frame = kFileFrame;
    // BeginRecord supplies the drawing context; the call may change frame, and that size then
    // becomes the metafile's frame.
    DrawIntensityTable(record, metafile.BeginRecord(), frame, true, false, s, frame);
    metafile.SetFrame(frame.Width(), frame.Height());
    const test::SvgResult svg = test::Wmf2Svg(metafile.ToPlaceableWmf());
    // libwmf must read the placeable WMF without error or message. The γ label then appears as a
    // text "g" followed by a separate " / °" text.
    ASSERT_EQ(svg.exitCode, 0);
    EXPECT_TRUE(svg.messages.isEmpty()) << svg.messages.toStdString();
    EXPECT_TRUE(svg.Text().contains(QStringLiteral(">g</text>")));
    EXPECT_TRUE(svg.Text().contains(QStringLiteral("> / °</text>")));
    EXPECT_TRUE(svg.Text().contains(QStringLiteral(">C   15</text>")));
}

}  // namespace
}  // namespace brisel
