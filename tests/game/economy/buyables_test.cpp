/*
 * Checks how buyable spots are offered, paid for, saved and brought back, using a scene loaded on
 * a chosen level. Progress lives in a store outside the scene, so a test imitates a restart by
 * destroying a node and loading it again. Broadcasts trigger the introductions, button activation
 * triggers purchases, and game time is advanced by hand to let camera views and timers finish.
 * Results are read from the components, the wallet, the stored progress and the recorded events.
 */
#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "engine/events/event_bus.h"
#include "engine/particles/particle_system.h"
#include "engine/reflect/scene_loader.h"
#include "engine/storage/storage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "game/construction/construct_item.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/wallet.h"
#include "game/levels/camera_switcher.h"
#include "game/production/collect_trigger.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/game/economy/buyables_fixture.h"
#include "tests/game/support/recorders.h"

namespace {

using economy_test::BuyablesWorld;
using game::DataController;
using game::MessagesKeys;
using game::Wallet;

engine::EventBus& Bus() {
    return engine::EventBus::Instance();
}

void FirstBlockItem() {
    Bus().Broadcast(MessagesKeys::ON_FIRST_BLOCK_ITEM_ACTIVE, nullptr);
}

void FirstBrickItem() {
    Bus().Broadcast(MessagesKeys::ON_FIRST_BRICK_ITEM_ACTIVE, nullptr);
}

// The view that introduces a converter has arrived.
void ViewArrives(BuyablesWorld& w) {
    // The extra 0.1 s steps past the end of the transition instead of stopping right on it.
    w.world.AdvanceGame(game::CameraSwitcher::TransitionTime() + 0.1);
}

// Every introduction asked for so far has been shown (one view after another).
void ViewsDone(BuyablesWorld& w) {
    // Room for two views in a row, as the scene has two converters: two showing times, two
    // transitions and a small margin.
    w.world.AdvanceGame(
        2 * (game::BuyableConverter::kCameraSeconds + game::CameraSwitcher::TransitionTime()) +
        0.1);
}

// ---- Purchases --------------------------------------------------------------------------

class ConverterPurchase : public ::testing::Test {
protected:
    // Members are built before this body runs, so the scene is already loaded and listening when
    // the broadcast goes out. Tests of this fixture therefore begin with converter 0 offered and
    // its view finished.
    ConverterPurchase() {
        FirstBlockItem();  // converter 0 is introduced on level 0
        ViewsDone(w);
    }
    // Declared before the recorder, so loading the scene happens before any event is recorded.
    BuyablesWorld w;
    game_tests::EventRecorder events;
};

// Walks the balance across the price of 150: 149 is too little, 150 is just enough, and spending
// 10 leaves 140, which locks the button again. No step is made in between, so the button has to
// follow the wallet within the same call.
TEST_F(ConverterPurchase, TheBuyButtonIsUsableExactlyWhileTheBalanceCoversThePrice) {
    ASSERT_TRUE(w.Spot(0).IsOffered());
    EXPECT_EQ(w.Node("BlocksConverter/Offer/Panel/Cost")->GetComponent<engine::Text>()->GetText(),
              "150$");
    Wallet::Earn(149);
    EXPECT_FALSE(w.BuyButton(0).Interactable());
    Wallet::Earn(1);
    EXPECT_TRUE(w.BuyButton(0).Interactable()) << "re-checked on ON_CURRENCY_CHANGED";
    ASSERT_TRUE(Wallet::TrySpend(10));
    EXPECT_FALSE(w.BuyButton(0).Interactable());
}

TEST_F(ConverterPurchase, PressingFastBuysOnceAndTheBalanceNeverGoesNegative) {
    Wallet::Earn(200);
    // No step between the taps, so nothing that waits for the next frame can be what stops the
    // second and third. One payment leaves 200 - 150 = 50.
    for (int i = 0; i < 3; ++i) BuyablesWorld::Tap(w.BuyButton(0));  // within one frame
    EXPECT_EQ(Wallet::Balance(), 50);
    EXPECT_TRUE(w.Spot(0).IsBought());
    EXPECT_EQ(events.Count(MessagesKeys::ON_CONVERTER_BOUGHT), 1);
    // The id event carries the converter id as its first argument; the other event is only
    // counted.
    EXPECT_EQ(events.LastArgs(MessagesKeys::ON_CONVERTER_BOUGHT_ID).at(0).AsNumber(), 0);
    EXPECT_TRUE(DataController::IsConverterBought(0));
    EXPECT_TRUE(w.Node("BlocksConverter/Converter")->ActiveInHierarchy());
    EXPECT_FALSE(w.Node("BlocksConverter/Offer")->ActiveInHierarchy());
    EXPECT_TRUE(
        w.Node("BlocksConverter/BuyEffect")->GetComponent<engine::ParticleSystem>()->IsPlaying())
        << "the purchase effect";
}

// The button's usable state is only a hint for the player; the wallet decides when the press
// arrives. With 100 left against a price of 150 the spend is refused and the balance stays as it
// was.
TEST_F(ConverterPurchase, AStaleButtonCannotSpendMoneyThatIsGone) {
    Wallet::Earn(150);
    ASSERT_TRUE(w.BuyButton(0).Interactable());
    // Writes the stored amount directly, bypassing the wallet calls that make the button check
    // again.
    DataController::SetCurrency(100);  // spent elsewhere; the button has not heard yet
    BuyablesWorld::Tap(w.BuyButton(0));
    EXPECT_EQ(Wallet::Balance(), 100);
    EXPECT_FALSE(w.Spot(0).IsBought());
}

TEST_F(ConverterPurchase, ARewardedVideoGrantsItOnlyWhenEarned) {
    channel_test::Calls calls;
    game::SDKManager::Instance().SetBridge(std::make_unique<channel_test::RecordingBridge>(calls));
    // Purchase state is looked at only after both codes have been reported, so the expectations
    // below cover the pair: together they grant the converter exactly once.
    for (const char* code : {"0", "106"}) {
        SCOPED_TRACE(code);
        BuyablesWorld::Tap(w.AdButton(0));
        game::SDKCallBack::Instance().ReportRewardVideo(code);
        // The step gives the game a frame to act on the reported result before the next tap.
        w.world.Step();
    }
    EXPECT_TRUE(w.Spot(0).IsBought());
    EXPECT_EQ(Wallet::Balance(), 0) << "nothing paid";
    EXPECT_EQ(events.Count(MessagesKeys::ON_CONVERTER_BOUGHT), 1);
    EXPECT_EQ(w.Node("BlocksConverter/Offer/Panel")
                  ->GetComponent<game::BuyableWorldCanvas>()
                  ->Placement(),
              "BuyablePanel");

    // The converter is already bought here, so the count of bought events must stay at 1 even
    // though another result is reported.
    BuyablesWorld::Tap(w.AdButton(0));  // a late reward grants nothing more
    game::SDKCallBack::Instance().ReportRewardVideo("1");
    w.world.Step();
    EXPECT_EQ(events.Count(MessagesKeys::ON_CONVERTER_BOUGHT), 1);
}

// Follows the five starting parts through two kinds of return: hiding and showing the same spot,
// and loading a fresh one from saved progress. In both cases the pile must hold 5, as laying the
// parts again would make it 10.
TEST_F(ConverterPurchase, ABoughtConverterLaysItsStartingPartsOnceAndComesBackBought) {
    // The fixture introduces only converter 0; on level 0 converter 1 waits for the first brick
    // item.
    FirstBrickItem();
    ViewsDone(w);
    Wallet::Earn(300);
    BuyablesWorld::Tap(w.BuyButton(1));
    w.world.Step();
    game::CollectTrigger& pile = *w.Converter(1).OutputTrigger();
    EXPECT_EQ(pile.PartsCount(), 5);
    w.Node("BricksConverter")->SetActive(false);
    w.Node("BricksConverter")->SetActive(true);
    w.world.Step();
    EXPECT_EQ(pile.PartsCount(), 5) << "not again on the next start";

    // Cleared so that the count below covers the reload alone. A spot that comes back bought
    // announces its id once more.
    events.Clear();
    w.RestartSpot(1);
    EXPECT_TRUE(w.Spot(1).IsBought());
    // Fetched again because the earlier pile reference belonged to the destroyed spot.
    EXPECT_EQ(w.Converter(1).OutputTrigger()->PartsCount(), 5) << "the saved pile, no new parts";
    EXPECT_EQ(events.Count(MessagesKeys::ON_CONVERTER_BOUGHT_ID), 1);
}

// ---- Introduction ------------------------------------------------------------------------

struct IntroCase {
    // Becomes the suffix of the test name, so it must be unique in the table and made of
    // characters GoogleTest accepts there.
    const char* name;
    // Saved before the scene loads, since the rules depend on the level the spot finds when it
    // starts.
    int level;
    int id;
    bool atOnce;    // offered as soon as the level loads
    bool onBlocks;  // offered when the first block item becomes active
    bool onBricks;  // offered when the first brick item becomes active
};

// Has no world of its own: the level comes from the parameter, so the test body builds one.
class ConverterIntroduction : public ::testing::TestWithParam<IntroCase> {};

// Expectations add up because an offer, once made, stays. Level0Blocks, for example, expects false
// after loading, true after the block item and still true after the brick item.
TEST_P(ConverterIntroduction, FollowsTheLevelRules) {
    const IntroCase& c = GetParam();
    BuyablesWorld w(c.level);
    EXPECT_EQ(w.Spot(c.id).IsOffered(), c.atOnce);
    FirstBlockItem();
    ViewsDone(w);
    EXPECT_EQ(w.Spot(c.id).IsOffered(), c.atOnce || c.onBlocks);
    FirstBrickItem();
    ViewsDone(w);
    EXPECT_EQ(w.Spot(c.id).IsOffered(), c.atOnce || c.onBlocks || c.onBricks);
    // Being offered is not being bought, so the converter itself stays hidden in all the cases.
    EXPECT_FALSE(w.Node(BuyablesWorld::SpotName(c.id) + "/Converter")->ActiveInHierarchy());
}

// Level1Bricks is the negative row: neither event offers converter 1 there. On level 3 both
// converters are offered without waiting for an event.
INSTANTIATE_TEST_SUITE_P(Levels, ConverterIntroduction,
                         ::testing::Values(IntroCase{"Level0Blocks", 0, 0, false, true, false},
                                           IntroCase{"Level0Bricks", 0, 1, false, false, true},
                                           IntroCase{"Level1Bricks", 1, 1, false, false, false},
                                           IntroCase{"Level2Bricks", 2, 1, false, false, true},
                                           IntroCase{"Level3Blocks", 3, 0, true, false, false},
                                           IntroCase{"Level3Bricks", 3, 1, true, false, false}),
                         [](const ::testing::TestParamInfo<IntroCase>& param) {
                             return param.param.name;
                         });

// Follows the camera through an introduction: the view becomes active first, the offer appears
// once the transition is over, and the view is released after its showing time. Later requests by
// id must move only the view of the converter they name.
TEST(ConverterView, TheIntroductionIsShownAndTheOfferWaitsForTheView) {
    using game::CameraSwitcher;
    BuyablesWorld w(0);
    // Gives the switcher a camera to return to when an introduction ends.
    CameraSwitcher::SetMainCamera(
        w.world.Scene().CreateNode("Main")->AddComponent<engine::VirtualCamera>());
    const engine::VirtualCamera* view =
        w.Node("BlocksConverter/View")->GetComponent<engine::VirtualCamera>();
    FirstBlockItem();
    w.world.Step();
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(view));
    EXPECT_FALSE(w.Spot(0).IsOffered()) << "not before the view has arrived";
    ViewArrives(w);
    EXPECT_TRUE(w.Spot(0).IsOffered());
    w.world.AdvanceGame(game::BuyableConverter::kCameraSeconds + CameraSwitcher::TransitionTime());
    EXPECT_FALSE(CameraSwitcher::IsActiveCamera(view)) << "the view goes back after its time";

