// Scene operations: the active scene's build index and the build list's size, and a reload
// that starts the active scene over.

#include "game/core/scenes_controller.h"

#include <gtest/gtest.h>

#include "engine/runtime/build_list.h"
#include "engine/scene/node.h"
#include "tests/support/test_world.h"

namespace {

using game::ScenesController;

TEST(ScenesController, TellsTheActiveScenesIndexAndReloadsIt) {
    testing_support::TestWorld world;
    std::vector<std::string> scenes;
    std::string error;
    ASSERT_TRUE(engine::ReadBuildList(BRICKHAUL_CONTENT_DIR, scenes, error)) << error;
    const int count = static_cast<int>(scenes.size());
    world.Engine().SetBuildScenes(std::move(scenes));
    EXPECT_EQ(ScenesController::ScenesInBuild(), count);

    ASSERT_EQ(world.Engine().LoadSceneNow(1), "");
    EXPECT_EQ(ScenesController::CurrentIndex(), 1);
    engine::Node* marker = world.Scene().Find("Loader");
    ASSERT_NE(marker, nullptr);
    marker->SetName("Marked");
    ScenesController::ReloadScene();
    world.Step();
    EXPECT_EQ(ScenesController::CurrentIndex(), 1);
    EXPECT_NE(world.Scene().Find("Loader"), nullptr) << "loaded afresh";
}

}  // namespace
