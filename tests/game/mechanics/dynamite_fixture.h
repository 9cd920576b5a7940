#pragma once
// The dynamite sample scene (a stage whose old house is blown up, then its building yard),
// started on a fresh progress store, and the moves a player makes in it: standing on the heap,
// walking into a planting spot, stepping on the push button.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "game/levels/camera_switcher.h"
#include "game/mechanics/destroying_house_part.h"
#include "game/mechanics/dynamite_mechanic_button.h"
#include "game/mechanics/dynamite_mechanic_controller.h"
#include "game/mechanics/dynamits_collecting_trigger.h"
#include "game/player/player_collection_controller.h"
#include "game/production/collect_trigger.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace game_tests {

inline constexpr const char* kDynamiteSample = "dynamite";
inline constexpr const char* kStagePath = "LevelLoader/LevelDynamite";
inline constexpr const char* kSitePath = "LevelLoader/LevelDynamite/DynamiteLevel/Site";
inline constexpr int kSpots = 4;

class DynamiteTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }

    // Loads the sample and runs its first two frames: the stage is built on the first, the
    // heap gathers its sticks as it starts on the second.
    void Start() {
        game::CameraSwitcher::Clear();
        ASSERT_EQ(world.Load(kDynamiteSample), "");
        world.Step(2);
    }

    engine::Node& Node(const std::string& path) {
        engine::Node* node = world.Scene().Find(path);
        if (!node) throw std::runtime_error("the dynamite sample has no node " + path);
        return *node;
    }
    engine::Node& Site(const std::string& child) {
        return Node(std::string(kSitePath) + "/" + child);
    }
    game::DynamiteMechanicController& Controller() {
        return *Node(kSitePath).GetComponent<game::DynamiteMechanicController>();
    }
    game::DynamitsCollectingTrigger& Spot(int index) {
        return *Controller().Dynamites().at(static_cast<std::size_t>(index));
    }
    const game::CollectTrigger& Heap() { return *Controller().Heap(); }
    const game::DynamiteMechanicButton& Button() { return *Controller().Button(); }
    engine::Node& PlayerNode() { return Node("Shared/Player"); }
    game::PlayerCollectionController& Player() {
        return *PlayerNode().GetComponent<game::PlayerCollectionController>();
    }
    int Carried() { return static_cast<int>(Player().Parts(game::PartType::Dynamit).size()); }
    // Whether the wires of the first `spots` spots are shown.
    bool WiresShown(int spots) {
        for (int i = 0; i < spots; ++i)
            if (!Site("Spots/Spot" + std::to_string(i + 1) + "/Wire").ActiveInHierarchy())
                return false;
        return true;
    }
    std::vector<game::DestroyingHousePart*> HousePieces() {
        std::vector<game::DestroyingHousePart*> pieces;
        Site("House").GetComponentsInChildren(pieces, true);
        return pieces;
    }
    int Pref(const std::string& key) { return engine::Storage::Prefs().GetInt(key, -1); }

    // Puts the player down at a place, at rest, and lets the physics notice.
    void Teleport(engine::Vec3 at, int frames = 3) {
        PlayerNode().SetPosition(at);
        if (auto* body = PlayerNode().GetComponent<engine::Rigidbody>()) body->SetVelocity({});
        world.Step(frames);
    }
    // Out in the open, touching nothing of the site.
    void StepAside() { Teleport(Node(kStagePath).Position() + engine::Vec3{10, 0, -12}); }
    // Stands on the heap until the player carries `count` sticks (or the heap is empty).
    void Collect(int count) {
        Teleport(Heap().GetNode().Position(), 1);
        for (int frame = 0; frame < 300 && Carried() < count && Heap().PartsCount() > 0; ++frame)
            world.Step();
        StepAside();
    }
    void Plant(int spot) {
        Teleport(Spot(spot).GetNode().Position());
        StepAside();
    }
    void PressPushButton() {
        Teleport(Button().GetNode().Position(), 30);
        StepAside();
    }
    // Every stick collected and planted.
    void Arm() {
        Collect(kSpots);
        for (int i = 0; i < kSpots; ++i) Plant(i);
    }

    testing_support::TestWorld world;
    EventRecorder events;
};

}  // namespace game_tests
