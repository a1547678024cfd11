// Fonts and text measurement shared by every back end. A font is resolved to an installed face
// ("Arial" and the other Windows core faces map to the DejaVu faces of fonts-dejavu-core, so
// output does not depend on the machine) and measured unhinted at a fixed reference size, then
// scaled to the logical height: measuring and drawing agree at any zoom.
#pragma once

#include "output/surface/drawtypes.h"

#include <QFont>
#include <QPointF>
#include <QSizeF>

namespace brisel {

// Pixel size of the reference font that TextMetrics measures and PainterContext draws with.
constexpr int kReferenceFontSize = 1024;

QString ResolveFontFamily(const QString &face);

// The font of a spec at the reference pixel size (escapement not applied).
QFont ReferenceFont(const FontSpec &spec);

struct TextMetrics {
    double scale = 0;    // logical units per reference pixel
    double ascent = 0;   // logical units
    double descent = 0;  // logical units
};

TextMetrics FontMetrics(const FontSpec &spec);

// Width and cell height of a text in logical units.
QSizeF MeasureTextExtent(const FontSpec &spec, const QString &text);

// Offset from the reference point of a text to the left end of its baseline, in logical units
// of the unrotated text (x to the right, y downwards), for a gdi::TA_* alignment.
QPointF BaselineOffset(const FontSpec &spec, const QString &text, uint32_t align);

}  // namespace brisel
