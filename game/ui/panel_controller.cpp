/*
 * Shows and hides a panel by enabling its canvas; derived panels can override both methods.
 */
#include "game/ui/panel_controller.h"

#include "engine/reflect/component_registry.h"
#include "engine/ui/canvas.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PanelController)

void PanelController::EnablePanel() {
    _selfCanvas->SetEnabled(true);
}

void PanelController::DisablePanel() {
    _selfCanvas->SetEnabled(false);
}

}  // namespace game
