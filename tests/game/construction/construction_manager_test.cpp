/*
 * Checks that a building's progress is saved with each delivery and comes back from storage when
 * the building is activated. Saved progress maps an item's index to its delivered parts: Floor is
 * 0, WallA 1, WallB 2 and Roof 3. Restored writes such a map before activation and then lets the
 * building settle, so tests can compare restored state with the effects that belong to live play
 * alone. The last test leaves activation out and shows the building through the picker's event.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/haptics/haptics.h"
#include "engine/storage/storage.h"
#include "game/ads/ads_manager.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "tests/game/ads/recording_mediation.h"
#include "tests/game/construction/building_fixture.h"

namespace {

using construction_test::BuildingWorld;
using engine::IntMap;
using game::MessagesKeys;

constexpr const char* kKey = "CONSTRUCTION_DogHouse";

IntMap Saved() {
    // With nothing stored under the key the result is an empty map, which equals none of the maps
    // the tests expect.
    return engine::Storage::Saves().Load(kKey, IntMap{});
}

// A building whose saved progress is `saved`, started as the level starts it, on `level`.
std::unique_ptr<BuildingWorld> Restored(const IntMap& saved, int level = 0) {
    auto w = std::make_unique<BuildingWorld>();
    game::DataController::SetLevel(level);
    // Must be written before Activate, which restores from it; written later, the building would
    // start empty.
    engine::Storage::Saves().Save(kKey, saved);
    w->Manager().Activate();
    w->Settle();
    return w;
}

TEST(ConstructionManager, SavesEveryDeliveredPartInTheOrderItemsFirstGotOne) {
    BuildingWorld w;
    w.Manager().Activate();
    EXPECT_EQ(w.events.Count(MessagesKeys::ON_LEVEL_ITEMS_COUNT_SET), 1);
    w.Feed("Floor", 2);
    // Read straight after feeding, with no time advanced, so the save cannot depend on the parts
    // having landed.
    EXPECT_EQ(Saved(), (IntMap{{0, 2}}));
    EXPECT_EQ(w.events.Count(MessagesKeys::STOP_ARROW_POINTING), 2) << "the root item's parts";
    w.Feed("Floor", 3);
    w.Feed("WallB", 1);
    w.Feed("WallA", 1);
    // WallB, item 2, got its first part before WallA, item 1, so its entry stands first; Floor
    // keeps its place while its count grows from 2 to 5.
    EXPECT_EQ(Saved(), (IntMap{{0, 5}, {2, 1}, {1, 1}}));
    // Floor alone is full at this point, so the count is 1 although three items have parts.
    EXPECT_EQ(engine::Storage::Prefs().GetInt("BuiltItemsCount_DogHouse", -1), 1);
}

TEST(ConstructionManager, ABuildingSavedInOneRunIsRestoredInTheNext) {
    IntMap saved;
    {
        BuildingWorld first;
        first.Manager().Activate();
        first.Feed("Floor", 5);
        first.Feed("WallA", 2);
        // Copied out so that the progress outlives the first world and can be written again for
        // the second.
        saved = Saved();
    }
    auto w = Restored(saved);
    EXPECT_TRUE(w->Item("Floor").IsFull());
    EXPECT_NEAR(w->Reveal("Floor"), 2.0f, 1e-5);
    EXPECT_TRUE(w->Shown("WallA"));
    EXPECT_TRUE(w->Shown("WallB"));
    EXPECT_EQ(w->Item("WallA").PartsCount(), 2);
    EXPECT_EQ(w->Counter("WallA"), "2/3");
    // Two of three parts raise the piece to two thirds of its full 2.0, about 1.33.
    EXPECT_NEAR(w->Reveal("WallA"), 2.0f * 2 / 3, 1e-5);
    EXPECT_TRUE(w->events.dollars.empty()) << "a restored item pays nothing";
    // The restored Floor is still announced as built, even though it pays no reward.
    EXPECT_EQ(w->events.Count(MessagesKeys::ON_ITEM_BUILT), 1);

    w->Feed("WallA", 1);  // play goes on from there
    EXPECT_EQ(Saved(), (IntMap{{0, 5}, {1, 3}}));
    // WallA's third part completes it live and pays 3 bundles of 50; Floor's 250 must not turn up
    // beside it.
    EXPECT_EQ(w->events.dollars, std::vector<int>{3 * 50});
}

TEST(ConstructionManager, AnItemRestoredBeforeItIsShownKeepsItsProgressWhenItAppears) {
    // WallA's entry comes first: it is restored while still hidden, then Floor reveals it.
    auto w = Restored(IntMap{{1, 2}, {0, 5}});
    ASSERT_TRUE(w->Shown("WallA"));
    // Being revealed by Floor must not reset the two parts WallA was given while hidden.
    EXPECT_EQ(w->Item("WallA").PartsCount(), 2);
    EXPECT_EQ(w->Counter("WallA"), "2/3");
    EXPECT_NEAR(w->Reveal("WallA"), 2.0f * 2 / 3, 1e-5);
}

TEST(ConstructionManager, ARestoredCompletionRevealsSuccessorsButReplaysNoRewardOrLevelStep) {
    std::vector<std::string> ads;
    auto w = std::make_unique<BuildingWorld>();
    // The recording mediation has to be in place before activation, where a wrongly replayed
    // interstitial would show up; that is why this test does the steps of Restored itself.
    game::AdsManager::Instance().SetMediation(std::make_unique<ads_test::RecordingMediation>(ads));
    game::DataController::SetLevel(2);
    // Fills all four items, so Gate and Roof both complete during the restore and their one-time
    // effects would have every chance to fire.
    engine::Storage::Saves().Save(kKey, IntMap{{0, 5}, {1, 3}, {2, 2}, {3, 2}});
    w->Manager().Activate();
    w->Settle();
    EXPECT_TRUE(w->NodeOf("Gate").IsCompleted());
    EXPECT_TRUE(w->Shown("Roof"));
    EXPECT_TRUE(w->NodeOf("Roof").IsCompleted());
    EXPECT_EQ(game::DataController::Level(), 2) << "the level was advanced when it was built";
    EXPECT_EQ(w->events.Count(MessagesKeys::FINAL_ITEM_COMPLETED), 0);
    EXPECT_EQ(w->events.Count(MessagesKeys::SHOW_STORE_REVIEW_POPUP), 0);
    EXPECT_EQ(w->events.Count(MessagesKeys::TASK_COMPLETED), 0);
    EXPECT_TRUE(w->events.dollars.empty());
    // Announcing items and nodes is part of a restore, unlike rewards, level steps and review
    // prompts: one event for each of the four items.
    EXPECT_EQ(w->events.Count(MessagesKeys::ON_ITEM_BUILT), 4);
    EXPECT_EQ(w->events.Count(std::string(MessagesKeys::ON_NODE_COMPLETED) + ":Roof"), 1);
    EXPECT_TRUE(ads.empty()) << "no interstitial for a building that was already there";
    EXPECT_EQ(engine::Haptics::Current().Requests(), 0u);
}

TEST(ConstructionManager, SavedCountsOutsideTheBuildingAreClampedOrSkipped) {
    // Floor's 9 is cut to its total of 5, while 7 and -1 match no item and are skipped with an
    // error each.
    auto w = Restored(IntMap{{0, 9}, {7, 4}, {-1, 2}});
    w->world.ExpectError("saved progress names item");
    EXPECT_TRUE(w->Item("Floor").IsFull());
    EXPECT_EQ(w->Item("Floor").PartsCount(), 5);
    EXPECT_EQ(w->Counter("Floor"), "5/5");
    EXPECT_EQ(w->world.Errors().size(), 2u) << "one error per entry naming no item";
}

TEST(ConstructionManager,
     PickingTheBuildingShowsItsRootNodesWithTheArrowUnlessDogHouseOnStageZero) {
    for (int stage : {0, 1}) {
        BuildingWorld w;
        game::DataController::SetStage(stage);
        int arrows = 0;
        engine::EventBus::Instance().AddListener<engine::Node*>(
            MessagesKeys::START_ARROW_POINTING,
            std::function<void(engine::Node*)>([&](engine::Node* target) {
                // The arrow must point at the root item's node, not at the building that holds it.
                EXPECT_EQ(target, w.Node("House/Floor"));
                ++arrows;
            }));
        engine::EventBus::Instance().Broadcast(MessagesKeys::ON_BUILDING_PICKER_SELECTED_WITH_TYPE,
                                               game::BuildingsType::House);
        EXPECT_FALSE(w.Shown("Floor")) << "another building's pick";
        engine::EventBus::Instance().Broadcast(MessagesKeys::ON_BUILDING_PICKER_SELECTED_WITH_TYPE,
                                               game::BuildingsType::DogHouse);
        EXPECT_TRUE(w.Shown("Floor"));
        // The dog house on stage 0 shows its root item without an arrow; on stage 1 the same pick
        // raises exactly one.
        EXPECT_EQ(arrows, stage == 0 ? 0 : 1) << "stage " << stage;
    }
}

}  // namespace
