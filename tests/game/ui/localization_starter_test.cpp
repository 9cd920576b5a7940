// The language of the texts: this edition shows them in Chinese whatever the system says.

#include "engine/localisation/localisation.h"
#include "engine/runtime/application.h"
#include "engine/ui/text.h"
#include "tests/game/ui/hud_scene.h"

namespace ui_test {
namespace {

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
    ASSERT_EQ(engine::Localisation::Current().Language(), "ru") << "the system's language first";
    LoadHud();
    EXPECT_EQ(engine::Localisation::Current().Language(), "zh-Hans");
    EXPECT_EQ(Get<engine::Text>("/HUD/Settings/PopUp/Title").PlainText(), "设置");
}

TEST_F(LocalizationStarterTest, EveryStartUpSceneSetsTheLanguage) {
    for (const char* scene : {"Login", "Loader"}) {
        engine::Localisation::Current().SetLanguage("en");
        ASSERT_EQ(world.Load(scene), "");
        EXPECT_EQ(engine::Localisation::Current().Language(), "zh-Hans") << scene;
    }
}

}  // namespace
}  // namespace ui_test
