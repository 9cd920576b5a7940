// Solid things of the level content stop the builder walking into them: the dog yard's hedges,
// the truck at the sell point and a built wall of the dog house. A hedge still shakes when
// brushed (its trigger reaches past its solid body).

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/construction/construct_item.h"
#include "tests/game/player/player_scene.h"

namespace {

struct Obstacle {
    const char* what;
    const char* nodes;   // added to the player's scene
    const char* built;   // a construct item to show built first, or empty
    engine::Vec3 start;  // the player walks from here along +z
    float stopsBefore;   // its z stays below this (the face of the obstacle less the girth)
};

class SolidThings : public ::testing::TestWithParam<Obstacle> {
protected:
    void TearDown() override { engine::Input::Current().SetScriptedStick(std::nullopt); }
    testing_support::TestWorld world;
};

TEST_P(SolidThings, StopTheBuilder) {
    const Obstacle& o = GetParam();
    player_test::PlayerScene scene(world, std::string(",") + o.nodes);
    if (*o.built) {
        engine::Node* item = world.Scene().Find(o.built);
        ASSERT_NE(item, nullptr) << o.built;
        item->SetActive(true);
        item->GetComponent<game::ConstructItem>()->FullActivation();
    }
    scene.Node().SetPosition(o.start);
    world.Step();
    engine::Input::Current().SetScriptedStick(engine::Vec2{0, 1});
    world.AdvanceGame(2.0);
    const engine::Vec3 at = scene.Node().Position();
    EXPECT_LT(at.z, o.stopsBefore) << "walked through";
    EXPECT_GT(at.z, o.stopsBefore - 1.0f) << "stopped short, by something else";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolidThings,
    ::testing::Values(
        // HedgeNorthWest: its near face at z 12.05.
        Obstacle{"hedge",
                 R"({"name": "Yard", "prefab": "prefabs/stages/dog/building_level.prefab.json"})",
                 "",
                 {-7.5f, 0, 9},
                 12.05f - 0.25f},
        // The truck's body: its near face at z 1.9.
        Obstacle{"truck",
                 R"({"name": "Sell", "prefab": "prefabs/economy/sell_point.prefab.json"})",
                 "",
                 {0, 0, -2},
                 1.9f - 0.25f},
        // Its cab, beside the body, from x 1.0 to 1.8.
        Obstacle{"truck cab",
                 R"({"name": "Sell", "prefab": "prefabs/economy/sell_point.prefab.json"})",
                 "",
                 {1.5f, 0, -2},
                 1.9f - 0.25f},
        // The dog house's back wall, reached through the door opening: its face at z 1.48.
        Obstacle{"built wall",
                 R"({"name": "DogHouse", "prefab": "prefabs/buildings/dog_house.prefab.json"})",
                 "/DogHouse/WallBack",
                 {0, 0, -1.5f},
                 1.48f - 0.25f}),
    [](const auto& p) {
        std::string name = p.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(HedgeLeaves, ABrushedHedgeShakes) {
    testing_support::TestWorld world;
    player_test::PlayerScene scene(
        world, R"(, {"name": "Yard", "prefab": "prefabs/stages/dog/building_level.prefab.json"})");
    engine::Node& hedge = *world.Scene().Find("/Yard/Hedges/HedgeNorthWest");
    const engine::Vec3 rest = hedge.LocalScale();
    scene.Node().SetPosition({-7.5f, 0, 10});
    world.Step();
    engine::Input::Current().SetScriptedStick(engine::Vec2{0, 1});
    bool shook = false;
    for (int frame = 0; frame < 90 && !shook; ++frame) {
        world.Step();
        shook = !engine::NearlyEqual(hedge.LocalScale(), rest, 1e-3f);
    }
    engine::Input::Current().SetScriptedStick(std::nullopt);
    EXPECT_TRUE(shook);
}

}  // namespace
