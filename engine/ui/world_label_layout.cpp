/*
 * Places world labels on screen once per frame. LateUpdate settles which camera to use. Layout
 * then fills the solver with figure boxes, screen elements and visible labels, solves, and hands
 * each label its result through Follow. indices_ and depths_ run parallel to labels_, so that list
 * must not change during a layout. The entries hold weak references: dead ones are skipped while
 * laying out and dropped at the next Unregister of their kind.
 */
#include "engine/ui/world_label_layout.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/world_label.h"

namespace engine {
namespace {

Rect Union(const Rect& a, const Rect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// What a label's canvas shows: its children's rectangles (a canvas node holds no graphic of
// its own, and its own rectangle is only a default size). `pieces` hold the children's rects,
// in order.
template <class Pieces>
Rect ShownRect(const Canvas& canvas, const UiPlacement& placed, const Pieces& pieces) {
    // The canvas's own rectangle stands only while no active child has been met; the first one
    // replaces it and later ones are joined to it. The index counts inactive children too, because
    // pieces has one entry for each child. CanvasOf must therefore have run first.
    bool any = false;
    Rect shown = placed.screen;
    const auto& children = canvas.GetNode().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!children[i]->ActiveSelf()) continue;
        const Rect r = PlaceChild(placed, *children[i], pieces[i].rect.rect.Get()).screen;
        shown = any ? Union(shown, r) : r;
        any = true;
    }
    return shown;
}

// A rectangle that only touches a screen edge counts as off screen.
bool OnScreen(const Rect& r, Vec2 screen) {
    return r.max.x > 0 && r.max.y > 0 && r.min.x < screen.x && r.min.y < screen.y;
}

// The screen box of a figure standing at `base`, `height` tall and `width` wide.
std::optional<Rect> FigureRect(const Camera& camera, Vec3 base, float height, float width,
                               Vec2 screen) {
    const Vec3 foot = camera.WorldToScreenPoint(base, screen);
    const Vec3 head = camera.WorldToScreenPoint(base + Vec3{0, height, 0}, screen);
    // A figure with its foot or head at or before the near plane gets no box, as the division by
    // depth below needs a positive distance in front of the camera.
    if (foot.z <= camera.Near() || head.z <= camera.Near()) return std::nullopt;
    // Pixels that one unit spans at depth 1. A screen 1080 high with a 60 degree field of view
    // gives about 935, so a figure 0.9 wide at depth 10 reaches about 42 pixels to each side of
    // its centre.
    const float focal = screen.y * 0.5f / std::tan(camera.FieldOfView() * kDeg2Rad * 0.5f);
    const float half = width * 0.5f * focal / foot.z;
    const float centre = (foot.x + head.x) * 0.5f;
    return Rect{{centre - half, std::min(foot.y, head.y)},
                {centre + half, std::max(foot.y, head.y)}};
}

}  // namespace

WorldLabelLayout* WorldLabelLayout::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindService<WorldLabelLayout>() : nullptr;
}

void WorldLabelLayout::Register(WorldLabel& label) {
    // Registering twice keeps the first entry, along with the canvas and rects already found for
    // it.
    for (const Label& l : labels_)
        if (l.label.Get() == &label) return;
    Label& entry = labels_.emplace_back();
    entry.label = &label;
}

void WorldLabelLayout::Unregister(WorldLabel& label) {
    // Entries whose label has been destroyed go in the same pass.
    std::erase_if(labels_, [&](const Label& l) { return !l.label || l.label.Get() == &label; });
}

void WorldLabelLayout::Register(WorldLabelObstacle& obstacle) {
    if (std::find(obstacles_.begin(), obstacles_.end(), Weak<WorldLabelObstacle>(&obstacle)) ==
        obstacles_.end())
        obstacles_.emplace_back(&obstacle);
}

void WorldLabelLayout::Unregister(WorldLabelObstacle& obstacle) {
    std::erase_if(obstacles_,
                  [&](const Weak<WorldLabelObstacle>& o) { return !o || o.Get() == &obstacle; });
}

void WorldLabelLayout::Register(WorldLabelScreenObstacle& obstacle) {
    for (const ScreenObstacle& o : screenObstacles_)
        if (o.obstacle.Get() == &obstacle) return;
    screenObstacles_.push_back({&obstacle, nullptr});
}

void WorldLabelLayout::Unregister(WorldLabelScreenObstacle& obstacle) {
    std::erase_if(screenObstacles_, [&](const ScreenObstacle& o) {
        return !o.obstacle || o.obstacle.Get() == &obstacle;
    });
}

const Canvas* WorldLabelLayout::RootOf(ScreenObstacle& entry) {
    const Node& node = entry.obstacle->GetNode();
    const Canvas* root = entry.root.Get();
    // The kept root holds if the obstacle sits on the root's own node or anywhere below it.
    // Otherwise the search is repeated. The caller must have checked that the obstacle is alive.
    if (root && (&root->GetNode() == &node || node.IsChildOf(root->GetNode()))) return root;
    entry.root = RootCanvasOf(node);
    return entry.root.Get();
}