    // The argument is the converter id, so spot 0 must ignore this request and spot 1 must answer
    // it.
    Bus().Broadcast(MessagesKeys::SHOW_CONVEER, 1);
    w.world.Step();
    EXPECT_FALSE(CameraSwitcher::IsActiveCamera(view)) << "another converter's";
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(
        w.Node("BricksConverter/View")->GetComponent<engine::VirtualCamera>()));
    // Lets the second converter's view run out, so the next request does not have to wait behind
    // it.
    ViewsDone(w);
    Bus().Broadcast(MessagesKeys::SHOW_CONVEER, 0);
    w.world.Step();
    EXPECT_TRUE(CameraSwitcher::IsActiveCamera(view));
}

// On level 3 the spot is offered at load, so it can be bought without an introduction.
TEST(ConverterStage, ANewStageOffersItAgainAndItIsNotUsableUntilBought) {
    BuyablesWorld w(3);
    Wallet::Earn(150);
    BuyablesWorld::Tap(w.BuyButton(0));
    ASSERT_TRUE(w.Spot(0).IsBought());
    // The saved purchase is erased before the broadcast, so a spot that consults the store while
    // reacting finds itself unbought.
    DataController::ClearConverters();
    Bus().Broadcast(MessagesKeys::CLOSE_CURRENT_LEVEL, 0);
    EXPECT_TRUE(w.Spot(0).IsOffered());
    EXPECT_FALSE(w.Node("BlocksConverter/Converter")->ActiveInHierarchy());
    // An active offer is not enough: the panel's canvas has to be enabled again as well for the
    // buttons to be seen.
    EXPECT_TRUE(w.Node("BlocksConverter/Offer/Panel")->GetComponent<engine::Canvas>()->Enabled());
}

