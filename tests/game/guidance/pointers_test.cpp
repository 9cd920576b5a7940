// The guidance pointers: the screen hand over world objects and widgets and its bob, the world
// arrow under the player, the "Need more" hint and the arrow at the screen's border.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/events/event_bus.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/core/messages_keys.h"
#include "game/guidance/pointer.h"
#include "game/guidance/pointer_canvas.h"
#include "game/guidance/pointer_universal.h"
#include "game/guidance/pointing_arrow.h"
#include "game/guidance/resources_hint.h"
#include "game/guidance/screen_anchor.h"
#include "game/guidance/screen_border_pointer.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::BorderPlacement;
using game::PointerCanvas;

// Sets up a world seen by one camera, with something of each kind to point at: a plain node in the
// world, a button on the screen HUD and one on a world-space canvas. The guidance prefab brings
// the hand, the edge marker and the resources hint; the world arrow gets its player through an
// override. The camera stands at (0, 10, -10), tilted down 45 degrees, so it looks straight at the
// origin, where the player stands.
class PointersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The HUD button has its pivot on its right edge and the offer's button on its lower edge,
        // so for both the pivot and the middle are different pixels and a test can tell which one
        // the hand took.
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "MainCamera", "tag": "MainCamera", "position": [0, 10, -10],
             "rotation": [45, 0, 0], "components": [{"type": "Camera"}]},
            {"name": "Player", "position": [0, 0, 0]},
            {"name": "Target"},
            {"name": "Hud", "components": [{"type": "Canvas", "_referenceResolution": [1080, 1920]}],
             "children": [{"name": "Button", "components": [{"type": "UiRect",
                 "_anchorMin": [1, 0], "_anchorMax": [1, 0], "_anchoredPosition": [-200, 300],
                 "_pivot": [1, 0.5], "_sizeDelta": [240, 120]}]}]},
            {"name": "Offer", "position": [3, 2, 4], "components": [{"type": "Canvas",
                 "_mode": "WorldSpace", "_worldUnitSize": 0.01}, {"type": "UiRect", "_sizeDelta": [300, 210]}],
             "children": [{"name": "Buy", "components": [{"type": "UiRect", "_anchorMin": [0.5, 0],
                 "_anchorMax": [0.5, 0], "_pivot": [0.5, 0], "_anchoredPosition": [-70, 16],
                 "_sizeDelta": [120, 70]}]}]},
            {"name": "Guidance", "prefab": "prefabs/guidance/guidance.prefab.json"},
            {"name": "Arrow", "prefab": "prefabs/guidance/pointing_arrow.prefab.json",
             "overrides": {".": {"PointingArrow": {"_player": "/Player"}}}}]})");
        world.Step();
    }
    engine::Node& Node(const std::string& path) { return *world.Scene().Find(path); }
    PointerCanvas& Hand() { return *Node("Guidance").GetComponent<PointerCanvas>(); }
    bool HandShown() { return Node("Guidance/Hand").ActiveInHierarchy(); }
    // The pixel of the hand's pivot, the point that has to land on the target.
    Vec2 HandPixel() { return *game::PivotPixelOf(Node("Guidance/Hand")); }
    Vec3 Projected(Vec3 at) { return engine::Camera::Main()->WorldToScreenPoint(at); }

    testing_support::TestWorld world;
};

TEST_F(PointersTest, TheHandSitsOnTheProjectionOfAWorldTarget) {
    const Vec3 places[] = {{0, 0, 0}, {4, 0, 3}, {-6, 1, 8}, {2, 3, -2}};
    for (const Vec3& at : places) {
        Node("Target").SetPosition(at);
        // StartPoint() places the hand within the call: no step runs between it and the checks, so
        // the bob has not moved the hand yet and half a pixel is tolerance enough.
        Hand().StartPoint(&Node("Target"), false);
        const Vec3 expected = Projected(at);
        ASSERT_TRUE(HandShown()) << at.x << "," << at.y << "," << at.z;
        EXPECT_NEAR(HandPixel().x, expected.x, 0.5f);
        EXPECT_NEAR(HandPixel().y, expected.y, 0.5f);
    }
    // Moving the target moves the hand on the next frame (bob offset aside).
    Node("Target").SetPosition({3, 0, 5});
    world.Step();
    const Vec3 expected = Projected({3, 0, 5});
    // After a step the bob may have moved the hand, hence the wide 40 pixels.
    EXPECT_NEAR(HandPixel().x, expected.x, 40.0f);
    EXPECT_NEAR(HandPixel().y, expected.y, 40.0f);
}

