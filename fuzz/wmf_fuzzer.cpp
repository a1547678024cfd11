// Placeable WMF reader (product pictures and sketches) on any bytes; a picture it accepts is
// played into a recording context as the picture editors draw it.
#include <QBuffer>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

#include "output/surface/recordingcontext.h"
#include "output/surface/metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace brisel;
    // Text is measured with the fonts of a GUI application; no window is ever shown.
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "wmf_fuzzer";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Metafile metafile;
    if (!metafile.LoadFromStream(buffer))
        return 0;
    RecordingContext target;
    metafile.Play(target, {0, 0, 1000, 800});
    return 0;
}
