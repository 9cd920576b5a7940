// The pilot between stages, pressing only what a player sees: it closes the remove-ads offer
// that covers the win screen, presses the win screen's button, then on the map taps the Active
// mark and play.

#include <gtest/gtest.h>

#include <memory>

#include "engine/events/event_bus.h"
#include "engine/runtime/engine.h"
#include "game/autoplay/pilot.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/levels/global_map_canvas.h"
#include "game/levels/win_canvas.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

using game::MessagesKeys;

TEST(FlowPilot, ClosesTheOfferPressesTheWinButtonAndPlaysOnFromTheMap) {
    testing_support::TestWorld world;
    game_tests::EventRecorder events;
    // Set before the scene is loaded, so whatever reads the level on starting finds 1.
    game::DataController::SetLevel(1);
    world.LoadText(R"({"name": "t", "nodes": [
        {"name": "GlobalMap", "prefab": "prefabs/levels/global_map.prefab.json"},
        {"name": "WinScreen", "prefab": "prefabs/levels/win_canvas.prefab.json"},
        {"name": "OfferToRemoveAds", "prefab": "prefabs/monetisation/offer_to_remove_ads.prefab.json"}]})");
    world.Engine().AddService(typeid(game::Pilot), std::make_unique<game::Pilot>());
    // One frame passes before the broadcasts, so the scene and the pilot have been updated once by
    // then.
    world.Step();
    auto& bus = engine::EventBus::Instance();
    // The order matters to the scenario: the level is won first and the offer comes on top, so the
    // pilot has to deal with the offer before the win button.
    bus.Broadcast(MessagesKeys::ON_REQUIRED_NODES_COMPLETED);
    bus.Broadcast(MessagesKeys::SHOW_REMOVE_ADS_OFFER);
    auto* win = world.Scene().Find("WinScreen")->GetComponent<game::WinCanvas>();
    auto* map = world.Scene().Find("GlobalMap")->GetComponent<game::GlobalMapCanvas>();

    // The win screen's button sends the first click event and the map's play button the second,
    // which ends the loop. The limit of 60 * 60 = 3600 frames keeps a stuck pilot from running
    // forever; the checks below then fail.
    for (int i = 0; i < 60 * 60 && events.Count(MessagesKeys::NEXT_LEVEL_CLICKED) < 2; ++i)
        world.Step();
    EXPECT_FALSE(win->IsShown());
    EXPECT_FALSE(map->IsOpen());
    std::vector<std::string> flow;
    // Other events are left out, so only the order of these four names is fixed. GLOBAL_MAP_CLOSED
    // has to arrive in the same frame as the second click, because the loop steps no further.
    for (const auto& e : events.Events())
        if (e.name == "next_level_clicked" || e.name == "OPEN_GLOBAL_MAP" ||
            e.name == "TOGGLE_PLAY_BUTTON_ON_MAP" || e.name == "GLOBAL_MAP_CLOSED")
            flow.push_back(e.name);
    EXPECT_EQ(flow, (std::vector<std::string>{"next_level_clicked", "OPEN_GLOBAL_MAP",
                                              "TOGGLE_PLAY_BUTTON_ON_MAP", "next_level_clicked",
                                              "GLOBAL_MAP_CLOSED"}));
    EXPECT_EQ(game::DataController::GetLevelMarkState(1), game::LevelMarkState::Completed);
    EXPECT_FALSE(world.Scene().Find("OfferToRemoveAds")->ActiveSelf()) << "closed, so gone";
}

}  // namespace
