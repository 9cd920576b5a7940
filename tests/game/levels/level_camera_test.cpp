// In the level scene the main camera follows the player once the stage is built.

#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "tests/game/core/level_scene_fixture.h"

namespace {

class LevelCamera : public game_tests::LevelSceneTest {};

TEST_F(LevelCamera, TheMainCameraFollowsThePlayerOnTheBuildingSite) {
    game::DataController::SetAdditionalMechanicCompletedOnLevel(0, true);
    Start({{"firstLevelMap", 1}});
    world.AdvanceGame(1.5);  // the loader's start and one blend
    auto* follow = Node("/PlayerCamera").GetComponent<engine::VirtualCamera>();
    EXPECT_TRUE(game::CameraSwitcher::IsActiveCamera(follow));

    engine::Node& player = Node("/Shared/Player");
    player.SetPosition(player.Position() + engine::Vec3{3, 0, 2});
    world.AdvanceGame(2.0);  // it eases after the player
    const engine::Vec3 expected = player.Position() + follow->FollowOffset();
    EXPECT_TRUE(engine::NearlyEqual(engine::Camera::Main()->GetNode().Position(), expected, 0.05f))
        << "the camera keeps its offset from the player";
}

}  // namespace
