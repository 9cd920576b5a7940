#pragma once
// The --dump-state file: scene, frame, game time, the player's position ("player": {"position":
// [x, y, z]}), the stage played and its shown sub-level ("stage": {"index", "name", "subLevel"}),
// every preference and every saved value. Player and stage are null where there are none.

#include <string>

namespace app {

// Returns an error message, empty on success.
std::string WriteStateDump(const std::string& path);

}  // namespace app
