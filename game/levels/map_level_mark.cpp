#include "game/levels/map_level_mark.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/ui/button.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/levels/global_map_canvas.h"

namespace game {
namespace {

engine::Weak<MapLevelMark>& Current() {
    static engine::Weak<MapLevelMark> current;
    return current;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(MapLevelMark)

MapLevelMark* MapLevelMark::CurrentMark() {
    return Current().Get();
}

void MapLevelMark::ClearCurrentMark() {
    Current() = {};
}

void MapLevelMark::OnCreate() {
    ChangeState(DataController::GetLevelMarkState(_level));
}

void MapLevelMark::OnEnable() {
    if (_button) _button->OnClick().Add(this, &MapLevelMark::HandleButtonClick);
}

void MapLevelMark::OnDisable() {
    if (_button) _button->OnClick().Remove(this, &MapLevelMark::HandleButtonClick);
}

void MapLevelMark::ChangeState(LevelMarkState state) {
    _currentState = state;
    DataController::SaveLevelMarkState(_level, state);
}

void MapLevelMark::HandleButtonClick() {
    const GlobalMapCanvas* map = GetNode().GetComponentInParent<GlobalMapCanvas>();
    if (!map || !map->IsOpen() || _currentState == LevelMarkState::Completed) return;
    engine::EventBus::Instance().Broadcast(MessagesKeys::TOGGLE_PLAY_BUTTON_ON_MAP,
                                           _currentState == LevelMarkState::Active);
    Current() = this;
    if (_level == 0 || _level == 1)
        engine::EventBus::Instance().Broadcast(MessagesKeys::STOP_POINTING);
}

}  // namespace game
