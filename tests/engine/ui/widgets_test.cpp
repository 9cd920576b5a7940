/*
 * Checks how sliders, toggles, input fields and scroll views respond to pointer presses, typed
 * text and direct calls. A test loads a scene, finds a widget by name, adds a listener that
 * collects what it hears, then acts on the widget and compares its state with the collected
 * events. Input is only queued by the input calls; the widgets react to it when the world steps,
 * so a step must come between an input and its check. Coordinates are pixels on a 1280 by 720
 * canvas, whose centre is (640, 360).
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace {

using engine::Vec2;

class WidgetsTest : public ::testing::Test {
protected:
    engine::UiSystem& ui() { return engine::UiSystem::Current(); }
    // Taken from this fixture's own engine, the one that world.Step() runs.
    engine::Input& input() { return world.Engine().GetService<engine::Input>(); }
    // Presses, moves in equal parts and releases, with a step after each so that the widgets see
    // separate frames. From x 450 to 740 in four steps the pointer visits 522.5, 595, 667.5 and
    // 740.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        input().PressPointer(1, from);
        world.Step();
        for (int i = 1; i <= steps; ++i) {
            // Counting from 1 makes the last t exactly 1, so the final move lands on `to`. With
            // steps at 0 the loop is skipped and nothing is divided by zero.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            input().MovePointer(1, from + (to - from) * t);
            world.Step();
        }
        input().ReleasePointer(1, to);
        world.Step();
    }
    // No move is sent at all: the press and the release share one point, with a step between them.
    void Tap(Vec2 at) { Drag(at, at, 0); }

    testing_support::TestWorld world;
};

// A 400 × 40 slider at the screen's centre: its track spans x 440..840.
constexpr const char* kSliderScene = R"({"name": "t", "nodes": [
  {"name": "C", "components": [{"type": "Canvas"}], "children": [
    {"name": "S", "components": [{"type": "UiRect", "_sizeDelta": [400, 40]}, {"type": "Image"},
      {"type": "Slider", "_maxValue": 10, "_value": 3, "_wholeNumbers": true,
       "_fillRect": "C/S/Fill", "_handleRect": "C/S/Handle"}],
     "children": [
      {"name": "Fill", "components": [{"type": "UiRect", "_anchorMin": [0, 0], "_anchorMax": [0, 1],
                                       "_sizeDelta": [0, 0]}, {"type": "Image"}]},
      {"name": "Handle", "components": [{"type": "UiRect", "_anchorMin": [0, 0], "_anchorMax": [0, 1],
                                         "_sizeDelta": [20, 0]}, {"type": "Image"}]}]}]}]})";

TEST_F(WidgetsTest, ASliderClampsItsValueAndNotifiesOnlyOnAChange) {
    world.LoadText(kSliderScene);
    auto* slider = ui().Find<engine::Slider>("S");
    std::vector<float> heard;
    slider->OnValueChanged().Add([&](float v) { heard.push_back(v); });
    EXPECT_NEAR(slider->Value(), 3, 1e-6);
    // The fill is sized by its right anchor: 3 out of 10 puts it at 0.3 of the track, before any
    // change of value.
    EXPECT_NEAR(world.Scene().Find("C/S/Fill")->GetComponent<engine::UiRect>()->AnchorMax().x, 0.3f,
                1e-6)
        << "the fill follows the value from the start";

    // 4.4 rounds to 4, 4.2 gives 4 again, 12 is cut to 10, 11 gives 10 again and -1 is raised to
    // 0; three real changes remain.
    for (float v : {4.4f, 4.2f, 12.0f, 11.0f, -1.0f}) slider->SetValue(v);
    EXPECT_EQ(heard, (std::vector<float>{4, 10, 0})) << "rounded, clamped, and repeats unheard";
    heard.clear();
    slider->SetValue(8);
    slider->SetMaxValue(5);
    // Widening the range leaves the value at 5, so nothing is heard, but its share of the track
    // becomes 5 / 20 = 0.25 and the handle has to move.
    slider->SetMaxValue(20);
    EXPECT_EQ(heard, (std::vector<float>{8, 5})) << "a smaller range clamps the value and says so";
    EXPECT_NEAR(slider->NormalizedValue(), 0.25f, 1e-6);
    EXPECT_NEAR(world.Scene().Find("C/S/Handle")->GetComponent<engine::UiRect>()->AnchorMin().x,
                0.25f, 1e-6);
}

TEST_F(WidgetsTest, AnOvershootingFillIsHeldAtTheMaximumAndHeardOnce) {
    world.LoadText(R"({"name": "t", "nodes": [{"name": "C", "components": [{"type": "Canvas"}],
        "children": [{"name": "Bar", "components": [{"type": "UiRect"}, {"type": "Slider"}]}]}]})");
    auto* bar = ui().Find<engine::Slider>("Bar");
    std::vector<float> heard;
    bar->OnValueChanged().Add([&](float v) { heard.push_back(v); });
    // This slider keeps its default range, which ends at 1, so 1.05 and 1.02 both become 1 and
    // only the first of them is a change.
    for (float v : {0.9f, 1.05f, 1.02f, 1.0f}) bar->SetValue(v);  // an eased fill settling back
    EXPECT_EQ(heard, (std::vector<float>{0.9f, 1.0f}));
}

TEST_F(WidgetsTest, DraggingASliderMovesItsValueAlongTheTrack) {
    world.LoadText(kSliderScene);
    auto* slider = ui().Find<engine::Slider>("S");
    // The value follows the pointer's place on the track, not the distance dragged: (740 - 440) /
    // 400 is 0.75, or 7.5, rounded to 8. Adding the 290 pixels travelled to the old value of 3
    // would end at 10 instead.
    Drag({450, 360}, {740, 360});
    EXPECT_NEAR(slider->Value(), 8, 1e-6) << "three quarters of the way, rounded";
    // The pointer ends far outside both the slider and the screen, yet the drag begun on the
    // slider still sets its value.
    Drag({700, 360}, {2000, 360});
    EXPECT_NEAR(slider->Value(), 10, 1e-6) << "held at the end beyond the track";
}

TEST_F(WidgetsTest, AToggleFlipsOnAClickAndShowsItsCheckmark) {
    world.LoadText(R"({"name": "t", "nodes": [{"name": "C", "components": [{"type": "Canvas"}],
        "children": [{"name": "T", "components": [{"type": "UiRect"}, {"type": "Image"},
          {"type": "Toggle", "_isOn": true, "_checkmark": "C/T/Mark"}],
          "children": [{"name": "Mark", "components": [{"type": "Image"}]}]}]}]})");
    auto* toggle = ui().Find<engine::Toggle>("T");
    // The checkmark is shown and hidden by enabling its Image, so that flag is what the test
    // watches.
    auto* mark = world.Scene().Find("C/T/Mark")->GetComponent<engine::Image>();
    std::vector<bool> heard;
    toggle->OnValueChanged().Add([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(mark->Enabled());
    Tap({640, 360});
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(mark->Enabled());
    // PressButton works on a toggle as well, and this second flip turns it back on.
    EXPECT_TRUE(ui().PressButton("T"));
    toggle->SetIsOn(true);  // no change: not heard
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(WidgetsTest, AnInputFieldTakesTypedTextWithinItsLimitAndEndsTheEdit) {
    world.LoadText(R"({"name": "t", "nodes": [{"name": "C", "components": [{"type": "Canvas"}],
        "children": [{"name": "Code", "components": [{"type": "UiRect", "_sizeDelta": [300, 60]}, {"type": "Image"},
          {"type": "InputField", "_characterLimit": 6, "_contentType": "Alphanumeric",
           "_textComponent": "C/Code/Text", "_placeholder": "C/Code/Hint"}],
          "children": [{"name": "Text", "components": [{"type": "Text"}]},
                       {"name": "Hint", "components": [{"type": "Text", "_text": "Gift code"}]}]}]}]})");
    auto* field = ui().Find<engine::InputField>("Code");
    std::vector<std::string> ended;
    field->OnEndEdit().Add([&](std::string text) { ended.push_back(text); });
    using Edit = engine::TextEdit;

    Tap({640, 360});
    EXPECT_TRUE(field->IsFocused());
    // Unwanted characters are dropped before the limit is applied: this leaves "abc12", five
    // characters, so just the "3" of the next insert still fits. Cutting the raw text at six first
    // would have left only "abc".
    input().AddTextEdit({Edit::Kind::Insert, "ab-c <12>"});
    input().AddTextEdit({Edit::Kind::Insert, "3456"});
    world.Step();
    EXPECT_EQ(field->GetText(), "abc123") << "other characters dropped, cut at six";
    EXPECT_EQ(ui().FindText("C/Code/Text")->GetText(), "abc123");
    EXPECT_FALSE(ui().FindText("Hint")->Enabled());
    // All three edits wait for the same step and are taken in order: "abc123" loses its last
    // character, the submit reports "abc12", and the field no longer has the focus when "zz"
    // arrives.
    input().AddTextEdit({Edit::Kind::Backspace, ""});
    input().AddTextEdit({Edit::Kind::Submit, ""});
    input().AddTextEdit({Edit::Kind::Insert, "zz"});  // after the edit ended: not taken
    world.Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc12"}));

    // Lowering the limit cuts the text already in the field at once, without reporting an end of
    // edit.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->GetText(), "ab");
    Tap({640, 360});
    // The field covers 490..790 by 330..390, so this point lies well outside it.
    Tap({100, 100});  // a press elsewhere ends the edit
    EXPECT_EQ(ended, (std::vector<std::string>{"abc12", "ab"}));
}

TEST_F(WidgetsTest, TheLimitCountsCharactersNotBytes) {
    world.LoadText(R"({"name": "t", "nodes": [{"name": "C", "components": [{"type": "Canvas"}],
        "children": [{"name": "Name", "components": [{"type": "UiRect"},
          {"type": "InputField", "_characterLimit": 3}]}]}]})");
    auto* field = ui().Find<engine::InputField>("Name");
    // Each of these letters takes two bytes, so a limit counted in bytes would cut the second
    // letter in half.
    field->SetText("Жук\xD0\xAF\x80");  // three Cyrillic letters, then one more and a stray byte
    EXPECT_EQ(field->GetText(), "Жук");
}

// A 400 × 400 viewport at the centre (y 160..560) over a 400 × 1000 list whose top row holds a
// button.
constexpr const char* kScrollScene = R"({"name": "t", "nodes": [
  {"name": "C", "components": [{"type": "Canvas"}], "children": [
    {"name": "View", "components": [{"type": "UiRect", "_sizeDelta": [400, 400]}, {"type": "Image"},
       {"type": "RectMask"}, {"type": "ScrollView", "_content": "C/View/List", "_horizontal": false,
        "_inertia": false}],
     "children": [{"name": "List", "components": [{"type": "UiRect", "_anchorMin": [0, 1],
        "_anchorMax": [1, 1], "_pivot": [0.5, 1], "_sizeDelta": [0, 1000]}],
       "children": [
        {"name": "Top", "components": [{"type": "UiRect", "_anchorMin": [0.5, 1], "_anchorMax": [0.5, 1],
           "_pivot": [0.5, 1], "_sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "Button"}]},
        {"name": "Bottom", "components": [{"type": "UiRect", "_anchorMin": [0.5, 0], "_anchorMax": [0.5, 0],
           "_pivot": [0.5, 0], "_sizeDelta": [200, 100]}, {"type": "Image"}, {"type": "Button"}]}]}]}]}]})";

TEST_F(WidgetsTest, DraggingAButtonInAScrollViewScrollsInsteadOfClicking) {
    // The refused press on "Bottom" below reports this error, so it is announced before it
    // happens.
    world.ExpectError("cannot press 'C/View/List/Bottom'");
    world.LoadText(kScrollScene);
    auto* view = ui().Find<engine::ScrollView>("View");
    int clicks = 0;
    ui().Find<engine::Button>("Top")->OnClick().Add([&] { ++clicks; });
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 1, 1e-4) << "the list starts at its top";
    // The list starts at y 160 and its last row lies 900 pixels lower, at 1060..1160, far below
    // the viewport's end at 560.
    EXPECT_FALSE(ui().PressButton("Bottom")) << "clipped away by the viewport";

    // The press lands on the "Top" button, which covers y 160..260. With inertia off, the list
    // stays where the drag leaves it: 1 - 150 / 600 = 0.75.
    Drag({640, 200}, {640, 50});  // up by 150 pixels: 150 of the 600 the list can move
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.75f, 1e-4);

    std::vector<Vec2> heard;
    // Added after the drag, so only the two calls below can be heard.
    view->OnValueChanged().Add([&](Vec2 p) { heard.push_back(p); });
    view->SetVerticalNormalizedPosition(-3);
    EXPECT_NEAR(view->VerticalNormalizedPosition(), 0, 1e-4) << "clamped";
    view->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(heard.size(), 1u) << "unchanged positions are not heard";
    EXPECT_TRUE(ui().PressButton("Bottom")) << "scrolled into view";

    // The bottom row now sits on the viewport's bottom edge, centred across it.
    const engine::UnitRect b = view->BoundsInViewport(*world.Scene().Find("C/View/List/Bottom"));
    // The bounds are measured from the viewport's lower left corner with y upwards, unlike screen
    // positions: the 200-pixel row starts at (400 - 200) / 2 = 100 and spans 0..100 in height.
    EXPECT_NEAR(b.min.x, 100, 1e-3);
    EXPECT_NEAR(b.min.y, 0, 1e-3);
    EXPECT_NEAR(b.max.y, 100, 1e-3);
    EXPECT_NEAR(view->ViewportSize().y, 400, 1e-3);
    EXPECT_NEAR(view->ContentSize().y, 1000, 1e-3);
}

TEST_F(WidgetsTest, ATapOnAButtonInAScrollViewStillClicks) {
    world.LoadText(kScrollScene);
    int clicks = 0;
    ui().Find<engine::Button>("Top")->OnClick().Add([&] { ++clicks; });
    // The pointer ends 3 pixels across and 4 down, 5 in a straight line, and is still on the
    // button when released.
    Drag({640, 200}, {643, 204});  // a wobble below the drag threshold
    EXPECT_EQ(clicks, 1);
}

}  // namespace
