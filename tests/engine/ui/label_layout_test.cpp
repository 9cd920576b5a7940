// The label layout: crowded labels end apart, the figure stays uncovered, priority decides who
// moves, and the screen a label ends on is where the UI draws and fades it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/scene_loader.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/label_layout.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/world_label.h"
#include "engine/ui/world_label_layout.h"
#include "tests/engine/ui/need.h"
#include "tests/support/test_world.h"

namespace {

using engine::LabelBox;
using engine::LabelLayout;
using engine::Rect;
using engine::Vec2;

// The comparisons are strict, so rectangles that merely share an edge do not overlap: a label may
// end flush against its neighbour.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// A placement holds an offset and not a rectangle, so the tests add it to the label's own box to
// get where the label ends.
Rect Moved(const Rect& r, Vec2 by) {
    return {{r.min.x + by.x, r.min.y + by.y}, {r.max.x + by.x, r.max.y + by.y}};
}

// All labels in the layout tests share this size, so the cases differ in position, priority and
// distance alone.
Rect Box(float x, float y) {
    return Rect::FromCenter({x, y}, {100, 40});
}

// One case of the table below. The lists shown and stays run parallel to labels, index by index.
// The last two fields have defaults, so a case without a screen edge or panels can leave them out.
struct Crowd {
    const char* what;
    std::vector<LabelBox> labels;
    std::vector<Rect> obstacles;
    std::vector<bool> shown;     // expected per label
    std::vector<bool> stays;     // expected to keep where it hangs, per label
    Rect screen{};               // empty: no screen edge
    std::vector<Rect> panels{};  // the HUD's, which move fixed labels too
};

// Runs every crowd through one solve, then checks two things: the exact outcome per label (shown,
// and still in place), and the general rule that what is shown stays clear of the other labels, of
// the panels and, unless the label is fixed, of the obstacles.
TEST(LabelLayoutTest, ShownLabelsNeverOverlapEachOtherOrAnObstacle) {
    const Rect figure = Rect::FromCenter({500, 500}, {60, 160});
    // The numbers after a box are its priority and its distance, then whether it is fixed.
    // Priority is weighed first: {2, 20} keeps its place against {0, 5} although it is farther. At
    // equal priority the smaller distance wins, so 5 beats 9.
    const Crowd crowds[] = {
        {"apart already: nobody moves",
         {{Box(100, 100)}, {Box(300, 100)}},
         {},
         {true, true},
         {true, true}},
        {"two counters on one spot: the nearer keeps it, the other stacks",
         {{Box(200, 200), 0, 9}, {Box(200, 200), 0, 5}},
         {},
         {true, true},
         {false, true}},
        {"higher priority keeps its place even when farther",
         {{Box(200, 200), 2, 20}, {Box(205, 195), 0, 5}},
         {},
         {true, true},
         {true, false}},
        {"over the builder's head: moved off him", {{Box(500, 480)}}, {figure}, {true}, {false}},
        {"a fixed label stays, even on the builder, and the others keep off it",
         {{Box(500, 480), 0, 9, true}, {Box(500, 480), 5, 1}},
         {},
         {true, true},
         {true, false}},
        {"a fixed timer over a fixed offer moves off the offer's buttons, the builder or not",
         {{Box(500, 480), 3, 9, true}, {Box(510, 470), 1, 5, true}},
         {figure},
         {true, true},
         {true, false}},
        {"at the screen's top edge: not stacked off the screen but put beside",
         {{Box(200, 25), 0, 9}, {Box(200, 25), 0, 5}},
         {},
         {true, true},
         {false, true},
         Rect{{0, 0}, {720, 1280}}},
        {"an offer under a HUD panel moves off it",
         {{Box(300, 300), 3, 9, true}},
         {},
         {true},
         {false},
         {},
         {Rect::FromCenter({300, 300}, {200, 60})}},
        {"ten on one spot: the ones with no free slot are hidden",
         std::vector<LabelBox>(10, LabelBox{Box(400, 300)}),
         {},
         {true, true, true, true, true, true, true, true, false, false},
         {true, false, false, false, false, false, false, false, false, false}},
    };
    for (const Crowd& c : crowds) {
        SCOPED_TRACE(c.what);
        LabelLayout layout;
        // Clearing also sets the screen edge for the solve; an empty rectangle stands for no edge
        // at all.
        layout.Clear(c.screen);
        for (const LabelBox& box : c.labels) layout.AddLabel(box);
        for (const Rect& o : c.obstacles) layout.AddObstacle(o);
        // The second argument makes the obstacle bind fixed labels as well. The plain obstacles
        // above are ignored by them, which is why a fixed label may stay on the figure but has to
        // leave a panel.
        for (const Rect& panel : c.panels) layout.AddObstacle(panel, true);
        // Solving comes after everything has been added, since a label's place depends on all the
        // others and on the obstacles.
        layout.Solve();
        std::vector<Rect> shown;
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            const engine::LabelPlacement& p = layout.Placement(i);
            EXPECT_EQ(p.shown, c.shown[i]) << "label " << i;
            // A hidden label counts as not staying, whatever its offset, so the last two of the
            // ten stacked labels expect false in both lists.
            EXPECT_EQ(p.shown && p.offset.x == 0 && p.offset.y == 0, c.stays[i]) << "label " << i;
            if (!p.shown) continue;
            const Rect at = Moved(c.labels[i].rect, p.offset);
            // Fixed labels are left out here because they may cover the figure; the panel check
            // below applies to them too.
            if (!c.labels[i].fixed) {
                for (const Rect& o : c.obstacles) EXPECT_FALSE(Overlap(at, o)) << "label " << i;
            }
            // The list holds the labels shown so far, so each pair is compared once, when its
            // later label comes up.
            for (const Rect& other : shown) EXPECT_FALSE(Overlap(at, other)) << "label " << i;
            for (const Rect& panel : c.panels) EXPECT_FALSE(Overlap(at, panel)) << "label " << i;
            // Checked for labels expected to move, and just where the case has a screen: the
            // solver must not choose a slot that crosses its edge.
            if (!c.screen.Empty() && !c.stays[i]) {
                EXPECT_TRUE(at.min.x >= 0 && at.min.y >= 0 && at.max.x <= c.screen.max.x &&
                            at.max.y <= c.screen.max.y)
                    << "label " << i << " moved off the screen";
            }
            shown.push_back(at);
        }
    }
}

