#pragma once
// The bots' part of the --dump-state file.

#include "engine/base/value.h"

namespace engine {
class Scene;
}

namespace app {

// One entry per bot in the scene (working or not): its id, kind, stored energy, whether it
// works, the parts it carries and the parts it has handed out.
engine::Value DescribeBots(const engine::Scene& scene);

}  // namespace app
