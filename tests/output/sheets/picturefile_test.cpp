// Picture files drawn into a rectangle: images, metafiles and what is refused.
#include "output/sheets/picturefile.h"

#include "output/diagrams/diagramroutine.h"
#include "output/rasterutil.h"
#include "output/surface/paintercontext.h"
#include "output/surface/recordingcontext.h"
#include "output/surface/drawingsurface.h"
#include "output/surface/metafile.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brisel {
namespace {

// The thresholds accept near-red pixels rather than exact 255,0,0, because the JPEG copy is lossy
// and scaled drawing can shift colour values slightly.
bool IsRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
}

// Draws the file into a 400 × 400 pixel image whose logical page is 4000 × 4000 units.
QImage Drawn(const QString &file, Rect &rect, bool viaRecording = false)
{
    QImage image = test::WhiteImage(400, 400);
    QPainter painter(&image);
    PainterContext dc(painter);
    // The page is 4000 units wide on 400 pixels, so each pixel covers 10 units. A rectangle {0,
    // 1000, 4000, 3000} lands on pixel rows 100 to 299.
    MapFrameIntoRect(dc, {4000, 4000}, {0, 0, 400, 400});
    if (viaRecording) {
        RecordingContext recording;
        // The picture is drawn into a recording, and the recording is then replayed onto the
        // image. The pixels must match the direct path.
        DrawPictureFile(file, rect, recording, 4);
        recording.Replay(dc);
    } else {
        DrawPictureFile(file, rect, dc, 4);
    }
    return image;
}

TEST(PictureFile, ImagesAreFittedCentredWithTheirAspect)
{
    QTemporaryDir dir;
    // The source has a 2:1 aspect. In the 4000 × 4000 square the width fills and the height
    // becomes 2000, centred: top = (4000 − 2000) / 2 = 1000. That gives {0, 1000, 4000, 3000}.
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The upper-case ".JPG" must be accepted like the lower-case extensions.
    for (const char *name : {"p.png", "p.JPG", "p.bmp"}) {
        const QString file = dir.filePath(QLatin1String(name));
        ASSERT_TRUE(red.save(file));
        for (const bool viaRecording : {false, true}) {
            Rect rect{0, 0, 4000, 4000};
            const QImage image = Drawn(file, rect, viaRecording);
            // DrawPictureFile writes the fitted rectangle back through rect.
            EXPECT_EQ(rect, (Rect{0, 1000, 4000, 3000})) << name;
            EXPECT_TRUE(IsRed(image.pixel(200, 200))) << name;
            // Pixel (5, 105) lies just inside the top-left of the fitted rows 100 to 299. Rows 95
            // and 305 lie just outside and must stay white.
            EXPECT_TRUE(IsRed(image.pixel(5, 105))) << name;
            EXPECT_EQ(image.pixel(200, 95), qRgb(255, 255, 255)) << name;
            EXPECT_EQ(image.pixel(200, 305), qRgb(255, 255, 255)) << name;
        }
    }
}

TEST(PictureFile, MetafilesPlayIntoTheFittedRectangle)
{
    QTemporaryDir dir;
    Metafile metafile;
    {
        // With no outline, the rectangle fills the whole 1000 × 2000 frame with stock brush 4, so
        // the ink marks the frame exactly.
        DrawingSurface dc(metafile.BeginRecord(), true);
        SetMetafileMapping(dc, {0, 0, 1000, 2000});
        dc.Pen().SetStyle(gdi::PS_NULL);
        dc.Brush().UseStock(4);
        dc.Rectangle({0, 0, 1000, 2000});
    }
    // The frame has a 1:2 aspect. The height fills 4000 and the width becomes 2000, centred from
    // 1000. That gives {1000, 0, 3000, 4000}, which is pixel columns 100 to 299.
    metafile.SetFrame(1000, 2000);
    const QString file = dir.filePath(QStringLiteral("sketch.wmf"));
    ASSERT_TRUE(metafile.SaveToFile(file));
    Rect rect{0, 0, 4000, 4000};
    const QImage image = Drawn(file, rect);
    EXPECT_EQ(rect, (Rect{1000, 0, 3000, 4000}));
    const QRect ink = test::InkBounds(image);
    EXPECT_NEAR(ink.left(), 100, 1);
    EXPECT_NEAR(ink.right(), 299, 1);
    EXPECT_NEAR(ink.top(), 0, 1);
    EXPECT_NEAR(ink.bottom(), 399, 1);
}

TEST(PictureFile, WhatCannotBeReadDrawsNothing)
{
    QTemporaryDir dir;
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The file named p.gif holds a valid PNG, so its refusal comes from the extension, not the
    // contents.
    ASSERT_TRUE(red.save(dir.filePath(QStringLiteral("p.gif.png"))));
    QFile::copy(dir.filePath(QStringLiteral("p.gif.png")), dir.filePath(QStringLiteral("p.gif")));
    QFile broken(dir.filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file starts like a PNG but has no decodable image after the signature.
    broken.write("\x89PNG not really");
    broken.close();
    QFile notWmf(dir.filePath(QStringLiteral("broken.wmf")));
    ASSERT_TRUE(notWmf.open(QIODevice::WriteOnly));
    notWmf.write("nothing");
    notWmf.close();
    for (const char *name : {"missing.png", "p.gif", "broken.png", "broken.wmf"}) {
        Rect rect{0, 0, 4000, 4000};
        QImage image = test::WhiteImage(400, 400);
        QPainter painter(&image);
        PainterContext dc(painter);
        // Every case returns false. The rectangle is left unchanged and nothing is painted.
        EXPECT_FALSE(DrawPictureFile(dir.filePath(QLatin1String(name)), rect, dc, 4)) << name;
        // Painting is ended before the image pixels are inspected.
        painter.end();
        EXPECT_EQ(rect, (Rect{0, 0, 4000, 4000})) << name;
        EXPECT_TRUE(test::InkBounds(image).isNull()) << name;
    }
}

}  // namespace
}  // namespace brisel
