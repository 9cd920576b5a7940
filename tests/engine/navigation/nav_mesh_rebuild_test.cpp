// Rebuilding the mesh while the level changes: agents under way go round what was just built,
// requested builds wait for someone to walk, and a mesh rebuilt step by step leads where one
// built at once does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/runtime/time.h"
#include "tests/support/test_world.h"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
using engine::NavMeshSurface;
using engine::Vec3;

// A 30 × 30 m floor (top at y = 0) under a surface, three items not yet built, and a bot at
// z = -6 that is enabled or not.
std::string Stage(bool botEnabled) {
    return std::string(R"({"name": "t", "nodes": [
    {"name": "Level", "components": [{"type": "NavMeshSurface", "_agentRadius": 0.4}], "children": [
        {"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "_size": [30, 1, 30]}]},
        {"name": "Wall", "active": false, "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "_size": [10, 2, 1]}]},
        {"name": "Shed", "active": false, "position": [10, 1, 10], "components": [
            {"type": "BoxCollider", "_size": [2, 2, 2]}]},
        {"name": "Kennel", "active": false, "position": [1.5, 1, 2], "components": [
            {"type": "BoxCollider", "_size": [3, 2, 3]}]}]},
    {"name": "Bot", "active": )") +
           (botEnabled ? "true" : "false") + R"(, "position": [0, 0, -6], "components": [
        {"type": "NavMeshAgent", "_speed": 4, "_acceleration": 8, "_angularSpeed": 360,
         "_stoppingDistance": 0.5, "_radius": 0.4}]}]})";
}

NavMeshSurface& Surface(testing_support::TestWorld& world) {
    return *world.Scene().Find("Level")->GetComponent<NavMeshSurface>();
}

void FixedSteps(testing_support::TestWorld& world, int count) {
    for (int i = 0; i < count; ++i) world.Engine().Tick(engine::Time::kFixedDeltaTime);
}

struct ItemCase {
    const char* name;
    const char* item;
    Vec3 center;
    Vec3 size;
    bool across;  // lies across the straight way
};

class ItemBuiltUnderWay : public ::testing::TestWithParam<ItemCase> {};

