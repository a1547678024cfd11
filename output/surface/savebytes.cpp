/*
 * SaveBytes hands a QByteArray to WriteFileAtomically under the file name's local 8-bit encoding,
 * and EncodeImage encodes a QImage into an in-memory byte array through QImageWriter.
 */
#include "output/surface/savebytes.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include "photometry/common/atomicfile.h"

namespace brisel {

bool SaveBytes(const QString &fileName, const QByteArray &bytes, QString &error)
{
    std::string reason;
    if (WriteFileAtomically(QFile::encodeName(fileName).toStdString(),
                            std::string_view(bytes.constData(), size_t(bytes.size())), reason))
        return true;
    // The reason reported by WriteFileAtomically becomes the error text, decoded from the local
    // 8-bit encoding.
    error = QString::fromLocal8Bit(reason);
    return false;
}

QByteArray EncodeImage(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    // On a failed encode the buffer's contents are discarded and an empty array is returned.
    return writer.write(image) ? bytes : QByteArray();
}

}  // namespace brisel
