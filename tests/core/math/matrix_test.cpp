/*
 * Checks the 4x4 matrix: its storage, placement by translation, rotation and scale, inversion,
 * projection and look-at. Vectors are columns, so in a product the right-hand matrix acts first.
 * Placements keep w at 1 and can use the shorter multiplication, while projections need the divide
 * by w. Placement treats +z as forward, whereas the projections look along -z.
 */
#include "core/math/matrix.h"

#include <gtest/gtest.h>

#include "core/math/near.h"

namespace Engine {
namespace {

TEST(Matrix4x4, StoresColumnsWithTheTranslationLast) {
    const Matrix4x4 m = Matrix4x4::Translate(Vector3(5, 6, 7));
    // Subscripts are row, then column. ToArray runs down the columns, so the z translation in
    // column 3, row 2 is at 3 * 4 + 2 = 14.
    EXPECT_EQ(m.m03, 5);
    EXPECT_EQ(m(1, 3), 6);
    EXPECT_EQ(m.ToArray()[14], 7);
    EXPECT_EQ(m.GetColumn(3), Vector4(5, 6, 7, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 5));
    EXPECT_EQ(m.transpose().GetRow(3), Vector4(5, 6, 7, 1));
    // The matrix is exactly its 16 floats, with no padding or further members.
    EXPECT_EQ(sizeof(Matrix4x4), 16 * sizeof(float));
    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity);

    // b is applied first.
    const Matrix4x4 scaleThenMove = m * Matrix4x4::Scale(Vector3(2, 2, 2));
    // Scaling comes first: 1 * 2 + 5 = 7. The other order would give (1 + 5) * 2 = 12.
    EXPECT_TRUE(Near(scaleThenMove.MultiplyPoint3x4(Vector3::one), Vector3(7, 8, 9)));
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 2, 3)).ToString(),
              "1.00\t0.00\t0.00\t0.00\n0.00\t2.00\t0.00\t0.00\n0.00\t0.00\t3.00\t0.00\n0.00\t0.00\t0.00\t1.00\n");
}

TEST(Matrix4x4, TRSUndoesThroughItsInverseAndTakesApartAgain) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    const Case cases[] = {
        {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
        {{-4, 0.5f, 10}, {30, 45, 60}, {2, 3, 0.5f}},
        {{0, 0, 0}, {-80, 200, 10}, {0.05f, 20, 1}},
        {{7, -7, 7}, {10, 20, 30}, {-2, 1, 1}},  // mirrored
    };
    // Unequal, non-zero coordinates, so that swapped or dropped axes show up.
    const Vector3 p(0.3f, -1.7f, 2.2f);
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
        const Matrix4x4 inverse = m.inverse();
        EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f)) << c.euler.ToString();
        for (int column = 0; column < 4; ++column) {
            EXPECT_TRUE(Near((m * inverse).GetColumn(column), Matrix4x4::identity.GetColumn(column), 1e-3f));
        }
        // Spells out the order inside TRS: scale, then rotate, then move.
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), c.position + q * Vector3::Scale(c.scale, p), 1e-3f));
        // A rotation has determinant 1, so the scale factors alone remain; the mirrored case comes
        // to -2.
        EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-3f);
        EXPECT_TRUE(m.ValidTRS());
        EXPECT_TRUE(Near(m.lossyScale(), c.scale, 1e-4f)) << c.euler.ToString();
        EXPECT_TRUE(Near(m.GetPosition(), c.position));
        // A mirrored matrix reads as mirrored along x, which may pair with a different rotation.
        EXPECT_TRUE(Matrix4x4::TRS(m.GetPosition(), m.rotation(), m.lossyScale()) == m) << c.euler.ToString();
    }
    // Scaling y by 0 cannot be undone. The inverse is then the zero matrix and nothing is thrown,
    // so a caller has to test for it.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero) << "singular";
    // Starts as identity. The 0.5 makes x depend on y, so the axes are no longer perpendicular and
    // no rotation with scale can describe it.
    Matrix4x4 sheared;
    sheared.m01 = 0.5f;
    EXPECT_FALSE(sheared.ValidTRS());
    // A projection's bottom row is not (0, 0, 0, 1), so it cannot be a placement.
    EXPECT_FALSE(Matrix4x4::Perspective(60, 1, 1, 10).ValidTRS());
}