// The item appears, and the mesh is asked for again, after the bot set off.
TEST_P(ItemBuiltUnderWay, TheBotGoesRoundItAndArrives) {
    const ItemCase& c = GetParam();
    testing_support::TestWorld world;
    world.LoadText(Stage(true));
    auto* agent = world.Scene().Find("Bot")->GetComponent<NavMeshAgent>();
    engine::Node& bot = agent->GetNode();
    FixedSteps(world, 1);
    ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
    FixedSteps(world, 15);
    ASSERT_LT(bot.Position().z, -3.0f) << "still short of where the item goes";
    world.Scene().Find(std::string("Level/") + c.item)->SetActive(true);
    Surface(world).RequestBuild();

    const Vec3 half = c.size * 0.5f;
    bool arrived = false;
    float xWhenCrossing = 0;
    for (int i = 0; i < 400 && !arrived; ++i) {
        const float zBefore = bot.Position().z;
        FixedSteps(world, 1);
        const Vec3 p = bot.Position();
        if (zBefore < c.center.z && p.z >= c.center.z) xWhenCrossing = p.x;
        ASSERT_FALSE(std::fabs(p.x - c.center.x) < half.x && std::fabs(p.z - c.center.z) < half.z)
            << "walked into the item at step " << i;
        arrived = !agent->PathPending() && agent->RemainingDistance() <= agent->StoppingDistance();
    }
    EXPECT_TRUE(arrived);
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    if (c.across) {
        EXPECT_GT(std::fabs(xWhenCrossing - c.center.x), half.x) << "round the end of the item";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemBuiltUnderWay,
    ::testing::Values(ItemCase{"WallAcross", "Wall", {0, 1, 0}, {10, 2, 1}, true},
                      ItemCase{"ShedAside", "Shed", {10, 1, 10}, {2, 2, 2}, false},
                      ItemCase{"KennelOnTheWay", "Kennel", {1.5f, 1, 2}, {3, 2, 3}, true}),
    [](const auto& param) { return std::string(param.param.name); });

// A request builds nothing while nobody walks; what then needs the mesh builds it from the
// scene as it stands at that moment.
TEST(NavMeshRebuild, ARequestWaitsForAnAgentOrAQuery) {
    const struct {
        const char* what;
        std::function<void(testing_support::TestWorld&)> need;
    } cases[] = {
        {"an agent is enabled",
         [](testing_support::TestWorld& w) {
             w.Scene().Find("Bot")->SetActive(true);
             FixedSteps(w, 1);
         }},
        {"a query", [](testing_support::TestWorld&) { EXPECT_TRUE(engine::NavMesh::Exists()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world;
        world.LoadText(Stage(false));
        FixedSteps(world, 5);
        EXPECT_EQ(Surface(world).PolygonCount(), 0) << "built with nobody to walk";
        EXPECT_TRUE(Surface(world).BuildRequested());
        world.Scene().Find("Level/Wall")->SetActive(true);
        c.need(world);
        EXPECT_FALSE(Surface(world).BuildRequested());
        std::vector<Vec3> corners;
        ASSERT_EQ(engine::NavMesh::CalculatePath({0, 0, -6}, {0, 0, 6}, corners),
                  NavMeshPathStatus::PathComplete);
        float widest = 0;
        for (Vec3 p : corners) widest = std::max(widest, std::fabs(p.x));
        EXPECT_GT(widest, 5.0f) << "the wall shown after the request is in the mesh";
    }
}

struct Reach {
    NavMeshPathStatus status;
    float length;
};

// Behind the wall, by and on the items, in the corners.
constexpr Vec3 kDestinations[] = {{0, 0, 6},   {12, 0, 12}, {1.5f, 0, 4}, {-12, 0, 12},
                                  {10, 0, 10}, {0, 0, 0},   {13, 0, -13}, {-8, 0, 0.5f}};

std::vector<Reach> ReachFromTheBot() {
    std::vector<Reach> reach;
    std::vector<Vec3> corners;
    for (Vec3 to : kDestinations) {
        const NavMeshPathStatus status = engine::NavMesh::CalculatePath({0, 0, -6}, to, corners);
        float length = 0;
        for (std::size_t i = 1; i < corners.size(); ++i)
            length += Distance(corners[i - 1], corners[i]);
        reach.push_back({status, length});
    }
    return reach;
}

// Items built one after another, the mesh rebuilt after each, against all of them built
// before a single build: the same places are reached, by the same ways.
TEST(NavMeshRebuild, RebuiltAfterEachItemReachesWhatOneBuildDoes) {
    std::vector<Reach> stepwise, atOnce;
    {
        testing_support::TestWorld world;
        world.LoadText(Stage(true));
        ASSERT_TRUE(Surface(world).Build());
        for (const char* item : {"Kennel", "Shed", "Wall"}) {
            world.Scene().Find(std::string("Level/") + item)->SetActive(true);
            ASSERT_TRUE(Surface(world).Build()) << item;
        }
        stepwise = ReachFromTheBot();
    }
    {
        testing_support::TestWorld world;
        world.LoadText(Stage(true));
        for (const char* item : {"Kennel", "Shed", "Wall"})
            world.Scene().Find(std::string("Level/") + item)->SetActive(true);
        ASSERT_TRUE(Surface(world).Build());
        atOnce = ReachFromTheBot();
    }
    for (std::size_t i = 0; i < std::size(kDestinations); ++i) {
        SCOPED_TRACE(testing::Message()
                     << "to " << kDestinations[i].x << ", " << kDestinations[i].z);
        EXPECT_EQ(stepwise[i].status, atOnce[i].status);
        EXPECT_FLOAT_EQ(stepwise[i].length, atOnce[i].length);
    }
}

}  // namespace
