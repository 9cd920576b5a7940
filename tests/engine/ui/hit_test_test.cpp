/*
 * Checks which widget a pointer press reaches, and that pressing a button by name follows the same
 * rules. The scenes are laid out by hand, so each test can use fixed pixels and compare the widget
 * found, the clicks counted or the reason logged for a refusal. The first group of tests shares
 * one scene with two stacked canvases; the last two tests build their own to check stacking order
 * and clipping by masks. Changes to the scene are mostly queried without playing a frame first, so
 * answers have to reflect the current state.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/need.h"
#include "tests/support/test_world.h"

namespace {

// Two screen canvases on the nominal 1280 × 720 screen (one unit is one pixel, y up from the
// centre anchors): a HUD and, sorted above it, a pop-up whose panel covers part of one button.
constexpr const char* kScene = R"({"name": "t", "nodes": [
  {"name": "Hud", "components": [{"type": "Canvas", "_sortOrder": 0}], "children": [
    {"name": "Play", "components": [
      {"type": "UiRect", "_anchoredPosition": [-300, 0], "_sizeDelta": [200, 100]},
      {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "Text", "_text": "Play"}]}]},
    {"name": "Locked", "components": [
      {"type": "UiRect", "_sizeDelta": [200, 100]}, {"type": "CanvasGroup", "_interactable": false}],
     "children": [{"name": "Buy", "components": [{"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Behind", "components": [
      {"type": "UiRect", "_anchoredPosition": [300, 0], "_sizeDelta": [200, 100]},
      {"type": "Image"}, {"type": "Button"}]},
    {"name": "Ghost", "components": [
      {"type": "UiRect", "_anchoredPosition": [300, 0], "_sizeDelta": [200, 100]},
      {"type": "CanvasGroup", "_blocksRaycasts": false}],
     "children": [{"name": "Hint", "components": [{"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Decor", "components": [
      {"type": "UiRect", "_anchoredPosition": [-300, 200], "_sizeDelta": [200, 100]},
      {"type": "Image", "_raycastTarget": false}]},
    {"name": "Sub", "components": [{"type": "Canvas", "enabled": false}], "children": [
      {"name": "Secret", "components": [
        {"type": "UiRect", "_anchoredPosition": [300, 200], "_sizeDelta": [200, 100]},
        {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Sale", "components": [
      {"type": "UiRect", "_anchoredPosition": [0, -200], "_sizeDelta": [200, 100]},
      {"type": "Image"}, {"type": "Button", "_interactable": false}]}]},
  {"name": "Popup", "components": [{"type": "Canvas", "_sortOrder": 10}], "children": [
    {"name": "Panel", "components": [
      {"type": "UiRect", "_anchoredPosition": [-300, 0], "_sizeDelta": [100, 50]}, {"type": "Image"}]},
    {"name": "Close", "components": [
      {"type": "UiRect", "_anchoredPosition": [-300, -200], "_sizeDelta": [100, 50]},
      {"type": "Button"}]}]}]})";

class HitTestTest : public ::testing::Test {
protected:
    // Gives every button a listener that counts clicks under its name, including the buttons that
    // should never receive one, so an unwanted click shows up in the map. The captured name points
    // to a string literal and stays valid.
    void SetUp() override {
        world.LoadText(kScene);
        for (const char* name : {"Play", "Buy", "Behind", "Hint", "Secret", "Sale", "Close"}) {
            auto* button = ui().Find<engine::Button>(name);
            ASSERT_NE(button, nullptr) << name;
            button->OnClick().Add([this, name] { ++clicks[name]; });
        }
    }
    engine::UiSystem& ui() { return engine::UiSystem::Current(); }
    engine::Input& input() { return world.Engine().GetService<engine::Input>(); }
    // Press and release are each followed by a frame, so the UI sees them as two separate events.
    void Tap(engine::Vec2 at) {
        input().PressPointer(1, at);
        world.Step();
        input().ReleasePointer(1, at);
        world.Step();
    }

    testing_support::TestWorld world;
    std::map<std::string, int> clicks;
};

// The widget and overUi are separate answers: a spot can belong to the UI and still offer nothing
// to press, as on the panel or the locked group.
struct HitCase {
    const char* what;
    engine::Vec2 pixel;
    const char* widget;  // "" for none
    bool overUi;
};

TEST_F(HitTestTest, TheTopmostElementTakesThePressAndRefusingWidgetsStopIt) {
    // Pixels count down from the top left while anchored positions count up from the centre, so a
    // position (x, y) lies at pixel (640 + x, 360 - y). Play at (-300, 0) is centred on (340, 360)
    // and covers x 240 to 440 and y 310 to 410. The panel above it covers only x 290 to 390 and y
    // 335 to 385, which leaves (260, 360) and (340, 395) to the button.
    const HitCase cases[] = {
        {"a panel of a higher canvas covers the button's middle", {340, 360}, "", true},
        {"the button's edge beside the panel", {260, 360}, "Play", true},
        {"the label inside the button passes the press to it", {340, 395}, "Play", true},
        {"a group that is not interactable stops the press", {640, 360}, "", true},
        {"a group that does not block raycasts lets it through", {940, 360}, "Behind", true},
        {"a widget without a graphic is pressed by its rectangle", {340, 560}, "Close", true},
        {"an image that is no raycast target is not there", {340, 160}, "", false},
        {"a disabled inner canvas hides its buttons", {940, 160}, "", false},
        {"a button that is not interactable stops the press", {640, 560}, "", true},
        {"empty screen", {100, 100}, "", false},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::UiWidget* w = ui().WidgetAt(c.pixel);
        // A missing widget is turned into an empty string, so it can be compared with the empty
        // name in the table.
        EXPECT_EQ(w ? w->GetNode().Name() : std::string(), c.widget);
        EXPECT_EQ(ui().IsOverUi(c.pixel), c.overUi);
    }
}

TEST_F(HitTestTest, ATapClicksOnlyTheWidgetThePressReaches) {
    Tap({260, 360});
    Tap({340, 360});  // on the pop-up's panel
    Tap({640, 360});  // on the locked group
    Tap({940, 360});  // through the ghost group
    // Comparing the whole map also proves that the taps on the panel and on the locked group
    // clicked nothing: a refused button has no entry at all.
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Behind", 1}, {"Play", 1}}));
}

TEST_F(HitTestTest, ARaisedSortOrderOrAGroupChangeTakesEffectAtOnce) {
    // 20 lifts the HUD above the pop-up's 10. No frame is played before the query, so the new
    // order has to count immediately.
    Need(ui().Find<engine::Canvas>("Hud"), "Hud").SetSortOrder(20);
    EXPECT_EQ(Need(ui().WidgetAt({340, 360}), "a widget").GetNode().Name(), "Play")
        << "now the HUD is on top";
    // The button was already under this pixel; only its group refused the press.
    Need(ui().Find<engine::CanvasGroup>("Locked"), "Locked").SetInteractable(true);
    EXPECT_EQ(Need(ui().WidgetAt({640, 360}), "a widget").GetNode().Name(), "Buy");
}

TEST_F(HitTestTest, AClickNeedsTheReleaseOverTheSameWidget) {
    input().PressPointer(1, {260, 360});
    world.Step();
    engine::Button& play = Need(ui().Find<engine::Button>("Play"), "Play");
    EXPECT_TRUE(play.IsPressed());
    // The pointer moves to an empty spot and lets go there within one frame. The button must drop
    // its pressed state without counting a click.
    input().MovePointer(1, {100, 100});
    input().ReleasePointer(1, {100, 100});
    world.Step();
    EXPECT_FALSE(play.IsPressed());
    EXPECT_TRUE(clicks.empty());
}

// One name to press, whether that should work, and the text to look for in the log if it should
// not.
struct PressCase {
    const char* name;
    bool pressed;
    const char* error;  // part of the logged reason
};

TEST_F(HitTestTest, APressByNameActsAsATapAtTheVisibleMiddleAndSaysWhyItCannot) {
    // Refusals are logged as errors, so the world is told to expect them.
    world.ExpectErrors();
    // Play is refused here although a tap on its edge works: a press by name aims at the middle of
    // the visible part, and the panel covers that spot. Behind succeeds because the group over it
    // lets presses through.
    const PressCase cases[] = {
        {"Behind", true, ""},
        {"Popup/Close", true, ""},
        {"Play", false, "'Hud/Play': it is covered by 'Popup/Panel'"},
        {"Buy", false, "a canvas group above it is not interactable"},
        {"Sale", false, "'Hud/Sale': it is not interactable"},
        {"Hint", false, "a canvas group above it does not block raycasts"},
        {"Secret", false, "off screen or hidden by a canvas above it"},
        {"Label", false, "'Label': there is no button or toggle by that name"},
        {"Hud/Nothing", false, "there is no button"},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing before each row lets the checks below count exactly one error for a refusal and
        // none for a success.
        world.ClearErrors();
        // Asking first, as a waiting script does, agrees with the press and logs nothing.
        if (const auto* widget = ui().Find<engine::Selectable>(c.name)) {
            // Rows whose name finds no selectable widget skip this check and go straight to the
            // press.
            EXPECT_EQ(ui().CanPress(*widget), c.pressed);
            EXPECT_TRUE(world.Errors().empty());
        }
        EXPECT_EQ(ui().PressButton(c.name), c.pressed);
        if (c.pressed) {
            EXPECT_TRUE(world.Errors().empty());
        } else {
            ASSERT_EQ(world.Errors().size(), 1u);
            EXPECT_NE(world.Errors()[0].find(c.error), std::string::npos) << world.Errors()[0];
        }
    }
    // Only the two successful rows have clicked. The key is the name used in SetUp, so pressing
    // the path Popup/Close counts under Close.
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Behind", 1}, {"Close", 1}}));
}

TEST_F(HitTestTest, APanelSlidOffScreenCannotBePressed) {
    world.ExpectErrors();
    // The centre moves to pixel 640 - 1500 = -860, so the 200 wide button spans -960 to -760,
    // wholly left of the screen.
    Need(ui().Find<engine::UiRect>("Hud/Behind"), "Behind").SetAnchoredPosition({-1500, 0});
    EXPECT_FALSE(ui().PressButton("Behind"));
    ASSERT_EQ(world.Errors().size(), 1u);
    EXPECT_NE(world.Errors()[0].find("off screen"), std::string::npos);
    // Hiding the node changes the reason for the refusal. The log is not cleared in between, so
    // the second message is at index 1.
    world.Scene().Find("Hud/Behind")->SetActive(false);
    EXPECT_FALSE(ui().PressButton("Behind"));
    EXPECT_NE(world.Errors()[1].find("it is hidden"), std::string::npos);
}

}  // namespace

// Root canvases of one sort order stack in hierarchy order: a canvas under a later root is above
// one under an earlier root whatever their depths, and the kept scene's canvases are above the
// active scene's.
TEST(CanvasStacking, AtOneSortOrderTheLaterInTheHierarchyTakesThePress) {
    testing_support::TestWorld world;
    // None of the buttons has a position of its own and all are reached at the middle of the
    // screen, so whichever is found there belongs to the topmost canvas.
    world.LoadText(R"({"name": "t", "nodes": [
      {"name": "Holder", "children": [
        {"name": "Early", "components": [{"type": "Canvas"}], "children": [
          {"name": "EarlyButton", "components": [{"type": "Image"}, {"type": "Button"}]}]}]},
      {"name": "Late", "components": [{"type": "Canvas"}], "children": [
        {"name": "LateButton", "components": [{"type": "Image"}, {"type": "Button"}]}]},
      {"name": "Kept", "active": false, "components": [{"type": "Canvas"}], "children": [
        {"name": "KeptButton", "components": [{"type": "Image"}, {"type": "Button"}]}]}]})");
    engine::UiSystem& ui = engine::UiSystem::Current();
    const auto top = [&] {
        engine::UiWidget* w = ui.WidgetAt({640, 360});
        return w ? w->GetNode().Name() : std::string();
    };
    EXPECT_EQ(top(), "LateButton");
    // Late becomes the first root and Holder now follows it, so the canvas inside Holder comes out
    // on top although it is nested one level deeper.
    world.Scene().Find("Late")->SetSiblingIndex(0);
    EXPECT_EQ(top(), "EarlyButton");
    engine::Node& kept = *world.Scene().Find("Kept");
    // Kept starts inactive and so plays no part in the checks above. It is moved to the kept scene
    // first and shown afterwards.
    world.Engine().KeepAcrossLoads(kept);
    kept.SetActive(true);
    EXPECT_EQ(top(), "KeptButton");
}

// Asking whether a press at a pixel reaches a widget answers as the hit test does, also where it
// answers without laying the screen out: a card slid half out of its masked frame, and a button
// under a switched-off mask that reaches past the screen's edge.
TEST(ReachTest, APressReachesAWidgetExactlyWhereTheHitTestFindsIt) {
    testing_support::TestWorld world;
    // In pixels the frame spans x 440 to 840. The card is centred at 640 + 250 = 890 and Take on
    // it spans 790 to 990, so only 790 to 840 shows through the mask. Loose is centred at 140, and
    // Wide inside it spans x -10 to 290 and y 335 to 385, well beyond its parent's 90 to 190 and a
    // little past the left edge of the screen.
    world.LoadText(R"({"name": "t", "nodes": [
      {"name": "Shop", "components": [{"type": "Canvas"}], "children": [
        {"name": "Frame", "components": [{"type": "UiRect", "_sizeDelta": [400, 400]},
                                         {"type": "RectMask"}], "children": [
          {"name": "Card", "components": [
            {"type": "UiRect", "_anchoredPosition": [250, 0], "_sizeDelta": [300, 200]},
            {"type": "Image"}], "children": [
            {"name": "Take", "components": [{"type": "UiRect", "_sizeDelta": [200, 100]},
                                            {"type": "Image"}, {"type": "Button"}]}]}]},
        {"name": "Loose", "components": [
          {"type": "UiRect", "_anchoredPosition": [-500, 0], "_sizeDelta": [100, 100]},
          {"type": "RectMask", "enabled": false}], "children": [
          {"name": "Wide", "components": [{"type": "UiRect", "_sizeDelta": [300, 50]},
                                          {"type": "Image"}, {"type": "Button"}]}]}]}]})");
    engine::UiSystem& ui = engine::UiSystem::Current();
    const engine::Button& take = Need(ui.Find<engine::Button>("Take"), "Take");
    const engine::Button& wide = Need(ui.Find<engine::Button>("Wide"), "Wide");
    struct ReachCase {
        const char* what;
        const engine::Button& button;
        engine::Vec2 pixel;
        bool reaches;
    };
    // The edge cases follow from those spans: 839.5 is still inside the frame while 840, its right
    // edge, already counts as outside. Pixel -5 lies within Wide's rectangle but not on the
    // screen, and y 400 is below Wide's lower edge at 385.
    const ReachCase cases[] = {
        {"the part of the card inside its frame", take, {820, 360}, true},
        {"just inside the frame's edge", take, {839.5f, 360}, true},
        {"on the frame's edge, which clips", take, {840, 360}, false},
        {"the part the frame's mask cuts away", take, {900, 360}, false},
        {"a mask switched off clips nothing", wide, {250, 360}, true},
        {"past the screen's edge", wide, {-5, 360}, false},
        {"beside the button", wide, {140, 400}, false},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ui.Reaches(c.pixel, c.button), c.reaches);
    }
    // Beyond the hand-picked points, a grid in steps of 10 pixels compares both answers for each
    // button. It runs from -20 to 1300, past both sides of the 1280 wide screen, and from 300 to
    // 420, past the top and bottom of both buttons.
    for (const engine::Button* button : {&take, &wide})
        for (float x = -20; x <= 1300; x += 10)
            for (float y = 300; y <= 420; y += 10) {
                SCOPED_TRACE(button->GetNode().Name() + " at " + std::to_string(x) + ", " +
                             std::to_string(y));
                // The hit test is the reference: a press reaches the button exactly when the
                // widget found at that pixel is this very object. Where nothing is found the
                // pointer is null, so Reaches must say no.
                EXPECT_EQ(ui.Reaches({x, y}, *button), ui.WidgetAt({x, y}) == button);
            }
}
