/*
 * Shows, hides and shows again a `CompleteLevelNode`, checking that it announces the finished
 * level only the first time and makes its own camera the active one.
 */
#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "engine/events/event_bus.h"
#include "game/core/messages_keys.h"
#include "game/levels/camera_switcher.h"
#include "tests/support/test_world.h"

namespace {

TEST(CompleteLevelNode, AnnouncesTheFinishedLevelOnceAndShowsItsView) {
    testing_support::TestWorld world;
    int announced = 0;
    // Subscribed before the load, so an announcement made while the node is still inactive would
    // push the count past 1.
    engine::EventBus::Instance().AddListener<>(game::MessagesKeys::ON_REQUIRED_NODES_COMPLETED,
                                               std::function<void()>([&] { ++announced; }));
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Done", "active": false, "components": [
            {"type": "CompleteLevelNode", "_camera": "Done/View"}],
         "children": [{"name": "View", "position": [0, 5, -5],
                       "components": [{"type": "VirtualCamera", "_priority": 0}]}]}]})");
    engine::Node& done = *world.Scene().Find("Done");
    const auto* view = world.Scene().Find("Done/View")->GetComponent<engine::VirtualCamera>();
    done.SetActive(true);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(game::CameraSwitcher::IsActiveCamera(view));
    done.SetActive(false);
    done.SetActive(true);
    EXPECT_EQ(announced, 1) << "announced when first shown only";
    // Lets the camera transition run out with 0.1 s to spare. The switcher's state is static, so
    // it is then cleared while this world's camera still exists.
    world.AdvanceGame(game::CameraSwitcher::TransitionTime() + 0.1);
    game::CameraSwitcher::Clear();
}

}  // namespace
