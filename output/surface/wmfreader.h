// Reading Windows metafile bits (after the placeable header) into a device context: the
// records for mapping, attributes, pens, brushes, fonts, lines, polygons, ellipses and text.
// Bitmaps, regions, palettes and clipping are skipped (their objects still take their slot).
#pragma once

#include <QByteArray>

namespace brisel {

class DeviceContext;

// Plays the records on the target. False, with nothing guaranteed about what was drawn, when
// the bits are not a metafile: a bad header or a record that does not fit.
bool PlayWmfBits(const QByteArray &bits, DeviceContext &target);

}  // namespace brisel
