/*
 * Turns the placed root canvases into one flat list of elements and answers press questions about
 * it. The build walks each canvas depth first: a node is placed inside its parent's placement, and
 * alpha, interactability, raycast blocking and clip go down by value, so a change on one node
 * reaches its subtree but not its siblings. HitTest reads only the finished list, while WidgetOf
 * and AcceptsPresses climb the live nodes to find who takes a press and whether it may.
 */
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
    explicit FrameBuilder(UiFrame& frame)
        : frame_(frame), tints_(frame.tints), graphics_(frame.graphics) {}

    // Collects the node's graphics on the shared stack, emits them once its groups and masks are
    // known, then recurses. The state is a copy, so changing it here leaves the caller's
    // untouched.
    void Visit(Node& node, const UiPlacement& placed, Inherited state, bool isRoot) {
        if (!node.ActiveInHierarchy()) return;
        const std::size_t firstGraphic = graphics_.size();
        UiWidget* widget = nullptr;
        for (const auto& owned : node.Components()) {
            auto* c = dynamic_cast<UiComponent*>(owned.get());
            if (!c) continue;
            const UiRole role = c->Role();
            if (!c->Enabled()) {
                // A disabled canvas inside another hides its subtree.
                if (!isRoot && role == UiRole::Canvas) {
                    // Drops the graphics of components listed before the canvas, which would
                    // otherwise stay on the stack.
                    graphics_.resize(firstGraphic);
                    return;
                }
                continue;
            }
            switch (role) {
                case UiRole::Group: {
                    const auto* group = static_cast<const CanvasGroup*>(c);
                    state.alpha *= group->Alpha();
                    state.interactable = state.interactable && group->Interactable();
                    state.blocks = state.blocks && group->BlocksRaycasts();
                    break;
                }
                case UiRole::Mask:
                    state.clip = state.clip.Intersect(placed.screen);
                    break;
                case UiRole::Graphic:
                    graphics_.push_back(static_cast<Graphic*>(c));
                    break;
                case UiRole::Selectable: {
                    const auto* selectable = static_cast<const Selectable*>(c);
                    // The target may sit on a descendant, so its tint is stored here and looked up
                    // when that graphic is emitted.
                    if (Graphic* target = selectable->TargetGraphic())
                        tints_.push_back({target, selectable->StateTint(state.interactable)});
                    [[fallthrough]];
                }
                case UiRole::Widget:
                    // The first enabled widget on the node wins; a selectable counts as one
                    // through the fallthrough.
                    if (!widget) widget = static_cast<UiWidget*>(c);
                    break;
                case UiRole::Canvas:
                    break;
            }
        }
        // Emitted after the loop, so that groups and masks anywhere on the node apply to every
        // graphic on it.
        const float scale = std::fabs(placed.mapping.scale.y);
        // Group alphas multiply down the tree: a group of 0.5 inside another of 0.5 leaves a
        // graphic a quarter of its tint's alpha.
        for (std::size_t i = firstGraphic; i < graphics_.size(); ++i) {
            Graphic* g = graphics_[i];
            Color tint = TintOf(g);
            tint.a *= state.alpha;
            frame_.elements.push_back({&node, g, placed.screen, state.clip, scale, tint,
                                       g->RaycastTarget() && state.blocks});
        }
        // Without this element a widget that has no graphic could not be hit. PaintUi skips it, as
        // its graphic is null.
        if (graphics_.size() == firstGraphic && widget)
            frame_.elements.push_back(
                {&node, nullptr, placed.screen, state.clip, scale, Color::White(), state.blocks});
        // Popped before the children are visited, so the stack holds one node's graphics at a
        // time.
        graphics_.resize(firstGraphic);
        for (const auto& child : node.Children())
            Visit(*child, PlaceChild(placed, *child), state, false);
    }

    void Reset(Rect screen) { screenRect_ = screen; }
    Inherited RootState(float alpha) const { return {alpha, true, true, screenRect_}; }

private:
    Color TintOf(const Graphic* g) const {
        // Searched from the back, so when several selectables target one graphic the last visited
        // decides its tint.
        for (auto it = tints_.rbegin(); it != tints_.rend(); ++it)
            if (it->first == g) return it->second;
        return Color::White();
    }

    UiFrame& frame_;
    Rect screenRect_;
    std::vector<std::pair<const Graphic*, Color>>& tints_;
    std::vector<Graphic*>& graphics_;
};

}  // namespace

// Later roots land later in the list, so they are drawn over earlier ones and hit before them.
void BuildUiFrame(const std::vector<PlacedCanvas>& roots, Vec2 screen, UiFrame& frame) {
    frame.elements.clear();
    frame.tints.clear();
    frame.graphics.clear();
    FrameBuilder builder(frame);
    builder.Reset({{0, 0}, screen});
    for (const PlacedCanvas& root : roots)
        builder.Visit(root.canvas->GetNode(), root.placement, builder.RootState(root.alpha), true);
}

// The result points into the frame's elements and is valid only until that frame is built again.
const UiElement* HitTest(const UiFrame& frame, Vec2 pixel) {
    for (auto it = frame.elements.rbegin(); it != frame.elements.rend(); ++it)
        if (it->hittable && it->rect.Contains(pixel) && it->clip.Contains(pixel)) return &*it;
    return nullptr;
}

UiWidget* WidgetOf(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent()) {
        for (const auto& owned : n->Components())
            if (auto* w = dynamic_cast<UiWidget*>(owned.get()); w && w->Enabled()) return w;
        // Tested after the node's own components, so a widget on the root canvas's node is still
        // found.
        if (const Canvas* c = n->GetComponent<Canvas>(); c && c->IsRoot()) break;
    }
    return nullptr;
}

// Climbs to the top of the scene tree without stopping at a canvas; one enabled group that is not
// interactable is enough to refuse.
bool AcceptsPresses(const UiWidget& widget) {
    if (!widget.IsActiveAndEnabled() || !widget.Interactable()) return false;
    for (const Node* n = &widget.GetNode(); n; n = n->Parent())
        for (const CanvasGroup* g : n->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->Interactable()) return false;
    return true;
}

}  // namespace engine
