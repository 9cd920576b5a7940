#pragma once
// The --dump-state file: scene, frame, game time, every preference and every saved value.

#include <string>

#include "app/result.h"

namespace app {

Result WriteStateDump(const std::string& path);

}  // namespace app
