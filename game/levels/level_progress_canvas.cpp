/*
 * Drives one slider from two bus events, heard while the component is enabled: one raises the
 * value by 1, the other replaces the maximum. The slider itself holds the count; no copy is kept
 * here.
 */
#include "game/levels/level_progress_canvas.h"

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/ui/slider.h"
#include "game/core/messages_keys.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LevelProgressCanvas)

void LevelProgressCanvas::OnEnable() {
    auto& bus = engine::EventBus::Instance();
    bus.AddListener(MessagesKeys::ON_ITEM_BUILT, this, &LevelProgressCanvas::IncSliderValue);
    bus.AddListener(MessagesKeys::ON_LEVEL_ITEMS_COUNT_SET, this,
                    &LevelProgressCanvas::UpdateMaxValue);
}

void LevelProgressCanvas::OnDisable() {
    auto& bus = engine::EventBus::Instance();
    bus.RemoveListener(MessagesKeys::ON_ITEM_BUILT, this, &LevelProgressCanvas::IncSliderValue);
    bus.RemoveListener(MessagesKeys::ON_LEVEL_ITEMS_COUNT_SET, this,
                       &LevelProgressCanvas::UpdateMaxValue);
}

void LevelProgressCanvas::IncSliderValue() {
    _slider->SetValue(_slider->Value() + 1);
}

void LevelProgressCanvas::UpdateMaxValue(int value) {
    // Replaces the maximum rather than adding to it, and does not write the value, so progress
    // counted so far carries over.
    _slider->SetMaxValue(static_cast<float>(value));
}

}  // namespace game
