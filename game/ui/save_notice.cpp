/*
 * Shows a banner while the storage has unsaved writes, and places that banner's prefab in the
 * running engine.
 */
#include "game/ui/save_notice.h"

#include "engine/reflect/component_registry.h"
#include "engine/reflect/prefab.h"
#include "engine/reflect/scene_loader.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SaveNotice)

namespace {
constexpr const char* kPrefab = "prefabs/ui/save_notice.prefab.json";
}  // namespace

void SaveNotice::OnCreate() {
    // Starts from the banner's real state, so the first update corrects it if it differs.
    _isShown = _notice->ActiveSelf();
}

void SaveNotice::OnUpdate() {
    const bool unsaved = engine::Storage::UnsavedCount() > 0;
    // The banner is touched only when the state changes, not on every frame.
    if (unsaved == _isShown) return;
    _isShown = unsaved;
    _notice->SetActive(unsaved);
}

std::string AddSaveNotice(engine::Engine& engine) {
    std::string error;
    const engine::PrefabRef prefab = engine::LoadPrefab(kPrefab, error);
    if (!prefab) return error;
    engine::Node* node = engine::Instantiate(*prefab, nullptr);
    if (!node) return std::string("cannot place the save notice from ") + kPrefab;
    // Without this the notice would go with the scene it was placed in.
    engine.KeepAcrossLoads(*node);
    return {};
}

}  // namespace game
