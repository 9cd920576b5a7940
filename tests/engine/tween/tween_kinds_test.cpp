// Every kind of tween against its expected value at sampled times.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/base/random.h"
#include "tests/engine/tween/tween_test_support.h"

namespace {

using namespace engine;
using namespace engine::tween;

// What a row's start and read functions work on. The members are references to objects owned by
// the running test, so the table itself can be built before any scene exists.
struct Targets {
    Node& node;
    Node& parent;
    MeshRenderer& renderer;
    float& value;
};

// Samples must be listed in ascending time, because the test advances by the difference between
// one and the next.
struct Sample {
    double at;  // seconds after the tween was made
    float expected;
};

// One table row. The name appears in failure messages and, with its punctuation replaced, in the
// name of the generated test.
struct KindCase {
    std::string name;
    std::function<void(Targets&)> start;  // makes the tween (linear unless the row says)
    std::function<float(Targets&)> read;  // the value the tween drives
    std::vector<Sample> samples;
};

class TweenKinds : public ::testing::TestWithParam<KindCase>, public tween_test::TweenFixture {};

// Builds a fresh scene for each row, starts the tween and then walks the samples, reading the
// driven value at each one. The tolerance of 2e-3 leaves room for float rounding and for time that
// moves in whole frames.
TEST_P(TweenKinds, ReachTheExpectedValueAtEachSampledTime) {
    const KindCase& c = GetParam();
    Node& parent = MakeNode("Parent", {10, 0, 0});
    Node& node = MakeNode("Node");
    // Passing false keeps the local pose, so the node sits at local 0 and world x 10. Rows that
    // move in world space start from 10, those that move in local space from 0.
    node.SetParent(&parent, false);
    MeshRenderer& renderer = MakeRenderer("Renderer", 2);
    float value = 0;
    Targets scene{node, parent, renderer, value};
    c.start(scene);
    double now = 0;
    for (const Sample& s : c.samples) {
        // Sample times count from the start while Advance takes a further duration: samples at
        // 0.25 and 0.5 advance by 0.25 twice.
        Advance(s.at - now);
        now = s.at;
        EXPECT_NEAR(c.read(scene), s.expected, 2e-3) << c.name << " at " << s.at << " s";
    }
}

// Heading in degrees from the forward vector. The atan2 result lies between -180 and 180, so a
// turn to 270 reads as -90.
float Yaw(const Node& n) {
    const Vec3 f = n.Forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}
// Angle about z, found from where the local rotation sends the up vector. A quarter turn sends up
// to (-1, 0, 0), and negating x makes that read as atan2(1, 0) = 90.
float Roll(const Node& n) {
    const Vec3 up = n.LocalRotation() * Vec3::Up();
    return std::atan2(-up.x, up.y) * kRad2Deg;
}

const KindCase kCases[] = {
    {"world move",
     [](Targets& s) {
         // From world x 10 to 20 a quarter of the time gives 12.5. The sample at 1.5 s checks that
         // the value holds after the end.
         Move(s.node, {20, 4, 0}, 1).SetEase(Ease::Linear);
     },
     [](Targets& s) { return s.node.Position().x; },
     {{0.25, 12.5f}, {0.5, 15}, {1.0, 20}, {1.5, 20}}},
    {"world move keeps the local pose consistent",
     [](Targets& s) {
         // The parent is offset only along x, so local and world y agree: 2 halfway to 4.
         Move(s.node, {20, 4, 0}, 1).SetEase(Ease::Linear);
     },
     [](Targets& s) { return s.node.LocalPosition().y; },
     {{0.5, 2}, {1.0, 4}}},
    {"local move with the default ease (out-quad)",
     [](Targets& s) {
         // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 * 8 = 6.
         LocalMove(s.node, {0, 0, 8}, 1);
     },
     [](Targets& s) { return s.node.LocalPosition().z; },
     {{0.5, 6}, {1.0, 8}}},
    {"local move of one axis leaves the others",
     [](Targets& s) {
         // The read function packs two axes into one number, x * 100 + y. With x untouched at 1
         // and y halfway from 2 to 6 it gives 104; any drift in x would show up a hundredfold.
         s.node.SetLocalPosition({1, 2, 3});
         LocalMoveY(s.node, 6, 1).SetEase(Ease::Linear);
     },
     [](Targets& s) { return s.node.LocalPosition().x * 100 + s.node.LocalPosition().y; },
     {{0.5, 104}, {1.0, 106}}},
    {"world move of one axis under a parent",
     [](Targets& s) { MoveX(s.node, 14, 1).SetEase(Ease::Linear); },
     [](Targets& s) { return s.node.LocalPosition().x; },
     {{0.5, 2}, {1.0, 4}}},
    {"relative move adds to the start",
     [](Targets& s) {
         s.node.SetLocalPosition({0, 1, 0});
         // Starting at y 1, the relative target of 2 means an end at 3. Taken as absolute it would
         // end at 2.
         LocalMove(s.node, {0, 2, 0}, 1).SetRelative().SetEase(Ease::Linear);
     },
     [](Targets& s) { return s.node.LocalPosition().y; },
     {{0.5, 2}, {1.0, 3}}},
    {"scale with in-quart",
     [](Targets& s) { Scale(s.node, 3, 1).SetEase(Ease::InQuart); },
     [](Targets& s) { return s.node.LocalScale().y; },
     {{0.5, 1.125f}, {1.0, 3}}},
    {"scale of one axis",
     [](Targets& s) { ScaleY(s.node, 2, 0.5f).SetEase(Ease::Linear); },
     [](Targets& s) { return s.node.LocalScale().x * 10 + s.node.LocalScale().y; },
     {{0.25, 11.5f}, {0.5, 12}}},
    {"rotate the shortest way",
     [](Targets& s) {
         // 270 degrees is the same heading as -90, so the short way passes through -45 instead of
         // 135.
         Rotate(s.node, {0, 270, 0}, 1).SetEase(Ease::Linear);
     },
     [](Targets& s) { return Yaw(s.node); },
     {{0.5, -45}, {1.0, -90}}},
    {"full turn in Euler angles",
     [](Targets& s) {
         // The angle itself is interpolated, since as an orientation 360 degrees equals the start
         // and nothing would turn. At 0.4 s it is 0.4 * 360 = 144, and at 0.75 s it is 270, which
         // reads as -90.
         LocalRotate(s.node, {0, 0, 360}, 1, RotateMode::FullTurns).SetEase(Ease::Linear);
     },
     [](Targets& s) { return Roll(s.node); },
     {{0.25, 90}, {0.4, 144}, {0.75, -90}, {1.0, 0}}},
    {"relative incremental spin keeps turning",
     [](Targets& s) {
         // Each 2 s loop adds a full turn, so the speed is a steady 180 degrees per second. At 2.5
         // s the total is 450, read as 90; at 3.5 s it is 630, read as -90.
         Rotate(s.node, {0, 360, 0}, 2)
             .SetRelative()
             .SetEase(Ease::Linear)
             .SetLoops(-1, LoopType::Incremental);
     },
     [](Targets& s) { return Yaw(s.node); },
     {{0.5, 90}, {2.5, 90}, {3.5, -90}}},
    {"rotate to a quaternion",
     [](Targets& s) {
         LocalRotateQuaternion(s.node, Quat::Euler({0, 90, 0}), 1).SetEase(Ease::Linear);
     },
     [](Targets& s) { return Yaw(s.node); },
     {{0.5, 45}, {1.0, 90}}},
    {"jump arcs over the straight line and lands",
     [](Targets& s) {
         // Two jumps in 1 s make two arcs of 0.5 s, each a parabola of height 1. At 0.1 s the
         // first arc is a fifth done: 4 * 0.2 * 0.8 = 0.64. The node touches the ground at 0.5 s
         // between the arcs.
         LocalJump(s.node, {4, 0, 0}, 1, 2, 1).SetEase(Ease::Linear);
     },
     [](Targets& s) { return s.node.LocalPosition().y; },
     {{0.1, 0.64f}, {0.25, 1}, {0.5, 0}, {0.75, 1}, {1.0, 0}}},
    {"jump ground track",
     [](Targets& s) {
         // Along the ground the motion is one straight line with no stop between the jumps: a
         // quarter of 4 is 1.
         LocalJump(s.node, {4, 0, 0}, 1, 2, 1).SetEase(Ease::Linear);
     },
     [](Targets& s) { return s.node.LocalPosition().x; },
     {{0.25, 1}, {1.0, 4}}},
    {"punch scale swings out and comes back",
     [](Targets& s) {
         // A single swing peaks at half time, 1 + 0.5 = 1.5, and returns to the starting scale of
         // 1 by the end.
         PunchScale(s.node, {0.5f, 0.5f, 0.5f}, 1, 1, 1).SetEase(Ease::Linear);
     },
     [](Targets& s) { return s.node.LocalScale().x; },
     {{0.25, 1.25f}, {0.5, 1.5f}, {1.0, 1}}},
    {"punch swings back past the start by its elasticity",
     [](Targets& s) {
         // The swings peak at quarter points of the time with strength fading 1, 2/3, 1/3. The
         // middle one goes backwards and is scaled by the elasticity of 0.5, which gives -1/3.
         PunchPosition(s.node, {0, 1, 0}, 1, 3, 0.5f).SetEase(Ease::Linear);
     },
     [](Targets& s) { return s.node.LocalPosition().y; },
     {{0.25, 1}, {0.5, -1.0f / 3}, {0.75, 1.0f / 3}, {1.0, 0}}},
    {"punch rotation",
     [](Targets& s) {
         PunchRotation(s.node, {0, 0, 30}, 1, 1, 1).SetEase(Ease::Linear);
     },
     [](Targets& s) { return Roll(s.node); },
     {{0.5, 30}, {1.0, 0}}},
    {"material alpha fade",
     [](Targets& s) { Fade(s.renderer, 1, 0.25f, 0.5f).SetEase(Ease::Linear); },
     [](Targets& s) { return s.renderer.GetMaterial(1).BaseColor().a; },
     {{0.25, 0.625f}, {0.5, 0.25f}}},
    {"fading one material leaves the other",
     [](Targets& s) { Fade(s.renderer, 1, 0.25f, 0.5f); },
     [](Targets& s) { return s.renderer.GetMaterial(0).BaseColor().a; },
     {{0.5, 1}}},
    {"material colour",
     [](Targets& s) {
         ChangeColor(s.renderer, 0, Color{0, 0.5f, 1, 1}, 1).SetEase(Ease::Linear);
     },
     [](Targets& s) { return s.renderer.GetMaterial(0).BaseColor().r; },
     {{0.5, 0.5f}, {1.0, 0}}},
    {"material float from its current value",
     [](Targets& s) {
         // The property is set before the tween is made, so the tween has 1 to start from; halfway
         // to 3 is 2.
         s.renderer.GetMaterial(0).SetFloat("_HideY", 1);
         MaterialFloat(s.renderer, 0, "_HideY", 3, 0.2f).SetEase(Ease::Linear);
     },
     [](Targets& s) { return s.renderer.GetMaterial(0).GetFloat("_HideY"); },
     {{0.1, 2}, {0.2, 3}}},
    {"float through a getter and setter, out-back overshoots",
     [](Targets& s) {
         // The captures bind to the float behind s.value, not to the Targets struct. Out-back
         // passes its goal before settling, so at half time the value is already about 1.088.
         To(
             s.node, [&v = s.value] { return v; }, [&v = s.value](float x) { v = x; }, 1, 1)
             .SetEase(Ease::OutBack);
     },
     [](Targets& s) { return s.value; },
     {{0.5, 1.0876975f}, {1.0, 1}}},
    {"float from a given start",
     [](Targets& s) {
         // The sample at time 0 expects the float's own 0, not 10: making the tween does not write
         // the given start value.
         FromTo(s.node, 10.0f, 20.0f, 1, [&v = s.value](float x) { v = x; }).SetEase(Ease::Linear);
     },
     [](Targets& s) { return s.value; },
     {{0.0, 0}, {0.5, 15}, {1.0, 20}}},
    {"delay holds the start value",
     [](Targets& s) { LocalMoveX(s.node, 1, 1).SetDelay(0.5f).SetEase(Ease::Linear); },
     [](Targets& s) { return s.node.LocalPosition().x; },
     {{0.4, 0}, {1.0, 0.5f}, {1.5, 1}}},
    {"yoyo loops come back",
     [](Targets& s) { LocalMoveY(s.node, 1, 1).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear); },
     [](Targets& s) { return s.node.LocalPosition().y; },
     {{0.5, 0.5f}, {1.25, 0.75f}, {2.0, 0}, {3.0, 0}}},
    {"restart loops jump back",
     [](Targets& s) { LocalMoveY(s.node, 1, 1).SetLoops(3).SetEase(Ease::Linear); },
     [](Targets& s) { return s.node.LocalPosition().y; },
     {{1.25, 0.25f}, {2.5, 0.5f}, {3.5, 1}}},
    {"incremental loops continue from the end",
     [](Targets& s) {
         // Each loop begins where the last one ended, so the height equals the elapsed time until
         // the three loops are done, and then stays at 3.
         LocalMoveY(s.node, 1, 1).SetLoops(3, LoopType::Incremental).SetEase(Ease::Linear);
     },
     [](Targets& s) { return s.node.LocalPosition().y; },
     {{1.5, 1.5f}, {2.5, 2.5f}, {4.0, 3}}},
    {"yoyo eases each way",
     [](Targets& s) {
         // The way back plays the same curve in reverse: at 1.5 s the ease is again taken at 0.5,
         // giving 0.25. Easing in afresh from 1 down to 0 would give 0.75 there.
         LocalMoveY(s.node, 1, 1).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InQuad);
     },
     [](Targets& s) { return s.node.LocalPosition().y; },
     {{0.5, 0.25f}, {1.5, 0.25f}, {2.5, 0.25f}}},
};

