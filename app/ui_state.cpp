#include "app/ui_state.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/joystick.h"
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
    Value joysticks = Value::MakeArray();
    engine::UiSystem* system = engine::UiSystem::Find();
    const engine::UiFrame frame = system ? system->BuildFrame(screen) : engine::UiFrame{};
    const engine::Node* last = nullptr;
    for (const engine::UiElement& e : frame.elements) {
        if (e.graphic && e.tint.a >= kInvisibleAlpha && e.node->GetComponent<engine::Joystick>()) {
            Value stick = Value::MakeObject();
            stick.Set("path", e.node->Path());
            stick.Set("rect", Corners(e.rect));
            joysticks.Push(std::move(stick));
        }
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
    ui.Set("joysticks", std::move(joysticks));
    return ui;
}

}  // namespace app
