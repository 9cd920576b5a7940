#include "game/construction/construction_saver_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "game/construction/construction_manager.h"
#include "game/construction/construction_saver.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConstructionSaverManager)

std::string ConstructionSaverManager::Key() const {
    return std::string(BUILT_KEY).append(engine::EnumName(levelEnum));
}

void ConstructionSaverManager::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::CONSTRUCTION_READY_FOR_SAVE, this,
                                             &ConstructionSaverManager::OnSaverReady);
    LoadConstr();
}

void ConstructionSaverManager::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::CONSTRUCTION_READY_FOR_SAVE, this,
                                                &ConstructionSaverManager::OnSaverReady);
}

void ConstructionSaverManager::LoadConstr() {
    _savedIndices = engine::Storage::Saves().Load(Key(), std::vector<int>{});
}

void ConstructionSaverManager::SaveConstr() {
    engine::Storage::Saves().Save(Key(), _savedIndices);
}

void ConstructionSaverManager::OnStart() {
    engine::log::Error("ConstructionSaverManager Start {}", _savedIndices.size());
    const int savers = static_cast<int>(_saversList.size());
    for (int index : _savedIndices) {
        if (index < 0 || index >= savers || !_saversList[static_cast<std::size_t>(index)]) {
            engine::log::Error("'{}': saved building {} of {}; skipped", Key(), index, savers);
            continue;
        }
        _saversList[static_cast<std::size_t>(index)]->Activate(false);
    }
    const auto finished = _savedIndices.size();
    if (finished >= _saversList.size() || !_saversList[finished]) return;
    if (auto* manager = _saversList[finished]->GetNode().GetComponent<ConstructionManager>())
        manager->Activate();
}

void ConstructionSaverManager::OnSaverReady(ConstructionSaver* saver) {
    if (!saver) return;
    engine::log::Error("OnSaverReady {}", saver->GetNode().Name());
    const auto it = std::find(_saversList.begin(), _saversList.end(), saver);
    if (it == _saversList.end()) return;
    const int index = static_cast<int>(it - _saversList.begin());
    if (std::find(_savedIndices.begin(), _savedIndices.end(), index) != _savedIndices.end()) return;
    _savedIndices.push_back(index);
    SaveConstr();
}

}  // namespace game
