#include "calc/utilisation/litgefficiency.h"

#include <array>
#include <cmath>
#include <limits>

#include "calc/utilisation/litgfluxsplit.h"
#include "calc/common/viewfactor.h"
#include "photometry/common/vectorstate.h"

namespace brisel {

namespace {

// Surfaces: 0 ceiling, 1 upper wall strip, 2 walls, 3 work plane.
using Matrix = std::array<std::array<long double, 4>, 4>;

// Inverse by Gauss-Jordan with partial pivoting over the first n rows and columns.
Matrix Inverse(Matrix a, int n)
{
    Matrix inv{};
    for (int i = 0; i < n; ++i)
        inv[i][i] = 1;
    for (int col = 0; col < n; ++col) {
        int pivot = col;
        for (int row = col + 1; row < n; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col]))
                pivot = row;
        std::swap(a[col], a[pivot]);
        std::swap(inv[col], inv[pivot]);
        const long double d = a[col][col];
        for (int j = 0; j < n; ++j) {
            a[col][j] /= d;
            inv[col][j] /= d;
        }
        for (int row = 0; row < n; ++row) {
            if (row == col)
                continue;
            const long double f = a[row][col];
            for (int j = 0; j < n; ++j) {
                a[row][j] -= f * a[col][j];
                inv[row][j] -= f * inv[col][j];
            }
        }
    }
    return inv;
}

// Column 3 (work plane) of the transfer matrix T = (I - diag(rho) G)^-1 of room index k.
std::array<long double, 4> WorkPlaneColumn(double k, const int (&rho)[3], bool cavity)
{
    const double x = 1.625 * k, y = 2.6 * k;
    Matrix g{};
    if (!cavity) {
        // Surfaces 0, 2, 3: the ceiling lies in the luminaire plane.
        const double f1 = ParallelRectanglesViewFactor(x, y, 1);
        g[0][3] = g[3][0] = f1;
        g[0][2] = g[3][2] = 1 - f1;
        g[2][0] = g[2][3] = k * (1 - f1) / 2;
        g[2][2] = 1 - 2 * g[2][0];
    } else {
        const double fa = ParallelRectanglesViewFactor(x, y, 1.5);
        const double fb = ParallelRectanglesViewFactor(x, y, 0.5);
        const double fc = ParallelRectanglesViewFactor(x, y, 1);
        g[0][1] = 1 - fb, g[0][2] = fb - fa, g[0][3] = fa;
        g[1][0] = k * g[0][1], g[1][1] = 1 - 2 * g[1][0], g[1][3] = k * (fc - fa), g[1][2] = g[1][0] - g[1][3];
        g[2][0] = k * g[0][2] / 2, g[2][1] = g[1][2] / 2, g[2][3] = k * (1 - fc) / 2, g[2][2] = 1 - 2 * g[2][3];
        g[3][0] = fa, g[3][1] = fc - fa, g[3][2] = 1 - fc;
    }
    const long double r[4] = {rho[0] / 100.0L, rho[1] / 100.0L, rho[1] / 100.0L, rho[2] / 100.0L};
    // Without the cavity the strip (1) drops out: map the three surfaces onto 0..2.
    const int used[4] = {0, 1, 2, 3};
    const int plain[3] = {0, 2, 3};
    const int *map = cavity ? used : plain;
    const int n = cavity ? 4 : 3;
    Matrix a{};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[i][j] = (i == j) - r[map[i]] * g[map[i]][map[j]];
    const Matrix t = Inverse(a, n);
    std::array<long double, 4> column{};
    for (int i = 0; i < n; ++i)
        column[map[i]] = t[i][n - 1];
    return column;
}

struct Transfers {
    std::array<long double, 4> column[2][kLitgRoomIndexCount][kLitgCombinationCount];
};

// Built once: 10 room indices x 15 combinations x 2 cases.
const Transfers &AllTransfers()
{
    static const Transfers transfers = [] {
        Transfers t;
        for (int cavity = 0; cavity < 2; ++cavity)
            for (int i = 0; i < kLitgRoomIndexCount; ++i)
                for (int c = 0; c < kLitgCombinationCount; ++c)
                    t.column[cavity][i][c] = WorkPlaneColumn(kLitgRoomIndices[i], kLitgReflectances[c], cavity);
        return t;
    }();
    return transfers;
}

}  // namespace

bool LitgUsesCavity(const PhotometricRecord &record)
{
    return record.LuminaireFlux > 0 && record.UpwardFlux / record.LuminaireFlux > 0.05;
}

void ComputeEfficiencies(PhotometricRecord &record, bool withCavity)
{
    ClearUpperVectorHalves();
    ComputeDirectFlux(record);
    const Transfers &transfers = AllTransfers();
    for (int i = 0; i < kLitgRoomIndexCount; ++i) {
        // Flux first falling on ceiling, strip, walls and work plane.
        const long double v[4] = {withCavity ? record.UpperPlaneFlux[i] : record.UpwardFlux,
                                  withCavity ? record.UpperRemainder[i] : 0.0f, record.LowerRemainder[i],
                                  record.DirectFlux[i]};
        for (int c = 0; c < kLitgCombinationCount; ++c) {
            const auto &t = transfers.column[withCavity][i][c];
            long double w = 0;
            for (int j = 0; j < 4; ++j)
                w += v[j] * t[j];
            record.UfTable[i][c] = record.LOR > 0 ? float(w / (10.0L * record.LOR))
                                                  : std::numeric_limits<float>::quiet_NaN();
        }
    }
}

}  // namespace brisel
