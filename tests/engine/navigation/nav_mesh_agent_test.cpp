/*
 * Walks one agent over a small stage and checks planning, steering, stopping, warping and its
 * dependence on a mesh. The fixture loads the stage and keeps pointers to the bot and its agent;
 * tests then set a destination and advance the engine by fixed steps. Nothing is planned at the
 * moment a destination is set: the path is pending until a fixed step handles it, so tests step
 * before they read distances or positions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/runtime/time.h"
#include "tests/support/test_world.h"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
using engine::Vec3;

// A 30 × 30 m floor (top at y = 0) built into a mesh on the first fixed step, a wall 10 m long
// across the middle (x from -5 to 5 at z = 0), a raised island out of reach at x = 20, and a
// bot at z = -6.
constexpr const char* kStage = R"({"name": "t", "nodes": [
    {"name": "Level", "components": [{"type": "NavMeshSurface"}], "children": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "_size": [30, 1, 30]}]},
        {"name": "Wall", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "_size": [10, 2, 1]}]},
        {"name": "Island", "position": [20, 3, 0], "components": [
            {"type": "BoxCollider", "_size": [4, 1, 4]}]}]},
    {"name": "Bot", "position": [0, 0, -6], "components": [
        {"type": "NavMeshAgent", "_speed": 4, "_acceleration": 8, "_angularSpeed": 360,
         "_stoppingDistance": 0.5, "_radius": 0.4}]}]})";

class NavMeshAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadText(kStage);
        engine::Node* node = world.Scene().Find("Bot");
        // Throwing makes the setup fail, so the test body does not run with null pointers.
        if (!node || !node->GetComponent<NavMeshAgent>()) throw std::runtime_error("no bot");
        bot = node;
        agent = node->GetComponent<NavMeshAgent>();
    }
    // Each tick lasts exactly one fixed step, so a count of steps stands for a known time: 50 of
    // them are one second.
    void FixedSteps(int count) {
        for (int i = 0; i < count; ++i) world.Engine().Tick(engine::Time::kFixedDeltaTime);
    }
    // Steps until the agent reports arriving; returns false if it did not within `seconds`.
    bool WalkUntilArrived(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / engine::Time::kFixedDeltaTime); ++i) {
            FixedSteps(1);
            // A pending path has no distance to go by yet, so arriving counts only once the path
            // is planned.
            if (!agent->PathPending() && agent->RemainingDistance() <= agent->StoppingDistance())
                return true;
        }
        return false;
    }
    testing_support::TestWorld world;
    // Both point into the world's scene and stay valid as long as the node is not destroyed.
    engine::Node* bot = nullptr;
    NavMeshAgent* agent = nullptr;
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallToWithinStoppingDistance) {
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    EXPECT_TRUE(agent->PathPending()) << "planned on the fixed step";
    EXPECT_TRUE(std::isinf(agent->RemainingDistance()));

    std::vector<float> remaining;
    float xWhenCrossing = 0;
    bool facedAhead = false;
    // Ends once at least two distances are recorded and the last is within the stopping distance,
    // or after 500 steps (10 s).
    for (int i = 0; i < 500 && !(remaining.size() > 1 && remaining.back() <= 0.5f); ++i) {
        const float zBefore = bot->Position().z;
        FixedSteps(1);
        // Notes x on the step that takes the bot from negative z to zero or beyond. It stays 0 if
        // the bot never crosses, and then the check for more than 5 fails.
        if (zBefore < 0 && bot->Position().z >= 0) xWhenCrossing = bot->Position().x;
        // Facing is judged only near the full speed of 4, and one good step is enough; a dot
        // product of 0.95 is an angle of about 18 degrees.
        if (Length(agent->Velocity()) > 3.5f)
            facedAhead |= Dot(bot->Forward(), Normalize(agent->Velocity())) > 0.95f;
        // Pending steps are left out because their distance is infinite and would spoil the first
        // reading.
        if (!agent->PathPending()) remaining.push_back(agent->RemainingDistance());
    }
    ASSERT_GT(remaining.size(), 10u);
    // Straight ahead it is 12 m; round the wall's end at x = 5 it is at least 2 × sqrt(5² + 6²),
    // about 15.6 m.
    EXPECT_GT(remaining.front(), 15.0f) << "the path goes round the wall, not through it";
    for (std::size_t i = 1; i < remaining.size(); ++i)
        ASSERT_LE(remaining[i], remaining[i - 1] + 0.05f) << "step " << i;
    EXPECT_LE(remaining.back(), 0.5f);
    EXPECT_GT(std::fabs(xWhenCrossing), 5.0f) << "crossed z = 0 beyond the wall's end";
    EXPECT_TRUE(facedAhead) << "the bot turns to face where it walks";
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LT(Distance(bot->Position(), {0, 0, 6}), 0.55f);
    EXPECT_NEAR(bot->Position().y, 0.0f, 0.15f) << "standing on the floor";

    FixedSteps(25);
    EXPECT_LT(Length(agent->Velocity()), 0.05f) << "it stays stopped";
    EXPECT_LE(agent->RemainingDistance(), 0.5f);
}

TEST_F(NavMeshAgentTest, AcceleratesToItsSpeedAndTurnsAtItsAngularSpeed) {
    agent->SetSpeed(3);
    agent->SetAcceleration(6);
    agent->SetAngularSpeed(90);
    // An open part of the floor, so the wall plays no part in the speeds measured.
    bot->SetPosition({-10, 0, -10});
    agent->SetDestination({-10, 0, -14});  // behind it: it starts facing +z
    // Steps until the first one that gives it speed. That step is the first of the six counted
    // below, followed by one step and then four more.
    for (int i = 0; i < 10 && agent->Velocity() == Vec3{}; ++i) FixedSteps(1);
    ASSERT_NE(agent->Velocity(), Vec3{}) << "it set off";
    const engine::Quat before = bot->Rotation();
    FixedSteps(1);
    // At 90 degrees a second, one step of 0.02 s may turn it by 1.8 degrees at most.
    EXPECT_LE(Angle(before, bot->Rotation()), 90 * engine::Time::kFixedDeltaTime + 0.01f);
    FixedSteps(4);
    EXPECT_NEAR(Length(agent->Velocity()), 6 * 6 * 0.02f, 1e-3f) << "6 steps at 6 m/s²";
    // From rest, 3 m/s at 6 m/s² takes 0.5 s, or 25 steps; by now 31 have passed.
    FixedSteps(25);
    EXPECT_NEAR(Length(agent->Velocity()), 3.0f, 0.05f) << "at full speed after 0.6 s";
}

TEST_F(NavMeshAgentTest, StopHoldsTheAgentAndResumeWalksOn) {
    agent->SetDestination({0, 0, 6});
    FixedSteps(50);
    agent->Stop();
    EXPECT_TRUE(agent->IsStopped());
    // Gives the agent a second to come to rest before its position is taken as the one to hold.
    FixedSteps(50);
    const Vec3 held = bot->Position();
    FixedSteps(25);
    EXPECT_TRUE(NearlyEqual(bot->Position(), held, 1e-3f));
    EXPECT_LT(Length(agent->Velocity()), 1e-3f);
    EXPECT_GT(agent->RemainingDistance(), 1.0f) << "the destination is kept";
    agent->Resume();
    EXPECT_TRUE(WalkUntilArrived(10));
}

TEST_F(NavMeshAgentTest, UnreachableDestinationGivesAPartialPathAndFarOffOneNone) {
    FixedSteps(1);  // the mesh exists from here on
    // The island's top is at y = 3.5 and spans x from 18 to 22, while the floor ends at x = 15.
    // The point can be accepted as a destination, yet no path joins the two.
    ASSERT_TRUE(agent->SetDestination({20, 3.5f, 0}));
    EXPECT_TRUE(WalkUntilArrived(15)) << "it walks as near as it can";
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_GT(bot->Position().x, 13.5f) << "to the floor's edge facing the island";

    // This point is 85 m past the floor's edge, so it is refused at once: the path is invalid
    // without any step, and nothing is left pending.
    EXPECT_FALSE(agent->SetDestination({0, 0, 100}));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(agent->PathPending());
    EXPECT_FALSE(agent->HasPath());
}

TEST_F(NavMeshAgentTest, WarpAndPlacingTheNodeMoveTheAgent) {
    FixedSteps(1);
    EXPECT_TRUE(agent->Warp({5, 0, 5}));
    // No step lies between the warp and this check, so Warp itself has to move the node.
    EXPECT_TRUE(NearlyEqual(bot->Position(), {5, 0, 5}, 0.15f));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->Warp({100, 0, 100})) << "nowhere near the mesh";
    EXPECT_TRUE(NearlyEqual(bot->Position(), {5, 0, 5}, 0.15f));

    agent->SetDestination({-10, 0, 10});
    FixedSteps(20);
    bot->SetPosition({10, 0, -10});  // code moves the node: the agent walks on from there
    FixedSteps(1);
    // One step at 4 m/s covers 0.08 m at most, so the bot must still be close to where the code
    // put it, not back on its old path.
    EXPECT_TRUE(NearlyEqual(bot->Position(), {10, 0, -10}, 0.2f));
    EXPECT_TRUE(WalkUntilArrived(15));
    EXPECT_LT(Distance(bot->Position(), {-10, 0, 10}), 0.6f);
}

TEST_F(NavMeshAgentTest, DisabledAgentStandsAndWalksOnWhenEnabledAgain) {
    agent->SetDestination({0, 0, 6});
    FixedSteps(20);
    agent->SetEnabled(false);
    const Vec3 held = bot->Position();
    FixedSteps(20);
    // Compared exactly: a disabled agent must not drift at all, and its velocity reads as zero.
    EXPECT_EQ(bot->Position(), held);
    EXPECT_EQ(agent->Velocity(), Vec3{});
    agent->SetEnabled(true);
    // No destination is set again, so the one given before disabling must have been kept.
    EXPECT_TRUE(WalkUntilArrived(10));
}

TEST_F(NavMeshAgentTest, AgentsWaitForAMeshAndLoseItWithTheSurface) {
    agent->SetDestination({0, 0, 6});
    // Switched off before the first fixed step, so the mesh has not been built when the agent
    // starts waiting.
    world.Scene().Find("Level")->GetComponent<engine::NavMeshSurface>()->SetEnabled(false);
    FixedSteps(20);
    EXPECT_EQ(bot->Position(), (Vec3{0, 0, -6})) << "no mesh: nothing moves";
    EXPECT_TRUE(agent->PathPending());
    EXPECT_FALSE(agent->IsOnNavMesh());

    auto* surface = world.Scene().Find("Level")->GetComponent<engine::NavMeshSurface>();
    surface->SetEnabled(true);
    // Building by hand makes the mesh available now. The destination set at the start is still
    // pending, and the agent walks to it without being told again.
    ASSERT_TRUE(surface->Build());
    EXPECT_GT(surface->PolygonCount(), 0);
    EXPECT_TRUE(WalkUntilArrived(10));
}

}  // namespace