// A button on a world-space canvas is pointed at where it is drawn, not where its canvas stands.
TEST_F(PointersTest, TheHandSitsOnAWorldCanvasButtonAsDrawn) {
    Hand().StartPoint(&Node("Offer/Buy"), false);
    const Vec2 drawn = *game::CentrePixelOf(Node("Offer/Buy"));
    const Vec3 canvas = Projected(Node("Offer").Position());
    // Guards the test itself: if the button were drawn close to its canvas's own point, a hand
    // placed on the wrong one of the two could still pass.
    ASSERT_GT(std::abs(drawn.x - canvas.x) + std::abs(drawn.y - canvas.y), 20.0f);
    ASSERT_TRUE(HandShown());
    EXPECT_NEAR(HandPixel().x, drawn.x, 0.5f);
    EXPECT_NEAR(HandPixel().y, drawn.y, 0.5f);
}

TEST_F(PointersTest, ATargetBehindTheCameraHidesTheHand) {
    // Ten units behind the camera in z, which for a view tilted by 45 degrees is a depth of about
    // -7.
    Node("Target").SetPosition({0, 10, -20});
    Hand().StartPoint(&Node("Target"), false);
    EXPECT_FALSE(HandShown()) << "its projection would be mirrored";
    Node("Target").SetPosition({0, 0, 2});
    // Pointing goes on while the hand is hidden, so the hand comes back without a second
    // StartPoint().
    world.Step();
    EXPECT_TRUE(HandShown());
}

TEST_F(PointersTest, TheHandSitsOnAWidgetAndBobsDownRightAndBack) {
    Hand().StartPoint(&Node("Hud/Button"), true);
    // Its middle: the pivot on the right edge would put the fingertip beside it.
    const Vec2 widget = *game::CentrePixelOf(Node("Hud/Button"));
    EXPECT_NEAR(HandPixel().x, widget.x, 0.5f);
    EXPECT_NEAR(HandPixel().y, widget.y, 0.5f);
    // Half of the one-second cycle, where the offset is at its far end, (1, -1). Its y counts
    // upwards while pixel y counts downwards, so -1 puts the hand lower on the screen.
    world.AdvanceGame(0.5);
    EXPECT_NEAR(Hand().Offset().x, 1.0f, 0.05f);
    EXPECT_NEAR(Hand().Offset().y, -1.0f, 0.05f);
    EXPECT_GT(HandPixel().x, widget.x + 5) << "right";
    EXPECT_GT(HandPixel().y, widget.y + 5) << "down (pixels run down)";
    world.AdvanceGame(0.5);
    EXPECT_NEAR(Hand().Offset().x, 0.0f, 0.05f);
}

// The bob depends on time alone, so it is checked without a scene. The cycle repeats: with a
// length of 1, the time 1.5 is half way through the second cycle and gives 1, just as 0.5 does.
TEST(PointerBob, OutToOneMinusOneInHalfACycleAndBack) {
    const struct {
        float t;
        float out;
    } rows[] = {{0, 0}, {0.25f, 0.5f}, {0.5f, 1}, {0.75f, 0.5f}, {1, 0}, {1.5f, 1}};
    for (const auto& row : rows) {
        const Vec2 o = PointerCanvas::BobOffset(row.t, 1.0f);
        EXPECT_NEAR(o.x, row.out, 1e-4f) << row.t;
        EXPECT_NEAR(o.y, -row.out, 1e-4f) << row.t;
    }
}

TEST_F(PointersTest, StoppingAfterTwoStartsHidesTheHandForGood) {
    Hand().StartPoint(&Node("Target"), false);
    // The second start takes over from the first: the widget mode goes on and the world mode off.
    // One stop must then end everything that either start set going.
    Hand().StartPoint(&Node("Hud/Button"), true);
    EXPECT_TRUE(Hand().IsPointingScreenPos());
    EXPECT_FALSE(Hand().IsPointing());
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::STOP_POINTING);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Hand().Target(), nullptr);
    // 0.7 is away from both ends of the cycle, so a bob left running by either start would show up
    // as an offset.
    world.AdvanceGame(0.7);
    EXPECT_FALSE(HandShown());
    EXPECT_EQ(Hand().Offset().x, 0.0f) << "no bob left running";
}

