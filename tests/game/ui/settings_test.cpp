// Music, sound and vibration: the stored switches, the mixer volumes they set, the switches and
// the settings pop-up of the HUD.

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/events/event_bus.h"
#include "engine/haptics/haptics.h"
#include "engine/reflect/scene_loader.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "game/core/messages_keys.h"
#include "game/ui/audio_manager.h"
#include "game/ui/settings_manager.h"
#include "game/ui/vibration_manager.h"
#include "tests/game/ui/hud_scene.h"

namespace ui_test {
namespace {

using engine::Storage;
using game::AudioManager;
using game::SettingsManager;

// Follows a setting along its whole path: the stored preference, the settings manager, the mixer
// volume or haptics service it controls, and the switch drawn in the pop-up. Most tests call
// Start, which loads the HUD and lets the opening fade pass, then OpenPopUp, and then press a
// switch and compare all these places. Values that a test stores must be written before the scene
// loads, since the manager takes them up at its start. A few tests use the loader, the store or a
// small scene directly.
constexpr const char* kRows = "/HUD/Settings/PopUp/";

class SettingsTest : public HudTest {
protected:
    // Loads the HUD and waits for the opening fade, which takes presses while it covers.
    void Start(const std::string& overrides = "") {
        LoadHud(overrides);
        world.AdvanceGame(1.05);
    }
    SettingsManager& Settings() { return Get<SettingsManager>("/HUD/Audio"); }
    AudioManager& Audio() { return *AudioManager::Instance(); }
    // Reads the mixer parameter in decibels, where 0 is full volume and -80 is off. The start
    // value 1 is neither, so a failed read cannot pass for a real setting.
    float Volume(std::string_view parameter) {
        float db = 1;
        EXPECT_TRUE(engine::AudioSystem::Current().Mixer().GetFloat(parameter, db));
        return db;
    }
    // The linear gain of a group, unlike Volume: about 1 when heard and 0 when silent.
    float Gain(std::string_view group) {
        engine::AudioMixer& mixer = engine::AudioSystem::Current().Mixer();
        return mixer.GroupGain(mixer.FindGroup(group));
    }
    std::string Switch(const std::string& row) { return kRows + row + "Row/Switch"; }
    // The knob's horizontal offset is 25 when the switch is on and -25 when it is off; values
    // between mean it is sliding.
    float Knob(const std::string& row) {
        return Get<engine::UiRect>(Switch(row) + "/Knob").AnchoredPosition().x;
    }
    engine::Color Track(const std::string& row) {
        return Get<engine::Image>(Switch(row)).GetColor();
    }
    engine::AudioSource& Source(const std::string& name) {
        return Get<engine::AudioSource>("/HUD/Audio/" + name);
    }
    void OpenPopUp() {
        ASSERT_TRUE(ui().PressButton("/HUD/Settings/OpenButton"));
        // Opening takes about 0.4 s, so this leaves the pop-up at full size and ready for presses.
        world.AdvanceGame(0.45);
    }

    // The track colours expected for the two states, kept here so that the tests do not depend on
    // the component's own values.
    const engine::Color kOn = engine::Color::FromRgba8(0x4C, 0xB0, 0x50);
    const engine::Color kOff = engine::Color::FromRgba8(0xB8, 0xBE, 0xC7);
};

TEST_F(SettingsTest, AFreshInstallHasEverythingOn) {
    Start();
    EXPECT_TRUE(Settings().IsMusicOn());
    EXPECT_TRUE(Settings().IsSoundOn());
    EXPECT_TRUE(Settings().IsVibrationOn());
    EXPECT_FLOAT_EQ(Volume("MusicVolume"), 0);
    EXPECT_FLOAT_EQ(Volume("SfxVolume"), 0);
    for (const char* row : {"Music", "Sound", "Vibration"}) {
        EXPECT_FLOAT_EQ(Knob(row), 25) << row;
        EXPECT_EQ(Track(row), kOn) << row;
    }
    // A missing key reads as on, and reading it must not create it.
    EXPECT_FALSE(Storage::Prefs().HasKey("MusicSetting")) << "nothing is written until changed";
}

TEST_F(SettingsTest, SwitchingMusicOffStoresItMutesTheMusicAtOnceAndSurvivesARestart) {
    Start();
    OpenPopUp();
    ASSERT_TRUE(ui().PressButton(Switch("Music")));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Storage::Prefs().GetInt("MusicSetting", -1), 0);
    EXPECT_FLOAT_EQ(Volume("MusicVolume"), -80) << "at once";
    EXPECT_FLOAT_EQ(Volume("SfxVolume"), 0);
    EXPECT_EQ(Track("Music"), kOff);
    // The source keeps running through the muted mixer, so switching music back on needs no
    // restart of the clip.
    EXPECT_TRUE(Source("Music").IsPlaying()) << "muted, not stopped";

