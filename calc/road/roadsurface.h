// Road surfaces of the road calculations and their reduced luminance coefficient tables.
//
// Surface numbers as the settings store keeps them: 1-4 R1-R4, 5-8 N1-N4, 9 C1, 10 C2. The
// N tables are not published in any source the program carries, so surfaces 5-8 have no
// table: ResolveRoadSurface says so and uses R3 instead. The tables are the CIE r-tables
// (resources/roadsurfaces, r x 10^4 there, r itself here).
#pragma once

#include <array>
#include <string>

namespace brisel {

constexpr int kRoadSurfaceR3 = 3;
constexpr int kRoadSurfaceC1 = 9;
constexpr int kRoadSurfaceC2 = 10;

// Average luminance coefficient q0 of a surface (1.0 for the N classes); a number without a
// surface counts as R3.
double RoadSurfaceQ0(int surface);
// True for the surfaces that have a table (R1-R4, C1, C2).
bool RoadSurfaceHasTable(int surface);
// The name shown in diagrams and lists: "R 3", "N 1", "C 2".
std::string RoadSurfaceName(int surface);
// The surfaces a user can choose, in list order.
constexpr std::array<int, 6> kRoadSurfaceChoices = {1, 2, 3, 4, kRoadSurfaceC1, kRoadSurfaceC2};

// The surface and q0 a calculation uses for a stored choice: the choice itself when it has a
// table, else R3 with R3's q0 and a message naming the stored surface.
struct RoadSurfaceChoice {
    int surface = kRoadSurfaceR3;
    double q0 = 0.07;
    std::string message;  // empty when the stored choice is used
};
RoadSurfaceChoice ResolveRoadSurface(int surface, double q0);

// One reduced luminance coefficient table: row 0 the beta angles (columns 1-20), column 0 the
// tan gamma values (rows 1-29), cell [0][0] the reference Q0 of the table.
class RoadSurface {
public:
    static constexpr int kRows = 30;
    static constexpr int kColumns = 21;
    using Table = std::array<std::array<float, kColumns>, kRows>;

    RoadSurface();  // R3
    // A table of the caller's (surface number 0).
    explicit RoadSurface(const Table &cells) : mSurface(0), mTable(cells) {}
    // Selects a surface; one without a table selects R3 and returns false.
    bool SelectSurface(int surface);
    int Surface() const { return mSurface; }
    float ReferenceQ0() const { return mTable[0][0]; }
    const Table &Cells() const { return mTable; }

    // r at angle beta (degrees, its magnitude counts) and t = tan gamma: 0 for t < 0, t > 12
    // or |beta| > 180. Three-point Lagrange interpolation in beta, then in t, each result kept
    // between the two table values that enclose the argument, so a monotone row or column
    // never overshoots and every stored node is returned exactly.
    float Coefficient(double beta, double t) const;

private:
    int mSurface = kRoadSurfaceR3;
    Table mTable;
};

}  // namespace brisel
