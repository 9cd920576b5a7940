/*
 * Builds the player's surroundings as scene text and loads them into a TestWorld that the caller
 * owns. PlayerScene then looks nodes and components up by name on each call and can hand the
 * player parts straight from the pools. KindEvents listens on the global event bus and records
 * what arrives, so it has to exist before the broadcasts a test wants to see.
 */
#pragma once
// A level scene cut down to the player: part pools of every kind and the player prefab.

#include <string>
#include <vector>

#include "engine/events/event_bus.h"
#include "game/core/enums.h"
#include "game/player/part.h"
#include "game/player/parts_pool_controller.h"
#include "game/player/player_collection_controller.h"
#include "game/player/player_movement_controller.h"
#include "game/player/player_offload_controller.h"
#include "tests/support/test_world.h"

namespace player_test {

// TakeFromPool relies on this list: a kind without a pool here would give it a null part.
inline constexpr const char* kPools = R"(
    {"name": "Pools", "components": [{"type": "PartsPoolController", "_pools": [
        {"type": "Plank", "amount": 20, "template": "prefabs/parts/plank.prefab.json"},
        {"type": "Block", "amount": 4, "template": "prefabs/parts/block.prefab.json"},
        {"type": "Brick", "amount": 10, "template": "prefabs/parts/brick.prefab.json"},
        {"type": "Metal", "amount": 2, "template": "prefabs/parts/metal.prefab.json"},
        {"type": "Plastic", "amount": 2, "template": "prefabs/parts/plastic.prefab.json"},
        {"type": "Dynamit", "amount": 2, "template": "prefabs/parts/dynamite.prefab.json"}]}]})";

class PlayerScene {
public:
    // The player stands on open ground and steers with the HUD joystick.
    // `movementFields` adds fields to the player's movement controller (", \"_camera\": ...").
    explicit PlayerScene(testing_support::TestWorld& world, const std::string& extraNodes = "",
                         const std::string& movementFields = "")
        : world_(world) {
        // Both extra strings are pasted into the JSON as they are, right after an existing entry,
        // so a non-empty one must begin with a comma. The ground box is 1 high around y -0.5,
        // which puts its top at y 0.
        world.LoadText(std::string(R"({"name": "t", "nodes": [)") + kPools + R"(,
            {"name": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "BoxCollider", "_size": [200, 1, 200]}]},
            {"name": "Hud", "prefab": "prefabs/player/joystick_canvas.prefab.json"},
            {"name": "Player", "prefab": "prefabs/player/player.prefab.json", "overrides": {
                ".": {"PlayerMovementController": {"_joystick": "/Hud/Joystick")" +
                       movementFields + "}}}}" + extraNodes + "]}");
    }

    // Looked up afresh on each call and dereferenced unchecked, so the scene must still hold a
    // node named Player.
    engine::Node& Node() { return *world_.Scene().Find("Player"); }
    game::PlayerCollectionController& Carrier() {
        return *Node().GetComponent<game::PlayerCollectionController>();
    }
    game::PlayerOffloadController& Offloader() {
        return *Node().GetComponent<game::PlayerOffloadController>();
    }
    game::PlayerMovementController& Movement() {
        return *Node().GetComponent<game::PlayerMovementController>();
    }
    game::PartsPoolController& Pools() { return *game::PartsPoolController::Instance(); }

    game::Part& TakeFromPool(game::PartType type) {
        game::Part* part = Pools().GetPoolObject(type);
        // Pooled parts wait inactive, so the part is switched on before it is handed over.
        part->GetNode().SetActive(true);
        return *part;
    }
    // Picks parts up the way a pile hands them over, without the flight.
    void Collect(std::initializer_list<game::PartType> types) {
        // The last false keeps the capacity limit in force, so a test that needs a bigger load has
        // to raise the capacity first.
        for (game::PartType type : types)
            Carrier().CollectOnePart(TakeFromPool(type), false, false, false, false);
    }
    // The order is that of AllParts, so tests can compare the whole stack at once.
    std::vector<game::PartType> Kinds() {
        std::vector<game::PartType> out;
        for (const game::Part* p : Carrier().AllParts()) out.push_back(p->partType);
        return out;
    }

private:
    testing_support::TestWorld& world_;
};

// Counts the broadcasts of one event that carries a part kind.
class KindEvents {
public:
    explicit KindEvents(std::string_view name) {
        engine::EventBus::Instance().AddListener<game::PartType>(
            name, std::function<void(game::PartType)>(
                      [this](game::PartType type) { seen.push_back(type); }));
    }
    // Kept in broadcast order, with one entry per broadcast, so repeats stay visible.
    std::vector<game::PartType> seen;
};

}  // namespace player_test