    // Partway through the slide. Another 0.07 makes 0.12 s in all, after which the knob must rest
    // at exactly -25.
    world.AdvanceGame(0.05);
    EXPECT_GT(Knob("Music"), -25) << "the knob slides";
    EXPECT_LT(Knob("Music"), 25);
    world.AdvanceGame(0.07);
    EXPECT_FLOAT_EQ(Knob("Music"), -25);

    // The next start of the scene reads it back.
    ASSERT_EQ(world.Load("Level_Large_Bulldozer_2.9"), "");
    // The stored choice is known right after the load, while the volume and the switch are checked
    // after one step.
    EXPECT_FALSE(Settings().IsMusicOn());
    world.Step();
    EXPECT_FLOAT_EQ(Volume("MusicVolume"), -80);
    // After a single step a sliding knob would still be on its way, so -25 means it was set
    // directly.
    EXPECT_FLOAT_EQ(Knob("Music"), -25) << "the knob jumps to the stored state";
    EXPECT_EQ(Track("Music"), kOff);
    EXPECT_FLOAT_EQ(Knob("Sound"), 25);
}

TEST_F(SettingsTest, OnlyAStoredOneMeansOn) {
    struct Case {
        int stored;
        bool on;
    };
    // Values other than 0 and 1 also read as off; the setting is not a test for nonzero.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        Storage::Prefs().SetInt("SoundSetting", c.stored);
        EXPECT_EQ(SettingsManager::ReadSetting("SoundSetting"), c.on) << c.stored;
    }
    // Stores text under a key that is read as a number. The mismatch is reported as an error and
    // the setting falls back to on, just as for a missing key.
    Storage::Prefs().SetString("SoundSetting", "1");
    world.ExpectError("Preference 'SoundSetting' in :memory: holds text \"1\"");
    EXPECT_TRUE(SettingsManager::ReadSetting("SoundSetting")) << "unreadable counts as missing";
}

TEST_F(SettingsTest, WithSoundOffEffectsPlayUnheard) {
    Storage::Prefs().SetInt("SoundSetting", 0);
    Start();
    EXPECT_FALSE(Audio().IsSoundOn());
    EXPECT_FLOAT_EQ(Volume("SfxVolume"), -80);
    // The manager still starts the effect while sound is off; the silence comes from the mixer
    // alone.
    Audio().PlaySound(game::SoundEnum::Hammer);
    EXPECT_TRUE(Source("Sounds/Hammer").IsPlaying());
    // Plain conversion of -80 dB gives a gain of 0.0001, which would fail here, so the mixer has
    // to treat that level as complete silence.
    EXPECT_FLOAT_EQ(Gain("Sfx"), 0) << "through a silent group";
    EXPECT_GT(Gain("Music"), 0.99f);

    OpenPopUp();
    // A press flips the state, so from a stored 0 it writes 1 and the group is heard again at
    // once.
    ASSERT_TRUE(ui().PressButton(Switch("Sound")));
    EXPECT_EQ(Storage::Prefs().GetInt("SoundSetting", -1), 1);
    EXPECT_GT(Gain("Sfx"), 0.99f);
}

TEST_F(SettingsTest, EffectsArePlayedAndStoppedByKind) {
    Start();
    Audio().PlaySound(game::SoundEnum::Drill);
    // Each kind has a source of its own, so starting one leaves the others untouched.
    EXPECT_TRUE(Source("Sounds/Drill").IsPlaying());
    EXPECT_FALSE(Source("Sounds/Hammer").IsPlaying());
    world.AdvanceReal(2);
    EXPECT_TRUE(Source("Sounds/Drill").IsPlaying()) << "the drill loops until stopped";
    Audio().StopSound(game::SoundEnum::Drill);
    EXPECT_FALSE(Source("Sounds/Drill").IsPlaying());

    // Kinds without a source of their own here do nothing.
    Audio().PlaySound(game::SoundEnum::FootStep);
    Audio().StopSound(game::SoundEnum::BackgroundMusic);
}

