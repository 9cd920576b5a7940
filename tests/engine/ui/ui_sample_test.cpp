#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/localisation/localisation.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace {

// The sample the screenshot shows: a lit yard, a counter above the building site, and a
// settings panel with a title, a slider and a play button, plus the joystick.
TEST(UiSampleTest, ThePanelsWidgetsWorkAsAPlayerUsesThem) {
    testing_support::TestWorld world;
    engine::Localisation::Current().SetLanguage("en");
    ASSERT_EQ(world.Load("samples/ui.scene.json"), "");
    engine::UiSystem& ui = engine::UiSystem::Current();
    EXPECT_EQ(ui.FindText("Title")->GetText(), "Settings");
    EXPECT_EQ(ui.FindText("Count")->GetText(), "12/15");
    EXPECT_FALSE(ui.IsOverUi(ui.Find<engine::UiRect>("Count")->ScreenRect().Center()))
        << "the counter above the site does not take presses";

    int plays = 0;
    ui.Find<engine::Button>("Play")->OnClick().Add([&] { ++plays; });
    EXPECT_TRUE(ui.PressButton("Play"));
    EXPECT_EQ(plays, 1);

    engine::Localisation::Current().SetLanguage("ru");
    EXPECT_EQ(ui.FindText("HUD/Panel/Play/Label")->GetText(), "Играть");

    // Dragging the slider's handle to the track's left end turns the music down to 0.
    auto* slider = ui.Find<engine::Slider>("MusicSlider");
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    engine::Input& input = engine::Input::Current();
    const engine::Rect track = ui.Find<engine::UiRect>("MusicSlider")->ScreenRect();
    const engine::Rect handle =
        ui.Find<engine::UiRect>("HUD/Panel/MusicSlider/Handle")->ScreenRect();
    input.PressPointer(1, handle.Center());
    world.Step();
    input.MovePointer(1, {track.min.x - 50, track.Center().y});
    input.ReleasePointer(1, {track.min.x - 50, track.Center().y});
    world.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0);

    auto* stick = ui.Find<engine::Joystick>("Joystick");
    input.SetKey(engine::Key::D, true);
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1);
    EXPECT_TRUE(world.Errors().empty());
}

}  // namespace
