/*
 * Tests the upgrade shop from the stored level to the player it changes. At start an item takes up
 * its stored level and broadcasts the value that goes with it; buying, or watching a video to the
 * end, raises the level, stores it and broadcasts again, and the player's controllers take the new
 * value. Stored levels count from 0, with -1 for nothing bought. The spot, the mark and the
 * sliding panel are tested last, by walking the player in and out.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/channel/desktop/desktop_ad_overlay.h"
#include "game/core/data_controller.h"
#include "game/economy/upgrade_item.h"
#include "game/economy/upgrade_shop_canvas.h"
#include "game/economy/upgrade_shop_exclamation_mark.h"
#include "game/economy/wallet.h"
#include "game/player/player_collection_controller.h"
#include "game/player/player_movement_controller.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

using game::DataController;
using game::UpgradeItem;
using game::Wallet;

// The content's upgrade shop (spot, mark and panel) beside the player prefab, loaded after
// whatever `saved` stores, as a start of the game would find it. Capacity levels of the
// content: 20, 25, 30, 35, 40 for 50, 100, 170, 260, 380; speed levels for 40, 80, ...
class UpgradeShopWorld {
public:
    // `saved` has to run before Load(), because the items take up their stored level as they
    // start. Both members exist by then, so the recorder hears the first broadcasts.
    explicit UpgradeShopWorld(const std::function<void()>& saved = {}) {
        if (saved) saved();
        Load();
    }
    void Load() {
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "Player", "prefab": "prefabs/player/player.prefab.json", "position": [0, 0, -30],
             "overrides": {".": {"Rigidbody": {"_isKinematic": true, "_useGravity": false}}}},
            {"name": "UpgradeShop", "prefab": "prefabs/economy/upgrade_shop.prefab.json"}]})");
        world.Step();
    }
    // Acts as a new start of the game: the stored levels live outside the scene and stay, while
    // shop and player are built anew. The old nodes must be gone at once, as Load() adds nodes of
    // the same names and a lookup by path could otherwise meet the old ones.
    void Restart() {
        world.Scene().DestroyImmediate(*world.Scene().Find("UpgradeShop"));
        world.Scene().DestroyImmediate(*world.Scene().Find("Player"));
        Load();
    }
    engine::Node* Node(const std::string& path) { return world.Scene().Find(path); }
    // Item names are node names under the panel, "Capacity" or "Speed"; the key of the stored
    // level is a different one, such as "UpgradeCapacity".
    UpgradeItem& Item(const std::string& name) {
        return *Node("UpgradeShop/Canvas/Frame/Panel/" + name)->GetComponent<UpgradeItem>();
    }
    engine::Button& Button(const std::string& item, const std::string& name) {
        return *Node("UpgradeShop/Canvas/Frame/Panel/" + item + "/" + name)
                    ->GetComponent<engine::Button>();
    }
    std::string Description(const std::string& item) {
        return Node("UpgradeShop/Canvas/Frame/Panel/" + item + "/Description")
            ->GetComponent<engine::Text>()
            ->GetText();
    }
    game::UpgradeShopCanvas& Canvas() {
        return *Node("UpgradeShop/Canvas")->GetComponent<game::UpgradeShopCanvas>();
    }
    engine::UiRect& Panel() {
        return *Node("UpgradeShop/Canvas/Frame/Panel")->GetComponent<engine::UiRect>();
    }
    game::UpgradeShopExclamationMark& Mark() {
        return *Node("UpgradeShop/Spot/Mark")->GetComponent<game::UpgradeShopExclamationMark>();
    }
    game::PlayerCollectionController& Carrier() {
        return *Node("Player")->GetComponent<game::PlayerCollectionController>();
    }
    game::PlayerMovementController& Walker() {
        return *Node("Player")->GetComponent<game::PlayerMovementController>();
    }
    // Sets the kinematic player down 1.6 units in z from the spot; the steps that follow let the
    // entry be noticed and acted on.
    void WalkIn() {
        Node("Player")->SetPosition(Node("UpgradeShop/Spot")->Position() +
                                    engine::Vec3{0, 0, 1.6f});
        world.Step(3);
    }
    // Back to where the scene first put the player, with steps for the exit to be noticed, so that
    // a later WalkIn() is a new entry.
    void WalkOut() {
        Node("Player")->SetPosition({0, 0, -30});
        world.Step(3);
    }

    game_tests::EventRecorder events;
    testing_support::TestWorld world;
};

TEST(UpgradeItemStart, NothingStoredAnnouncesTheStartValuesOnceEach) {
    UpgradeShopWorld w;
    EXPECT_EQ(w.events.Count("SET_CAPACITY"), 1);
    EXPECT_EQ(w.events.LastArgs("SET_CAPACITY")[0].AsNumber(), 15);
    EXPECT_EQ(w.events.Count("SET_SPEED_LIMITS"), 1);
    const auto limits = w.events.LastArgs("SET_SPEED_LIMITS");
    EXPECT_NEAR(limits[0].AsNumber(), 3.0, 1e-5);
    EXPECT_NEAR(limits[1].AsNumber(), 4.0, 1e-5);
    // The first level on offer is 20 for 50, and with an empty wallet its button is off.
    EXPECT_EQ(w.Item("Capacity").NextCost(), 50);
    EXPECT_FALSE(w.Button("Capacity", "Buy").Interactable());
    EXPECT_EQ(w.Description("Capacity"),
              "Capacity <color=green>15</color> → <color=green>20</color>");
}

TEST(UpgradeItemBuy, LevelsAreAppliedAtOnceStoredAndAnnouncedAgainAfterARestart) {
    UpgradeShopWorld w;
    // Pays for exactly the first two levels, 50 + 100.
    Wallet::Earn(150);
    w.Button("Capacity", "Buy").Activate();
    EXPECT_EQ(w.Carrier().Capacity(), 20) << "applied by the player at once";
    w.Button("Capacity", "Buy").Activate();
    EXPECT_EQ(Wallet::Balance(), 0) << "a balance equal to the price leaves nothing";
    EXPECT_FALSE(w.Button("Capacity", "Buy").Interactable());
    EXPECT_EQ(DataController::GetUpgradeLevel("UpgradeCapacity"), 1);
    // Cleared so that the SET_CAPACITY read next can only come from the restart; the second
    // purchase had announced the same 25.
    w.events.Clear();
    w.Restart();
    EXPECT_EQ(w.events.LastArgs("SET_CAPACITY")[0].AsNumber(), 25);
    EXPECT_EQ(w.Carrier().Capacity(), 25);
    EXPECT_EQ(DataController::GetUpgradeLevel("UpgradeCapacity"), 1);
    EXPECT_EQ(w.Item("Capacity").NextLevel(), 2);
    EXPECT_EQ(w.Item("Capacity").NextCost(), 170);
}

TEST(UpgradeItemBuy, SpeedLevelsAreWorkedOutFromTheStartSpeed) {
    UpgradeShopWorld w;
    Wallet::Earn(40);
    w.Button("Speed", "Buy").Activate();
    // The first level adds 0.1 to both start limits: 3.0 and 4.0 become 3.1 and 4.1. The
    // description shows the upper one.
    const auto limits = w.events.LastArgs("SET_SPEED_LIMITS");
    EXPECT_NEAR(limits[0].AsNumber(), 3.1, 1e-5);
    EXPECT_NEAR(limits[1].AsNumber(), 4.1, 1e-5);
    EXPECT_NEAR(w.Walker().MaxSpeed(), 4.1f, 1e-5f);
    EXPECT_EQ(DataController::GetUpgradeLevel("UpgradeSpeed"), 0);
    EXPECT_EQ(w.Description("Speed"), "Speed <color=green>4.1</color> → <color=green>4.2</color>");
}

TEST(UpgradeItemBuy, TheLastLevelHidesTheButtonsAndShowsTheMaximum) {
    // Stored level 3 is capacity 35, so one level is left, and its price is 380.
    UpgradeShopWorld w([] { DataController::SetUpgradeLevel("UpgradeCapacity", 3); });
    Wallet::Earn(380);
    w.Button("Capacity", "Buy").Activate();
    EXPECT_TRUE(w.Item("Capacity").IsMaxLevel());
    EXPECT_FALSE(w.Node("UpgradeShop/Canvas/Frame/Panel/Capacity/Buy")->ActiveSelf());
    EXPECT_FALSE(w.Node("UpgradeShop/Canvas/Frame/Panel/Capacity/Reward")->ActiveSelf());
    EXPECT_EQ(w.Description("Capacity"), "Maximum upgrades!");
    EXPECT_EQ(w.Carrier().Capacity(), 40);
}

TEST(UpgradeItemReward, OnlyAVideoWatchedToTheEndGrantsTheLevel) {
    UpgradeShopWorld w;
    w.Button("Speed", "Reward").Activate();
    ASSERT_TRUE(game::DesktopAdOverlay::Instance().IsShowing());
    // Two seconds are too short for the video, so Close() breaks it off; the 20 seconds given to
    // the second one let it run to its end.
    w.world.AdvanceReal(2);
    game::DesktopAdOverlay::Instance().Close();
    w.world.Step(3);
    EXPECT_EQ(DataController::GetUpgradeLevel("UpgradeSpeed"), -1) << "closed early: nothing";
    w.Button("Speed", "Reward").Activate();
    w.world.AdvanceReal(20);
    EXPECT_EQ(DataController::GetUpgradeLevel("UpgradeSpeed"), 0);
    EXPECT_EQ(Wallet::Balance(), 0) << "free";
}

TEST(UpgradeItemFormat, BothPlaceholdersAreWrappedInGreen) {
    // The placeholders must survive the colouring, as the numbers still have to be put into them.
    EXPECT_EQ(UpgradeItem::Recolour("A {0} B {1}"),
              "A <color=green>{0}</color> B <color=green>{1}</color>");
}

TEST(UpgradeShopSpot, WalkingInSlidesThePanelInOnceAndLocksMovementUntilClosed) {
    UpgradeShopWorld w;
    EXPECT_NEAR(w.Panel().AnchoredPosition().x, -1500, 1e-3f);
    // Enough for the first level of either item, 50 for capacity and 40 for speed, so the mark has
    // a reason to show.
    Wallet::Earn(60);
    EXPECT_TRUE(w.Mark().IsShown()) << "something can be bought";
    w.WalkIn();
    EXPECT_TRUE(w.Canvas().IsOpen());
    EXPECT_FALSE(w.Mark().IsShown());
    EXPECT_EQ(w.events.Count("LOCK_MOVEMENT"), 1);
    // 0.6 game seconds are enough for the whole slide, in or out.
    w.world.AdvanceGame(0.6);
    EXPECT_NEAR(w.Panel().AnchoredPosition().x, 0, 1e-3f);
    w.WalkOut();
    w.WalkIn();
    // Both entries broadcast the opening; only the slide and the lock are left out the second
    // time.
    EXPECT_EQ(w.events.Count("OPEN_UPGRADE_SHOP"), 2);
    EXPECT_EQ(w.events.Count("LOCK_MOVEMENT"), 1) << "an open panel does not slide again";
    w.Node("UpgradeShop/Canvas/Frame/Panel/Close")->GetComponent<engine::Button>()->Activate();
    EXPECT_EQ(w.events.Count("UNLOCK_MOVEMENT"), 0) << "only once it is gone";
    w.world.AdvanceGame(0.6);
    EXPECT_EQ(w.events.Count("UNLOCK_MOVEMENT"), 1);
    EXPECT_NEAR(w.Panel().AnchoredPosition().x, -1500, 1e-3f);
}

}  // namespace