TEST(LabelLayoutTest, ALabelKeepsItsSlotWhileItIsStillFree) {
    // Stacked above last frame, and now both the spot it hangs at (taken) and its old slot are
    // candidates: it goes back to the old slot rather than to the first free one in order.
    LabelLayout layout;
    // Priority 1 against 0 gives this label the shared spot, so the second one has to look for a
    // slot.
    layout.AddLabel({Box(200, 200), 1, 0});
    LabelBox moved{Box(200, 200), 0, 0};
    // The slot from an earlier solve goes in with the label, and the placement reports the slot
    // chosen in the same numbering, 4 in and 4 out here.
    moved.slot = 4;  // beside, on the right
    layout.AddLabel(moved);
    layout.Solve();
    EXPECT_EQ(layout.Placement(1).slot, 4);
    // A positive x offset confirms that the slot number really means a shift to the right.
    EXPECT_GT(layout.Placement(1).offset.x, 0);
}

// AddLabel returns the index to ask Placement for. When the layout is full it returns kCapacity,
// one past the last valid index, so a caller must compare before using the result.
TEST(LabelLayoutTest, LabelsBeyondItsRoomAreRefusedNotWritten) {
    LabelLayout layout;
    // Centres 120 apart leave room between boxes 100 wide, so no label is hidden for lack of
    // space.
    for (std::size_t i = 0; i < LabelLayout::kCapacity; ++i)
        EXPECT_EQ(layout.AddLabel({Box(static_cast<float>(i) * 120, 0)}), i);
    EXPECT_EQ(layout.AddLabel({Box(0, 0)}), LabelLayout::kCapacity);
    layout.Solve();
    // The last label taken in is still solved and shown after the refused call.
    EXPECT_TRUE(layout.Placement(LabelLayout::kCapacity - 1).shown);
}

