#pragma once
// The real level scene from the content files, started with chosen progress, plus readers of
// what the player would see: which stage and sub-level are shown, where the shared objects are.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/storage.h"
#include "game/core/data_controller.h"
#include "game/core/level_loader.h"
#include "game/levels/camera_switcher.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace game_tests {

inline constexpr const char* kLevelScene = "Level_Large_Bulldozer_2.9";
inline const std::vector<std::string> kStageNames = {"LevelDog", "LevelPool", "LevelBridge",
                                                     "LevelCafe"};

class LevelSceneTest : public ::testing::Test {
protected:
    using Prefs = std::vector<std::pair<std::string, int>>;

    void SetUp() override { game::CameraSwitcher::Clear(); }

    // Writes the progress and loads the level scene; its loader starts on the next frame.
    void Load(const Prefs& prefs = {}) {
        for (const auto& [key, value] : prefs) engine::Storage::Prefs().SetInt(key, value);
        ASSERT_EQ(world.Load(kLevelScene), "");
    }
    void Start(const Prefs& prefs = {}) {
        Load(prefs);
        world.Step();
    }

    // A missing node fails the test (gtest reports the exception).
    engine::Node& Node(const std::string& path) {
        engine::Node* node = world.Scene().Find(path);
        if (!node) throw std::runtime_error("the level scene has no node " + path);
        return *node;
    }
    bool Shown(const std::string& path) { return Node(path).ActiveInHierarchy(); }
    engine::Node& Stage(int index) {
        return Node("/LevelLoader/" + kStageNames[static_cast<std::size_t>(index)]);
    }
    std::string StagePath(int index, const std::string& child) {
        return "/LevelLoader/" + kStageNames[static_cast<std::size_t>(index)] + "/" + child;
    }
    // The index of the one stage shown, -1 when none or several are.
    int ShownStage() {
        int shown = -1;
        for (int i = 0; i < static_cast<int>(kStageNames.size()); ++i)
            if (Stage(i).ActiveInHierarchy()) shown = shown == -1 ? i : -2;
        return shown < 0 ? -1 : shown;
    }
    game::LevelLoader& Loader() { return *Node("/LevelLoader").GetComponent<game::LevelLoader>(); }

    testing_support::TestWorld world;
    EventRecorder events;
    LogRecorder log;
};

}  // namespace game_tests
