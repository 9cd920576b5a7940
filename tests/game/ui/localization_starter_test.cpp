// The language of the texts: this edition shows them in Chinese whatever the system says.

#include "engine/localisation/localisation.h"
#include "engine/runtime/application.h"
#include "engine/storage/storage.h"
#include "engine/ui/text.h"
#include "game/ui/language_choice.h"
#include "tests/game/ui/hud_scene.h"

namespace ui_test {
namespace {

// Checks which language is in force after a scene loads, starting from a system language that is
// neither Chinese nor English. The system language, the current language and the stored choice all
// live outside the scene, so the tests set them before a load and read them after it. SetUp and
// TearDown swap the system language and put it back.
class LocalizationStarterTest : public HudTest {
protected:
    void SetUp() override {
        system_ = engine::Application::SystemLanguage();
        engine::Application::SetSystemLanguage("ru_RU.UTF-8");
    }
    void TearDown() override { engine::Application::SetSystemLanguage(system_); }

private:
    std::string system_;
};

TEST_F(LocalizationStarterTest, TheLevelSceneShowsChineseWhateverTheSystemLanguage) {
    // Proves that the Chinese seen after the load comes from the scene and was not there already.
    ASSERT_EQ(engine::Localisation::Current().Language(), "ru") << "the system's language first";
    LoadHud();
    EXPECT_EQ(engine::Localisation::Current().Language(), "zh-Hans");
    EXPECT_EQ(Get<engine::Text>("/HUD/Settings/PopUp/Title").PlainText(), "设置");
}

TEST_F(LocalizationStarterTest, EveryStartUpSceneSetsTheLanguage) {
    for (const char* scene : {"Login", "Loader"}) {
        // Reset for each scene; otherwise Loader would pass on the language that Login left
        // behind.
        engine::Localisation::Current().SetLanguage("en");
        ASSERT_EQ(world.Load(scene), "");
        EXPECT_EQ(engine::Localisation::Current().Language(), "zh-Hans") << scene;
    }
}

TEST_F(LocalizationStarterTest, TheSettingsPopUpChangesEveryTextAtOnceAndKeepsTheChoice) {
    LoadHud();
    world.AdvanceGame(1.05);  // past the opening fade
    engine::UiSystem& ui = engine::UiSystem::Current();
    ASSERT_TRUE(ui.PressButton("/HUD/Settings/OpenButton"));
    // Lets the pop-up finish opening before its buttons are pressed.
    world.AdvanceGame(0.45);
    struct Case {
        const char* button;
        const char* language;
        const char* title;
    };
    // The scene opens in Chinese, so with Chinese last each press really changes the title. The
    // stored value for it is the short zh, while a fresh load reports zh-Hans as the language.
    for (const Case& c : {Case{"English", "en", "Settings"}, Case{"Russian", "ru", "Настройки"},
                          Case{"Chinese", "zh", "设置"}}) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(ui.PressButton(std::string("/HUD/Settings/PopUp/LanguageRow/") + c.button));
        EXPECT_EQ(engine::Storage::Prefs().GetString(game::kLanguageKey), c.language);
        EXPECT_EQ(Get<engine::Text>("/HUD/Settings/PopUp/Title").PlainText(), c.title);
        // Compares a second text with the current translation, so a change that reached only the
        // title would fail.
        EXPECT_EQ(Get<engine::Text>("/HUD/Settings/PopUp/MusicRow/Label").PlainText(),
                  engine::Localisation::Current().Translate("Music"));
    }
    // The choice outlives the scene: the next scene's starter applies it, not Chinese.
    ASSERT_TRUE(ui.PressButton("/HUD/Settings/PopUp/LanguageRow/Russian"));
    ASSERT_EQ(world.Load("Loader"), "");
    EXPECT_EQ(engine::Localisation::Current().Language(), "ru");
}

TEST_F(LocalizationStarterTest, AStoredLanguageThatIsNoChoiceFallsBackToChinese) {
    // A stored value must match a choice as a whole and in its exact case: zh-Hans followed by
    // more text is refused, and so is EN.
    for (const char* stored : {"de", "zh-Hans; DROP", "", "EN"}) {
        SCOPED_TRACE(stored);
        engine::Storage::Prefs().SetString(game::kLanguageKey, stored);
        // English is neither the stored value nor the fallback, so the Chinese below must come
        // from the load.
        engine::Localisation::Current().SetLanguage("en");
        ASSERT_EQ(world.Load("Login"), "");
        EXPECT_EQ(engine::Localisation::Current().Language(), "zh-Hans");
    }
    // The return value tells whether the code was one of the choices; an accepted one takes effect
    // at once, with no scene load.
    EXPECT_FALSE(game::ChooseLanguage("de"));
    EXPECT_TRUE(game::ChooseLanguage("en"));
    EXPECT_EQ(engine::Localisation::Current().Language(), "en");
}

}  // namespace
}  // namespace ui_test
