// The rate-the-game pop-up: what each answer stores and pays, the stars, the pause while it is
// shown, and that nothing opens it by itself; the cross-promotion schedule.

#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/runtime/time.h"
#include "engine/scene/node.h"
#include "engine/storage/storage.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/analytics_manager.h"
#include "game/monetisation/cross_promo_manager.h"
#include "game/monetisation/review_star_button.h"
#include "game/monetisation/store_review_canvas.h"
#include "game/monetisation/store_review_manager.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

using game::DataController;
using game::StoreReviewCanvas;

class StoreReviewTest : public ::testing::Test {
protected:
    // Called by each test itself, so that the currency can be set before the pop-up is created.
    void Load() {
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "Review", "prefab": "prefabs/monetisation/store_review.prefab.json"}]})");
        review = world.Scene().Find("Review")->GetComponent<StoreReviewCanvas>();
    }
    // Invokes the click handlers directly, so a press gets through even while the pop-up is
    // shrinking away.
    void Press(const std::string& path) {
        world.Scene()
            .Find("Review/PopUp/" + path)
            ->GetComponent<engine::Button>()
            ->OnClick()
            .Invoke();
    }
    // Stars are numbered from 0, so the five run from Star0 to Star4 and Star2 is the middle one.
    engine::Node& Star(int i) {
        return *world.Scene().Find("Review/PopUp/Stars/Star" + std::to_string(i));
    }
    // Only the presence of the key counts; its value is not looked at.
    bool WasReviewed() { return engine::Storage::Prefs().HasKey("WasStoreReview"); }

    testing_support::TestWorld world;
    game_tests::EventRecorder events;
    StoreReviewCanvas* review = nullptr;
};

TEST_F(StoreReviewTest, ShowingPausesTheGameAndPopsTheStarsInRealTime) {
    Load();
    EXPECT_FALSE(review->IsShown());
    EXPECT_EQ(
        world.Scene().Find("Review/PopUp/Review/Reward")->GetComponent<engine::Text>()->GetText(),
        "+5000");
    // The event exists but must have no effect here. The pop-up opens through a direct call to
    // ShowPopup.
    engine::EventBus::Instance().Broadcast(game::MessagesKeys::SHOW_STORE_REVIEW_POPUP);
    EXPECT_FALSE(review->IsShown()) << "nothing in this edition opens it";

    review->ShowPopup();
    EXPECT_TRUE(review->IsShown());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The game is paused at time scale 0, so the animation has to run on real time. At 0.38 s the
    // middle star is past half size and the outermost has not begun; by 0.78 s the five are at
    // full size.
    world.AdvanceReal(0.38);
    EXPECT_GT(Star(2).LocalScale().x, 0.5f) << "the middle star first";
    EXPECT_EQ(Star(0).LocalScale().x, 0.0f);
    world.AdvanceReal(0.4);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(Star(i).LocalScale().x, 1.0f, 1e-4) << i;
}

TEST_F(StoreReviewTest, AStarActivatesItselfAndThoseBeforeIt) {
    Load();
    review->ShowPopup();
    // Lets the opening animation finish, so the scales read below result from the press alone.
    world.AdvanceReal(1.0);
    Star(3).GetComponent<engine::Button>()->OnClick().Invoke();
    world.AdvanceReal(0.3);
    // Pressing index 3 lights stars 0 to 3 and leaves star 4 at the inactive scale with the
    // inactive sprite.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(Star(i).LocalScale().x, i <= 3 ? 1.0f : game::ReviewStarButton::kInactiveScale,
                    1e-4)
            << i;
    EXPECT_EQ(Star(4).GetComponent<engine::Image>()->Sprite(), "dots");
}

TEST_F(StoreReviewTest, ReviewingPaysOnceAndEndsItForGood) {
    DataController::SetCurrency(100);
    Load();
    // The review manager is a shared instance that may already have counted requests, so the test
    // compares with this starting number.
    const int asked = game::StoreReviewManager::Instance().Requests();
    review->ShowPopup();
    Press("Review");
    // The second press must be ignored: 100 + 5000 = 5100, with one currency event and one review
    // request, not two.
    Press("Review");  // again while it shrinks away
    EXPECT_EQ(DataController::Currency(), 5100);
    EXPECT_EQ(events.Count(game::MessagesKeys::ON_CURRENCY_CHANGED), 1);
    EXPECT_EQ(game::StoreReviewManager::Instance().Requests(), asked + 1);
    EXPECT_TRUE(WasReviewed());
    // Stops 0.1 s before the end of the shrinking; the next advance goes 0.1 s beyond it. The
    // pause must hold until the pop-up has gone.
    world.AdvanceReal(StoreReviewCanvas::kHideSeconds - 0.1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "paused until the pop-up is gone";
    world.AdvanceReal(0.2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(review->IsShown());
    // With the review stored, even a direct call no longer opens the pop-up.
    review->ShowPopup();
    EXPECT_FALSE(review->IsShown());
}

TEST_F(StoreReviewTest, NotNowLeavesNoTraceAndCloseEndsItWithoutPaying) {
    DataController::SetCurrency(100);
    Load();
    review->ShowPopup();
    Press("NotNow");
    // Gives the pop-up time to finish closing before it is opened again.
    world.AdvanceReal(0.6);
    EXPECT_FALSE(WasReviewed());
    review->ShowPopup();
    EXPECT_TRUE(review->IsShown()) << "shown again";
    Press("Close");
    world.AdvanceReal(0.6);
    // Close stores the same key as a review, so the pop-up will not return, but the currency stays
    // at 100. NotNow left the key unset, which is why the second ShowPopup worked.
    EXPECT_TRUE(WasReviewed());
    EXPECT_EQ(DataController::Currency(), 100);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(CrossPromo, RepeatsEveryCycleUnlessShownOnceAndWaitsForAnOpenMap) {
    struct Case {
        bool once;
        bool mapOpen;
        double seconds;
        int cycles;
    };
    // Shown once, the count is still 1 after 200 s; repeating, it reaches 3 within 150 s; with the
    // map open, it stays at 0 for 100 s.
    for (const Case c :
         {Case{true, false, 200, 1}, Case{false, false, 150, 3}, Case{false, true, 100, 0}}) {
        // A new world for each case. The tuning flag and the map state are set before the
        // component is loaded, so it starts under them.
        testing_support::TestWorld world;
        game::AnalyticsManager::Instance().SetPromoOnce(c.once);
        DataController::SetIsGlobalMapOpen(c.mapOpen);
        world.LoadText(R"({"name": "t", "nodes": [{"name": "P",
            "components": [{"type": "CrossPromoManager"}]}]})");
        world.AdvanceGame(c.seconds);
        auto* promo = world.Scene().Find("P")->GetComponent<game::CrossPromoManager>();
        EXPECT_EQ(promo->Cycles(), c.cycles) << c.once << c.mapOpen;
        if (c.mapOpen) {
            // Closing the map releases the waiting promotion. The second broadcast checks that it
            // stopped listening after the first, as the count must be 1 and not 2.
            engine::EventBus::Instance().Broadcast(game::MessagesKeys::ON_GLOBAL_MAP_CLOSED);
            engine::EventBus::Instance().Broadcast(game::MessagesKeys::ON_GLOBAL_MAP_CLOSED);
            world.Step();
            EXPECT_EQ(promo->Cycles(), 1) << "heard once";
        }
    }
}

}  // namespace