// ---- Plain buyables ------------------------------------------------------------------------

TEST(PlainBuyable, ThePanelFollowsThePlayerAndAPurchaseIsSavedForThatLevelOnly) {
    {
        // The key checked below joins index and level: index 2 on level 3 gives BUYABLE_OBJECT_23.
        BuyablesWorld w(3);
        engine::Node& panel = *w.Node("Bench/Panel");
        EXPECT_FALSE(panel.ActiveSelf());
        // The bench's position is the middle of its trigger box. The scene starts the player at z
        // -40, far outside it, which is why the panel was hidden.
        w.PutPlayer(w.Node("Bench")->Position());
        w.world.Step(2);
        EXPECT_TRUE(panel.ActiveSelf()) << "shown while the player is near";
        Wallet::Earn(100);
        BuyablesWorld::Tap(w.Button("Bench", "Panel/BuyButton"));
        EXPECT_TRUE(w.Bench().IsBought());
        EXPECT_TRUE(w.Node("Bench/Seat")->ActiveSelf());
        EXPECT_FALSE(w.Node("Bench/Placeholder")->ActiveSelf());
        EXPECT_EQ(engine::Storage::Prefs().GetInt("BUYABLE_OBJECT_23"), 1);

        w.world.Scene().DestroyImmediate(*w.Node("Bench"));
        // Loaded without collider, panel or children, so the bought state can come only from the
        // saved value.
        w.world.LoadText(R"({"name": "t", "nodes": [{"name": "Bench", "components": [
            {"type": "BuyableObject", "_name": "Bench", "_cost": 100, "_index": 2}]}]})");
        EXPECT_TRUE(w.Node("Bench")->GetComponent<game::BuyableObject>()->IsBought())
            << "back bought on level 3";
        DataController::SetLevel(4);
        // Same index and same _name as the bench, leaving the level as the difference that
        // matters. The node is called Other so that the lookup cannot find the bench loaded above.
        w.world.LoadText(R"({"name": "t", "nodes": [{"name": "Other", "components": [
            {"type": "BuyableObject", "_name": "Bench", "_cost": 100, "_index": 2}]}]})");
        EXPECT_FALSE(w.Node("Other")->GetComponent<game::BuyableObject>()->IsBought())
            << "not on level 4";
    }
}

