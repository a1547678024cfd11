/*
 * Turns a cell grid into iso-lines, device polylines and label boxes in stages, each using the
 * state the previous one leaves. SetGrid sizes the cells, PrepareGrid or UseGrid resamples them
 * into the fine grid, and TraceLevels fills the lines. SetViewport projects the lines, and
 * PlaceLabels chooses boxes on that projection. Tracing clears the projection and labels, and
 * projecting clears the labels, so the later stages must be repeated after an earlier one runs
 * again.
 */
#include "calc/planes/isoobject.h"

#include <algorithm>
#include <cmath>

#include "calc/planes/isolevels.h"
#include "photometry/common/mathutil.h"

namespace brisel {

bool IsoObject::SetGrid(double dy, double dx, double depth, double width)
{
    *this = IsoObject();
    // SetGrid resets the whole object first, so a refused size leaves it empty with zero counts,
    // not holding the previous grid.
    if (!(dy > 0 && dx > 0 && depth > 0 && width > 0))
        return false;
    const int64_t nx = RoundEven(width / dx), ny = RoundEven(depth / dy);
    // Each side is capped at 100000 cells and the total at 10000000; with both sides capped, the
    // 64-bit product cannot overflow.
    if (nx < 1 || ny < 1 || nx > 100000 || ny > 100000 || nx * ny > 10000000)
        return false;
    mWidth = width;
    mDepth = depth;
    mDx = dx;
    mDy = dy;
    mNx = int(nx);
    mNy = int(ny);
    mCells = Grid(mNx, mNy);
    return true;
}

void IsoObject::UseGrid(const Grid &cells)
{
    mFine = Resample(cells, mDx, mDy, mWidth, mDepth, kFineTarget, &mFailedNodes);
}

void IsoObject::PrepareGrid()
{
    UseGrid(mCells);
    // The statistics and default levels come from the cells, not from the resampled fine grid.
    mStats = mCells.Statistics();
    mDefaultLevels = AutoLevels(mStats.Min, mStats.Max, 1.0);
}

void IsoObject::Prepare()
{
    PrepareGrid();
    TraceLevels(mDefaultLevels);
}

void IsoObject::TraceLevels(const std::vector<float> &levels)
{
    mLines.clear();
    // The device polylines and labels belong to the old lines, so they are dropped as well.
    mDevice.clear();
    mLabels.clear();
    for (const float level : levels)
        TraceLevel(mFine, level, mLines);
    // The stable sort keeps the tracing order among lines of equal area and level.
    std::stable_sort(mLines.begin(), mLines.end(), [](const IsoLine &a, const IsoLine &b) {
        if (a.BoundingArea != b.BoundingArea)
            return a.BoundingArea > b.BoundingArea;
        return a.Level < b.Level;
    });
}

void IsoObject::SetViewport(int left, int top, int right, int bottom)
{
    const double sx = mWidth > 0 ? (right - left) / mWidth : 0;
    const double sy = mDepth > 0 ? (bottom - top) / mDepth : 0;
    // Device y grows downwards, hence the negated y scale, so plane y = 0 lands on bottom. A plane
    // of zero width or depth gives scale 0 on that axis.
    mView = Matrix4::Scale({sx, -sy, 1}) * Matrix4::Translation({double(left), double(bottom), 0});
    mDevice.clear();
    mLabels.clear();
    for (const IsoLine &line : mLines) {
        DevicePolyline d;
        d.Level = line.Level;
        d.Points.reserve(line.Points.size());
        d.Weights.reserve(line.Points.size());
        for (const IsoPoint &p : line.Points) {
            const Vec3 v = mView.Transform({p.x, p.y, 0});
            d.Points.push_back({int(RoundEven(v.x)), int(RoundEven(v.y))});
            d.Weights.push_back(p.weight);
        }
        mDevice.push_back(std::move(d));
    }
}

void IsoObject::PlaceLabels(const DeviceRect &allowed, int spacing, int halfWidth, int halfHeight)
{
    // Boxes stay indexed by line, parallel to mDevice, even for lines that get none.
    mLabels.assign(mDevice.size(), {});
    std::vector<DeviceRect> placed;
    for (size_t l = 0; l < mDevice.size(); ++l) {
        const DevicePolyline &line = mDevice[l];
        bool recent = false;
        int counter = 0;
        for (size_t k = 0; k < line.Points.size(); ++k) {
            // After a label, the next `spacing` points are skipped: with spacing 3 and a label at
            // point 5, point 9 is the first that can take another.
            if (++counter > spacing)
                recent = false;
            // Edge points (weight 0) take no label but end the spacing wait, so the next interior
            // point may take one at once.
            if (line.Weights[k] < 1) {
                recent = false;
                continue;
            }
            const DevicePoint p = line.Points[k];
            const DeviceRect box{p.x - halfWidth, p.y - halfHeight, p.x + halfWidth, p.y + halfHeight};
            if (recent || !allowed.Contains(box))
                continue;
            // Each box is checked against the boxes of every earlier line, so earlier (larger)
            // lines get space first.
            if (std::any_of(placed.begin(), placed.end(), [&](const DeviceRect &b) { return b.Intersects(box); }))
                continue;
            placed.push_back(box);
            mLabels[l].push_back(box);
            recent = true;
            counter = 0;
        }
    }
}

std::vector<LabelGroup> IsoObject::LabelGroups() const
{
    std::vector<LabelGroup> groups;
    for (size_t l = 0; l < mLabels.size(); ++l) {
        const float level = mDevice[l].Level;
        // A level joins the first group within 0.001 and takes that group's level. When
        // PlaceLabels has not run since the last SetViewport, mLabels is empty and no groups are
        // returned.
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const LabelGroup &g) { return std::abs(g.Level - level) < 0.001f; });
        if (it == groups.end()) {
            groups.push_back({level, {}});
            it = groups.end() - 1;
        }
        it->Boxes.insert(it->Boxes.end(), mLabels[l].begin(), mLabels[l].end());
    }
    return groups;
}

}  // namespace brisel
