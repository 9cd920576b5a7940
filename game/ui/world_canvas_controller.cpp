#include "game/ui/world_canvas_controller.h"

#include "engine/base/log.h"
#include "engine/reflect/component_registry.h"
#include "engine/reflect/scene_loader.h"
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

void WorldCanvasController::CheckTemplate(engine::CheckReport& report) const {
    if (!_template)
        report.Fail("template", "the pool needs a label template");
    else if (!engine::PrefabRootDeclares<WorldCurrencyCanvas>(*_template))
        report.Fail("template",
                    "the template '" + _template->path + "' has no WorldCurrencyCanvas");
}

void WorldCanvasController::OnCreate() {
    if (gInstance && gInstance.Get() != this) {
        GetScene().Destroy(GetNode());
        return;
    }
    gInstance = this;
}

void WorldCanvasController::OnStart() {
    if (!_template) return;  // refused at load; a pool built in code may lack one
    pool.Reserve(static_cast<std::size_t>(std::max(amount, 0)) + 8);
    for (int i = 0; i < amount; ++i)
        if (WorldCurrencyCanvas* label = MakeOne()) pool.Push(label);
}

WorldCurrencyCanvas* WorldCanvasController::MakeOne() {
    if (!_template) return nullptr;
    engine::Node* node = engine::Instantiate(*_template, &Parent());
    if (!node) return nullptr;
    node->SetActive(false);
    WorldCurrencyCanvas* label = node->GetComponent<WorldCurrencyCanvas>();
    if (!label) {
        engine::log::Error(
            "WorldCanvasController '{}': the template '{}' has no WorldCurrencyCanvas",
            GetNode().Path(), _template->path);
        GetScene().Destroy(*node);
        _template = nullptr;
        return nullptr;
    }
    if (!_scaleKnown) {
        _templateScale = node->LocalScale();
        _scaleKnown = true;
    }
    return label;
}

void WorldCanvasController::LaunchCanvas(engine::Vec3 position, int value) {
    WorldCurrencyCanvas* label = nullptr;
    while (!label && !pool.Empty()) label = pool.Pop().Get();
    if (!label) label = MakeOne();
    if (!label) return;
    label->SetText(value);
    engine::Node& node = label->GetNode();
    node.SetPosition(position);
    node.SetActive(true);
}

void WorldCanvasController::ReturnToPool(WorldCurrencyCanvas& label) {
    engine::Node& node = label.GetNode();
    node.SetActive(false);
    node.SetLocalScale(_templateScale);
    node.SetParent(&Parent(), false);
    pool.Push(&label);
}

}  // namespace game