// With index and level simply joined, index 11 on level 3 and index 1 on level 13 would both end
// in 113, and one purchase would count for both. Such an index has to fail while loading, before
// anything can be saved under it.
TEST(PlainBuyable, AnIndexThatCouldShareAnotherLevelsKeyIsRefusedAtLoad) {
    testing_support::TestWorld world;
    const std::string error = engine::LoadSceneText(
        world.Scene(), R"({"name": "t", "nodes": [{"name": "Shed", "components": [
        {"type": "BuyableObject", "_name": "Shed", "_cost": 10, "_index": 11}]}]})",
        "shed.scene.json");
    // Only the start of the message is compared: it must name the source, the object, the
    // component and the field.
    EXPECT_NE(error.find("shed.scene.json: object 'Shed': component BuyableObject: field '_index'"),
              std::string::npos)
        << error;
    // A refused load leaves no half-built node behind.
    EXPECT_TRUE(world.Scene().Roots().empty());
}

// ---- Generators --------------------------------------------------------------------------

TEST(GeneratorSlots, BoughtSlotsComeBackWithTheirProgressAndAClearResetsThem) {
    BuyablesWorld w(3);
    // Two calls, so two slots count as bought for this pair of part types. The progress saved
    // below is per converter and slot.
    DataController::IncGenerators(game::PartType::Plank, game::PartType::Block);
    DataController::IncGenerators(game::PartType::Plank, game::PartType::Block);
    DataController::SaveGeneratorProgress(0, 0, 40);
    DataController::SaveGeneratorProgress(0, 1, 75);
    // Marks converter 0 as bought, so it comes back running after the restart and its slots are in
    // use.
    DataController::SaveConverter(0);
    w.RestartSpot(0);
    auto& converter = w.Converter(0);
    EXPECT_EQ(converter.GeneratorSteps(), 2);
    // Two steps at a factor of 1.1 each: 1.1 x 1.1 = 1.21, so the base time of 10 becomes about
    // 8.26.
    EXPECT_NEAR(converter.ConvertingTime(), 10.0f / 1.21f, 1e-3f);
    EXPECT_TRUE(w.Slot(0, 0).IsBought());
    // Up to a second of the saved second had passed: each comes back a second shorter.
    EXPECT_EQ(w.Slot(0, 0).GetGenerator()->SecondsLeft(), 39);
    EXPECT_EQ(w.Slot(0, 1).GetGenerator()->SecondsLeft(), 74);
    EXPECT_TRUE(w.Slot(0, 2).GetNode().ActiveSelf()) << "the next slot is offered";
    EXPECT_FALSE(w.Slot(0, 2).IsBought());
    EXPECT_FALSE(w.Slot(0, 3).GetNode().ActiveSelf());
    EXPECT_EQ(w.Slot(0, 1).GeneratorId(), 1);

    // Back to the starting state: slot 0 is no longer bought, slots 1 to 3 are hidden, and with no
    // steps left the converting time returns to 10.
    Bus().Broadcast(MessagesKeys::CLEAR_COLLECTED_PARTS);
    EXPECT_FALSE(w.Slot(0, 0).IsBought());
    for (int slot = 1; slot < 4; ++slot) EXPECT_FALSE(w.Slot(0, slot).GetNode().ActiveSelf());
    EXPECT_NEAR(converter.ConvertingTime(), 10.0f, 1e-4f);
}

