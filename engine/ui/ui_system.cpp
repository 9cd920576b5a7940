/*
 * Keeps the registered canvases, orders the visible roots for drawing, and turns pointer, scroll
 * and text input into calls on widgets. Questions about a pixel build a fresh frame from the
 * current scene and hit test it, so they follow changes made by earlier handlers. A press is
 * remembered per pointer from PointerDown to PointerUp and may be handed to a widget above as a
 * drag on the way. PressButton reaches widgets by name instead, after checking that a player could
 * press them. Placement and frame go through shared scratch lists, so a frame reference lasts only
 * until the next build.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/world_label.h"

namespace engine {
namespace {

// Below this a faded label is not drawn and takes no presses.
constexpr float kUnseenAlpha = 0.01f;

// A world label where the label layout has put it; false when it is faded out.
bool ApplyLabelLayout(const Canvas& canvas, PlacedCanvas& placed) {
    const WorldLabel* label = canvas.GetNode().GetComponent<WorldLabel>();
    // A canvas without an enabled label keeps its own place and full alpha.
    if (!label || !label->Enabled()) return true;
    const Vec2 offset = label->Offset();
    UiPlacement& p = placed.placement;
    // Origin and rectangle move together, so the label's children follow it.
    p.mapping.origin = {p.mapping.origin.x + offset.x, p.mapping.origin.y + offset.y};
    p.screen = {{p.screen.min.x + offset.x, p.screen.min.y + offset.y},
                {p.screen.max.x + offset.x, p.screen.max.y + offset.y}};
    placed.alpha = label->Alpha();
    return placed.alpha >= kUnseenAlpha;
}

constexpr float kDragThreshold = 10.0f;  // pixels a press moves before it becomes a drag

// The number of ancestors; a scene's root node has depth 0.
int Depth(const Node& node) {
    int depth = 0;
    for (const Node* n = node.Parent(); n; n = n->Parent()) ++depth;
    return depth;
}

// Whether `a` comes before `b` in the scenes' hierarchy order: the active scene first, then
// the kept one; inside a scene an ancestor before its descendants, siblings in their order.
bool ComesBefore(const Node& a, const Node& b) {
    const Scene& kept = Engine::Current().PersistentScene();
    const bool aKept = &a.GetScene() == &kept;
    const bool bKept = &b.GetScene() == &kept;
    // When just one node is in the kept scene, the other comes first.
    if (aKept != bKept) return bKept;
    const Node* x = &a;
    const Node* y = &b;
    int dx = Depth(a);
    int dy = Depth(b);
    // Lifts the deeper node until both are on one level, so that the two can then climb in step.
    for (; dx > dy; --dx) x = x->Parent();
    for (; dy > dx; --dy) y = y->Parent();
    // Equal nodes here mean that one is an ancestor of the other, and the shallower comes first.
    // For a node compared with itself this is false, as std::sort requires.
    if (x == y) return Depth(a) < Depth(b);  // one holds the other
    // Stops at two siblings under the common ancestor, or at two roots, whose parents are both
    // null.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

// The widget above `widget` (or itself) that follows drags and accepts presses.
UiWidget* DragTaker(UiWidget& widget) {
    for (UiWidget* w = &widget; w;) {
        // A button inside a scroll view does not follow drags itself, so the search climbs from
        // its parent to the view.
        if (w->FollowsDrags() && AcceptsPresses(*w)) return w;
        const Node* parent = w->GetNode().Parent();
        w = parent ? WidgetOf(*parent) : nullptr;
    }
    return nullptr;
}

// PressButton recognises this reason by its address, so PressRefusal has to return this very
// constant.
constexpr const char* kCovered = "it is covered by";

bool HoldsMask(const Node& node) {
    for (const auto& owned : node.Components())
        if (const auto* c = dynamic_cast<const UiComponent*>(owned.get());
            c && c->Enabled() && c->Role() == UiRole::Mask)
            return true;
    return false;
}

// A node's placement together with the clip gathered from the masks at and above it.
struct Clipped {
    UiPlacement placed;
    Rect clip;
};

// Where `node` lies below the screen-space canvas `root`, and the part of the screen its
// elements are clipped to: the frame's own placement and clipping, without the rest of it.
std::optional<Clipped> PlaceClipped(const Node& node, const Canvas& root, Vec2 screen) {
    std::optional<Clipped> here;
    if (&node == &root.GetNode()) {
        // No camera is needed, as the caller passes only screen-space canvases.
        const std::optional<UiPlacement> placed = PlaceCanvas(root, screen, nullptr);
        if (!placed) return std::nullopt;
        here = Clipped{*placed, {{0, 0}, screen}};
    } else {
        const Node* parent = node.Parent();
        const std::optional<Clipped> above =
            parent ? PlaceClipped(*parent, root, screen) : std::nullopt;
        if (!above) return std::nullopt;
        here = Clipped{PlaceChild(above->placed, node), above->clip};
    }
    // A mask clips its own node too, just as FrameBuilder::Visit applies it to the node's own
    // graphics.
    if (HoldsMask(node)) here->clip = here->clip.Intersect(here->placed.screen);
    return here;
}

// Returns false so that a caller can log and fail in one statement.
bool Refuse(std::string_view name, const std::string& why) {
    log::Error("UI: cannot press '{}': {}", name, why);
    return false;
}

}  // namespace

UiSystem& UiSystem::Current() {
    return Engine::Current().GetService<UiSystem>();
}

// Null when there is no current engine or it has no UI service, for callers that can run without
// either.
UiSystem* UiSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindService<UiSystem>() : nullptr;
}

void UiSystem::Register(Canvas& canvas) {
    // Registering a canvas twice keeps one entry; otherwise it would be drawn twice.
    for (const Weak<Canvas>& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    // Entries whose canvas is gone are swept out along with the one asked for.
    std::erase_if(canvases_, [&](const Weak<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UiSystem::PlaceRootCanvases(Vec2 screen, std::vector<PlacedCanvas>& out) const {
    std::vector<RootEntry>& entries = rootScratch_;
    entries.clear();
    const Camera* camera = Camera::Main();  // looked up once: it searches the scenes
    for (const Weak<Canvas>& weak : canvases_) {
        Canvas* c = weak.Get();
        // Nested canvases are skipped here because the frame builder reaches them through their
        // root.
        if (!c || !c->IsActiveAndEnabled() || !c->IsRoot()) continue;
        float depth = 0;
        auto placement = PlaceCanvas(*c, screen, camera, &depth);
        if (!placement) continue;
        PlacedCanvas placed{c, *placement};
        if (c->Mode() == CanvasMode::WorldSpace && !ApplyLabelLayout(*c, placed)) continue;
        entries.push_back({placed, c->Mode() == CanvasMode::WorldSpace, depth});
    }
    std::sort(entries.begin(), entries.end(), [](const RootEntry& a, const RootEntry& b) {
        const Canvas& ca = *a.placed.canvas;
        const Canvas& cb = *b.placed.canvas;
        // World canvases come first and so lie beneath all screen-space ones. Within each kind the
        // sort order decides before depth: a far world canvas of order 1 is drawn over a near one
        // of order 0.
        if (a.world != b.world) return a.world;
        if (ca.SortOrder() != cb.SortOrder()) return ca.SortOrder() < cb.SortOrder();
        if (a.world && a.depth != b.depth) return a.depth > b.depth;  // farthest first
        // Settles the remaining ties by hierarchy, since std::sort promises no order for equal
        // entries.
        return ComesBefore(ca.GetNode(), cb.GetNode());
    });
    out.clear();
    for (const RootEntry& e : entries) out.push_back(e.placed);
}

std::vector<PlacedCanvas> UiSystem::PlacedRootCanvases(Vec2 screen) const {
    std::vector<PlacedCanvas> out;
    PlaceRootCanvases(screen, out);
    return out;
}

std::vector<Canvas*> UiSystem::RootCanvases(Vec2 screen) const {
    std::vector<Canvas*> out;
    for (const PlacedCanvas& p : PlacedRootCanvases(screen)) out.push_back(p.canvas);
    return out;
}

// Returns a copy, which later builds do not touch.
UiFrame UiSystem::BuildFrame(Vec2 screen) const {
    return CurrentFrame(screen);
}

// The reference is to the shared scratch frame: any later call, including one through WidgetAt or
// IsOverUi, overwrites it and the elements pointed into.
const UiFrame& UiSystem::CurrentFrame(Vec2 screen) const {
    PlaceRootCanvases(screen, placedScratch_);
    BuildUiFrame(placedScratch_, screen, frameScratch_);
    return frameScratch_;
}

UiWidget* UiSystem::WidgetAt(Vec2 pixel) const {
    const UiElement* hit = HitTest(CurrentFrame(), pixel);
    UiWidget* w = hit ? WidgetOf(*hit->node) : nullptr;
    // Only the topmost element counts. If its widget refuses presses the result is null, and
    // nothing beneath is tried.
    return w && AcceptsPresses(*w) ? w : nullptr;
}

bool UiSystem::Reaches(Vec2 pixel, const UiWidget& widget) const {
    // Every element that a press could take for the widget lies at or below its node, clipped
    // at least as much as the node.
    const Node& node = widget.GetNode();
    // A pixel outside the node's clip is rejected by placing just its ancestors, which saves
    // building the whole frame. World-space canvases go straight to the full test.
    const Canvas* root = RootCanvasOf(node);
    if (root && root->Mode() == CanvasMode::ScreenSpace)
        if (const std::optional<Clipped> at = PlaceClipped(node, *root, Screen::Size());
            at && !at->clip.Contains(pixel))
            return false;
    return WidgetAt(pixel) == &widget;
}

bool UiSystem::IsOverUi(Vec2 pixel) const {
    // True also over elements that belong to no widget or to one that refuses presses.
    return HitTest(CurrentFrame(), pixel) != nullptr;
}

bool UiSystem::IsPointerOverUi() const {
    const Input* in = Engine::Current().FindService<Input>();
    return in && IsOverUi(in->PointerPosition());
}

void UiSystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    // Focusing the same field again sends no notifications.
    if (old == field) return;
    // Stored before the callbacks, so that both fields already see the new focus; the old one is
    // told first.
    focused_ = field;
    if (old) old->FocusChanged(false);
    if (field) field->FocusChanged(true);
}

// Pointer events run first and in order, so a press that moves the focus also decides which field
// gets this update's text.
void UiSystem::Update(float /*dt*/) {
    Input* in = Engine::Current().FindService<Input>();
    if (!in) return;  // no devices, no script: nothing touches the UI
    for (const PointerEvent& e : in->PointerEvents()) {
        switch (e.kind) {
            case PointerEvent::Kind::Press:
                PointerDown(e.id, e.position);
                break;
            case PointerEvent::Kind::Move:
                PointerMove(e.id, e.position);
                break;
            case PointerEvent::Kind::Release:
                PointerUp(e.id, e.position);
                break;
        }
    }
    if (in->ScrollDelta() != 0) Scroll(in->PointerPosition(), in->ScrollDelta());
    // The focus is checked again before each edit, because applying one may end it; the remaining
    // edits are then dropped.
    if (InputField* field = focused_.Get())
        for (const TextEdit& edit : in->TextEdits())
            if (focused_.Get() == field) field->Apply(edit);
}