// Two counters hanging at the same point in a scene: after a frame the UI draws them apart, and
// one far away fades out.
TEST(WorldLabelTest, TheUiDrawsCountersWhereTheLayoutPutThem) {
    testing_support::TestWorld world;
    // The members shared by all three counters. The text leaves the node's closing brace to the
    // pieces joined on below, where each node adds its own name and position.
    const std::string counter = R"(
        "components": [{"type": "Canvas", "_mode": "WorldSpace"}, {"type": "WorldLabel"}],
        "children": [{"name": "Panel", "components": [{"type": "UiRect", "_sizeDelta": [150, 60]},
                                                      {"type": "Image"}]}])";
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera"}]},
        {"name": "A", "position": [0, 0, 0], )" +
                   counter + R"(},
        {"name": "B", "position": [0, 0, 0], )" +
                   counter + R"(},
        {"name": "Far", "position": [0, 0, 60], )" +
                   counter + R"(}]})");
    // Several steps rather than one, so that the layout and the fading can take effect before the
    // frame is built.
    world.Step(10);
    const engine::UiFrame frame = engine::UiSystem::Current().BuildFrame({1280, 720});
    std::vector<Rect> panels;
    // The elements are the Panel children, so the counter they belong to is found through the
    // parent's name.
    for (const engine::UiElement& e : frame.elements) {
        ASSERT_NE(e.node->Parent(), nullptr);
        EXPECT_NE(e.node->Parent()->Name(), "Far") << "faded out at 70 m";
        panels.push_back(e.rect);
    }
    // An ASSERT, because the next line indexes both entries.
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_FALSE(Overlap(panels[0], panels[1]));
}

