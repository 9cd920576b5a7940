/*
 * Lends out floating labels: LaunchCanvas takes one, fills and places it, and ReturnToPool resets
 * it and queues it for the next taker. Callers find the controller through a weak reference set at
 * creation.
 */
#include "game/ui/world_canvas_controller.h"

#include "engine/reflect/component_registry.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/economy/world_currency_canvas.h"

namespace game {

ENGINE_REGISTER_COMPONENT(WorldCanvasController)

namespace {
engine::Weak<WorldCanvasController> gInstance;
}

WorldCanvasController* WorldCanvasController::Instance() {
    return gInstance.Get();
}

void WorldCanvasController::OnCreate() {
    // A duplicate destroys its whole node and leaves the reference on the first controller.
    if (gInstance && gInstance.Get() != this) {
        GetScene().Destroy(GetNode());
        return;
    }
    gInstance = this;
}

void WorldCanvasController::OnStart() {
    Fill(8);
}

void WorldCanvasController::LaunchCanvas(engine::Vec3 position, int value) {
    WorldCurrencyCanvas* label = Take();
    if (!label) return;
    label->SetText(value);
    engine::Node& node = label->GetNode();
    node.SetPosition(position);
    // Activation comes last, so the label never shows its previous text or place.
    node.SetActive(true);
}

void WorldCanvasController::ReturnToPool(WorldCurrencyCanvas& label) {
    engine::Node& node = label.GetNode();
    node.SetActive(false);
    // Scale and parent are restored before queueing, so the next launch starts from the template's
    // state.
    node.SetLocalScale(TemplateScale());
    node.SetParent(&Parent(), false);
    Queue(label);
}

}  // namespace game
