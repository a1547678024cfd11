/*
 * A Metafile keeps its picture as a RecordingContext, whose calls are replayed in one of three
 * ways: into a WmfContext to save, into any context to play, or into a painter over an image.
 * Loading parses the placeable header and plays the WMF bits into a fresh recorder. Frame and
 * units per inch travel in the header, and playing maps the frame isotropically into the target
 * rectangle.
 */
#include "output/surface/metafile.h"

#include "output/surface/paintercontext.h"
#include "output/surface/placeableheader.h"
#include "output/surface/savebytes.h"
#include "output/surface/wmfcontext.h"
#include "output/surface/wmfreader.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace brisel {

// For example, take a frame of 1000 × 500 in a 200 × 200 rectangle. At 0.2 device units per
// logical unit both ways, roomX is 0 and roomY is 500, so the origin moves down by 250 × 0.2 = 50.
void MapFrameIntoRect(DeviceContext &dc, Size frame, const Rect &rect)
{
    dc.SetMapMode(gdi::MM_ISOTROPIC);
    dc.SetWindowExt(frame);
    dc.SetViewportExt({rect.Width(), rect.Height()});
    // Centre: half the logical room left over, in device units.
    const Mapping &m = dc.State().mapping;
    const double sx = double(m.viewportExt.cx) / m.windowExt.cx;
    const double sy = double(m.viewportExt.cy) / m.windowExt.cy;
    const int32_t roomX = int32_t(rect.Width() / sx) - frame.cx;
    const int32_t roomY = int32_t(rect.Height() / sy) - frame.cy;
    dc.SetViewportOrg({rect.left + int32_t(std::lround(roomX / 2 * sx)),
                       rect.top + int32_t(std::lround(roomY / 2 * sy))});
}

DeviceContext &Metafile::BeginRecord()
{
    mRecorder = std::make_unique<RecordingContext>();
    mRecording = true;
    return *mRecorder;
}

QByteArray Metafile::ToPlaceableWmf()
{
    EndRecord();
    WmfContext wmf;
    if (mRecorder)
        mRecorder->Replay(wmf);
    PlaceableHeader header;
    // The header holds 16-bit signed edges, so a frame of 40000 is written as 32767 and a negative
    // one as 0; left and top stay 0.
    header.right = int16_t(std::clamp<int32_t>(mFrame.cx, 0, INT16_MAX));
    header.bottom = int16_t(std::clamp<int32_t>(mFrame.cy, 0, INT16_MAX));
    header.unitsPerInch = mUnitsPerInch;
    return header.Serialize() + wmf.Bits();
}

bool Metafile::SaveToFile(const QString &fileName, QString *error)
{
    QString reason;
    const bool saved = SaveBytes(fileName, ToPlaceableWmf(), reason);
    if (error)
        *error = reason;
    return saved;
}

bool Metafile::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        mRecorder.reset();
        return false;
    }
    return LoadFromStream(file);
}

bool Metafile::LoadFromStream(QIODevice &stream)
{
    // The previous picture is gone before any check, and the new recorder replaces it only when
    // all the bits play, so a failed load leaves the metafile empty.
    mRecorder.reset();
    mRecording = false;
    // Metafiles of pictures and diagrams are small; a larger stream is not one of them.
    constexpr qint64 kLargest = 64 * 1024 * 1024;
    // Reading one byte past the limit tells a stream of exactly 64 MiB, which is kept, from a
    // larger one, which is refused, without reading the rest.
    const QByteArray bytes = stream.read(kLargest + 1);
    if (bytes.size() > kLargest)
        return false;
    const auto header = PlaceableHeader::Parse(bytes);
    if (!header)
        return false;
    auto recorder = std::make_unique<RecordingContext>();
    if (!PlayWmfBits(bytes.mid(PlaceableHeader::kSize), *recorder))
        return false;
    mRecorder = std::move(recorder);
    mFrame = {header->right - header->left, header->bottom - header->top};
    mUnitsPerInch = header->unitsPerInch;
    return true;
}

void Metafile::Play(DeviceContext &dc, const Rect &rect) const
{
    if (!mRecorder || mFrame.cx <= 0 || mFrame.cy <= 0 || rect.Width() <= 0
        || rect.Height() <= 0)
        return;
    // SaveDC and RestoreDC bracket the mapping set by MapFrameIntoRect and every state change the
    // records make, so neither reaches the caller's later drawing.
    dc.SaveDC();
    MapFrameIntoRect(dc, mFrame, rect);
    mRecorder->Replay(dc);
    dc.RestoreDC();
}

QByteArray MetafileImageBytes(Metafile &metafile, const char *format, Size frame)
{
    if (metafile.IsEmpty() || frame.cx <= 0 || frame.cy <= 0)
        return {};
    metafile.EndRecord();
    // One extra pixel each way leaves room for lines on the frame's right and bottom edges, at x =
    // w and y = h.
    QImage image(frame.cx + 1, frame.cy + 1, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    constexpr int kDotsPerMeter = 56693;  // 1440 dpi: one pixel per twip
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterContext dc(painter);
        metafile.Play(dc, {0, 0, frame.cx, frame.cy});
    }
    return EncodeImage(image, format, 90);  // line drawings: keep the edges clean
}

bool MetafileToImage(Metafile &metafile, const QString &fileName, Size frame, QString *error)
{
    if (fileName.isEmpty())
        return false;
    const QByteArray bytes = MetafileImageBytes(metafile, QFileInfo(fileName).suffix().toLower().toLatin1().constData(), frame);
    // This reason reaches *error only when no bytes were produced, since SaveBytes is not called
    // then.
    QString reason = fileName + QStringLiteral(": cannot be drawn");
    const bool saved = !bytes.isEmpty() && SaveBytes(fileName, bytes, reason);
    if (error)
        *error = reason;
    return saved;
}

}  // namespace brisel
