#pragma once
// The "Need more" hint over a construct item the player stands at without a part of the kind it
// takes: the Resources pointer follows the item on screen until hidden (the player leaves the
// item, or the item completes), showing the kind's icon and "Need more" with the kind's name.

#include "game/core/enums.h"

namespace engine {
class Node;
}

namespace game {

struct ResourcesHint {
    static void Show(engine::Node& item, PartType type);
    static void Hide();
};

}  // namespace game
