// The metafiles we write, checked by reading them back with libwmf (wmf2svg).
#include "output/surface/wmfcontext.h"

#include "output/libwmf.h"
#include "output/rasterutil.h"
#include "output/sampledrawing.h"
#include "output/surface/paintercontext.h"
#include "output/surface/placeableheader.h"
#include "output/surface/metafile.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace brisel {
namespace {

// Through a metafile, the way every graphic file is written.
QByteArray SampleFile(bool texts)
{
    Metafile metafile;
    test::DrawSample(metafile.BeginRecord(), true, texts);
    metafile.SetFrame(test::kSampleFrame.Width(), test::kSampleFrame.Height());
    // The returned bytes are the whole file: the placeable header first, then the metafile header
    // and its records, as the offsets below assume.
    return metafile.ToPlaceableWmf();
}

TEST(WmfFile, PlaceableHeaderCarriesKeyFrameUnitsAndChecksum)
{
    const QByteArray file = SampleFile(true);
    const auto *p = reinterpret_cast<const uchar *>(file.constData());
    auto word = [p](int offset) { return qFromLittleEndian<uint16_t>(p + offset); };
    // The file must begin with the fixed four-byte key that Parse also checks below.
    EXPECT_EQ(qFromLittleEndian<uint32_t>(p), 0x9AC6CDD7u);
    EXPECT_EQ(word(4), 0);
    EXPECT_EQ(word(6), 0);
    EXPECT_EQ(word(8), 0);
    // The bounding box's right and bottom are the sample frame, in the units given by the next
    // word, 1440 per inch.
    EXPECT_EQ(word(10), 8640);
    EXPECT_EQ(word(12), 6194);
    EXPECT_EQ(word(14), 1440);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(p + 16), 0u);
    uint16_t sum = 0;
    for (int offset = 0; offset < 20; offset += 2)
        sum ^= word(offset);
    EXPECT_EQ(word(20), sum);

    // The metafile header behind it: memory metafile, 9 words, version 3, total size in words.
    EXPECT_EQ(word(22), 1);
    EXPECT_EQ(word(24), 9);
    EXPECT_EQ(word(26), 0x0300);
    // The size field counts 16-bit words, so doubling it must give every byte after the 22-byte
    // placeable header.
    EXPECT_EQ(qFromLittleEndian<uint32_t>(p + 28) * 2, uint32_t(file.size() - 22));

    EXPECT_TRUE(PlaceableHeader::Parse(file).has_value());
    QByteArray altered = file;
    // One flipped checksum bit, or a zeroed key byte, is enough for Parse to refuse the header.
    altered[20] = char(altered[20] ^ 0x01);
    EXPECT_FALSE(PlaceableHeader::Parse(altered).has_value());
    altered = file;
    altered[0] = 0;
    EXPECT_FALSE(PlaceableHeader::Parse(altered).has_value());
}

TEST(WmfFile, LibwmfReadsItWithoutAWordAndShowsTheTexts)
{
    const test::SvgResult result = test::Wmf2Svg(SampleFile(true));
    ASSERT_EQ(result.exitCode, 0) << result.messages.toStdString();
    // libwmf must read the file without printing any message, not merely exit cleanly.
    EXPECT_TRUE(result.messages.isEmpty()) << result.messages.toStdString();
    const QString svg = result.Text();
    for (const char *text : {">Left top 30°<", ">Right baseline<", ">Centre bottom<",
                             ">I (cd/klm)<", "> = 75 % <"})
        EXPECT_TRUE(svg.contains(QString::fromUtf8(text))) << text;
    // Greek letters travel as Symbol-encoded letters in a Symbol font.
    EXPECT_EQ(svg.count(QStringLiteral("font-family:Symbol")), 3);
    EXPECT_TRUE(svg.contains(QStringLiteral(">h</text>")));
    EXPECT_TRUE(svg.contains(QStringLiteral(">r</text>")));
    EXPECT_TRUE(svg.contains(QStringLiteral(">g</text>")));
    // rings, arrow shafts and heads, frame, dashes
    EXPECT_EQ(svg.count(QStringLiteral("<polyline")), 4 + 4 + 1 + 24);
}

TEST(WmfFile, StateRecordsSurviveSaveAndRestore)
{
    // Objects selected in a saved state must live until that state is restored.
    WmfContext dc;
    // In this colour order 0xFF is red and 0xFF00 is green, which libwmf writes as red and lime.
    dc.SelectPen({gdi::PS_SOLID, 10, 0xFF});
    dc.LineTo({100, 100});
    dc.SaveDC();
    dc.SelectPen({gdi::PS_SOLID, 20, 0xFF00});
    dc.LineTo({200, 100});
    // RestoreDC must bring back the red pen, even though the green one was selected after the
    // save.
    ASSERT_TRUE(dc.RestoreDC());
    dc.LineTo({300, 300});
    PlaceableHeader header;
    header.right = 400;
    header.bottom = 400;
    // Bits holds only the metafile records, so a placeable header with a 400 × 400 box is put in
    // front of them for libwmf.
    const test::SvgResult result = test::Wmf2Svg(header.Serialize() + dc.Bits());
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.messages.isEmpty()) << result.messages.toStdString();
    const QString svg = result.Text();
    const qsizetype green = svg.indexOf(QStringLiteral("stroke:lime"));
    const qsizetype lastRed = svg.lastIndexOf(QStringLiteral("stroke:red"));
    EXPECT_GE(green, 0);
    EXPECT_GT(lastRed, green);  // the restored red pen draws the last line
}

TEST(WmfFile, LibwmfDrawsTheLinesWherePainterDoes)
{
    // 8640 × 0.2 = 1728, and 6194 × 0.2 = 1238.8, rounded to 1239.
    const QSize size(1728, 1239);  // 0.2 pixel per twip
    QImage direct = test::WhiteImage(size.width(), size.height());
    {
        QPainter painter(&direct);
        PainterContext dc(painter);
        // Draws the sample straight onto the image, without texts, with the frame mapped
        // isotropically to the image size; this is the reference for libwmf's rendering.
        dc.SetMapMode(gdi::MM_ISOTROPIC);
        dc.SetWindowExt({8640, 6194});
        dc.SetViewportExt({size.width(), size.height()});
        test::DrawSample(dc, false, false);
    }
    const test::SvgResult result = test::Wmf2Svg(SampleFile(false));
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.messages.isEmpty()) << result.messages.toStdString();
    const QImage viaLibwmf = test::RenderLibwmfSvg(result, size);
    ASSERT_FALSE(viaLibwmf.isNull());
    // The match is checked in both directions, so ink missing from either image is caught.
    EXPECT_GT(test::InkCellsMatched(direct, viaLibwmf), 0.98);
    EXPECT_GT(test::InkCellsMatched(viaLibwmf, direct), 0.98);
    // The comparison notices a line that is missing or misplaced.
    QImage moved = direct.copy();
    {
        QPainter painter(&moved);
        // Blanking a block and adding a diagonal line must drop the match below 0.95 in each
        // direction.
        painter.fillRect(QRect(900, 600, 700, 300), Qt::white);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawLine(200, 1100, 1500, 300);
    }
    EXPECT_LT(test::InkCellsMatched(moved, viaLibwmf), 0.95);
    EXPECT_LT(test::InkCellsMatched(viaLibwmf, moved), 0.95);
}

}  // namespace
}  // namespace brisel
