/*
 * Checks the easing curves as pure functions of a progress value from 0 to 1. The first two tests
 * hold whole groups of curves to general rules: exact ends, and symmetry between the variants of a
 * family. The last pins single points, since a wrong formula could still keep both rules.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace {

using engine::tween::Ease;
using engine::tween::Evaluate;

// Walks the enum's own table, so a newly listed curve is covered at once. Ends are compared
// exactly, and input outside the range is held at the nearer end.
TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const auto& entry : engine::EnumTraits<Ease>::kEntries) {
        EXPECT_EQ(Evaluate(entry.value, 0), 0) << entry.name;
        EXPECT_EQ(Evaluate(entry.value, 1), 1) << entry.name;
        EXPECT_EQ(Evaluate(entry.value, -0.5f), 0) << entry.name << " below the range";
        EXPECT_EQ(Evaluate(entry.value, 1.5f), 1) << entry.name << " above the range";
    }
}

TEST(Ease, OutCurvesMirrorInCurvesAndInOutCurvesAreSymmetric) {
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& f : families)
        for (float t = 0.05f; t < 1; t += 0.1f) {
            // For the quad family at 0.25, out gives 1 - 0.75² = 0.4375.
            EXPECT_NEAR(Evaluate(f[1], t), 1 - Evaluate(f[0], 1 - t), 1e-5f)
                << engine::EnumName(f[1]);
            EXPECT_NEAR(Evaluate(f[2], t), 1 - Evaluate(f[2], 1 - t), 1e-5f)
                << engine::EnumName(f[2]);
        }
}

TEST(Ease, KnownValues) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuart, 0.5f), 0.0625f);
    // 2 to the power 10 * (0.5 - 1) is 1/32.
    EXPECT_FLOAT_EQ(Evaluate(Ease::InExpo, 0.5f), 1.0f / 32);
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1 / 2.75f), 1, 1e-6f) << "the first landing";
    // Back curves overshoot by about a tenth.
    float lowest = 1, highest = 0;
    // In-back dips below 0 early and out-back rises above 1 late, so the extremes are found by
    // sampling.
    for (float t = 0; t <= 1; t += 0.01f) {
        lowest = std::min(lowest, Evaluate(Ease::InBack, t));
        highest = std::max(highest, Evaluate(Ease::OutBack, t));
    }
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    EXPECT_NEAR(highest, 1.1f, 0.005f);
}

}  // namespace