TEST(Matrix4x4, ProjectionsMapTheViewVolumeOntoTheClipCube) {
    struct Case {
        const char* what;
        Matrix4x4 projection;
        Vector3 view;
        Vector3 clip;
    };
    // A vertical field of view of 90 degrees and an aspect of 2: at distance d the view is 4d wide
    // and 2d high.
    const Matrix4x4 perspective = Matrix4x4::Perspective(90, 2, 1, 100);
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
    // At distance 10 the view reaches 20 sideways and 10 up, so (5, -2.5) maps to (0.25, -0.25).
    // Perspective depth is not linear: 10 out of 100 already gives 0.818. Orthographic depth is,
    // so 5.25, midway between 0.5 and 10, gives 0.
    const Case cases[] = {
        {"perspective near centre", perspective, {0, 0, -1}, {0, 0, -1}},
        {"perspective far centre", perspective, {0, 0, -100}, {0, 0, 1}},
        {"perspective near corner", perspective, {2, 1, -1}, {1, 1, -1}},
        {"perspective far corner", perspective, {-200, 100, -100}, {-1, 1, 1}},
        {"perspective halfway out", perspective, {5, -2.5f, -10}, {0.25f, -0.25f, 0.8181818f}},
        {"ortho near corner", ortho, {4, 2, -0.5f}, {1, 1, -1}},
        {"ortho far corner", ortho, {-4, -2, -10}, {-1, -1, 1}},
        {"ortho centre", ortho, {0, 0, -5.25f}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Near(c.projection.MultiplyPoint(c.view), c.clip, 1e-4f)) << c.what;
    }
}

TEST(Matrix4x4, MultiplyPoint3x4SkipsTheDivideThatMultiplyPointMakes) {
    const Matrix4x4 placement = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2));
    const Vector3 p(1, 1, 1);
    EXPECT_TRUE(Near(placement.MultiplyPoint(p), placement.MultiplyPoint3x4(p)));
    // Scaling gives (2, 2, 2), the quarter turn takes z to x and x to -z for (2, 2, -2), and
    // adding (1, 2, 3) gives (3, 4, 1).
    EXPECT_TRUE(Near(placement.MultiplyPoint3x4(p), Vector3(3, 4, 1)));
    EXPECT_TRUE(Near(placement.MultiplyVector(p), Vector3(2, 2, -2))) << "directions ignore translation";

    const Matrix4x4 perspective = Matrix4x4::Perspective(90, 1, 1, 100);
    const Vector3 far(10, 10, -20);
    // Here w is the distance, 20, so x is 10 / 20 = 0.5 and z is 18.383838 / 20. The shorter form
    // below returns the values before that divide, which is of no use for a projected point.
    EXPECT_TRUE(Near(perspective.MultiplyPoint(far), Vector3(0.5f, 0.5f, 0.9191919f)));
    EXPECT_TRUE(Near(perspective.MultiplyPoint3x4(far), Vector3(10, 10, 18.383838f), 1e-3f))
        << "w is dropped, not divided by";
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingItsTarget) {
    const Vector3 from(1, 5, -3);
    const Vector3 to(4, 5, 1);
    // The result places an object in the world and is not a view matrix: local +z points at the
    // target. From (1, 5, -3) to (4, 5, 1) is (3, 0, 4), of length 5, so local (0, 0, 5) lands on
    // the target.
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up);
    EXPECT_TRUE(Near(m.GetPosition(), from));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward), (to - from).normalized()));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::up), Vector3::up));
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(Vector3(0, 0, 5)), to)) << "the target lies 5 units ahead";
}

}  // namespace
}  // namespace Engine
