// TRecordingDC: a device context that keeps every call that reaches it, to be replayed on any
// other context later (metafiles in memory, previews, tests). Replay issues the same context
// calls again, so the target's own mapping stays under the recorded one as long as the
// recording does not set it.
#pragma once

#include "output/surface/devicecontext.h"

#include <vector>

namespace brisel {

class TRecordingDC : public TDeviceContext {
public:
    struct TRecord {
        enum Kind { State, Save, Restore, Polyline, Polygon, Ellipse, Text, Image } kind;
        uint32_t changes = 0;        // State: the attributes that were set
        TDcState state;              // State: their values
        std::vector<TPoint> points;  // Polyline, Polygon; Ellipse, Image: two corners; Text: one point
        QString text;
        QImage image;
    };

    const std::vector<TRecord> &Records() const { return mRecords; }
    bool IsEmpty() const { return mRecords.empty(); }
    void Replay(TDeviceContext &target) const;

protected:
    void ApplyState(const TDcState &state, uint32_t changes) override;
    void SaveState() override;
    void RestoreState() override;
    void DrawPolyline(std::span<const TPoint> points) override;
    void DrawPolygon(std::span<const TPoint> points) override;
    void DrawEllipse(const TRect &box) override;
    void DrawText(TPoint p, const QString &text) override;
    void DrawImage(const TRect &box, const QImage &image) override;

private:
    std::vector<TRecord> mRecords;
};

}  // namespace brisel
