/*
 * Connects each tab button to its panel and switches panels by hiding the whole list before
 * showing one.
 */
#include "game/channel/panels/canvas_manager.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"

namespace game {

ENGINE_REGISTER_COMPONENT(CanvasManager)

void CanvasManager::ShowOnly(engine::Node* panel) {
    // Hiding comes first because the chosen panel may itself be in GamePanel; the reverse order
    // would leave it hidden.
    for (engine::Node* each : GamePanel)
        if (each) each->SetActive(false);
    if (panel) panel->SetActive(true);
}

void CanvasManager::OnStart() {
    const std::pair<engine::Button*, engine::Node*> tabs[] = {
        {LoginButton, LoginPanel},
        {AdsButton, AdsPanel},
        {PayButton, PayPanel},
        {OtherMethodsButton, OtherMethodsPanel}};
    // The init-capture copies the pointer, as C++17 does not let a lambda capture a structured
    // binding by name.
    for (const auto& [button, panel] : tabs)
        button->OnClick().Add([this, panel = panel] { ShowOnly(panel); });
}

}  // namespace game
