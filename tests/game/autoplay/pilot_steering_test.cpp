// The pilot's stick for a walker that turns only part of the way to the stick each physics step
// (as the player's movement does): at walking and at cart speed it must reach a spot off to the
// side or behind it, not circle round it.

#include "game/autoplay/pilot_steering.h"

#include <gtest/gtest.h>

#include "engine/base/math.h"

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;       // the physics step
constexpr float kTurnShare = 0.05f;  // the player's default turn per step

struct Walker {
    Vec3 at{};
    engine::Quat facing = engine::Quat::LookRotation({1, 0, 0});
    Vec3 Forward() const { return facing * Vec3{0, 0, 1}; }
    void Step(engine::Vec2 stick, float speed) {
        at = at + Forward() * (speed * kStep);
        facing =
            engine::Nlerp(facing, engine::Quat::LookRotation({stick.x, 0, stick.y}), kTurnShare);
    }
};

// Seconds until the walker stands within `reach` of `target`, or a negative number.
float SecondsToReach(Vec3 target, float speed, float reach) {
    Walker w;
    for (int i = 0; i < 500; ++i) {
        const Vec3 to = target - w.at;
        if (engine::Length(Vec3{to.x, 0, to.z}) <= reach) return static_cast<float>(i) * kStep;
        w.Step(game::PilotSteering::Oversteer(w.Forward(), to), speed);
    }
    return -1;
}

TEST(PilotSteering, TheStickLeansIntoTheTurnSoTheWalkerReachesSpotsAsideAndBehind) {
    struct Case {
        const char* what;
        Vec3 target;
        float speed;
    };
    const Case cases[] = {
        {"ahead", {6, 0, 0}, 5},
        {"ahead at cart speed", {6, 0, 0}, 9},
        {"to the left", {1.5f, 0, 3}, 5},
        {"to the left at cart speed", {1.5f, 0, 3}, 9},
        {"to the right", {2, 0, -2.5f}, 9},
        {"behind", {-4, 0, 1}, 5},
        {"behind at cart speed", {-5, 0, -1}, 9},
    };
    for (const Case& c : cases) {
        const float seconds = SecondsToReach(c.target, c.speed, 0.6f);
        EXPECT_GE(seconds, 0.0f) << c.what << ": never got there";
        EXPECT_LT(seconds, 4.0f) << c.what;
    }
}

TEST(PilotSteering, AStickAlongTheHeadingStaysAlongIt) {
    const engine::Vec2 stick = game::PilotSteering::Oversteer({0, 0, 1}, {0, 0, 5});
    EXPECT_NEAR(stick.x, 0.0f, 1e-5f);
    EXPECT_NEAR(stick.y, 1.0f, 1e-5f);
}

}  // namespace