// Where the hand cannot be seen (a world target off screen) the edge marker shows the way, and
// it goes with the hand; widgets never need it.
TEST_F(PointersTest, AWorldTargetOffScreenIsShownAtTheEdge) {
    engine::Node& edge = Node("Guidance/Border/Frame/Edge");
    Node("Target").SetPosition({-40, 0, 10});  // far to the left
    Hand().StartPoint(&Node("Target"), false);
    world.Step();
    EXPECT_TRUE(edge.ActiveInHierarchy());
    const Vec2 at = *game::PivotPixelOf(edge);
    EXPECT_LT(at.x, engine::Screen::Size().x * 0.25f) << "on the left";
    Node("Target").SetPosition({0, 0, 2});  // in view
    world.Step();
    EXPECT_FALSE(edge.ActiveInHierarchy());
    // Brings the marker back, so that its going away below is due to the widget and not left over
    // from the target in view.
    Node("Target").SetPosition({-40, 0, 10});
    world.Step();
    ASSERT_TRUE(edge.ActiveInHierarchy());
    Hand().StartPoint(&Node("Hud/Button"), true);
    world.Step();
    EXPECT_FALSE(edge.ActiveInHierarchy()) << "a widget is always on screen";
    // Start and stop without a step between them: the next frame must not bring the marker up for
    // a target already given up.
    Hand().StartPoint(&Node("Target"), false);
    Hand().StopPointing();
    world.Step();
    EXPECT_FALSE(edge.ActiveInHierarchy());
}

TEST_F(PointersTest, ADestroyedTargetEndsThePointing) {
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::START_POINTING, &Node("Target"),
                                           false);
    EXPECT_TRUE(Hand().IsPointing());
    // No STOP_POINTING is sent here: the hand has to notice by itself that its target is gone and
    // must not go on following it.
    world.Scene().Destroy(Node("Target"));
    world.Step(2);
    EXPECT_FALSE(Hand().IsPointing());
    EXPECT_FALSE(HandShown());
}

TEST_F(PointersTest, TheWorldArrowHidesNearItsTargetAndShowsAgainAway) {
    engine::Node& arrow = Node("Arrow/Arrow");
    EXPECT_FALSE(arrow.ActiveSelf());
    Node("Target").SetPosition({6, 0, 0});
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::START_ARROW_POINTING,
                                           &Node("Target"));
    // Ten steps, and a bound of 0.95 that allows about 18 degrees of error, leave room for an
    // arrow that turns gradually.
    world.Step(10);
    EXPECT_TRUE(arrow.ActiveSelf());
    const Vec3 forward = arrow.Rotation() * Vec3{0, 0, 1};
    EXPECT_GT(forward.x, 0.95f) << "turned towards the target";
    // This is 0.5 from the target at x = 6, inside the limit of one unit; from x = 3 the distance
    // is 3 and the arrow shows again.
    Node("Player").SetPosition({5.5f, 0, 0});
    world.Step();
    EXPECT_FALSE(arrow.ActiveSelf()) << "within a unit";
    Node("Player").SetPosition({3, 0, 0});
    world.Step();
    EXPECT_TRUE(arrow.ActiveSelf());
    EXPECT_NEAR(arrow.Position().x, 3.0f, 1e-4f) << "under the player";
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::STOP_ARROW_POINTING);
    world.Step();
    EXPECT_FALSE(arrow.ActiveSelf());
}

