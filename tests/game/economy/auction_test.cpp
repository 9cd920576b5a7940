// The auction as a player meets it: offers come up on cards, each is taken or skipped with the
// card's buttons, the last cannot be skipped, and the end of the auction opens the win screen.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/events/event_bus.h"
#include "engine/localisation/localisation.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/auction_controller.h"
#include "game/economy/auction_offer_popup.h"
#include "game/economy/auction_ui.h"
#include "game/levels/win_canvas.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace economy_test {
namespace {

using game::AuctionOfferPopup;
using game::DataController;
using game::MessagesKeys;

// Loads the auction and win screen prefabs into one scene, and drives them by broadcasting the
// start event and pressing buttons through the UI system. Game time moves only when a test
// advances it, so card movements finish at known points.
class AuctionTest : public ::testing::Test {
protected:
    // The argument is JSON text spliced into the prefab's overrides for AuctionController; the
    // default {} leaves the prefab's own values.
    void Load(const std::string& controllerOverrides = "{}") {
        world.LoadText(R"({"name": "auction", "nodes": [
            {"name": "Auction", "prefab": "prefabs/economy/auction.prefab.json",
             "overrides": {".": {"AuctionController": )" +
                       controllerOverrides + R"(}}},
            {"name": "WinScreen", "prefab": "prefabs/levels/win_canvas.prefab.json"}]})");
        // One frame lets the loaded nodes start, so that something is listening when Start
        // broadcasts.
        world.Step();
    }
    game::AuctionController& Controller() {
        return *world.Scene().Find("/Auction")->GetComponent<game::AuctionController>();
    }
    game::AuctionUI& Ui() {
        return *world.Scene().Find("/Auction")->GetComponent<game::AuctionUI>();
    }
    game::WinCanvas& Win() {
        return *world.Scene().Find("/WinScreen")->GetComponent<game::WinCanvas>();
    }
    void Start() {
        engine::EventBus::Instance().Broadcast(MessagesKeys::START_AUCTION);
        // The extra 0.1 seconds carries the clock past the end of the card's rise, so its buttons
        // can be pressed afterwards.
        world.AdvanceGame(AuctionOfferPopup::kShowSeconds + 0.1);
    }
    // Taps a button of the card on screen as a player would; false when the tap does nothing.
    bool Tap(const char* button) {
        AuctionOfferPopup& card = *Ui().ShownCard();
        engine::Button* target =
            std::string(button) == "Take" ? card.TakeButton() : card.SkipButton();
        // Goes through the UI system instead of calling the popup, so a button that is not
        // interactable refuses the press, as it would for a player.
        return engine::UiSystem::Current().PressButton(target->GetNode().Path());
    }
    std::string ShownText() {
        return world.Scene()
            .Find(Ui().ShownCard()->GetNode().Path() + "/Value")
            ->GetComponent<engine::Text>()
            ->GetText();
    }

