// Metafile: a picture recorded once and then saved as a placeable WMF, played into any
// context or turned into an image. Frames are in logical units (twips for every file we write).
#pragma once

#include "output/surface/recordingcontext.h"

#include <QIODevice>

#include <memory>

namespace brisel {

// Isotropic mapping of a frame of logical units into a device rectangle, centred: the mapping
// that playing a metafile sets up. Also usable to draw a diagram straight onto a device.
void MapFrameIntoRect(DeviceContext &dc, Size frame, const Rect &rect);

class Metafile {
public:
    // Discards any previous picture; diagram routines draw on the context returned, which lives
    // until the next BeginRecord, a load or the metafile's end.
    DeviceContext &BeginRecord();
    void EndRecord() { mRecording = false; }
    bool IsRecording() const { return mRecording; }
    bool IsEmpty() const { return !mRecorder || mRecorder->IsEmpty(); }

    void SetFrame(int32_t width, int32_t height) { mFrame = {width, height}; }
    Size Frame() const { return mFrame; }
    uint16_t UnitsPerInch() const { return mUnitsPerInch; }
    void SetUnitsPerInch(uint16_t units) { mUnitsPerInch = units; }

    // Placeable header (key, frame, units per inch, checksum) and the metafile bits.
    QByteArray ToPlaceableWmf();
    // Stops recording; false when the file cannot be written (an old file stays as it was),
    // with the reason in *error when it is given.
    bool SaveToFile(const QString &fileName, QString *error = nullptr);
    // A placeable WMF; false, with the previous picture gone, for a wrong key or checksum or
    // bits that are not a metafile.
    bool LoadFromFile(const QString &fileName);
    bool LoadFromStream(QIODevice &stream);

    // Plays the picture isotropically and centred into the rectangle; the context's state is
    // kept.
    void Play(DeviceContext &dc, const Rect &rect) const;

private:
    std::unique_ptr<RecordingContext> mRecorder;
    bool mRecording = false;
    Size mFrame;
    uint16_t mUnitsPerInch = 1440;
};

// Draws the metafile at one pixel per twip on white into a (w + 1) × (h + 1) image of the
// frame w × h, tagged with that resolution (1440 dpi), encoded as format ("jpg", "png", …);
// empty for an empty metafile or frame.
QByteArray MetafileImageBytes(Metafile &metafile, const char *format, Size frame);
// The same written to a file in the format of the name's extension (".JPG", ".PNG", …). False
// when nothing could be written (with the reason in *error when it is given); nothing is done
// for an empty metafile or name.
bool MetafileToImage(Metafile &metafile, const QString &fileName, Size frame, QString *error = nullptr);

}  // namespace brisel
