// RecordingContext: a device context that keeps every call that reaches it, to be replayed on any
// other context later (metafiles in memory, previews, tests). Replay issues the same context
// calls again, so the target's own mapping stays under the recorded one as long as the
// recording does not set it.
#pragma once

#include "output/surface/devicecontext.h"

#include <vector>

namespace brisel {

class RecordingContext : public DeviceContext {
public:
    struct RecordedCall {
        enum Kind { State, Save, Restore, Polyline, Polygon, Ellipse, Text, Image } kind;
        uint32_t changes = 0;        // State: the attributes that were set
        ContextState state;              // State: their values
        std::vector<Point> points;  // Polyline, Polygon; Ellipse, Image: two corners; Text: one point
        QString text;
        QImage image;
    };

    const std::vector<RecordedCall> &Records() const { return mRecords; }
    bool IsEmpty() const { return mRecords.empty(); }
    void Replay(DeviceContext &target) const;

protected:
    void ApplyState(const ContextState &state, uint32_t changes) override;
    void SaveState() override;
    void RestoreState() override;
    void DrawPolyline(std::span<const Point> points) override;
    void DrawPolygon(std::span<const Point> points) override;
    void DrawEllipse(const Rect &box) override;
    void DrawText(Point p, const QString &text) override;
    void DrawImage(const Rect &box, const QImage &image) override;

private:
    std::vector<RecordedCall> mRecords;
};

}  // namespace brisel