// The pointer is into presses_, so adding or erasing a press invalidates it.
UiSystem::Press* UiSystem::FindPress(int pointer) {
    for (Press& p : presses_)
        if (p.pointer == pointer) return &p;
    return nullptr;
}

void UiSystem::PointerDown(int pointer, Vec2 pixel) {
    // A second press without a release first ends the old one, which keeps one record per pointer
    // and the widget's count balanced.
    if (FindPress(pointer)) PointerUp(pointer, pixel);
    UiWidget* w = WidgetAt(pixel);
    if (focused_ && focused_.Get() != w) SetFocus(nullptr);  // a press elsewhere ends typing
    if (!w) return;
    // A widget that follows drags is its own drag target from the start, so it gets moves without
    // waiting for the threshold.
    Press press{pointer, w, w->FollowsDrags() ? w : nullptr, pixel, pixel};
    // A count rather than a flag: with two pointers down on one widget, releasing the first leaves
    // it pressed.
    ++w->pressedBy_;
    presses_.push_back(press);
    w->OnPointerDown({pointer, pixel, pixel, {}});
}

void UiSystem::PointerMove(int pointer, Vec2 pixel) {
    Press* p = FindPress(pointer);
    if (!p) return;
    Vec2 delta = pixel - p->lastPosition;
    p->lastPosition = pixel;
    if (!p->dragging) {
        const Vec2 moved = pixel - p->pressPosition;
        // A move of (6, 8) is exactly 10 pixels and starts a drag; (6, 7) is about 9.2 and does
        // not.
        if (std::sqrt(moved.x * moved.x + moved.y * moved.y) < kDragThreshold) return;
        UiWidget* pressed = p->pressed.Get();
        UiWidget* taker = pressed ? DragTaker(*pressed) : nullptr;
        // With no taker the press stays as it is, and the next move past the threshold looks
        // again.
        if (!taker) return;
        // The press becomes a drag of the widget above (a button inside a scroll view).
        --pressed->pressedBy_;
        // Cleared so that PointerUp neither lowers the count a second time nor reports a click to
        // the cancelled widget.
        p->pressed = nullptr;
        pressed->OnPointerCancel();
        p->dragging = taker;
        // The taker is told of a press at the original position, and the first drag then carries
        // the whole movement since, so the distance spent reaching the threshold is not lost.
        taker->OnPointerDown({pointer, p->pressPosition, p->pressPosition, {}});
        delta = moved;
        if (!p->dragging) return;  // the taker went away while starting
    }
    if (UiWidget* d = p->dragging.Get())
        d->OnPointerDrag({pointer, pixel, p->pressPosition, delta});
}

