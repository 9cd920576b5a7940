/*
 * Plays through the bonus pile and the free cart by moving the player in and out of their
 * triggers. Standing at the pile fills a bar, a full bar starts a video, and a video watched to
 * the end hands over the parts and marks the pile as used for the level. Restart rebuilds the
 * scene while saved data stays, which shows what is remembered. Game time stops during the video,
 * so the tests advance real time there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "game/channel/desktop/desktop_ad_overlay.h"
#include "game/core/data_controller.h"
#include "game/player/part.h"
#include "game/player/player_collection_controller.h"
#include "game/production/bonus_parts_giver.h"
#include "game/production/cart_trigger.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

using game::DataController;

// The content's bonus pile (planks, 25 by the BonusCount default) on level 2, the player
// prefab away from it, and a cart trigger from the cart prefab further off.
class BonusWorld {
public:
    BonusWorld() {
        // Set before the scene loads, because the level is part of the giver's save key,
        // BonusParts0_2.
        DataController::SetLevel(2);
        Load();
    }
    void Load() {
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "Pools", "components": [{"type": "PartsPoolController", "_pools": [
                {"type": "Plank", "amount": 40, "template": "prefabs/parts/plank.prefab.json"}]}]},
            {"name": "Player", "prefab": "prefabs/player/player.prefab.json", "position": [0, 0, -30],
             "overrides": {".": {"Rigidbody": {"_isKinematic": true, "_useGravity": false}}}},
            {"name": "Pile", "prefab": "prefabs/production/bonus_pile.prefab.json"},
            {"name": "Cart", "prefab": "prefabs/economy/cart.prefab.json", "position": [30, 0, 0]}]})");
        world.Step();
    }
    // Replaces the nodes but leaves the storage and DataController alone, so whatever survives
    // must have come from there.
    void Restart() {
        for (const char* name : {"Pile", "Cart", "Player", "Pools"})
            world.Scene().DestroyImmediate(*world.Scene().Find(name));
        world.Step();
        Load();
    }
    game::BonusPartsGiver& Giver() {
        return *world.Scene().Find("Pile")->GetComponent<game::BonusPartsGiver>();
    }
    game::PlayerCollectionController& Player() {
        return *world.Scene().Find("Player")->GetComponent<game::PlayerCollectionController>();
    }
    // The player is kinematic and moves by being placed. The steps afterwards give the triggers
    // time to notice that it came or went.
    void PutPlayer(engine::Vec3 at) {
        world.Scene().Find("Player")->SetPosition(at);
        world.Step(2);
    }
    void WalkIn() { PutPlayer({0, 0, 0}); }
    void WalkOut() { PutPlayer({0, 0, -30}); }

    game_tests::EventRecorder events;
    testing_support::TestWorld world;
};

TEST(BonusPile, TwentyFivePartsLieInThreeByThreeLayersNoHigherThanTheLimit) {
    BonusWorld w;
    auto& giver = w.Giver();
    EXPECT_EQ(giver.SaveKey(), "BonusParts0_2");
    ASSERT_EQ(giver.PartsCount(), 25);
    std::vector<float> heights;
    for (const game::Part* part : giver.Parts())
        heights.push_back(part->GetNode().LocalPosition().y);
    // 25 parts make layers of 9, 9 and 7, so nine share the first height and index 9 starts the
    // second layer.
    EXPECT_EQ(std::count(heights.begin(), heights.end(), heights[0]), 9);
    EXPECT_LT(heights[0], heights[9]);
    EXPECT_LE(*std::max_element(heights.begin(), heights.end()), 0.75f + 1e-5f);
}

TEST(BonusPile, LeavingBeforeTheBarIsFullShowsNoVideoAndComingBackStartsAgain) {
    BonusWorld w;
    w.WalkIn();
    EXPECT_TRUE(w.Giver().IsFilling());
    // Just short of a full bar: 1.3 s here shows no video, while 1.6 s in one go does.
    w.world.AdvanceGame(1.3);
    EXPECT_FALSE(game::DesktopAdOverlay::Instance().IsShowing());
    w.WalkOut();
    EXPECT_FLOAT_EQ(w.Giver().Fill(), 0);
    w.WalkIn();
    // With the 1.3 s from before this would be enough, so the missing video shows that leaving
    // emptied the bar.
    w.world.AdvanceGame(1.0);
    EXPECT_FALSE(game::DesktopAdOverlay::Instance().IsShowing()) << "from 0 again";
    w.world.AdvanceReal(0.6);  // game time stops while the video plays
    EXPECT_TRUE(game::DesktopAdOverlay::Instance().IsShowing());
}

TEST(BonusPile, AVideoClosedEarlyLeavesThePileAWatchedOneGivesItAllForGood) {
    BonusWorld w;
    w.WalkIn();
    w.world.AdvanceReal(1.6);
    ASSERT_TRUE(game::DesktopAdOverlay::Instance().IsShowing());
    // Closing the video before its end must neither use up the pile nor announce any parts.
    game::DesktopAdOverlay::Instance().Close();
    w.world.Step(3);
    EXPECT_FALSE(w.Giver().IsUsed());
    EXPECT_EQ(w.events.Count("BONUS_PARTS_TAKEN"), 0);
    w.WalkOut();
    w.WalkIn();
    // Long enough for the bar to fill again and the video to run to its end.
    w.world.AdvanceReal(20);
    EXPECT_EQ(w.events.Count("BONUS_PARTS_TAKEN"), 1);
    EXPECT_EQ(engine::Storage::Prefs().GetInt("BonusParts0_2"), 1);
    // The event and the saved flag are there already; the parts need this game time to reach the
    // stack.
    w.world.AdvanceGame(1);
    EXPECT_EQ(w.Player().AllParts().size(), 25u) << "beyond the capacity if need be";
    w.Restart();
    EXPECT_FALSE(w.world.Scene().Find("Pile")->ActiveSelf()) << "used on this level";
}

TEST(CartTriggerTest, HandsTheCartOverOnceAndStaysHiddenAfterARestart) {
    BonusWorld w;
    w.PutPlayer(w.world.Scene().Find("Cart/FreeCart")->Position() - engine::Vec3{0, 0.8f, 0});
    EXPECT_TRUE(w.Player().IsCartPushed());
    EXPECT_TRUE(DataController::IsCartTook());
    EXPECT_FALSE(w.world.Scene().Find("Cart/FreeCart")->ActiveSelf());
    // The cart's node is built anew, so it can stay hidden only because the handover was
    // remembered outside the scene.
    w.Restart();
    EXPECT_FALSE(w.world.Scene().Find("Cart/FreeCart")->ActiveSelf());
}

}  // namespace
