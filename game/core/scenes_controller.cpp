#include "game/core/scenes_controller.h"

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace game {

int ScenesController::CurrentIndex() {
    return engine::Engine::Current().ActiveScene().BuildIndex();
}

int ScenesController::ScenesInBuild() {
    return static_cast<int>(engine::Engine::Current().BuildScenes().size());
}

void ScenesController::LoadScene(int buildIndex) {
    engine::Engine::Current().LoadScene(buildIndex);
}

void ScenesController::ReloadScene() {
    // By name, so that a scene started outside the build list reloads too.
    engine::Engine& engine = engine::Engine::Current();
    engine.LoadScene(engine.ActiveScene().Name());
}

void ScenesController::LoadNextScene() {
    ReloadScene();
}

}  // namespace game