void UiSystem::PointerUp(int pointer, Vec2 pixel) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [pointer](const Press& p) { return p.pointer == pointer; });
    if (it == presses_.end()) return;
    // Copied and erased before any callback, so handlers run with this press already ended.
    const Press press = *it;
    presses_.erase(it);
    UiWidget* pressed = press.pressed.Get();
    if (pressed) --pressed->pressedBy_;
    const PointerInfo info{pointer, pixel, press.pressPosition, pixel - press.lastPosition};
    // A drag target gets the release instead of the pressed widget; when both are the same widget
    // it is told once.
    if (UiWidget* d = press.dragging.Get()) {
        d->OnPointerUp(info, WidgetAt(pixel) == d);
    } else if (pressed) {
        // A click needs the release over the same widget, and the widget still willing.
        pressed->OnPointerUp(info, WidgetAt(pixel) == pressed);
    }
}

void UiSystem::Scroll(Vec2 pixel, float delta) {
    const UiElement* hit = HitTest(CurrentFrame(), pixel);
    for (UiWidget* w = hit ? WidgetOf(*hit->node) : nullptr; w;) {
        // Climbs until a widget reports the scroll as used, so an inner one that declines leaves
        // it to the one around it.
        if (AcceptsPresses(*w) && w->OnScroll(delta)) return;
        const Node* parent = w->GetNode().Parent();
        w = parent ? WidgetOf(*parent) : nullptr;
    }
}

