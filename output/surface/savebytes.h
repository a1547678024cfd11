// Graphic files leave the program through WriteFileAtomically (photometry/common/atomicfile.h);
// these are its Qt faces: a file name as Qt holds it, and the encoded bytes of an image.
#pragma once

#include <QByteArray>
#include <QString>

class QImage;

namespace brisel {

// Writes bytes to fileName as a whole or not at all; false with error "<file>: <reason>".
bool SaveBytes(const QString &fileName, const QByteArray &bytes, QString &error);

// image encoded as format ("png", "jpg"); empty when the encoder fails.
QByteArray EncodeImage(const QImage &image, const char *format, int quality = -1);

}  // namespace brisel