    testing_support::TestWorld world;
    game_tests::EventRecorder events;
};

struct Answers {
    const char* name;
    // Only the number of entries counts; the strings are labels and are never compared.
    std::vector<const char*> skips;  // the offers skipped before the one taken
};

class AuctionAnswers : public AuctionTest, public ::testing::WithParamInterface<Answers> {};

TEST_P(AuctionAnswers, TheTakenOfferIsEarnedOnceAndTheWinScreenOpens) {
    Load();
    DataController::SetCurrency(40);
    Start();
    ASSERT_TRUE(Ui().IsShown());
    // Before the last offer, skipping is still allowed; the wait lets the next card come up before
    // it is used.
    for (std::size_t i = 0; i < GetParam().skips.size(); ++i) {
        EXPECT_TRUE(Ui().ShownCard()->SkipButton()->Interactable()) << "offer " << i + 1;
        ASSERT_TRUE(Tap("Skip"));
        world.AdvanceGame(AuctionOfferPopup::kShowSeconds + 0.1);
    }
    const int offer = Controller().CurrentOffer();
    // The draw is not seeded here, so only the range is checked, and the later sums use the offer
    // actually drawn.
    EXPECT_GE(offer, 100);
    EXPECT_LE(offer, 500);
    EXPECT_EQ(ShownText(), engine::Translate("Offer") + ": " + std::to_string(offer) + "$");
    // The count includes the offer on screen: two skips make this the third.
    EXPECT_EQ(Controller().ShowedOffers(), static_cast<int>(GetParam().skips.size()) + 1);

    // Leaves only the events caused by taking the offer, so the counts of 1 below mean exactly one
    // payment and one completion.
    events.Clear();
    ASSERT_TRUE(Tap("Take"));
    EXPECT_FALSE(Tap("Take")) << "a card that was answered does not answer again";
    // The refused second press reports this error, and the test declares it as expected.
    world.ExpectError("not interactable");
    EXPECT_EQ(DataController::Currency(), 40) << "paid once the card has left";
    // Payment waits for the card to leave: with an offer of 250, currency stays at 40 until now
    // and then becomes 290.
    world.AdvanceGame(AuctionOfferPopup::kLeaveSeconds + 0.1);
    EXPECT_EQ(DataController::Currency(), 40 + offer);
    EXPECT_EQ(events.Count(MessagesKeys::ON_CURRENCY_CHANGED), 1);
    EXPECT_EQ(events.Count(MessagesKeys::ON_REQUIRED_NODES_COMPLETED), 1);
    EXPECT_FALSE(Ui().IsShown());
    EXPECT_TRUE(Win().IsShown());
    EXPECT_FALSE(Controller().IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Cases, AuctionAnswers,
                         ::testing::Values(Answers{"TakeTheFirst", {}},
                                           Answers{"SkipOneTakeTheSecond", {"first"}},
                                           Answers{"TakeTheLast", {"first", "second"}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AuctionTest, TheLastOfferCannotBeSkipped) {
    Load();
    Start();
    ASSERT_TRUE(Tap("Skip"));
    world.AdvanceGame(AuctionOfferPopup::kShowSeconds + 0.1);
    ASSERT_TRUE(Tap("Skip"));
    world.AdvanceGame(AuctionOfferPopup::kShowSeconds + 0.1);
    // With the prefab's values an auction has three offers, so two skips lead to the last one.
    ASSERT_EQ(Controller().ShowedOffers(), 3);

    EXPECT_FALSE(Ui().ShownCard()->SkipButton()->Interactable());
    EXPECT_TRUE(Ui().ShownCard()->TakeButton()->Interactable());
    world.ExpectError("not interactable");
    EXPECT_FALSE(Tap("Skip"));
    // Even a skip that reaches the card some other way leaves the offer standing.
    Ui().ShownCard()->SkipOffer();
    // Gives a skip accepted by mistake a full second to move the card or end the auction before
    // the checks.
    world.AdvanceGame(1);
    EXPECT_TRUE(Ui().IsShown());
    EXPECT_TRUE(Ui().ShownCard()->IsUp());
    EXPECT_EQ(Controller().ShowedOffers(), 3);
    EXPECT_EQ(events.Count(MessagesKeys::ON_REQUIRED_NODES_COMPLETED), 0);
}

TEST_F(AuctionTest, ASkippedCardMakesWayForTheNextOfferOnTheOtherCard) {
    Load();
    Start();
    // Remembered before the skip, because ShownCard() refers to the next card as soon as the skip
    // is accepted.
    AuctionOfferPopup* first = Ui().ShownCard();
    ASSERT_TRUE(Tap("Skip"));
    EXPECT_NE(Ui().ShownCard(), first) << "the next offer comes at once, on the other card";
    world.AdvanceGame(AuctionOfferPopup::kShowSeconds + 0.1);
    EXPECT_TRUE(Ui().ShownCard()->IsUp());
    EXPECT_FALSE(first->IsUp()) << "the skipped card went back to rest";
    EXPECT_EQ(Controller().ShowedOffers(), 2);
}

TEST_F(AuctionTest, TheNextAuctionCountsItsOffersFromOneAgain) {
    Load();
    Start();
    ASSERT_TRUE(Tap("Skip"));
    world.AdvanceGame(AuctionOfferPopup::kShowSeconds + 0.1);
    ASSERT_TRUE(Tap("Take"));
    // The auction ends only once the taken card has left, so this wait has to come before a new
    // start.
    world.AdvanceGame(AuctionOfferPopup::kLeaveSeconds + 0.1);
    ASSERT_FALSE(Controller().IsRunning());

    Start();
    // The auction before had reached 2, so a counter that was not reset would show 3 here.
    EXPECT_EQ(Controller().ShowedOffers(), 1);
    EXPECT_TRUE(Ui().ShownCard()->SkipButton()->Interactable());
}

TEST_F(AuctionTest, OffersReachBothEndsOfTheirRange) {
    // A narrow range shows an end left out (a maximum drawn as exclusive, say).
    Load(R"({"_minOffer": 7, "_maxOffer": 9, "_offersCount": 1})");
    // A fixed seed makes the draws repeatable, so the test can't pass on one run and fail on
    // another.
    engine::Random::Global().Seed(5);
    std::set<int> drawn;
    // Sixty draws over three values make a missing value very unlikely: with even odds, a given
    // one is missed with probability (2/3)^60. The controller is called directly, so no card
    // movement has to be waited for.
    for (int i = 0; i < 60; ++i) {
        Controller().StartAuction();
        drawn.insert(Controller().CurrentOffer());
        Controller().TakeOffer();
    }
    EXPECT_EQ(drawn, (std::set<int>{7, 8, 9}));
}

TEST_F(AuctionTest, AStaleAnswerAfterTheEndChangesNothing) {
    Load();
    DataController::SetCurrency(10);
    // No auction has been started in this test, so both answers arrive with no offer standing and
    // must neither pay nor announce completion.
    Controller().TakeOffer();
    Controller().SkipOffer();
    EXPECT_EQ(DataController::Currency(), 10);
    EXPECT_FALSE(Ui().IsShown());
    EXPECT_EQ(events.Count(MessagesKeys::ON_REQUIRED_NODES_COMPLETED), 0);
}

}  // namespace
}  // namespace economy_test
