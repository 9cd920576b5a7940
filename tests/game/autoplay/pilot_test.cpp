/*
 * Sets the autoplay pilot loose in a small yard and checks that it carries planks to the dog house
 * until no plank piece is open. The fixture loads the scene, registers the pilot as an engine
 * service and activates the building; from then on the test only advances game time and reads the
 * result. Brick pieces serve as the control: the scene has no source of bricks, so they must stay
 * empty.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/storage/storage.h"
#include "game/autoplay/pilot.h"
#include "game/construction/construct_item.h"
#include "game/construction/construction_manager.h"
#include "game/player/player_collection_controller.h"
#include "tests/support/test_world.h"

namespace {

using game::PartType;

// The player with its joystick, the plank spawner and the dog house on a ground, as stage 0
// lays them out; the pilot plays through the joystick's stick alone.
constexpr const char* kScene = R"({"name": "t", "nodes": [
    {"name": "Pool", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": 20, "template": "prefabs/parts/plank.prefab.json"},
        {"type": "Brick", "amount": 0, "template": "prefabs/parts/brick.prefab.json"}]}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [40, 1, 40]}]},
    {"name": "JoystickCanvas", "prefab": "prefabs/player/joystick_canvas.prefab.json"},
    {"name": "Player", "prefab": "prefabs/player/player.prefab.json", "position": [0, 0, -6],
     "overrides": {".": {"PlayerMovementController": {"_joystick": "/JoystickCanvas/Joystick"}}}},
    {"name": "PartSpawner", "prefab": "prefabs/production/plank_spawner.prefab.json",
     "position": [-8, 0, 0]},
    {"name": "DogHouse", "prefab": "prefabs/buildings/dog_house.prefab.json", "position": [0, 0, 6]}]})";

class PilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadText(kScene);
        world.Engine().AddService(typeid(game::Pilot), std::make_unique<game::Pilot>());
        Building().Activate();
    }
    game::ConstructionManager& Building() {
        // Valid only after the scene is loaded, since both lookups are dereferenced directly.
        // SetUp therefore loads the text first.
        return *world.Scene().Find("DogHouse")->GetComponent<game::ConstructionManager>();
    }
    int OpenPlankItems() {
        // Counts pieces, not planks: a piece that lacks one plank weighs as much as an empty one.
        int open = 0;
        for (const game::ConstructItem* item : Building().Items())
            if (item->Type() == PartType::Plank && !item->IsFull()) ++open;
        return open;
    }
    testing_support::TestWorld world;
};

TEST_F(PilotTest, FetchesPlanksAndBuildsEveryPlankPieceThroughTheStickAlone) {
    world.AdvanceGame(5);
    // The optional holds a value while something scripted is steering, so this shows that the
    // pilot has set off within five seconds.
    const auto* stick = &engine::Input::Current().ScriptedStick();
    EXPECT_TRUE(stick->has_value()) << "the pilot steers with the stick";
    const auto& pilot = *world.Engine().FindService<game::Pilot>();
    // Progress is looked at once per game minute, so at most 5 + 4 * 60 = 245 game seconds pass
    // and a finished building ends the wait early.
    for (int minute = 0; minute < 4 && OpenPlankItems() > 0; ++minute) world.AdvanceGame(60);
    EXPECT_EQ(OpenPlankItems(), 0) << "still doing: " << pilot.Errand().What();
    for (const game::ConstructItem* item : Building().Items()) {
        if (item->Type() == PartType::Brick) {
            EXPECT_EQ(item->PartsCount(), 0) << "nobody makes bricks yet";
        }
    }
}

}  // namespace
