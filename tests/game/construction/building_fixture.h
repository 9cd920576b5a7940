#pragma once
// A small building of the DogHouse type over a parts pool:
//
//   Floor (5 planks, reveal 0 → 2) ──► WallA (3 planks) ──┐
//                                  └─► WallB (2 bricks) ──┴─► Gate (needs both) ──► Roof (2 planks)
//
// Floor is the root node. Gate stands on its own object shown with the walls, completes on
// start (so it waits on both walls), asks for an interstitial and shows Roof. Roof's node is
// final on the level, asks for a review and for an interstitial, and also completes on start,
// so it is subscribed to its own item beforehand.
// Items in the manager's list: 0 Floor, 1 WallA, 2 WallB, 3 Roof.

#include <map>
#include <string>
#include <vector>

#include "engine/events/event_bus.h"
#include "engine/scene/node.h"
#include "game/construction/construct_item.h"
#include "game/construction/construct_node.h"
#include "game/construction/construction_manager.h"
#include "tests/support/test_world.h"

namespace construction_test {

// `floorFields` adds fields to Floor's ConstructItem (", \"_showConveerBooster\": true").
std::string BuildingScene(const std::string& floorFields = "");

// Counts the broadcasts of the events construction sends.
class EventLog {
public:
    EventLog();
    int Count(std::string_view name) const;
    std::vector<int> dollars;  // bundle count × value of every LAUNCH_DOLLARS

private:
    std::map<std::string, int, std::less<>> counts_;
};

class BuildingWorld {
public:
    explicit BuildingWorld(const std::string& floorFields = "");

    engine::Node* Node(const std::string& path) { return world.Scene().Find(path); }
    game::ConstructItem& Item(const std::string& name);
    game::ConstructNode& NodeOf(const std::string& path);
    game::ConstructionManager& Manager();
    // Hands `count` parts of the item's kind to it, as a carrier does.
    void Feed(const std::string& item, int count);
    // Lets the reveal tweens and flights of the last parts finish.
    void Settle() { world.AdvanceGame(0.25); }
    // What the item's counter shows.
    std::string Counter(const std::string& item);
    float Reveal(const std::string& item);
    bool Shown(const std::string& item) { return Node("House/" + item)->ActiveInHierarchy(); }

    testing_support::TestWorld world;
    EventLog events;
};

}  // namespace construction_test
