// A device context that writes down what reaches the back end, for tests of what the
// drawing layer sends and what it holds back.
#pragma once

#include "output/devicecontext.h"

#include <string>
#include <vector>

namespace brisel::test {

class TCallLog : public TDeviceContext {
public:
    struct Call {
        std::string verb;            // "state", "save", "restore", "polyline", …
        uint32_t changes = 0;        // for "state"
        TDcState state;              // at the call
        std::vector<TPoint> points;  // polyline, polygon; ellipse box as two points; text point
        QString text;
    };
    std::vector<Call> calls;

    size_t Count(const std::string &verb) const
    {
        size_t n = 0;
        for (const Call &c : calls)
            n += c.verb == verb;
        return n;
    }
    std::vector<const Call *> Of(const std::string &verb) const
    {
        std::vector<const Call *> out;
        for (const Call &c : calls)
            if (c.verb == verb)
                out.push_back(&c);
        return out;
    }

protected:
    void ApplyState(const TDcState &s, uint32_t changes) override
    {
        calls.push_back({"state", changes, s, {}, {}});
    }
    void SaveState() override { calls.push_back({"save", 0, State(), {}, {}}); }
    void RestoreState() override { calls.push_back({"restore", 0, State(), {}, {}}); }
    void DrawPolyline(std::span<const TPoint> p) override
    {
        calls.push_back({"polyline", 0, State(), {p.begin(), p.end()}, {}});
    }
    void DrawPolygon(std::span<const TPoint> p) override
    {
        calls.push_back({"polygon", 0, State(), {p.begin(), p.end()}, {}});
    }
    void DrawEllipse(const TRect &r) override
    {
        calls.push_back({"ellipse", 0, State(), {{r.left, r.top}, {r.right, r.bottom}}, {}});
    }
    void DrawText(TPoint p, const QString &text) override
    {
        calls.push_back({"text", 0, State(), {p}, text});
    }
};

}  // namespace brisel::test
