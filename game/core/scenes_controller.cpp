#include "game/core/scenes_controller.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace game {

void ScenesController::LoadScene(int buildIndex) {
    engine::Engine::Current().LoadScene(buildIndex);
}

void ScenesController::LoadNextScene() {
    // By name, so that a scene started outside the build list reloads too.
    engine::Engine& engine = engine::Engine::Current();
    engine.LoadScene(engine.ActiveScene().Name());
}

}  // namespace game
