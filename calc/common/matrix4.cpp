#include "calc/common/matrix4.h"

#include <cmath>

#include "photometry/common/mathutil.h"

namespace brisel {

Matrix4 Matrix4::RotationX(double degrees)
{
    Matrix4 r;
    const double c = CosDeg(degrees), s = SinDeg(degrees);
    r.m[1][1] = c;
    r.m[1][2] = s;
    r.m[2][1] = -s;
    r.m[2][2] = c;
    return r;
}

Matrix4 Matrix4::RotationY(double degrees)
{
    Matrix4 r;
    const double c = CosDeg(degrees), s = SinDeg(degrees);
    r.m[0][0] = c;
    r.m[0][2] = -s;
    r.m[2][0] = s;
    r.m[2][2] = c;
    return r;
}

Matrix4 Matrix4::RotationZ(double degrees)
{
    Matrix4 r;
    const double c = CosDeg(degrees), s = SinDeg(degrees);
    r.m[0][0] = c;
    r.m[0][1] = s;
    r.m[1][0] = -s;
    r.m[1][1] = c;
    return r;
}

Matrix4 Matrix4::Translation(const Vec3 &t)
{
    Matrix4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Matrix4 Matrix4::Scale(const Vec3 &s)
{
    Matrix4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4 Matrix4::Placement(const Vec3 &position, double a, double b, double c)
{
    const double p = std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z);
    const double angles = std::sqrt(a * a + b * b + c * c);
    if (p < 0.001 && angles < 0.001)
        return {};
    return RotationX(-a) * RotationZ(c) * RotationY(b) * Translation(position);
}

Matrix4 Matrix4::operator*(const Matrix4 &o) const
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k)
                s += m[i][k] * o.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

namespace {

double Det3(const double a[4][4], int r0, int r1, int r2, int c0, int c1, int c2)
{
    return a[r0][c0] * (a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1])
         - a[r0][c1] * (a[r1][c0] * a[r2][c2] - a[r1][c2] * a[r2][c0])
         + a[r0][c2] * (a[r1][c0] * a[r2][c1] - a[r1][c1] * a[r2][c0]);
}

}  // namespace

bool Matrix4::Inverse(Matrix4 &out) const
{
    double cof[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            int rows[3], cols[3];
            for (int k = 0, r = 0, c = 0; k < 4; ++k) {
                if (k != i)
                    rows[r++] = k;
                if (k != j)
                    cols[c++] = k;
            }
            const double minor = Det3(m, rows[0], rows[1], rows[2], cols[0], cols[1], cols[2]);
            cof[i][j] = (i + j) % 2 ? -minor : minor;
        }
    double det = 0;
    for (int j = 0; j < 4; ++j)
        det += m[0][j] * cof[0][j];
    if (det == 0 || !std::isfinite(det)) {
        out = Identity();
        return false;
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out.m[i][j] = cof[j][i] / det;
    return true;
}

Vec3 Matrix4::Transform(const Vec3 &p) const
{
    double v[4];
    for (int j = 0; j < 4; ++j)
        v[j] = p.x * m[0][j] + p.y * m[1][j] + p.z * m[2][j] + m[3][j];
    const double w = v[3] != 0 ? v[3] : 0.001;
    return {v[0] / w, v[1] / w, v[2] / w};
}

}  // namespace brisel
