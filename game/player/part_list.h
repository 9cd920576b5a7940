#pragma once
// Bonus parts travel to the player as one shared list (BONUS_PARTS_TAKEN); the receiver may
// keep it while it works through the parts over several frames.

#include <memory>
#include <vector>

namespace game {

class Part;

using PartList = std::shared_ptr<const std::vector<Part*>>;

}  // namespace game
