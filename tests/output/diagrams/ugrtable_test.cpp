// The UGR table as drawn: the rows of the reference match, the values below 10.
#include "output/diagrams/ugrtable.h"

#include "calc/glare/ugr.h"
#include "output/diagramsamples.h"
#include "output/surface/recordingcontext.h"

#include <gtest/gtest.h>

#include <map>

namespace brisel {
namespace {

// The matched table's name ("BK.." or "----") stands on the "reference table" row, right under
// the variation rows, and its offset on the "offset" row after it; the row after that holds only
// its caption.
TEST(UgrTable, ReferenceNameAndOffsetStandOnTheirRows)
{
    PhotometricRecord record = test::RotationalDirect();
    record.LuminousDims[dLength] = record.LuminousDims[dWidth] = 600;
    record.LampSets[0].TotalFlux = 1000;
    RecordingContext dc;
    Rect frame{0, 0, 6194, 8640};
    DrawUgrTable(record, dc, frame, false, false, UgrSettings{}, frame);
    std::map<int32_t, QStringList> rows;  // the texts drawn at each height, captions (empty here) left out
    for (const auto &r : dc.Records())
        if (r.kind == RecordingContext::RecordedCall::Text && !r.text.trimmed().isEmpty())
            rows[r.points.at(0).y] << r.text;
    int32_t last = -1, first = -1;
    for (const auto &[y, texts] : rows) {
        if (texts.contains(QStringLiteral("S = 1.0H")))
            first = y;
        if (texts.contains(QStringLiteral("S = 2.0H")))
            last = y;
    }
    ASSERT_GT(last, first);
    const int32_t step = (last - first) / 2;
    const QStringList names = rows[last + step], offsets = rows[last + 2 * step];
    ASSERT_EQ(names.size(), 2) << names.join(' ').toStdString();
    for (const QString &name : names)
        EXPECT_TRUE(name == QStringLiteral("----") || name.startsWith(QStringLiteral("BK"))) << name.toStdString();
    ASSERT_EQ(offsets.size(), 2) << offsets.join(' ').toStdString();
    for (int view = 0; view < 2; ++view)
        EXPECT_EQ(offsets[view] == QStringLiteral("----"), names[view] == QStringLiteral("----"));
    EXPECT_TRUE(rows[last + 3 * step].isEmpty()) << rows[last + 3 * step].join(' ').toStdString();
}

// A data sheet's table gives what calc ugr gives: below 10, where the formula does not hold,
// "< 10" in every room (a 1 lm lamp puts each some 30 below the table of 1000 lm).
TEST(UgrTable, ValuesBelowTenAreDrawnAsBelowTen)
{
    PhotometricRecord record = test::RotationalDirect();
    record.LuminousDims[dLength] = record.LuminousDims[dWidth] = 600;
    record.LampSets[0].TotalFlux = 1;
    RecordingContext dc;
    Rect frame{0, 0, 6194, 8640};
    DrawUgrTable(record, dc, frame, false, false, UgrSettings{}, frame);
    int below = 0;
    for (const auto &r : dc.Records())
        below += r.kind == RecordingContext::RecordedCall::Text && r.text == QStringLiteral("< 10");
    EXPECT_EQ(below, kUgrRoomCount * kUgrViewCount * kUgrCombinationCount);
}

}  // namespace
}  // namespace brisel