TEST_F(SettingsTest, TheMainThemePlaysFromTheStart) {
    Start();
    EXPECT_TRUE(Source("Music").IsPlaying());
    EXPECT_EQ(Source("Music").Clip(), "MainTheme");
    EXPECT_EQ(Source("Music").Output(), "Music");
}

TEST_F(SettingsTest, ASoundKindListedTwiceIsRefusedAtLoad) {
    // Calls the loader directly to get its error as text. The override turns the drill's entry
    // into a second Hammer, and the message has to name the component, the field and the repeated
    // kind.
    const std::string error = engine::LoadSceneText(
        world.Scene(),
        HudScene(R"({"Audio/Sounds/Drill": {"SoundModel": {"_soundEnum": "Hammer"}}})"),
        "hud.scene.json");
    EXPECT_NE(error.find("component AudioManager"), std::string::npos) << error;
    EXPECT_NE(error.find("field '_soundModels["), std::string::npos) << error;
    EXPECT_NE(error.find("a second sound for Hammer"), std::string::npos) << error;
    // A refused load must leave no half-built nodes in the scene.
    EXPECT_TRUE(world.Scene().Roots().empty());
}

TEST_F(SettingsTest, NoMainThemeIsNotFatal) {
    // An empty list of themes leaves the music source idle, and the manager still has to serve
    // effects.
    Start(R"({"Audio": {"AudioManager": {"_mainTheams": []}}})");
    EXPECT_FALSE(Source("Music").IsPlaying());
    Audio().PlaySound(game::SoundEnum::Hammer);
    EXPECT_TRUE(Source("Sounds/Hammer").IsPlaying());
}

TEST_F(SettingsTest, HapticsReachTheServiceOnlyWhileVibrationIsOn) {
    Start();
    engine::Haptics& haptics = engine::Haptics::Current();
    game::VibrationManager::StartVibration(engine::HapticPreset::LightImpact);
    // With a preset the count covers that preset alone; without one, as below, it covers all
    // requests.
    EXPECT_EQ(haptics.Requests(engine::HapticPreset::LightImpact), 1u);

    OpenPopUp();
    ASSERT_TRUE(ui().PressButton(Switch("Vibration")));
    EXPECT_EQ(Storage::Prefs().GetInt("VibrationSetting", -1), 0);
    game::VibrationManager::StartVibration(engine::HapticPreset::MediumImpact);
    // Still the 1 from the light impact at the start; the medium one was dropped.
    EXPECT_EQ(haptics.Requests(), 1u) << "nothing reaches the service";

    ASSERT_TRUE(ui().PressButton(Switch("Vibration")));
    game::VibrationManager::StartVibration(engine::HapticPreset::MediumImpact);
    // Exactly 1, so the request made while vibration was off was not kept and sent later.
    EXPECT_EQ(haptics.Requests(engine::HapticPreset::MediumImpact), 1u) << "the next one goes";
}

TEST_F(SettingsTest, AHapticBeforeTheSettingsStartHonoursTheStoredOff) {
    Storage::Prefs().SetInt("VibrationSetting", 0);
    // No scene is loaded here, so there is no settings manager to ask and the answer has to come
    // from the store.
    game::VibrationManager::StartVibration(engine::HapticPreset::LightImpact);
    EXPECT_EQ(engine::Haptics::Current().Requests(), 0u);
}

TEST_F(SettingsTest, ASwitchMadeAfterTheSettingsLoadedShowsTheStoredState) {
    Storage::Prefs().SetInt("VibrationSetting", 0);
    Start();
    engine::Node& row = Node(std::string(kRows) + "VibrationRow");
    // The copy is made after the settings were announced, so its switch has to ask for the current
    // state by itself. No time is advanced either, so the knob must already be in place.
    engine::Node* copy = engine::Instantiate(row, row.Parent());
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->Find("Switch/Knob")->GetComponent<engine::UiRect>()->AnchoredPosition().x,
                    -25);
    EXPECT_EQ(copy->Find("Switch")->GetComponent<engine::Image>()->GetColor(), kOff);
}