TEST(GeneratorSlots, BuyingOneCountsItSpeedsTheConverterAndOffersTheNext) {
    BuyablesWorld w(3);
    Wallet::Earn(150);
    // The slots sit under the converter node, which stays inactive until the converter is bought.
    BuyablesWorld::Tap(w.BuyButton(0));
    w.world.Step();
    game_tests::LogRecorder log;
    w.Slot(0, 0).OnFreeBuying();
    EXPECT_TRUE(DataController::WasFreeGenerator());
    EXPECT_EQ(DataController::GetGenerators(game::PartType::Plank, game::PartType::Block), 1);
    EXPECT_TRUE(log.Contains("Generator_bought from_Plank_to_Block1"));
    EXPECT_TRUE(w.Slot(0, 1).GetNode().ActiveSelf());
    EXPECT_EQ(w.Converter(0).GeneratorSteps(), 1);
    EXPECT_EQ(w.Slot(0, 0).Progress(), game::BuyableGenerator::kFullRun);
    // Repeating the call on a bought slot must change nothing, or the converter would gain a
    // second step from one generator.
    w.Slot(0, 0).OnFreeBuying();  // once
    EXPECT_EQ(w.Converter(0).GeneratorSteps(), 1);
}

// ---- Cart --------------------------------------------------------------------------------