Node* UiSystem::FindNode(std::string_view nameOrPath,
                         const std::function<bool(const Node&)>& wanted) const {
    Engine& engine = Engine::Current();
    Scene* scenes[] = {&engine.ActiveScene(), &engine.PersistentScene()};
    if (nameOrPath.find('/') != std::string_view::npos) {
        // For a path, only the one node each scene finds is tested; if it is not wanted, the next
        // scene is tried.
        for (Scene* s : scenes)
            if (Node* n = s->Find(nameOrPath); n && wanted(*n)) return n;
        return nullptr;
    }
    const std::function<Node*(Node&, bool)> search = [&](Node& n, bool activeOnly) -> Node* {
        // Inactivity covers the whole subtree, so the first pass can skip it here.
        if (activeOnly && !n.ActiveInHierarchy()) return nullptr;
        if (n.Name() == nameOrPath && wanted(n)) return &n;
        for (const auto& child : n.Children())
            if (Node* found = search(*child, activeOnly)) return found;
        return nullptr;
    };
    // Active nodes in both scenes are tried before inactive ones in either, so a hidden namesake
    // in the active scene does not win over a visible one in the kept scene.
    for (bool activeOnly : {true, false})
        for (Scene* s : scenes)
            for (const auto& root : s->Roots())
                if (Node* found = search(*root, activeOnly)) return found;
    return nullptr;
}

