/*
 * Checks the metafile class end to end: a sample drawing is recorded, saved as a placeable file,
 * loaded back from files and byte streams, and played into raster images through a painter
 * context. Playback results are compared pixel by pixel, so the tests rely on the shared raster
 * helpers to decide what counts as ink. Loading is also fed corrupted and truncated bytes, and a
 * refused load must leave the metafile empty rather than keep the earlier picture. The last test
 * turns a metafile into JPEG and PNG files at one pixel per twip.
 */
#include "output/surface/metafile.h"

#include "output/rasterutil.h"
#include "output/sampledrawing.h"
#include "output/surface/paintercontext.h"
#include "output/surface/drawingsurface.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

namespace brisel {
namespace {

using test::InkBounds;

Metafile Sample()
{
    Metafile metafile;
    // Drawing goes into the surface that BeginRecord hands out, and EndRecord closes it. The frame
    // is set afterwards from the sample's frame, and it is what the file header and the loaded
    // Frame() report.
    test::DrawSample(metafile.BeginRecord(), true);
    metafile.EndRecord();
    metafile.SetFrame(test::kSampleFrame.Width(), test::kSampleFrame.Height());
    return metafile;
}

QImage PlayInto(const Metafile &metafile, QSize size, const Rect &rect)
{
    // Each call paints on a fresh white image, so any ink counted afterwards comes only from this
    // playback.
    QImage image = test::WhiteImage(size.width(), size.height());
    QPainter painter(&image);
    PainterContext dc(painter);
    metafile.Play(dc, rect);
    return image;
}

TEST(MetaFile, SavedFileLoadsBackAndPlaysTheSamePicture)
{
    Metafile original = Sample();
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("sample.wmf"));
    ASSERT_TRUE(original.SaveToFile(name));
    Metafile loaded;
    ASSERT_TRUE(loaded.LoadFromFile(name));
    // 8640 × 6194 units at 1440 per inch is 6 by about 4.3 inches, the sample frame.
    EXPECT_EQ(loaded.Frame(), (Size{8640, 6194}));
    EXPECT_EQ(loaded.UnitsPerInch(), 1440);

    // One tenth of the frame in each direction: 8640 / 10 = 864, and 6194 / 10 rounds to 620.
    const QSize size(864, 620);
    const Rect rect{0, 0, 864, 620};
    const QImage a = PlayInto(original, size, rect);
    const QImage b = PlayInto(loaded, size, rect);
    int differing = 0, ink = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            ink += test::IsInk(a.pixel(x, y));
            differing += test::IsInk(a.pixel(x, y)) != test::IsInk(b.pixel(x, y));
        }
    // Coordinates and fonts survive the file; the Greek letters come back from their Symbol
    // encoding. Only text runs placed apart may shift a pixel.
    EXPECT_GT(ink, 5000);
    // Fewer than one ink pixel in fifty may disagree: with, say, 10000 ink pixels, fewer than 200
    // may differ between the two images.
    EXPECT_LT(differing, ink / 50);
}

TEST(MetaFile, LoadingRefusesWhatIsNotAPlaceableMetafile)
{
    const QByteArray good = Sample().ToPlaceableWmf();
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    // Offset 20 holds the header checksum, so flipping one of its bits must make the checksum test
    // fail.
    QByteArray badChecksum = good;
    badChecksum[20] = char(badChecksum[20] ^ 0x40);
    QByteArray badKey = good;
    // Zeroes one byte of the leading four-byte key.
    badKey[3] = 0;
    QByteArray badVersion = good;
    // Byte 26 is the low byte of the version word that follows the 22-byte placeable header.
    badVersion[26] = 7;
    // The 22-byte placeable header and the 18-byte metafile header end at byte 40, where the first
    // record's size begins; raising its second byte makes that size run far past the data.
    QByteArray oversizedRecord = good;
    oversizedRecord[41] = char(0x7F);  // first record's size
    const Case cases[] = {
        {"empty", {}},
        {"header only", good.left(22)},
        {"checksum", badChecksum},
        {"key", badKey},
        {"version", badVersion},
        {"record past the end", oversizedRecord},
        {"cut in a record", good.left(good.size() / 2 + 1)},
    };
    for (const Case &c : cases) {
        // Each case starts from a loaded picture, so IsEmpty shows that a failed load discards it.
        Metafile metafile = Sample();
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_FALSE(metafile.LoadFromStream(buffer)) << c.what;
        EXPECT_TRUE(metafile.IsEmpty()) << c.what;  // the previous picture is gone
    }
}

