#pragma once
// What the pilot sees of the level, as a player sees it on screen: where the player stands and
// what it carries, the piles and what lies on them, the building pieces that are waiting for
// parts and how many each still needs. Read afresh every frame into the same lists, so that
// reading stays off the heap once they have grown to the level's size.

#include <array>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/object.h"
#include "game/core/enums.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace game {

class CollectTrigger;
class ConstructItem;
class PlayerCollectionController;

inline constexpr std::size_t kPartKinds = 6;
using PartCounts = std::array<int, kPartKinds>;

inline std::size_t KindIndex(PartType type) {
    return static_cast<std::size_t>(type);
}

struct PileView {
    const CollectTrigger* pile;
    PartType type;
    int parts;
    bool refills;  // a spawner keeps filling it
};

struct ItemView {
    const ConstructItem* item;
    PartType type;
    int partsLeft;
};

struct PilotView {
    PlayerCollectionController* player = nullptr;  // null: there is no player to steer
    PartCounts carried{};
    int room = 0;  // parts the player can still take
    PartCounts needed{};
    std::vector<PileView> piles;
    std::vector<ItemView> items;

    // Reads the scene afresh; with no player, the view is empty.
    void Read(engine::Scene& scene);
    engine::Vec3 PlayerPosition() const;
};

// Where to stand to reach a pile or a piece, and how close counts as there.
engine::Vec3 PlaceOf(const CollectTrigger& pile);
engine::Vec3 PlaceOf(const ConstructItem& item);
float ReachOf(const ConstructItem& item);
inline constexpr float kPileReach = 0.7f;

}  // namespace game
