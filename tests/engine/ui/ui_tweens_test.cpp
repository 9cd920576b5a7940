/*
 * Checks tweens that drive UI components: fades, anchored moves and slider values. The fixture
 * loads a small canvas, a test starts a tween on one of its components, and AdvanceGame moves game
 * time forward so that the tween runs. Results are then read back from the component itself or
 * from its change event.
 */
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "tests/support/test_world.h"

namespace {

using namespace engine::tween;

class UiTweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadText(R"({"name": "t", "nodes": [{"name": "C", "components": [{"type": "Canvas"},
            {"type": "CanvasGroup"}], "children": [
              {"name": "Fader", "components": [{"type": "UiRect"}, {"type": "Image", "_color": "#FF8000"}]},
              {"name": "Bar", "components": [{"type": "UiRect"}, {"type": "Slider"}]}]}]})");
        // Both pointers lead into the scene that `world` holds, so they are good only while that
        // scene stays loaded.
        image = world.Scene().Find("C/Fader")->GetComponent<engine::Image>();
        rect = world.Scene().Find("C/Fader")->GetComponent<engine::UiRect>();
    }
    testing_support::TestWorld world;
    engine::Image* image = nullptr;
    engine::UiRect* rect = nullptr;
};

TEST_F(UiTweensTest, AFadeChangesOnlyTheAlphaAndEndsWithItsCallback) {
    bool done = false;
    // With linear easing, half of the one second gives an alpha of 0.5; the tolerance below leaves
    // room for the size of a time step.
    Fade(*image, 0, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    world.AdvanceGame(0.5);
    EXPECT_NEAR(image->Alpha(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(image->GetColor().g, engine::Color::FromRgba8(255, 128, 0).g) << "colour kept";
    // The total is now 1.1 seconds, past the end of the tween.
    world.AdvanceGame(0.6);
    EXPECT_FLOAT_EQ(image->Alpha(), 0);
    EXPECT_TRUE(done);

    auto* group = world.Scene().Find("C")->GetComponent<engine::CanvasGroup>();
    Fade(*group, 0, 1);
    // Kill returns how many tweens it stopped; the fade was only just started, so it is still
    // there to be found.
    EXPECT_EQ(Kill(*group), 1) << "bound to the group";
}

TEST_F(UiTweensTest, AnAnchoredXMoveLeavesYFreeAndASliderTweenIsClampedAndHeard) {
    rect->SetAnchoredPosition({-25, 7});
    AnchorMoveX(*rect, 25, 0.1f);
    // Only y changes while the tween is pending. Had the tween stored the whole position at its
    // start, y would return to 7.
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, 15});
    world.AdvanceGame(0.2);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 25);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 15);

    auto* bar = engine::UiSystem::Current().Find<engine::Slider>("Bar");
    std::vector<float> heard;
    bar->OnValueChanged().Add([&](float v) { heard.push_back(v); });
    // OutBack runs past its target and comes back, so the slider is asked for values above 1;
    // after clamping they repeat 1, and a repeat raises no event.
    SliderValue(*bar, 1, 0.2f).SetEase(Ease::OutBack);
    world.AdvanceGame(0.3);
    EXPECT_FLOAT_EQ(bar->Value(), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 1.0f), 1) << "the overshoot is held at 1";
}

}  // namespace