const Canvas* WorldLabelLayout::CanvasOf(Label& entry, const WorldLabel& label) {
    const Node& node = label.GetNode();
    const auto& children = node.Children();
    bool current = entry.canvas && !entry.rect.Stale() && entry.pieces.size() == children.size();
    // Children are compared one by one in order, so a swap or a replacement that leaves their
    // number unchanged is noticed too.
    for (std::size_t i = 0; current && i < children.size(); ++i)
        current = entry.pieces[i].node.Get() == children[i].get() && !entry.pieces[i].rect.Stale();
    if (current) return entry.canvas.Get();
    const auto keep = [](const Node& n) {
        const UiRect* rect = n.GetComponent<UiRect>();
        return KeptRect{rect, rect != nullptr};
    };
    // If the node has no Canvas this stays null, so the entry never counts as current and the
    // lookup is repeated in each layout.
    entry.canvas = node.GetComponent<Canvas>();
    entry.rect = keep(node);
    entry.pieces.clear();
    for (const auto& child : children) entry.pieces.push_back({child.get(), keep(*child)});
    return entry.canvas.Get();
}

void WorldLabelLayout::LateUpdate(float dt) {
    if (labels_.empty()) return;
    // The camera is looked up again only when the one kept stops being the main one.
    const Camera* kept = camera_.Get();
    if (!kept || !kept->IsActiveAndEnabled() || !kept->GetNode().CompareTag("MainCamera")) {
        camera_ = Camera::Main();
        kept = camera_.Get();
    }
    // Without a main camera no Follow is called, and labels keep their last offset and alpha.
    if (kept) Layout(*kept, Screen::Size(), dt);
}

void WorldLabelLayout::Layout(const Camera& camera, Vec2 screen, float dt) {
    layout_.Clear({{0, 0}, screen});
    for (const Weak<WorldLabelObstacle>& weak : obstacles_)
        if (const WorldLabelObstacle* o = weak.Get())
            if (auto r =
                    FigureRect(camera, o->GetNode().Position(), o->Height(), o->Width(), screen))
                layout_.AddObstacle(*r);
    for (ScreenObstacle& entry : screenObstacles_) {
        const WorldLabelScreenObstacle* o = entry.obstacle.Get();
        const Canvas* root = o ? RootOf(entry) : nullptr;
        // A root that is disabled or in world space gives no obstacle this frame, but its entry
        // stays in the list for later frames.
        if (!root || !root->IsActiveAndEnabled() || root->Mode() == CanvasMode::WorldSpace)
            continue;
        if (const auto placed = PlaceNode(o->GetNode(), *root, screen))
            layout_.AddObstacle(placed->screen, true);
    }

    indices_.resize(labels_.size());
    depths_.assign(labels_.size(), 0.0f);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        // Set before any check, so every early exit below leaves the label marked as not laid out.
        indices_[i] = LabelLayout::kCapacity;
        Label& entry = labels_[i];
        const WorldLabel* label = entry.label.Get();
        if (!label) continue;
        const Canvas* canvas = CanvasOf(entry, *label);
        if (!canvas) continue;
        float depth = 0;
        const auto placed = PlaceCanvas(*canvas, entry.rect.rect.Get(), screen, &camera, &depth);
        if (!placed) continue;
        const Rect shown = ShownRect(*canvas, *placed, entry.pieces);
        // Stored before the screen test, so a label outside the view still fades by its true
        // distance.
        depths_[i] = depth;
        if (!OnScreen(shown, screen)) continue;
        indices_[i] =
            layout_.AddLabel({shown, label->Priority(), depth, label->Fixed(), label->Slot()});
    }
    layout_.Solve();

    for (std::size_t i = 0; i < labels_.size(); ++i) {
        WorldLabel* label = labels_[i].label.Get();
        if (!label) continue;
        // A label that could not be placed has depth 0 here, which with the default range gives
        // full alpha.
        const float fade = label->Fixed() ? 1.0f : label->DistanceFade(depths_[i]);
        if (indices_[i] == LabelLayout::kCapacity) {
            // Off-screen and unplaced labels ease back to no offset and slot 0, so they do not
            // hold on to an old shift.
            label->Follow({0, 0}, fade, 0, dt);
            continue;
        }
        const LabelPlacement& p = layout_.Placement(indices_[i]);
        // A label without a free place gets 0 as its goal, not as its alpha, so it fades over
        // several frames: at dt 0.02 a full alpha first drops to 0.84.
        label->Follow(p.offset, p.shown ? fade : 0, p.slot, dt);
    }
}

}  // namespace engine