TEST_F(PointersTest, TheNeedMoreHintFollowsTheItemUntilHidden) {
    game::Pointer& hint =
        *game::PointerUniversal::Instance()->GetPointer(game::PointerEnum::Resources);
    EXPECT_FALSE(hint.IsShown());
    Node("Target").SetPosition({2, 0, 2});
    game::ResourcesHint::Show(Node("Target"), game::PartType::Plank);
    EXPECT_TRUE(hint.IsShown());
    EXPECT_EQ(hint.FollowTarget(), &Node("Target"));
    const std::string text =
        Node("Guidance/Resources/Panel/Text").GetComponent<engine::Text>()->GetText();
    // rfind() with position 0 tests only the start of the text, so whatever follows the line break
    // is left open.
    EXPECT_EQ(text.rfind("Need more\n", 0), 0u) << text;
    world.AdvanceGame(1);
    EXPECT_TRUE(hint.IsFollowing()) << "no time limit";
    game::ResourcesHint::Hide();
    EXPECT_FALSE(hint.IsShown());
    EXPECT_FALSE(hint.IsFollowing());
}

// One case of the border arrow: where the target lies in the view, and whether and where the arrow
// must show.
struct Border {
    const char* what;
    // Viewport position: 0 to 1 across the screen, with y upwards and (0.5, 0.5) in the centre; z
    // is the depth, negative behind the camera.
    Vec3 vp;
    bool visible;
    Vec2 anchored;  // on a 1000 × 2000 canvas with a 100 × 100 arrow
    // Degrees counter-clockwise from straight up: 0 above, 90 left, -90 right, 180 below.
    float angle;
};

// Names the case when a test fails. The names hold spaces and commas, which a test's own name may
// not, so the tests themselves are only numbered.
void PrintTo(const Border& b, std::ostream* os) {
    *os << b.what;
}

class BorderPlacements : public ::testing::TestWithParam<Border> {};

// The arrow can go as far as half the canvas less half its own size: 500 - 50 = 450 across and
// 1000 - 50 = 950 up. The offset from the centre is scaled until its larger part reaches that
// limit: (2.5, 1.5) is (2, 1) off centre, becomes (1, 0.5) and lands at (450, 475). The angle
// follows the viewport offset and not the place on the canvas: atan(2 / 1) is 63.43 degrees,
// negative because it leans right.
TEST_P(BorderPlacements, SlideAlongTheEdgeTowardsTheTarget) {
    const Border& b = GetParam();
    const BorderPlacement p = BorderPlacement::For(b.vp, {0, 0}, {1, 1}, {1000, 2000}, {100, 100});
    EXPECT_EQ(p.visible, b.visible);
    // A hidden arrow has no place to compare; those rows leave place and angle at zero.
    if (!b.visible) return;
    EXPECT_NEAR(p.anchored.x, b.anchored.x, 0.01f);
    EXPECT_NEAR(p.anchored.y, b.anchored.y, 0.01f);
    // Compares the angles on the circle, so that 180 and -180, or 270 and -90, count as equal.
    EXPECT_NEAR(std::remainder(p.angle - b.angle, 360.0f), 0.0f, 0.01f);
}

// Behind the camera the view is mirrored, so the offset is turned round: (0.5, 0.7) is 0.2 above
// the centre and goes to the bottom, and (-0.5, 0.5) goes to the right. Such a target needs the
// arrow even when x and y are between 0 and 1. One exactly behind the centre gives no direction,
// and the bottom is expected for it. In front of the camera a target right on the border, at x =
// 1, needs no arrow.
INSTANTIATE_TEST_SUITE_P(
    Cases, BorderPlacements,
    ::testing::Values(Border{"on screen", {0.5f, 0.5f, 5}, false, {}, 0},
                      Border{"on the edge counts as on screen", {1, 0.2f, 5}, false, {}, 0},
                      Border{"straight left", {-0.5f, 0.5f, 1}, true, {-450, 0}, 90},
                      Border{"straight right", {1.5f, 0.5f, 1}, true, {450, 0}, -90},
                      Border{"above", {0.5f, 3, 1}, true, {0, 950}, 0},
                      Border{"below left", {-1, -1, 1}, true, {-450, -950}, 135},
                      Border{
                          "up right, wider than high", {2.5f, 1.5f, 1}, true, {450, 475}, -63.43f},
                      Border{"behind, inside the box", {0.5f, 0.7f, -1}, true, {0, -950}, 180},
                      Border{"behind, left", {-0.5f, 0.5f, -1}, true, {450, 0}, -90},
                      Border{"dead behind the centre", {0.5f, 0.5f, -1}, true, {0, -950}, 180}));

}  // namespace
