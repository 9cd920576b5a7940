/*
 * Keeps a level's finished buildings as indices into `_saversList` and decides from them how the
 * level starts. OnEnable loads the indices, and OnStart relies on that: it restores the saved
 * buildings, then starts at most one unfinished building. From then on each ready message from a
 * listed saver adds its index, and the whole list is written again.
 */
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
    // `finished` answers by slot, while `restored` keeps the saved order. With three savers and
    // saved indices 2, 0, slots 0 and 2 are marked, saver 2 is activated first, saver 0 gets
    // `isLast`, and saver 1 is the candidate to start.
    std::vector<bool> finished(_saversList.size(), false);
    std::vector<int> restored;
    for (int index : _savedIndices) {
        // The negative check comes first because the index is cast to an unsigned type to read the
        // slot. Skipped indices do not count when the last building is chosen.
        if (index < 0 || index >= savers || !_saversList[static_cast<std::size_t>(index)]) {
            engine::log::Error("'{}': saved building {} of {}; skipped", Key(), index, savers);
            continue;
        }
        finished[static_cast<std::size_t>(index)] = true;
        restored.push_back(index);
    }
    // The building finished last brings back the step that followed it (a picker).
    for (std::size_t i = 0; i < restored.size(); ++i)
        _saversList[static_cast<std::size_t>(restored[i])]->Activate(i + 1 == restored.size());
    // The first building not finished starts; a variant of a choice starts only when its entry
    // is selected, so it is passed over.
    for (std::size_t i = 0; i < _saversList.size(); ++i) {
        ConstructionSaver* saver = _saversList[i];
        if (finished[i] || !saver || saver->IsVariant()) continue;
        if (auto* manager = saver->GetNode().GetComponent<ConstructionManager>())
            manager->Activate();
        // The search ends at the first candidate, so later unfinished buildings stay untouched.
        return;
    }
}

void ConstructionSaverManager::OnSaverReady(ConstructionSaver* saver) {
    if (!saver) return;
    engine::log::Error("OnSaverReady {}", saver->GetNode().Name());
    const auto it = std::find(_saversList.begin(), _saversList.end(), saver);
    if (it == _saversList.end()) return;
    // The position in the list is what gets saved, so reordering `_saversList` in level data
    // changes what existing saves mean.
    const int index = static_cast<int>(it - _saversList.begin());
    // A building that reports again keeps its first place in the finishing order and causes no
    // second write.
    if (std::find(_savedIndices.begin(), _savedIndices.end(), index) != _savedIndices.end()) return;
    _savedIndices.push_back(index);
    SaveConstr();
}

}  // namespace game
