/*
 * Has the UI system lay out one frame and reads everything from it, so buttons, joysticks,
 * graphics and labels all describe the same layout. DescribeUi walks the frame's elements for the
 * widgets, then passes the frame to DescribeGraphics, which walks them again for the graphics and
 * joins those of each world label into one box. Without a UI system the frame has no elements, and
 * only the screen size and empty lists are written.
 */
#include "app/ui_state.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/world_label.h"

namespace app {
namespace {

// Nothing the player can see: a faded-out pop-up is still laid out.
constexpr float kInvisibleAlpha = 0.01f;

engine::Value Corners(const engine::Rect& r) {
    engine::Value corners = engine::Value::MakeArray();
    for (const float v : {r.min.x, r.min.y, r.max.x, r.max.y}) corners.Push(v);
    return corners;
}

// The smallest rectangle that holds both: (0, 0, 10, 10) and (5, -5, 20, 8) give (0, -5, 20, 10).
engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// The world label whose canvas draws this node, if any.
const engine::WorldLabel* LabelOf(const engine::Node& node) {
    // The nearest canvas at or above the node decides: if it carries no label the answer is null,
    // even when a canvas further up has one.
    for (const engine::Node* n = &node; n; n = n->Parent())
        if (n->GetComponent<engine::Canvas>()) return n->GetComponent<engine::WorldLabel>();
    return nullptr;
}

// Every drawn graphic by node, and every world label by what its graphics cover.
void DescribeGraphics(const engine::UiFrame& frame, engine::Value& ui) {
    using engine::Value;
    Value graphics = Value::MakeArray();
    std::vector<std::pair<const engine::WorldLabel*, engine::Rect>> labels;
    for (const engine::UiElement& e : frame.elements) {
        if (!e.graphic || e.tint.a < kInvisibleAlpha) continue;
        // Only the part inside the mask is reported, and a graphic masked completely is left out.
        const engine::Rect shown = e.rect.Intersect(e.clip);
        if (shown.Empty()) continue;
        Value graphic = Value::MakeObject();
        graphic.Set("path", e.node->Path());
        graphic.Set("rect", Corners(shown));
        graphics.Push(std::move(graphic));
        const engine::WorldLabel* label = LabelOf(*e.node);
        if (!label) continue;
        // Labels stay in the order their first graphic is drawn; each further graphic only widens
        // the box of its label.
        auto it = std::find_if(labels.begin(), labels.end(),
                               [label](const auto& l) { return l.first == label; });
        if (it == labels.end())
            labels.emplace_back(label, shown);
        else
            it->second = Union(it->second, shown);
    }
    Value described = Value::MakeArray();
    for (const auto& [label, rect] : labels) {
        Value l = Value::MakeObject();
        l.Set("path", label->GetNode().Path());
        l.Set("rect", Corners(rect));
        l.Set("fixed", label->Fixed());
        described.Push(std::move(l));
    }
    ui.Set("graphics", std::move(graphics));
    ui.Set("labels", std::move(described));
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
        // Skipping here leaves last alone, so a later element of the same node can still list the
        // button.
        if (e.tint.a < kInvisibleAlpha || e.rect.Intersect(e.clip).Empty()) continue;
        // Only the button listed last is remembered, which is enough as long as no other button is
        // listed between two elements of one node.
        last = e.node;
        Value button = Value::MakeObject();
        button.Set("path", e.node->Path());
        button.Set("rect", Corners(e.rect));
        // True for a clip other than the full screen, even if the button lies wholly inside it.
        button.Set("masked", !(e.clip == whole));
        // Aims at the middle of the visible part: a button from x 0 to 100 clipped at 60 is tested
        // at x 30. Widgets are compared, not nodes, so a hit on another node of the same widget
        // still counts as reaching the button.
        const engine::UiElement* hit = engine::HitTest(frame, e.rect.Intersect(e.clip).Center());
        button.Set("reachable", hit && engine::WidgetOf(*hit->node) == engine::WidgetOf(*e.node));
        buttons.Push(std::move(button));
    }
    ui.Set("buttons", std::move(buttons));
    ui.Set("joysticks", std::move(joysticks));
    DescribeGraphics(frame, ui);
    return ui;
}

}  // namespace app
