/*
 * Checks the screen rectangles that canvases and UiRects come to, using small scenes written as
 * JSON. The tests load a scene into a fresh TestWorld, find a node and compare its ScreenRect with
 * fixed numbers. Offsets in a UiRect count y upwards while screen rectangles count it downwards
 * from the top edge, so raising an element lowers its expected y. Most numbers rest on a global
 * screen size of 1280 × 720, which the one test that changes it sets again at its end.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Compares edge by edge within eps, so a failure names the edge that is off. Projected rectangles
// pass a wider eps than the default.
void ExpectRect(const Rect& r, Rect expected, float eps = 0.01f) {
    EXPECT_NEAR(r.min.x, expected.min.x, eps);
    EXPECT_NEAR(r.min.y, expected.min.y, eps);
    EXPECT_NEAR(r.max.x, expected.max.x, eps);
    EXPECT_NEAR(r.max.y, expected.max.y, eps);
}

// The rect text is spliced in behind the component's type, so it must be a list of JSON members
// without braces.
struct LayoutCase {
    const char* what;
    const char* rect;   // the UiRect's fields as JSON members
    const char* scale;  // the node's scale
    Rect expected;      // on the 1280 × 720 screen, inside a 400 × 200 parent at the centre
};

// The parent spans x 440..840 and y 260..460 on screen.
TEST(UiLayoutTest, AnchorsPivotSizeAndScalePlaceARectangle) {
    // Two cases traced. Raised by 20, the centre goes from y 360 to 340, and 25 either way gives
    // 315..365. Scaled by 2 and 0.5 about a pivot on the left edge, 100 × 50 becomes 200 × 25: the
    // left edge stays at x 640 and the right one lands on 840, while y runs 12.5 either side of
    // 360.
    const LayoutCase cases[] = {
        {"centred by default", R"("_sizeDelta": [100, 50])", "[1, 1, 1]", {{590, 335}, {690, 385}}},
        {"a positive y is up",
         R"("_anchoredPosition": [10, 20], "_sizeDelta": [100, 50])",
         "[1, 1, 1]",
         {{600, 315}, {700, 365}}},
        {"anchored to the top-left corner, pivot at its own top-left",
         R"("_anchorMin": [0, 1], "_anchorMax": [0, 1], "_pivot": [0, 1], "_sizeDelta": [100, 50])",
         "[1, 1, 1]",
         {{440, 260}, {540, 310}}},
        {"stretched with a margin of 10",
         R"("_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [-20, -20])",
         "[1, 1, 1]",
         {{450, 270}, {830, 450}}},
        {"stretched across the bottom half",
         R"("_anchorMin": [0, 0], "_anchorMax": [1, 0.5], "_sizeDelta": [0, 0])",
         "[1, 1, 1]",
         {{440, 360}, {840, 460}}},
        {"scaled about a pivot on its left edge",
         R"("_pivot": [0, 0.5], "_sizeDelta": [100, 50])",
         "[2, 0.5, 1]",
         {{640, 347.5f}, {840, 372.5f}}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per case, so that C/P/R names a single node.
        testing_support::TestWorld world;
        world.LoadText(std::string(R"({"name": "t", "nodes": [
            {"name": "C", "components": [{"type": "Canvas"}], "children": [
              {"name": "P", "components": [{"type": "UiRect", "_sizeDelta": [400, 200]}],
               "children": [{"name": "R", "scale": )") +
                       c.scale + R"(, "components": [{"type": "UiRect", )" + c.rect + "}]}]}]}]}");
        // ScreenRect is read straight after loading: the layout needs no step to have run.
        ExpectRect(world.Scene().Find("C/P/R")->GetComponent<engine::UiRect>()->ScreenRect(),
                   c.expected);
    }
}

// At half scale the 400 × 200 parent covers x 540..740 and y 310..410. The child spans the
// parent's bottom edge and has its pivot there, so its 40 units become 20 pixels upwards from 410.
TEST(UiLayoutTest, AParentsScaleScalesItsChildrenAndSizesCanBeSetThroughStretchedAnchors) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "C", "components": [{"type": "Canvas"}], "children": [
          {"name": "P", "scale": [0.5, 0.5, 1], "components": [{"type": "UiRect", "_sizeDelta": [400, 200]}],
           "children": [{"name": "R", "components": [{"type": "UiRect",
             "_anchorMin": [0, 0], "_anchorMax": [1, 0], "_pivot": [0.5, 0], "_sizeDelta": [0, 40]}]}]}]}]})");
    auto* r = world.Scene().Find("C/P/R")->GetComponent<engine::UiRect>();
    ExpectRect(r->ScreenRect(), {{540, 390}, {740, 410}});  // 400 × 40 at half scale
    // The vertical anchors coincide, so the height comes from the size delta alone. Size is in the
    // rectangle's own units, before the parent's scale, hence 600 and not 300.
    r->SetHeight(600);
    EXPECT_NEAR(r->Size().x, 400, 1e-3) << "the width is kept";
    EXPECT_NEAR(r->Size().y, 600, 1e-3);
    EXPECT_NEAR(r->SizeDelta().x, 0, 1e-3) << "the anchors' span still gives the width";
}

TEST(UiLayoutTest, AReferenceResolutionScalesTheCanvasToTheScreen) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "C", "components": [{"type": "Canvas", "_referenceResolution": [640, 360],
                                      "_screenMatchMode": "MatchWidthOrHeight",
                                      "_matchWidthOrHeight": 1}], "children": [
          {"name": "R", "components": [{"type": "UiRect", "_anchorMin": [1, 1], "_anchorMax": [1, 1],
                                        "_pivot": [1, 1], "_sizeDelta": [100, 50]}]}]}]})");
    // 1280 × 720 is twice the reference: a 100 × 50 corner badge covers 200 × 100 pixels.
    ExpectRect(world.Scene().Find("C/R")->GetComponent<engine::UiRect>()->ScreenRect(),
               {{1080, 0}, {1280, 100}});
    // The width would give 1280 / 640 = 2 and the height gives 1440 / 360 = 4. A match value of 1
    // takes the height alone.
    EXPECT_NEAR(world.Scene().Find("C")->GetComponent<engine::Canvas>()->ScaleFactor({1280, 1440}),
                4.0f, 1e-4f)
        << "matching the height only";
}

// Both rectangles are in screen pixels, after the canvas scale has been applied.
struct ExpandCase {
    const char* what;
    Vec2 screen;
    Rect badge;  // a 200 × 100 badge in the top-right corner, 20 units in from both edges
    Rect panel;  // a 1080 × 1920 panel at the centre: the whole reference area
};

// A phone layout (reference 1080 × 1920) on screens of every shape: the scale is the smaller
// fit, so the reference area is whole on screen and corner elements keep to their corner.
TEST(UiLayoutTest, AnExpandingCanvasKeepsTheReferenceAreaWholeOnEveryScreen) {
    // Landscape, traced: the width would fit at 1280 / 1080, about 1.19, and the height at 720 /
    // 1920 = 0.375, so 0.375 is used. The badge becomes 75 × 37.5 with a margin of 7.5, so its
    // right edge is at 1272.5. The panel becomes 405 wide and is centred, from 437.5 to 842.5.
    const ExpandCase cases[] = {
        {"the reference itself", {1080, 1920}, {{860, 20}, {1060, 120}}, {{0, 0}, {1080, 1920}}},
        {"a smaller phone of the same shape",
         {720, 1280},
         {{573.33f, 13.33f}, {706.67f, 80}},
         {{0, 0}, {720, 1280}}},
        {"landscape: the height decides, the canvas widens",
         {1280, 720},
         {{1197.5f, 7.5f}, {1272.5f, 45}},
         {{437.5f, 0}, {842.5f, 720}}},
        {"square: the height still decides",
         {1000, 1000},
         {{885.42f, 10.42f}, {989.58f, 62.5f}},
         {{218.75f, 0}, {781.25f, 1000}}},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen size is global and not part of the world, so it has to be set before the
        // rectangles are asked for.
        engine::Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        testing_support::TestWorld world;
        // The canvas names no match mode: expanding is the default.
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "C", "components": [{"type": "Canvas", "_referenceResolution": [1080, 1920]}],
             "children": [
              {"name": "Badge", "components": [{"type": "UiRect", "_anchorMin": [1, 1],
                "_anchorMax": [1, 1], "_pivot": [1, 1], "_anchoredPosition": [-20, -20],
                "_sizeDelta": [200, 100]}]},
              {"name": "Panel", "components": [{"type": "UiRect", "_sizeDelta": [1080, 1920]}]}]}]})");
        ExpectRect(world.Scene().Find("C/Badge")->GetComponent<engine::UiRect>()->ScreenRect(),
                   c.badge);
        ExpectRect(world.Scene().Find("C/Panel")->GetComponent<engine::UiRect>()->ScreenRect(),
                   c.panel);
    }
    // Puts back the size the other tests count on.
    engine::Screen::SetSize(1280, 720);
}

TEST(UiLayoutTest, AWorldCanvasHangsAtItsProjectedPointAndShrinksWithDistance) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "_fieldOfView": 90}]},
        {"name": "Near", "position": [0, 0, 10], "components": [
          {"type": "Canvas", "_mode": "WorldSpace", "_worldUnitSize": 0.01},
          {"type": "UiRect", "_sizeDelta": [200, 100]}]},
        {"name": "Far", "position": [0, 0, 20], "components": [
          {"type": "Canvas", "_mode": "WorldSpace", "_worldUnitSize": 0.01},
          {"type": "UiRect", "_sizeDelta": [200, 100]}]},
        {"name": "Fixed", "position": [0, 0, 20], "components": [
          {"type": "Canvas", "_mode": "WorldSpace", "_scaleWithDistance": false},
          {"type": "UiRect", "_sizeDelta": [200, 100]}]},
        {"name": "Behind", "position": [0, 0, -5], "components": [
          {"type": "Canvas", "_mode": "WorldSpace"}]}]})");
    // A 90 degree view 720 pixels high shows 20 m at 10 m: 36 pixels per metre there, so 200
    // units of 1 cm (2 m) are 72 pixels wide; twice as far, 36.
    const auto rect = [&](const char* n) {
        return world.Scene().Find(n)->GetComponent<engine::UiRect>()->ScreenRect();
    };
    // The pixel sizes lie around the screen's middle, since all three nodes are straight ahead: 72
    // wide gives 640 ± 36, and 36 high gives 360 ± 18.
    ExpectRect(rect("Near"), {{604, 342}, {676, 378}}, 0.1f);
    ExpectRect(rect("Far"), {{622, 351}, {658, 369}}, 0.1f);
    // Without distance scaling a unit is one pixel here, so 200 × 100 stays that size even at 20
    // m.
    ExpectRect(rect("Fixed"), {{540, 310}, {740, 410}}, 0.1f);
    // Drawing order: world canvases farthest first, the one behind the camera not at all.
    std::vector<std::string> order;
    for (engine::Canvas* c : engine::UiSystem::Current().RootCanvases())
        order.push_back(c->GetNode().Name());
    // Far and Fixed are equally distant and come out in the order the scene lists them.
    EXPECT_EQ(order, (std::vector<std::string>{"Far", "Fixed", "Near"}));
}

// An offer panel over something at the screen's left edge: kept on screen it moves right just
// enough to be whole; without the flag it is cut by the edge.
TEST(UiLayoutTest, AWorldCanvasKeptOnScreenMovesJustInsideTheEdgeItWouldCross) {
    testing_support::TestWorld world;
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "_fieldOfView": 90}]},
        {"name": "Kept", "position": [-35, 0, 20], "components": [
          {"type": "Canvas", "_mode": "WorldSpace", "_scaleWithDistance": false, "_keepOnScreen": true},
          {"type": "UiRect", "_sizeDelta": [200, 100]}],
         "children": [{"name": "Button", "components": [{"type": "UiRect", "_anchorMin": [0, 0],
           "_anchorMax": [0, 0], "_pivot": [0, 0], "_sizeDelta": [50, 20]}]}]},
        {"name": "Loose", "position": [-35, 0, 20], "components": [
          {"type": "Canvas", "_mode": "WorldSpace", "_scaleWithDistance": false},
          {"type": "UiRect", "_sizeDelta": [200, 100]}]}]})");
    const auto rect = [&](const char* n) {
        return world.Scene().Find(n)->GetComponent<engine::UiRect>()->ScreenRect();
    };
    ExpectRect(rect("Kept"), {{0, 310}, {200, 410}}, 0.1f);
    ExpectRect(rect("Kept/Button"), {{0, 390}, {50, 410}}, 0.1f);  // its content moves with it
    // Unshifted, the left edge lies at about -90. The loose bound proves that the panel is cut
    // without fixing the exact figure.
    EXPECT_LT(rect("Loose").min.x, -50.0f);
}

}  // namespace