Text* UiSystem::FindText(std::string_view nameOrPath) const {
    return Find<Text>(nameOrPath);
}

// Returns null when the press would land, otherwise the reason. The cover is written only when
// another element or nothing at all is hit, and it points into the scratch frame.
const char* UiSystem::PressRefusal(const Selectable& s, const UiElement** cover) const {
    const Node& node = s.GetNode();
    if (!node.ActiveInHierarchy() || !s.Enabled()) return "it is hidden";
    const Canvas* canvas = RootCanvasOf(node);
    if (!canvas || !canvas->IsActiveAndEnabled()) return "its canvas is not shown";
    if (!AcceptsPresses(s))
        return s.Interactable() ? "a canvas group above it is not interactable"
                                : "it is not interactable";

    // Press where a player would: the middle of the part of it that can be seen.
    const Vec2 screen = Screen::Size();
    const UiFrame& frame = CurrentFrame(screen);
    std::optional<Rect> visible;
    bool hittable = false;
    for (const UiElement& e : frame.elements)
        if (WidgetOf(*e.node) == &s) {
            const Rect r = e.rect.Intersect(e.clip).Intersect({{0, 0}, screen});
            // The first visible element serves as a fallback, and the first visible one that takes
            // presses replaces it and ends the search.
            if (!r.Empty() && (!visible || e.hittable)) visible = r;
            hittable = hittable || e.hittable;
            if (e.hittable && !r.Empty()) break;
        }
    if (!visible) return "it is off screen or hidden by a canvas above it";
    if (!hittable) return "a canvas group above it does not block raycasts";
    const UiElement* hit = HitTest(frame, visible->Center());
    // Compares widgets, not elements, so hitting a label on top of the button still counts as the
    // button.
    if ((hit ? WidgetOf(*hit->node) : nullptr) == &s) return nullptr;
    if (cover) *cover = hit;
    return kCovered;
}

bool UiSystem::CanPress(const Selectable& widget) const {
    return PressRefusal(widget, nullptr) == nullptr;
}

bool UiSystem::PressButton(std::string_view name) {
    Node* node =
        FindNode(name, [](const Node& n) { return n.GetComponent<Selectable>() != nullptr; });
    if (!node) return Refuse(name, "there is no button or toggle by that name");
    Selectable* s = node->GetComponent<Selectable>();
    const UiElement* cover = nullptr;
    if (const char* why = PressRefusal(*s, &cover)) {
        std::string reason = why;
        // The cover is null when nothing was hit. Its path is read here, before another frame
        // build could invalidate the pointer.
        if (why == kCovered)
            reason += " '" + (cover ? cover->node->Path() : std::string("?")) + "'";
        return Refuse(node->Path(), reason);
    }
    // Activates the widget directly, without recording a press or sending pointer events from
    // here.
    s->Activate();
    return true;
}

}  // namespace engine
