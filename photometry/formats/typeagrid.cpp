#include "photometry/formats/typeagrid.h"

#include <algorithm>
#include <cmath>

#include "photometry/record/anglegrid.h"
#include "photometry/record/photometricrecord.h"

namespace brisel {

namespace {

struct Axis {
    std::vector<float> angles;  // ascending, -90..90
    std::vector<int> source;    // index into the file's list
};

// The file's angles, completed by their mirror images when the list starts at 0.
Axis Mirrored(const std::vector<float> &angles)
{
    Axis axis;
    const int n = int(angles.size());
    if (NearAngle(angles.front(), 0)) {
        for (int k = n - 1; k >= 1; --k) {
            axis.angles.push_back(-angles[size_t(k)]);
            axis.source.push_back(k);
        }
    }
    for (int k = 0; k < n; ++k) {
        axis.angles.push_back(angles[size_t(k)]);
        axis.source.push_back(k);
    }
    return axis;
}

bool WithinQuarter(const std::vector<float> &angles)
{
    return angles.front() >= -90 && angles.back() <= 90;
}

}  // namespace

bool CreateGridFromTypeA(PhotometricRecord &r, const std::vector<float> &vertical, const std::vector<float> &horizontal,
                         const std::vector<std::vector<float>> &candela, std::string &fault)
{
    if (!WithinQuarter(vertical) || !WithinQuarter(horizontal)) {
        fault = "Type A angles outside -90..90";
        return false;
    }
    const Axis v = Mirrored(vertical), h = Mirrored(horizontal);

    // Planes C = -H, as angles of 0..360, and a dark plane one step beyond each end of the
    // measured range, so that the lookups fall to 0 behind the luminaire.
    struct Plane {
        float c;
        int source;  // -1: dark
    };
    std::vector<Plane> planes;
    for (size_t k = 0; k < h.angles.size(); ++k) {
        const float c = -h.angles[k];
        planes.push_back({c < 0 ? c + 360 : c + 0.0f, h.source[k]});
    }
    float step = 180;
    for (size_t k = 1; k < h.angles.size(); ++k)
        step = std::min(step, h.angles[k] - h.angles[k - 1]);
    if (!(step > 0)) {
        fault = "a Type A horizontal angle is listed twice";
        return false;
    }
    const float first = -h.angles.back(), last = -h.angles.front();
    const float darkAfter = last + step, darkBefore = first - step + 360;
    if (darkAfter < darkBefore) {
        planes.push_back({darkAfter, -1});
        planes.push_back({darkBefore, -1});
    } else if (last + 0.5f * step < first + 360 - 0.5f * step) {
        planes.push_back({0.5f * (last + first + 360), -1});
    }
    std::sort(planes.begin(), planes.end(), [](const Plane &a, const Plane &b) { return a.c < b.c; });

    std::vector<float> cAngles, gammas;
    for (const Plane &p : planes)
        cAngles.push_back(p.c);
    for (const float angle : v.angles)
        gammas.push_back(angle + 90);
    r.PhotometricSystem = 0;
    if (!CreateCGrid(r, 0, int(planes.size()), cAngles, gammas)) {
        fault = "not enough memory for the candela values";
        return false;
    }
    for (size_t i = 0; i < planes.size(); ++i) {
        for (size_t j = 0; j < v.angles.size(); ++j) {
            const int block = planes[i].source;
            const float value = block < 0 ? 0.0f : candela[size_t(block)][size_t(v.source[j])];
            r.SetValue(int(i) + 1, int(j) + 1, value);
        }
    }
    return true;
}

}  // namespace brisel
