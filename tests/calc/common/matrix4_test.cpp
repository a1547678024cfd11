// 4 x 4 matrices: rotations, inverse, placement.
#include <gtest/gtest.h>

#include "calc/common/matrix4.h"

using namespace brisel;

namespace {

// Compares each component to within 1e-9, which tolerates rounding from the trigonometric
// rotations but still catches a wrong axis or sign.
void ExpectNear(const Vec3 &a, const Vec3 &b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

// A quarter turn about each axis carries one axis onto the next (x to y, y to z, z to x), which
// pins the sign convention for row vectors.
TEST(Matrix4, RotationsTurnRowVectors)
{
    ExpectNear(Matrix4::RotationZ(90).Transform({1, 0, 0}), {0, 1, 0});
    ExpectNear(Matrix4::RotationX(90).Transform({0, 1, 0}), {0, 0, 1});
    ExpectNear(Matrix4::RotationY(90).Transform({0, 0, 1}), {1, 0, 0});
    ExpectNear(Matrix4::Translation({1, 2, 3}).Transform({1, 1, 1}), {2, 3, 4});
}

TEST(Matrix4, InverseUndoesAPlacementAndRefusesASingularMatrix)
{
    const Matrix4 m = Matrix4::Placement({3, 6, -2}, 25, -90, 10);
    Matrix4 inv;
    ASSERT_TRUE(m.Inverse(inv));
    const Vec3 p{1.5, -2, 7};
    ExpectNear(inv.Transform(m.Transform(p)), p);
    // The placement moves the luminaire's origin to its position.
    ExpectNear(m.Transform({0, 0, 0}), {3, 6, -2});

    // out starts as a translation so the check below shows that a refused inverse overwrites it.
    Matrix4 out = Matrix4::Translation({9, 9, 9});
    EXPECT_FALSE(Matrix4::Scale({1, 0, 1}).Inverse(out));
    ExpectNear(out.Transform(p), p);  // the identity
    // With row vectors the placement's translation sits in row 3, so a zero position leaves
    // m[3][0] at zero.
    EXPECT_EQ(Matrix4::Placement({0, 0, 0}, 0, 0, 0).m[3][0], 0);
}

}  // namespace