// A damaged file (cut short, or with flipped record bytes) is refused with the previous picture
// gone, or read with the frame of its header; either way nothing crashes.
TEST(MetaFile, DamagedFilesAreRefusedOrReadWithTheirFrame)
{
    const QByteArray good = Sample().ToPlaceableWmf();
    const auto load = [](QByteArray bytes, Metafile &metafile) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return metafile.LoadFromStream(buffer);
    };
    const auto check = [&](const QByteArray &bytes, qsizetype at) {
        Metafile metafile = Sample();
        if (load(bytes, metafile)) {
            EXPECT_EQ(metafile.Frame(), Sample().Frame()) << at;
            // An accepted damaged picture only has to play without crashing; the image it produces
            // is thrown away.
            PlayInto(metafile, {100, 80}, {0, 0, 100, 80});
        } else {
            EXPECT_TRUE(metafile.IsEmpty()) << at;
        }
    };
    // Tries every fifth cut length, from 0 up to just short of the whole file.
    for (qsizetype cut = 0; cut < good.size(); cut += 5)
        check(good.left(cut), cut);
    // Bytes flipped behind the placeable header: counts and sizes become arbitrary.
    for (qsizetype at = 40; at < good.size(); at += 3) {
        QByteArray bytes = good;
        bytes[at] = char(~bytes[at]);
        check(bytes, at);
    }
}

TEST(MetaFile, PlayIsIsotropicCentredAndKeepsTheContext)
{
    Metafile metafile;
    {
        DrawingSurface dc(metafile.BeginRecord(), true);
        // The recording's logical window is the 1000 × 500 frame, twice as wide as it is high.
        SetMetafileMapping(dc, {0, 0, 1000, 500});
        dc.Pen().SetStyle(gdi::PS_NULL);
        dc.Brush().UseStock(4);
        dc.Rectangle({0, 0, 1000, 500});
    }
    metafile.SetFrame(1000, 500);

    QImage image = test::WhiteImage(600, 400);
    QPainter painter(&image);
    PainterContext dc(painter);
    const Mapping before = dc.State().mapping;
    // The target runs from (100, 0) to (500, 400), a 400 × 400 square. An aspect-keeping fit
    // scales by min(400/1000, 400/500) = 0.4, giving 400 × 200. Centred, that leaves (400 − 200) /
    // 2 = 100 rows above, hence ink from x 100 to 499 and y 100 to 299.
    metafile.Play(dc, {100, 0, 500, 400});
    // Play must hand the context back with the mapping it found.
    EXPECT_EQ(dc.State().mapping, before);
    // Ending the painter flushes the drawing before the image is read.
    painter.end();
    const QRect ink = InkBounds(image);
    EXPECT_NEAR(ink.left(), 100, 1);
    EXPECT_NEAR(ink.right(), 499, 1);
    EXPECT_NEAR(ink.top(), 100, 1);
    EXPECT_NEAR(ink.bottom(), 299, 1);
}

TEST(MetaFile, ImageHasOnePixelPerTwip)
{
    Metafile metafile;
    {
        DrawingSurface dc(metafile.BeginRecord(), true);
        SetMetafileMapping(dc, {0, 0, 2268, 2709});
        // A 28-twip pen centred on y = 1000 covers about 986 to 1014, so the pixels 30 above and
        // below stay white.
        dc.Pen().SetWidth(28);
        dc.Line(0, 1000, 2268, 1000);
    }
    metafile.SetFrame(2268, 2709);
    QTemporaryDir dir;
    for (const char *name : {"catalog_POLAR_2.JPG", "catalog.png"}) {
        const QString file = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(MetafileToImage(metafile, file, metafile.Frame())) << name;
        QImageReader reader(file);
        const QImage image = reader.read();
        // The image is one pixel larger than the 2268 × 2709 frame in each direction.
        EXPECT_EQ(image.size(), QSize(2269, 2710)) << name;
        EXPECT_TRUE(test::IsInk(image.pixel(1134, 1000))) << name;
        EXPECT_FALSE(test::IsInk(image.pixel(1134, 1030))) << name;
        EXPECT_FALSE(test::IsInk(image.pixel(1134, 970))) << name;
        // Tagged 1440 dpi, so the picture is placed at its size.
        EXPECT_EQ(std::lround(image.dotsPerMeterX() * 0.0254), 1440) << name;
        EXPECT_EQ(std::lround(image.dotsPerMeterY() * 0.0254), 1440) << name;
    }
    // An upper-case .JPG extension still yields JPEG data.
    EXPECT_EQ(QString::fromLatin1(QImageReader(dir.filePath(QStringLiteral("catalog_POLAR_2.JPG"))).format()),
              QStringLiteral("jpeg"));
    // An empty file name and an empty metafile both fail, and the failure writes no file.
    EXPECT_FALSE(MetafileToImage(metafile, QString(), metafile.Frame()));
    Metafile empty;
    EXPECT_FALSE(MetafileToImage(empty, dir.filePath(QStringLiteral("none.jpg")), {100, 100}));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.jpg"))));
}

}  // namespace
}  // namespace brisel
