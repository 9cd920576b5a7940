#include "engine/ui/ui_frame.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"

namespace engine {
namespace {

struct Inherited {
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    Rect clip;
};

class FrameBuilder {
public:
    explicit FrameBuilder(UiFrame& frame) : frame_(frame) {}

    void Visit(Node& node, const UiPlacement& placed, Inherited state, bool isRoot) {
        if (!node.ActiveInHierarchy()) return;
        bool hasGraphic = false;
        UiWidget* widget = nullptr;
        for (const auto& owned : node.Components()) {
            Component* c = owned.get();
            if (!c->Enabled()) {
                // A disabled canvas inside another hides its subtree.
                if (!isRoot && dynamic_cast<Canvas*>(c)) return;
                continue;
            }
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                state.alpha *= group->Alpha();
                state.interactable = state.interactable && group->Interactable();
                state.blocks = state.blocks && group->BlocksRaycasts();
            } else if (dynamic_cast<RectMask*>(c)) {
                state.clip = state.clip.Intersect(placed.screen);
            } else if (auto* selectable = dynamic_cast<Selectable*>(c)) {
                if (Graphic* target = selectable->TargetGraphic())
                    tints_.push_back({target, selectable->StateTint(state.interactable)});
            }
            if (auto* w = dynamic_cast<UiWidget*>(c); w && !widget) widget = w;
            hasGraphic = hasGraphic || dynamic_cast<Graphic*>(c);
        }
        const float scale = std::fabs(placed.mapping.scale.y);
        // Graphics are emitted after the loop so that groups and masks anywhere on the node
        // apply to every graphic on it.
        for (const auto& owned : node.Components()) {
            auto* g = dynamic_cast<Graphic*>(owned.get());
            if (!g || !g->Enabled()) continue;
            Color tint = TintOf(g);
            tint.a *= state.alpha;
            frame_.elements.push_back({&node, g, placed.screen, state.clip, scale, tint,
                                       g->RaycastTarget() && state.blocks});
        }
        if (!hasGraphic && widget)
            frame_.elements.push_back(
                {&node, nullptr, placed.screen, state.clip, scale, Color::White(), state.blocks});
        for (const auto& child : node.Children())
            Visit(*child, PlaceChild(placed, *child), state, false);
    }

    void Reset(Rect screen) { screenRect_ = screen; }
    Inherited RootState() const { return {1, true, true, screenRect_}; }

private:
    Color TintOf(const Graphic* g) const {
        for (auto it = tints_.rbegin(); it != tints_.rend(); ++it)
            if (it->first == g) return it->second;
        return Color::White();
    }

    UiFrame& frame_;
    Rect screenRect_;
    std::vector<std::pair<const Graphic*, Color>> tints_;
};

}  // namespace

void BuildUiFrame(const std::vector<Canvas*>& roots, Vec2 screen, UiFrame& frame) {
    frame.elements.clear();
    FrameBuilder builder(frame);
    builder.Reset({{0, 0}, screen});
    for (Canvas* canvas : roots)
        if (const auto placed = PlaceCanvas(*canvas, screen))
            builder.Visit(canvas->GetNode(), *placed, builder.RootState(), true);
}

const UiElement* HitTest(const UiFrame& frame, Vec2 pixel) {
    for (auto it = frame.elements.rbegin(); it != frame.elements.rend(); ++it)
        if (it->hittable && it->rect.Contains(pixel) && it->clip.Contains(pixel)) return &*it;
    return nullptr;
}

UiWidget* WidgetOf(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        for (const auto& owned : n->Components())
            if (auto* w = dynamic_cast<UiWidget*>(owned.get()); w && w->Enabled()) return w;
        if (const Canvas* c = n->GetComponent<Canvas>(); c && c->IsRoot()) break;
    }
    return nullptr;
}

bool AcceptsPresses(const UiWidget& widget) {
    if (!widget.IsActiveAndEnabled() || !widget.Interactable()) return false;
    for (const Node* n = &widget.GetNode(); n; n = n->Parent())
        for (const CanvasGroup* g : n->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->Interactable()) return false;
    return true;
}

}  // namespace engine
