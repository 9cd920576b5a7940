// Agents crossing each other's way: two rows of four swap sides head-on, and each must get past
// the others without walking through them and still reach its destination.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/runtime/time.h"
#include "tests/support/test_world.h"

namespace {

using engine::NavMeshAgent;
using engine::Vec3;

// Must equal the "_radius" in the scene text below, or the check on the smallest gap measures
// other bodies than those that walk.
constexpr float kRadius = 0.4f;
constexpr int kPerRow = 4;

// Builds the scene text. Row 0 stands at z = -6 with x from -1.5 to 1.5, row 1 at z = 6 shifted by
// 0.3, so facing agents are nearly in line and have to step aside. Each agent's text begins with a
// comma because it follows the Level node in the list.
std::string Crossing() {
    std::string agents;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < kPerRow; ++i) {
            const float x = -1.5f + static_cast<float>(i) + (row == 0 ? 0.0f : 0.3f);
            agents += R"(, {"name": "A)" + std::to_string(row * kPerRow + i) +
                      R"(", "position": [)" + std::to_string(x) + ", 0, " +
                      (row == 0 ? "-6" : "6") + R"(], "components": [{"type": "NavMeshAgent",
                "_speed": 4, "_acceleration": 16, "_angularSpeed": 720,
                "_stoppingDistance": 0.3, "_radius": 0.4}]})";
        }
    return R"({"name": "t", "nodes": [
        {"name": "Level", "components": [{"type": "NavMeshSurface", "_agentRadius": 0.4}],
         "children": [{"name": "Floor", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "_size": [30, 1, 30]}]}]})" +
           agents + "]}";
}

TEST(CrowdCrossingTest, AgentsPassEachOtherWithoutOverlappingAndArrive) {
    testing_support::TestWorld world;
    world.LoadText(Crossing());
    std::vector<engine::Node*> nodes;
    std::vector<Vec3> targets;
    for (int i = 0; i < 2 * kPerRow; ++i) {
        engine::Node* node = world.Scene().Find("A" + std::to_string(i));
        ASSERT_TRUE(node && node->GetComponent<NavMeshAgent>());
        nodes.push_back(node);
    }
    world.Engine().Tick(engine::Time::kFixedDeltaTime);  // the mesh is built
    for (engine::Node* node : nodes) {
        const Vec3 start = node->Position();
        // The goal mirrors the start across z = 0: an agent at z = -6 heads for z = 6 at the same
        // x.
        targets.push_back({start.x, start.y, -start.z});
        node->GetComponent<NavMeshAgent>()->SetDestination(targets.back());
    }

    // Starts at infinity so that the first pair measured replaces it.
    float closest = std::numeric_limits<float>::infinity();
    // At 50 steps a second this is 8 s, while the straight 12 m takes about 3 s at 4 m/s, which
    // leaves time for going round.
    for (int step = 0; step < 8 * 50; ++step) {
        world.Engine().Tick(engine::Time::kFixedDeltaTime);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (std::size_t j = i + 1; j < nodes.size(); ++j) {
                Vec3 d = nodes[i]->Position() - nodes[j]->Position();
                // Only the distance on the ground counts, so a difference in height cannot pass
                // for a gap.
                d.y = 0;
                closest = std::min(closest, Length(d));
            }
    }
    // Steering round each other keeps them apart; the crowd's push alone lets bodies overlap.
    EXPECT_GE(closest, 2 * kRadius);
    // The limit is twice the stopping distance of 0.3, since agents halt short of the goal.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        EXPECT_LT(Distance(nodes[i]->Position(), targets[i]), 0.6f) << nodes[i]->Name();
}

}  // namespace
