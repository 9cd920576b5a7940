#pragma once
// The --dump-state file: scene, frame, game time, the bots, every preference and every saved
// value.

#include <string>

namespace app {

// Returns an error message, empty on success.
std::string WriteStateDump(const std::string& path);

}  // namespace app