INSTANTIATE_TEST_SUITE_P(All, TweenKinds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KindCase>& p) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so two rows must not differ in
                             // punctuation alone. The cast matters because isalnum is undefined
                             // for negative char values.
                             std::string name;
                             for (char ch : p.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

class TweenShapes : public ::testing::Test, public tween_test::TweenFixture {};

TEST_F(TweenShapes, BezierPathEndsExactlyAtItsEndPointAndFollowsTheCurve) {
    Node& node = MakeNode("Part", {1, 0, 0});
    // Two control points and the end point. The start is not part of a segment: here it is the
    // node's own position, which is why BezierPoint below is given {1, 0, 0} separately.
    const BezierSegment segment{{1, 3, 0}, {2.4f, 2, 0.3f}, {3, 2, 1}};
    Path(node, segment, 0.5f, PathSpace::Local, 10).SetEase(Ease::Linear);
    // At every sampled frame the part is close to the curve itself.
    for (int frame = 1; frame < 30; ++frame) {
        world.Step();
        float nearest = 1e9f;
        // Takes the nearest of 201 points on the curve, not the point at the same moment, so the
        // test checks the shape of the path and does not depend on how time maps to the curve
        // parameter.
        for (int k = 0; k <= 200; ++k)
            nearest = std::min(
                nearest, Distance(node.LocalPosition(),
                                  BezierPoint({1, 0, 0}, segment, static_cast<float>(k) / 200)));
        EXPECT_LT(nearest, 0.05f) << "frame " << frame;
    }
    Advance(0.5);
    EXPECT_EQ(node.LocalPosition(), segment.end) << "exactly, not nearly";
}

TEST_F(TweenShapes, WorldPathUnderAParentEndsAtTheWorldPoint) {
    Node& parent = MakeNode("Parent", {5, 0, 0});
    // The scale makes world and local coordinates differ by more than an offset: world (8, 0, 4)
    // is local (1.5, 0, 2) under this parent.
    parent.SetLocalScale({2, 2, 2});
    Node& node = MakeNode("Part");
    node.SetParent(&parent, false);
    // The segments are joined end to start: the second one begins at (6, 0, 0), where the first
    // one ends.
    const BezierSegment segments[] = {{{5, 1, 0}, {6, 1, 0}, {6, 0, 0}},
                                      {{6, -1, 0}, {7, -1, 0}, {8, 0, 4}}};
    Path(node, segments, 1, PathSpace::World, 10);
    Advance(1);
    EXPECT_TRUE(NearlyEqual(node.Position(), {8, 0, 4}, 1e-5f));
}

TEST_F(TweenShapes, ShakeStaysWithinItsStrengthEndsAtTheStartAndRepeatsWithTheSeed) {
    auto run = [this](std::uint64_t seed) {
        // Seeding before the shake is made lets a run repeat, whatever earlier runs drew from the
        // global generator.
        Random::Global().Seed(seed);
        Node& node = MakeNode("Body", {0, 1, 0});
        ShakeScale(node, 1, {0.3f, 0.3f, 0.3f}, 8, 45, true).SetEase(Ease::Linear);
        std::vector<Vec3> trace;
        for (int i = 0; i < 60; ++i) {
            world.Step();
            trace.push_back(node.LocalScale());
            // The bound applies to the length of the whole offset, not to each axis; 0.3 on all
            // three axes at once would have length 0.52. The extra 1e-4 allows for rounding.
            EXPECT_LE(Length(node.LocalScale() - Vec3::One()), 0.3f + 1e-4f);
        }
        EXPECT_TRUE(NearlyEqual(node.LocalScale(), Vec3::One(), 1e-5f));
        return trace;
    };
    const auto first = run(7);
    EXPECT_EQ(first, run(7)) << "the same seed shakes the same way";
    EXPECT_NE(first, run(8));
    // The checks on the bound and on the end value would also pass for a node that never moved, so
    // this one makes sure there is real motion.
    float largest = 0;
    for (const Vec3& s : first) largest = std::max(largest, Length(s - Vec3::One()));
    EXPECT_GT(largest, 0.1f) << "it does shake";
}

TEST_F(TweenShapes, ShakeWithoutRandomnessGoesStraightBackAndForth) {
    Node& node = MakeNode("Button");
    ShakePosition(node, 1, {1, 1, 1}, 4, 0, false).SetEase(Ease::Linear);
    // Four jolts peak at 1/5, 2/5, 3/5 and 4/5 of the time, each opposite the one before.
    Advance(0.2);
    // The direction is taken from the first peak instead of being assumed; the later peaks are
    // compared with it, first reversed and then the same again.
    const Vec3 first = node.LocalPosition();
    EXPECT_NEAR(Length(first), 1, 1e-3f) << "no fading";
    Advance(0.2);
    EXPECT_TRUE(NearlyEqual(node.LocalPosition(), -first, 1e-3f));
    Advance(0.2);
    EXPECT_TRUE(NearlyEqual(node.LocalPosition(), first, 1e-3f));
}

}  // namespace
