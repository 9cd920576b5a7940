/*
 * Runs the demolition screen in two phases: a bar fed from outside, then a button.
 * OnAllPartsDestroyed swaps the one for the other. A press locks the button, stores and announces
 * the result, then shrinks the button away. The phases meet in the button's interactable flag,
 * which EnableButton sets and the first press clears.
 */
#include "game/mechanics/destroying_house_canvas.h"

#include <string>

#include "engine/events/event_bus.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DestroyingHouseCanvas)

void DestroyingHouseCanvas::OnEnable() {
    if (_buildButon) _buildButon->OnClick().Add(this, &DestroyingHouseCanvas::OnButtonClicked);
}

void DestroyingHouseCanvas::OnDisable() {
    if (_buildButon) _buildButon->OnClick().Remove(this, &DestroyingHouseCanvas::OnButtonClicked);
}

void DestroyingHouseCanvas::SetMaxValue(int value) {
    if (_slider) _slider->SetMaxValue(static_cast<float>(value));
}

void DestroyingHouseCanvas::SetBarValue(int value) {
    if (_slider) _slider->SetValue(static_cast<float>(value));
}

void DestroyingHouseCanvas::DisableBar() {
    if (_slider) _slider->GetNode().SetActive(false);
}

void DestroyingHouseCanvas::EnableButton() {
    if (!_buildButon) return;
    engine::Node& button = _buildButon->GetNode();
    button.SetActive(true);
    _buildButon->SetInteractable(true);
    // Starts from nothing so that the tween can grow it to full size; OutBack swells a little past
    // 1 before settling.
    button.SetLocalScale(engine::Vec3{});
    if (_placeholderCanvas) _placeholderCanvas->SetActive(true);
    engine::tween::Scale(button, 1.0f, kButtonTweenSeconds).SetEase(engine::tween::Ease::OutBack);
}

void DestroyingHouseCanvas::OnAllPartsDestroyed() {
    DisableBar();
    EnableButton();
}

void DestroyingHouseCanvas::OnButtonClicked() {
    // A second press during the out-tween would reload the level twice.
    if (!_buildButon || !_buildButon->Interactable()) return;
    // Cleared before the broadcasts, so the check above already turns away a press that comes
    // while listeners run or the button shrinks.
    _buildButon->SetInteractable(false);

    // Read once before the broadcasts, so the log, the stored flag and the tutorial test all use
    // the same level even if a listener changes it.
    const int level = DataController::Level();
    AnalyticsManager::LogEvent(AnalyticsEnum::Bulldozer_end, std::to_string(level));
    // DestroyingHouse stores this flag too when its last piece falls. A house with no pieces skips
    // that path and goes straight to the button, so for it this is the write that counts.
    DataController::SetAdditionalMechanicCompletedOnLevel(level, true);
    auto& bus = engine::EventBus::Instance();
    bus.Broadcast(MessagesKeys::BUILD_BUTTON_CLICKED);
    // Two separate tests, so one press can send both messages. Both follow BUILD_BUTTON_CLICKED,
    // and the stage is read only after that message has gone out.
    if (level == 0) bus.Broadcast(MessagesKeys::START_TUTORIAL);
    if (DataController::Stage() == 0) bus.Broadcast(MessagesKeys::ACTIVATE_BOOTH_PICKER);

    engine::Node& button = _buildButon->GetNode();
    // The node is switched off only when the tween ends; doing it now would hide the shrinking.
    // The callback captures the button's node and not this component.
    engine::tween::Scale(button, 0.0f, kButtonTweenSeconds)
        .SetEase(engine::tween::Ease::InBack)
        .OnComplete([node = &button] { node->SetActive(false); });
    if (_placeholderCanvas) _placeholderCanvas->SetActive(false);
}

}  // namespace game
