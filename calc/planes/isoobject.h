// The iso object: drives the iso-line engine from a cell grid to device polylines and label
// boxes. Plain value types; no drawing here (the diagram routines draw what it returns).
//
// Use, in this order:
//   IsoObject iso;
//   iso.SetGrid(dy, dx, depth, width);        // false: sizes not positive, nothing to draw
//   fill iso.Cells() (cells 1..Nx() x 1..Ny(), centre of cell (i, j) at ((i - 0.5) dx, (j - 0.5) dy))
//   iso.Prepare();                             // fine node grid, statistics, default levels
//   iso.TraceLevels(levels);                   // closed lines, largest first
//   iso.SetViewport(left, top, right, bottom); // plane (0, 0) -> (left, bottom), (W, D) -> (right, top)
//   iso.DevicePolylines();                     // one per line, each knows its level
//   iso.PlaceLabels(allowed, spacing, halfWidth, halfHeight);
//   iso.LabelGroups();                         // label boxes per level, never overlapping
// A caller with its own cell grid (the road diagrams) calls UseGrid(cells) instead of filling
// Cells() and Prepare(), and computes the statistics it needs itself.
#pragma once

#include <vector>

#include "calc/planes/contour.h"
#include "calc/planes/grid.h"
#include "calc/common/matrix4.h"

namespace brisel {

struct DevicePoint {
    int x = 0;
    int y = 0;
};

// Device rectangle; y grows downwards (top < bottom).
struct DeviceRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    // True when the two rectangles share interior points.
    bool Intersects(const DeviceRect &o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Contains(const DeviceRect &o) const
    {
        return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
    }
};

// A projected iso-line: its device points and their weights (0: on the plane's edge).
struct DevicePolyline {
    float Level = 0;
    std::vector<DevicePoint> Points;
    std::vector<int> Weights;
};

struct LabelGroup {
    float Level = 0;
    std::vector<DeviceRect> Boxes;  // centred on a point of a line of this level
};

class IsoObject {
public:
    static constexpr int kFineTarget = 48;  // intervals on the shorter side of the fine grid

    // Stores the plane (width W along x, depth D along y, m) and makes round(W / dx) x
    // round(D / dy) zero cells. Refuses (false, no cells) any size that is not positive.
    bool SetGrid(double dy, double dx, double depth, double width);
    Grid &Cells() { return mCells; }
    const Grid &Cells() const { return mCells; }
    int Nx() const { return mNx; }
    int Ny() const { return mNy; }
    double Dx() const { return mDx; }
    double Dy() const { return mDy; }
    double Width() const { return mWidth; }
    double Depth() const { return mDepth; }

    // Resamples the cell grid, computes its statistics and the default levels (PrepareGrid),
    // and traces the default levels.
    void Prepare();
    void PrepareGrid();
    // Resamples a caller's cell grid (same plane as SetGrid) into the fine node grid.
    void UseGrid(const Grid &cells);
    const NodeGrid &FineGrid() const { return mFine; }
    // Nodes of the fine grid that could not be computed (left at 0) at the last resampling.
    int FailedNodes() const { return mFailedNodes; }
    const GridStats &Stats() const { return mStats; }
    const std::vector<float> &DefaultLevels() const { return mDefaultLevels; }

    // Replaces the lines by those of `levels`, sorted by bounding area (largest first; equal
    // areas lower level first).
    void TraceLevels(const std::vector<float> &levels);
    const std::vector<IsoLine> &Lines() const { return mLines; }

    // Top view of the plane onto the device rectangle; projects every line.
    void SetViewport(int left, int top, int right, int bottom);
    const std::vector<DevicePolyline> &DevicePolylines() const { return mDevice; }

    // Label boxes of 2 halfWidth x 2 halfHeight centred on interior points of the device
    // polylines: inside `allowed`, overlapping no box placed before, and at least `spacing`
    // points apart along one line.
    void PlaceLabels(const DeviceRect &allowed, int spacing, int halfWidth, int halfHeight);
    // The boxes per level (levels within 0.001 are one), in the order of the lines.
    std::vector<LabelGroup> LabelGroups() const;

private:
    double mWidth = 0, mDepth = 0, mDx = 0, mDy = 0;
    int mNx = 0, mNy = 0;
    Grid mCells;
    NodeGrid mFine;
    int mFailedNodes = 0;
    GridStats mStats;
    std::vector<float> mDefaultLevels;
    std::vector<IsoLine> mLines;
    Matrix4 mView;
    std::vector<DevicePolyline> mDevice;
    std::vector<std::vector<DeviceRect>> mLabels;  // per line
};

}  // namespace brisel
