// The boxes the texts of a recorded drawing cover, for tests of labels that must stand apart.
#pragma once

#include "output/surface/recordingcontext.h"
#include "output/surface/textmetrics.h"

#include <QRectF>
#include <QString>

#include <utility>
#include <vector>

namespace brisel::test {

// Each unrotated text with the box it covers (advance width by ascent + descent), by the font
// and the alignment in force where it is drawn; turned texts are left out.
inline std::vector<std::pair<QString, QRectF>> TextBoxes(const RecordingContext &dc)
{
    ContextState state;
    std::vector<std::pair<QString, QRectF>> boxes;
    for (const auto &r : dc.Records()) {
        if (r.kind == RecordingContext::RecordedCall::State) {
            if (r.changes & SC_FONT)
                state.font = r.state.font;
            if (r.changes & SC_TEXTALIGN)
                state.textAlign = r.state.textAlign;
        }
        if (r.kind != RecordingContext::RecordedCall::Text || state.font.escapement != 0)
            continue;
        const QPointF baseline =
            QPointF(r.points[0].x, r.points[0].y) + BaselineOffset(state.font, r.text, state.textAlign);
        const TextMetrics m = FontMetrics(state.font);
        boxes.emplace_back(r.text, QRectF(baseline.x(), baseline.y() - m.ascent,
                                          MeasureTextExtent(state.font, r.text).width(), m.ascent + m.descent));
    }
    return boxes;
}

}  // namespace brisel::test