// A counter hanging behind a HUD panel: it is drawn clear of the panel while the canvas the
// panel lies on is shown, and stays where it hangs while that canvas is switched off, also
// after the panel has moved from one canvas to the other.
TEST(WorldLabelTest, CountersKeepOffTheHudPanelsShown) {
    struct PanelCase {
        const char* what;
        bool hudShown, spareShown;
        bool moveToSpare;
        bool clear;  // the counter is drawn clear of the panel
    };
    const PanelCase cases[] = {
        {"HUD shown", true, false, false, true},
        {"HUD off", false, false, false, false},
        {"moved to a canvas that is off", true, false, true, false},
        {"moved to a shown canvas", false, true, true, true},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world;
        // Builds the JSON of a node holding a canvas that is switched on or off.
        const auto canvas = [](const char* name, bool shown) {
            return std::string(R"({"name": ")") + name +
                   R"(", "components": [{"type": "Canvas", "enabled": )" +
                   (shown ? "true" : "false") + "}]}";
        };
        // The counter sits at the origin, straight ahead of the camera, and the HUD panel is
        // centred by default. Both fall on the middle of the screen, so they overlap unless the
        // layout moves the counter.
        world.LoadText(std::string(R"({"name": "t", "nodes": [
            {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [{"type": "Camera"}]},
            {"name": "Counter", "components": [{"type": "Canvas", "_mode": "WorldSpace"},
                                               {"type": "WorldLabel"}],
             "children": [{"name": "Panel", "components": [
                 {"type": "UiRect", "_sizeDelta": [150, 60]}, {"type": "Image"}]}]},
            {"name": "Hud", "components": [{"type": "Canvas", "enabled": )") +
                       (c.hudShown ? "true" : "false") + R"(}],
             "children": [{"name": "Panel", "components": [
                 {"type": "UiRect", "_sizeDelta": [200, 100]}, {"type": "Image"},
                 {"type": "WorldLabelScreenObstacle"}]}]}, )" +
                       canvas("Spare", c.spareShown) + "]}");
        world.Step(10);
        engine::Node& panel = Need(world.Scene().Find("/Hud/Panel"), "the HUD panel");
        if (c.moveToSpare) {
            panel.SetParent(world.Scene().Find("/Spare"), false);
            world.Step(60);  // the counter glides to its new place
        }
        const Vec2 screen = engine::Screen::Size();
        // The panel's rectangle is needed even where its canvas is off, to show that the counter
        // stays over it, so a result is demanded in all four cases.
        const auto hud = engine::PlaceNode(panel, screen);
        ASSERT_TRUE(hud);
        const engine::UiFrame frame = engine::UiSystem::Current().BuildFrame(screen);
        int drawn = 0;
        for (const engine::UiElement& e : frame.elements) {
            // A shown HUD puts its own panel into the frame too; skipping it keeps the panel from
            // being compared with itself.
            if (e.node->Parent()->Name() != "Counter") continue;
            ++drawn;
            // Tests both directions: a clear counter must not overlap, and in the other cases it
            // must still overlap, so a needless move fails as well.
            EXPECT_EQ(Overlap(e.rect, hud->screen), !c.clear);
        }
        // Without this count the loop would pass when no counter was drawn at all.
        EXPECT_EQ(drawn, 1) << "the counter is drawn";
    }
}

// What a label shows is what its canvas holds now: children added, moved or swapped after it was
// first laid out change whether it is on screen.
TEST(WorldLabelTest, ALabelShowsWhatItsCanvasHoldsAfterItsChildrenChange) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera"}]},
        {"name": "Counter", "components": [{"type": "Canvas", "_mode": "WorldSpace"},
                                           {"type": "WorldLabel"}],
         "children": [{"name": "Away", "components": [
             {"type": "UiRect", "_anchoredPosition": [5000, 0], "_sizeDelta": [150, 60]},
             {"type": "Image"}]}]}]})");
    engine::Scene& scene = world.Scene();
    engine::Node& counter = Need(scene.Find("/Counter"), "the counter");
    // Adds a piece with a UiRect and no Image. The rectangle alone is enough for the label to
    // count as on screen.
    const auto add = [&](const char* name, Vec2 at) {
        engine::Node* child = scene.CreateNode(name, &counter);
        auto* rect = child->AddComponent<engine::UiRect>();
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta({150, 60});
        return rect;
    };
    // Set by the second change and used by the ones after it, so the order of the table matters.
    engine::UiRect* here = nullptr;
    struct Change {
        const char* what;
        std::function<void()> make;
        bool onScreen;
    };
    // The changes build on each other in one world: each starts from what the one before left
    // behind. Away stays far off screen throughout, so the answer turns on the other piece.
    const Change changes[] = {
        {"only a piece far off screen", [] {}, false},
        {"a piece added in the middle",
         [&] {
             here = add("Here", {0, 0});
         },
         true},
        {"that piece moved away",
         [&] {
             here->SetAnchoredPosition({5000, 0});
         },
         false},
        {"it moved back",
         [&] {
             here->SetAnchoredPosition({0, 0});
         },
         true},
        {"it swapped for one far away",
         [&] {
             // The pointer is not to be used after this, which is why the swap comes last.
             scene.Destroy(here->GetNode());
             world.Step();
             add("There", {5000, 200});
         },
         false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        // The layout takes in the change during a step, so the count is read after it.
        world.Step();
        EXPECT_EQ(Need(engine::WorldLabelLayout::Find(), "the layout").LabelsOnScreen(),
                  c.onScreen ? 1u : 0u);
    }
}

TEST(WorldLabelTest, ALabelWithoutAWorldSpaceCanvasIsRefused) {
    testing_support::TestWorld world;
    // Loads through LoadSceneText to get the error text back. The canvas names no mode, and the
    // default is not world space, so the label is refused.
    const std::string error = engine::LoadSceneText(world.Scene(), R"({"name": "t", "nodes": [
        {"name": "L", "components": [{"type": "Canvas"}, {"type": "WorldLabel"}]}]})",
                                                    "labels.scene.json");
    EXPECT_NE(error.find("world-space Canvas"), std::string::npos) << error;
}

}  // namespace
