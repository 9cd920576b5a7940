/*
 * Ties the screen's fader and task panel to the event bus. Creation activates the fader and fades
 * it out; a FADE_IN broadcast or a direct call activates it again and hands it the callback. The
 * panel's methods are registered here on its behalf, so whether these registrations stand follows
 * this component's enabled state, not the panel's.
 */
#include "game/ui/ui_controller.h"

#include "engine/base/log.h"
#include "engine/events/event_bus.h"
#include "engine/events/trace_value.h"
#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "game/core/messages_keys.h"
#include "game/levels/tasks_panel_controller.h"
#include "game/ui/fade_canvas.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIController)

void UIController::OnCreate() {
    // The node is activated before the fade is asked for, whatever state the scene data left it
    // in.
    _fadeCanvas->GetNode().SetActive(true);
    _fadeCanvas->FadeOut();
}

void UIController::OnEnable() {
    engine::EventBus::Instance().AddListener(MessagesKeys::FADE_IN, this, &UIController::FadeIn);
    ListenForTasks(true);
}

void UIController::OnDisable() {
    engine::EventBus::Instance().RemoveListener(MessagesKeys::FADE_IN, this, &UIController::FadeIn);
    ListenForTasks(false);
}

void UIController::ListenForTasks(bool listen) {
    TasksPanelController* panel = _tasksPanelController;
    if (!panel) return;
    auto& bus = engine::EventBus::Instance();
    using P = TasksPanelController;
    if (listen) {
        bus.AddListener(MessagesKeys::TASK_SELECTED, panel, &P::PrepareTask);
        bus.AddListener(MessagesKeys::TASK_UPDATED, panel, &P::RecalculateProgress);
        bus.AddListener(MessagesKeys::TASK_COMPLETED, panel, &P::ResetTask);
        bus.AddListener(MessagesKeys::ON_ITEM_BUILT, panel, &P::RecalculateProgress);
        return;
    }
    // Each removal must match a registration above in both key and method. RecalculateProgress is
    // registered under two keys, so it needs two removals.
    bus.RemoveListener(MessagesKeys::TASK_SELECTED, panel, &P::PrepareTask);
    bus.RemoveListener(MessagesKeys::TASK_UPDATED, panel, &P::RecalculateProgress);
    bus.RemoveListener(MessagesKeys::TASK_COMPLETED, panel, &P::ResetTask);
    bus.RemoveListener(MessagesKeys::ON_ITEM_BUILT, panel, &P::RecalculateProgress);
}

void UIController::FadeIn(std::function<void()> callback) {
    // The type name is taken before the move below, after which the callback's content is
    // unspecified. An empty callback gives an empty name.
    const std::string type =
        callback ? engine::TraceNameOfObject(&callback, callback.target_type()) : std::string();
    _fadeCanvas->GetNode().SetActive(true);
    _fadeCanvas->FadeIn(std::move(callback));
    engine::log::Error(" CALLBACK{}", type);
}

}  // namespace game
