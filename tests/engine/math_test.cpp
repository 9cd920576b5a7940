/*
 * Checks rotations and transform matrices by round trips and by known turns of the axes.
 */
#include <gtest/gtest.h>

#include "engine/base/math.h"

namespace {

using engine::Quat;
using engine::Vec3;

TEST(MathTest, EulerAnglesRoundTripAndTurnAxesTheGameWay) {
    struct Case {
        Vec3 euler;
    };
    for (const Case& c :
         {Case{{0, 90, 0}}, Case{{30, 45, 60}}, Case{{350, 10, 200}}, Case{{0, 0, 0}}}) {
        const Quat q = Quat::Euler(c.euler);
        // Rotations are compared, not angles: different angles can mean the same turn, as 350 and
        // -10 degrees do.
        EXPECT_TRUE(engine::NearlyEqual(Quat::Euler(q.ToEuler()), q, 0.05f))
            << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
    // A quarter turn about y takes forward to right (y up, z forward).
    EXPECT_TRUE(engine::NearlyEqual(Quat::Euler({0, 90, 0}) * Vec3::Forward(), Vec3::Right()));
    EXPECT_TRUE(
        engine::NearlyEqual(Quat::LookRotation(Vec3::Right()) * Vec3::Forward(), Vec3::Right()));
}

TEST(MathTest, MatrixInverseUndoesTranslateRotateScale) {
    // The uneven scale makes the order count: the inverse must undo the move first, then the turn,
    // then the scale.
    const engine::Mat4 m = engine::Mat4::TRS({1, 2, 3}, Quat::Euler({10, 20, 30}), {2, 3, 4});
    const Vec3 p{5, -1, 7};
    EXPECT_TRUE(engine::NearlyEqual(m.Inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
}

}  // namespace