TEST(CartPurchase, RunsForTheSecondsSavedThenIsOfferedAgain) {
    BuyablesWorld w(2);
    EXPECT_TRUE(w.Node("Cart/Offer")->ActiveSelf()) << "offered from level 1 on";
    // Set after loading, so the purchase has to read the stored time when it happens and not a
    // value remembered from the start.
    DataController::SetCartTime(50);
    // Remembered before the purchase, as the bonus must disappear completely when the cart ends.
    const int capacity = w.Player().Capacity();
    BuyablesWorld::Tap(w.Button("Cart", "Offer/Panel/FreeButton"));
    EXPECT_TRUE(w.Cart().IsBought());
    EXPECT_TRUE(DataController::WasFreeCart());
    EXPECT_TRUE(DataController::IsCartTook());
    EXPECT_TRUE(w.Player().IsCartPushed());
    EXPECT_GT(w.Player().Capacity(), capacity);
    // With 50 s to run, 0.1 s is left here. The stored time is whole seconds and still reads 1, so
    // a started second counts as a full one.
    w.world.AdvanceGame(49.9);
    EXPECT_TRUE(w.Player().IsCartPushed());
    EXPECT_EQ(DataController::CartTime(), 1);
    // Now 50.1 s in total, just past the end: the cart is released, the saved flag is cleared and
    // the offer returns.
    w.world.AdvanceGame(0.2);
    EXPECT_FALSE(w.Player().IsCartPushed()) << "exactly the seconds it had";
    EXPECT_EQ(w.Player().Capacity(), capacity);
    EXPECT_FALSE(DataController::IsCartTook());
    EXPECT_FALSE(w.Cart().IsBought());
    EXPECT_TRUE(w.Node("Cart/Offer")->ActiveSelf());
}

TEST(CartPurchase, ARunningCartComesBackAfterARestartOnAnyLevel) {
    // The function runs before the scene loads, so the cart finds itself already taken with 30 s
    // left. It must resume on level 5 without a press.
    BuyablesWorld w(5, [] {
        DataController::SetIsCartTook(true);
        DataController::SetCartTime(30);
    });
    EXPECT_TRUE(w.Cart().IsBought());
    EXPECT_TRUE(w.Player().IsCartPushed());
    EXPECT_EQ(w.Cart().SecondsLeft(), 30);
}

}  // namespace
