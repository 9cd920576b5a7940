#include "app/ui_state.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_system.h"

namespace app {
namespace {

// Nothing the player can see: a faded-out pop-up is still laid out.
constexpr float kInvisibleAlpha = 0.01f;

engine::Value Corners(const engine::Rect& r) {
    engine::Value corners = engine::Value::MakeArray();
    for (const float v : {r.min.x, r.min.y, r.max.x, r.max.y}) corners.Push(v);
    return corners;
}

}  // namespace

engine::Value DescribeUi() {
    using engine::Value;
    const engine::Vec2 screen = engine::Screen::Size();
    const engine::Rect whole{{0, 0}, screen};
    Value ui = Value::MakeObject();
    Value size = Value::MakeArray();
    size.Push(screen.x);
    size.Push(screen.y);
    ui.Set("screen", std::move(size));
    Value buttons = Value::MakeArray();
    engine::UiSystem* system = engine::UiSystem::Find();
    const engine::UiFrame frame = system ? system->BuildFrame(screen) : engine::UiFrame{};
    const engine::Node* last = nullptr;
    for (const engine::UiElement& e : frame.elements) {
        // A button's own rectangle, once: its graphic, or its bare area when it has none.
        if (e.node == last || !e.node->GetComponent<engine::Selectable>()) continue;
        if (e.tint.a < kInvisibleAlpha || e.rect.Intersect(e.clip).Empty()) continue;
        last = e.node;
        Value button = Value::MakeObject();
        button.Set("path", e.node->Path());
        button.Set("rect", Corners(e.rect));
        button.Set("masked", !(e.clip == whole));
        const engine::UiElement* hit = engine::HitTest(frame, e.rect.Intersect(e.clip).Center());
        button.Set("reachable", hit && engine::WidgetOf(*hit->node) == engine::WidgetOf(*e.node));
        buttons.Push(std::move(button));
    }
    ui.Set("buttons", std::move(buttons));
    return ui;
}

}  // namespace app