TEST_F(SettingsTest, ThePopUpScalesInAndOutWhileTheSettingsButtonMakesWay) {
    // Pressed while the pop-up is closed.
    world.ExpectError("cannot press 'HUD/Settings/PopUp/MusicRow/Switch'");
    Start();
    engine::Node& popup = Node("/HUD/Settings/PopUp");
    engine::Node& openButton = Node("/HUD/Settings/OpenButton");
    // The closed pop-up is scaled to zero while its node stays in the scene, so its parts can
    // still be found by path.
    EXPECT_FLOAT_EQ(popup.LocalScale().x, 0);
    EXPECT_FALSE(ui().PressButton(Switch("Music"))) << "a closed pop-up takes no presses";

    engine::Image& backdrop = Get<engine::Image>("/HUD/Settings/Backdrop");
    EXPECT_FALSE(backdrop.Enabled());
    ASSERT_TRUE(ui().PressButton("/HUD/Settings/OpenButton"));
    EXPECT_TRUE(backdrop.Enabled()) << "the game behind is dimmed and takes no presses";
    // The two buttons trade places at the press itself, not at the end of the animation, so a
    // second press during it cannot open the pop-up again.
    EXPECT_FALSE(Get<engine::Button>("/HUD/Settings/OpenButton").Interactable());
    EXPECT_TRUE(Get<engine::Button>("/HUD/Settings/PopUp/Close").Interactable());
    // At 0.31 s the open button has shrunk away while the pop-up is past half size; 0.1 s later
    // the pop-up is full size.
    world.AdvanceGame(0.31);
    EXPECT_NEAR(openButton.LocalScale().x, 0, 1e-3);
    EXPECT_GT(popup.LocalScale().x, 0.5f);
    world.AdvanceGame(0.1);
    EXPECT_NEAR(popup.LocalScale().x, 1, 1e-3);

    // Closing runs the other way round: the pop-up is gone by 0.31 s, and the open button is back
    // at full size by 0.41 s.
    ASSERT_TRUE(ui().PressButton("/HUD/Settings/PopUp/Close"));
    EXPECT_FALSE(backdrop.Enabled());
    EXPECT_TRUE(Get<engine::Button>("/HUD/Settings/OpenButton").Interactable());
    EXPECT_FALSE(Get<engine::Button>("/HUD/Settings/PopUp/Close").Interactable());
    world.AdvanceGame(0.31);
    EXPECT_NEAR(popup.LocalScale().x, 0, 1e-3);
    world.AdvanceGame(0.1);
    EXPECT_NEAR(openButton.LocalScale().x, 1, 1e-3);
}

TEST_F(SettingsTest, AfterAPurchaseRestoreThePopUpDropsItsRestoreButton) {
    // A minimal scene with a restore button of its own. The position and size given to PopUp are
    // the starting values for the checks below.
    world.LoadText(R"({"name": "level", "nodes": [{"name": "Settings", "components": [
        {"type": "Canvas"},
        {"type": "SettingsUIController", "_openButton": "/Settings/Open",
         "_closeButton": "/Settings/PopUp/Close", "_popup": "/Settings/PopUp",
         "_restoreButton": "/Settings/PopUp/Restore"}], "children": [
        {"name": "Open", "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "PopUp", "components": [
            {"type": "UiRect", "_anchoredPosition": [0, -40], "_sizeDelta": [700, 760]}],
         "children": [
            {"name": "Close", "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Restore", "components": [{"type": "Image"}, {"type": "Button"}]}]}]}]})");
    // The layout changes within the broadcast, as no time is advanced before the checks.
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::ON_PURCHASE_RESTORED);
    engine::UiRect& popup = Get<engine::UiRect>("/Settings/PopUp");
    // The pop-up moves from y -40 to 15 and its height drops from 760 to 600, closing up the room
    // the button took.
    EXPECT_EQ(popup.AnchoredPosition(), (engine::Vec2{0, 15}));
    EXPECT_FLOAT_EQ(popup.Size().y, 600);
    EXPECT_FLOAT_EQ(popup.Size().x, 700) << "the width is kept";
    EXPECT_FALSE(Node("/Settings/PopUp/Restore").ActiveSelf());
}

}  // namespace
}  // namespace ui_test
