// The table of diagram kinds: every row complete and consistent, the tab and name look-ups,
// the enabling rules, and every kind with a routine recorded as a graphic file readers accept.
#include "output/diagrams/diagramkinds.h"
#include "output/diagramsamples.h"
#include "output/libwmf.h"
#include "output/sheets/graphicfiles.h"
#include "output/surface/placeableheader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace brisel {
namespace {

TEST(DiagramKinds, EveryKindHasOneCompleteRow)
{
    // Each set catches duplicates, because insert(...).second is false for a value that is already
    // there.
    std::set<std::string> names, captions, suffixes;
    std::set<int> batchPositions;
    bool tabsEnded = false;
    for (std::size_t i = 0; i < DiagramKindRows().size(); ++i) {
        const DiagramKindRow &row = DiagramKindRows()[i];
        SCOPED_TRACE(i);
        // Row i must describe DiagramKind(i), so the table can be indexed by kind.
        // DiagramKindRowOf must return that very row object, not an equal one.
        EXPECT_EQ(row.kind, DiagramKind(i));
        EXPECT_EQ(&DiagramKindRowOf(row.kind), &row);
        EXPECT_TRUE(row.cliName || row.tabCaption) << "a kind nobody can reach";
        if (row.cliName) {
            EXPECT_TRUE(names.insert(row.cliName).second) << row.cliName;
            // Every command-line name leads back to its own kind.
            EXPECT_EQ(DiagramKindNamed(row.cliName), row.kind);
        }
        // The tab kinds come first, so that tab numbers stay those of the page.
        if (row.tabCaption) {
            // tabsEnded is set by the first row without a caption. Any captioned row after it
            // fails.
            EXPECT_FALSE(tabsEnded) << row.tabCaption;
            EXPECT_TRUE(captions.insert(row.tabCaption).second) << row.tabCaption;
            // The round trip from kind to tab number and back must land on the same kind.
            EXPECT_EQ(DiagramKindOfTab(DiagramTabOf(row.kind)), row.kind);
        } else {
            tabsEnded = true;
            EXPECT_EQ(DiagramTabOf(row.kind), -1);
            EXPECT_EQ(row.settingsPage, DiagramSettingsPage::None) << "settings belong to a tab";
        }
        // A batch position greater than zero and a batch suffix go together. Each one without the
        // other fails.
        EXPECT_EQ(row.batchPosition > 0, row.batchSuffix != nullptr);
        if (row.batchSuffix) {
            EXPECT_TRUE(batchPositions.insert(row.batchPosition).second);
            EXPECT_TRUE(suffixes.insert(row.batchSuffix).second) << row.batchSuffix;
            EXPECT_NE(row.tabSuffix, nullptr) << "a batch file has a file of its tab too";
        }
        // Only the intensity table measures its frame.
        EXPECT_EQ(row.frame.cx <= 0 || row.frame.cy <= 0, row.kind == DiagramKind::IntensityTable);
    }
    // The row count also pins the table to the declared number of kinds.
    EXPECT_EQ(DiagramKindRows().size(), kDiagramKindCount);
    // Batch positions run 1, 2, ... without a gap.
    ASSERT_FALSE(batchPositions.empty());
    // With distinct positions, a smallest of 1 and a largest equal to the count prove a run
    // without gaps: {1, 2, 3} passes, while {1, 3} has a largest of 3 against a size of 2.
    EXPECT_EQ(*batchPositions.begin(), 1);
    EXPECT_EQ(*batchPositions.rbegin(), int(batchPositions.size()));
    // Both ends out of range, the number of captions and -1, give no kind.
    EXPECT_FALSE(DiagramKindOfTab(int(captions.size())));
    EXPECT_FALSE(DiagramKindOfTab(-1));
    EXPECT_FALSE(DiagramKindNamed("no-such-diagram"));
}

TEST(DiagramKinds, TabsAreEnabledOrGreyByTheirRule)
{
    using A = DiagramAvailability;
    struct Case {
        const char *name;
        PhotometricRecord record;
        A cone, ugr;
    };
    PhotometricRecord quadrantWithoutArea = test::QuadrantDirectIndirect();
    // C planes 0 to 180 in steps of 15 and gamma angles 0 to 90, with the same intensity of 100
    // everywhere.
    PhotometricRecord isym2 = test::Evaluated(test::MakeRecord(2, test::Angles(0, 15, 180), test::Angles(0, 5, 90), [](float, float) { return 100.0f; }));
    // Light only above gamma 90. The diameter set below gives the record a luminous area.
    PhotometricRecord upward = test::Evaluated(test::MakeRecord(1, {0}, test::Angles(0, 5, 180), [](float, float g) { return g > 90 ? 100.0f : 0.0f; }));
    upward.LuminousDims[dDiameter] = 100;
    PhotometricRecord rotational = test::RotationalDirect();
    rotational.LuminousDims[dDiameter] = 100;
    const Case cases[] = {
        {"rotational with an area", rotational, A::Enabled, A::Enabled},
        {"both planes, no luminous area", quadrantWithoutArea, A::Enabled, A::Grey},
        {"C0-C180 symmetric", isym2, A::Disabled, A::Grey},
        {"upward only", upward, A::Enabled, A::Grey},
        {"no record", PhotometricRecord(), A::Disabled, A::Grey},
    };
    // The Söllner column is always expected to match the UGR one, and the polar diagram is enabled
    // for every record, the empty one included.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DiagramAvailabilityOf(DiagramKind::Cone, c.record), c.cone);
        EXPECT_EQ(DiagramAvailabilityOf(DiagramKind::Ugr, c.record), c.ugr);
        EXPECT_EQ(DiagramAvailabilityOf(DiagramKind::Soellner, c.record), c.ugr);
        EXPECT_EQ(DiagramAvailabilityOf(DiagramKind::Polar, c.record), A::Enabled);
    }
}

// Any kind with a routine, the ones added later included, records its frame and libwmf reads
// the file without a complaint.
TEST(DiagramKinds, EveryRoutineRecordsAFileLibwmfReads)
{
    for (const DiagramKindRow &row : DiagramKindRows()) {
        // Rows without a routine cannot be recorded.
        if (!row.draw)
            continue;
        SCOPED_TRACE(row.cliName ? row.cliName : row.tabCaption);
        PhotometricRecord record = test::QuadrantDirectIndirect();
        record.LuminousDims[dLength] = 600;  // the luminance diagram draws only with an area
        record.LuminousDims[dWidth] = 600;
        DiagramSettings settings;
        Metafile metafile;
        ASSERT_TRUE(RecordDiagram(row.kind, record, settings, metafile));
        // Only a frame with a positive width is compared. The intensity table measures its own
        // frame, so there is no fixed value to compare it with.
        if (row.frame.cx > 0) {
            EXPECT_EQ(metafile.Frame(), row.frame);
        }
        // The temporary directory and its file are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kind.wmf"));
        ASSERT_TRUE(metafile.SaveToFile(file));
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // libwmf has to convert the file with exit code 0 and no messages, and the SVG must hold
        // at least one path or polyline element.
        const test::SvgResult svg = test::Wmf2Svg(in.readAll());
        EXPECT_EQ(svg.exitCode, 0);
        EXPECT_TRUE(svg.messages.isEmpty()) << svg.messages.toStdString();
        EXPECT_TRUE(svg.svg.contains("<path") || svg.svg.contains("<poly")) << "nothing drawn";
    }
}

}  // namespace
}  // namespace brisel
