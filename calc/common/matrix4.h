// 4 x 4 matrices for placing a luminaire and projecting a plane onto a device. Row vectors:
// a point is transformed as [x, y, z, 1] x M, then divided by its fourth component.
#pragma once

namespace brisel {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct Matrix4 {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4 Identity() { return {}; }
    static Matrix4 RotationX(double degrees);
    static Matrix4 RotationY(double degrees);
    static Matrix4 RotationZ(double degrees);
    static Matrix4 Translation(const Vec3 &t);
    static Matrix4 Scale(const Vec3 &s);
    // M = Rx(-a) x Rz(c) x Ry(b) x T(position); the identity when position and angles are all
    // (nearly) zero.
    static Matrix4 Placement(const Vec3 &position, double a, double b, double c);

    Matrix4 operator*(const Matrix4 &o) const;
    // Inverse by cofactors; false with out = identity when the determinant is 0.
    bool Inverse(Matrix4 &out) const;
    // [p, 1] x M divided by the fourth component (0.001 when that is 0).
    Vec3 Transform(const Vec3 &p) const;
};

}  // namespace brisel
