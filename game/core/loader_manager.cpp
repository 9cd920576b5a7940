/*
 * Runs the wait for a connection as a single routine that OnEnable starts and that ends by loading
 * the level scene.
 */
#include "game/core/loader_manager.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/monetisation/internet_checker.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LoaderManager)

void LoaderManager::OnEnable() {
    if (!_internetChecker)
        engine::log::Error("'{}' has no internet checker: the level scene is never loaded",
                           GetNode().Path());
    if (engine::log::ConfiguredLevel() != engine::log::Level::Debug) engine::log::SetEnabled(false);
    // Ends a wait left over from an earlier enable, so two never run side by side and load the
    // scene twice.
    StopRoutine(_wait);
    _wait = StartRoutine(WaitForInternet());
}

engine::Routine LoaderManager::WaitForInternet() {
    while (!_internetChecker || !_internetChecker->IsInternetAvilable()) {
        co_await engine::NextFrame{};
    }
    GetScene().GetEngine().LoadScene(std::string(kSceneName));
}

}  // namespace game
