#pragma once
// The --dump-state file: scene, frame, game time, the player's position ("player": {"position":
// [x, y, z], "screen": [x, y]}, the second where the main camera shows it), the stage played and
// its shown sub-level ("stage": {"index", "name", "subLevel"}), the bots (id, kind, energy,
// carried, delivered), the buttons and joysticks shown and where ("ui", see ui_state.h), every
// preference and every saved value. Player and stage are null where there are none.

#include <string>

#include "app/result.h"

namespace app {

Result WriteStateDump(const std::string& path);

}  // namespace app
