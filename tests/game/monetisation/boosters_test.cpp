/*
 * Runs the booster canvas beside a real converter and checks who gets an offer, what it costs and
 * how long a boost lasts. Requests arrive over the event bus, taps go to the buttons, and results
 * are read from the booster, the converter and the recorded events. Plain offers are ignored until
 * the tutorial flag is set, either by the tutorial event or directly in the stored data. A kind's
 * first offer is free and later ones need a video. The active count and the converter's boosted
 * state are static, so they have to be reset when the scene is rebuilt.
 */
#include <gtest/gtest.h>

#include "engine/events/event_bus.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"
#include "game/channel/desktop/desktop_ad_overlay.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/monetisation/booster_button.h"
#include "game/monetisation/popup_boosters_canvas.h"
#include "game/production/converting_conveer.h"
#include "tests/game/support/recorders.h"
#include "tests/support/test_world.h"

namespace {

using game::BoostType;
using game::DataController;
using game::MessagesKeys;
using game::PopupBoostersCanvas;

engine::EventBus& Bus() {
    return engine::EventBus::Instance();
}

// The content's booster canvas beside a converter from the content prefab.
class BoostersWorld {
public:
    BoostersWorld() { Load(); }
    // The names Pools, Converter and Boosters are looked up again by Restart and the accessors
    // below, so they must stay in step.
    void Load() {
        world.LoadText(R"({"name": "t", "nodes": [
            {"name": "Pools", "components": [{"type": "PartsPoolController", "_pools": [
                {"type": "Plank", "amount": 5, "template": "prefabs/parts/plank.prefab.json"},
                {"type": "Block", "amount": 5, "template": "prefabs/parts/block.prefab.json"}]}]},
            {"name": "Converter", "prefab": "prefabs/converters/converter.prefab.json"},
            {"name": "Boosters", "prefab": "prefabs/monetisation/boosters_canvas.prefab.json"}]})");
        // One step lets the new components start before a test broadcasts to them.
        world.Step();
    }
    // The game starts again: everything is destroyed and loaded anew.
    void Restart() {
        // Removed at once, followed by a step, so that the old nodes are gone before Load creates
        // new ones under the same names.
        world.Scene().DestroyImmediate(*world.Scene().Find("Boosters"));
        world.Scene().DestroyImmediate(*world.Scene().Find("Converter"));
        world.Scene().DestroyImmediate(*world.Scene().Find("Pools"));
        world.Step();
        Load();
    }
    // Searches by the button's own type and not by node name. An unknown kind throws, which fails
    // the test instead of returning a null reference.
    game::BoosterButton& Booster(BoostType type) {
        for (game::BoosterButton* button : Canvas().Boosters())
            if (button->Type() == type) return *button;
        throw std::logic_error("no booster of that kind");
    }
    PopupBoostersCanvas& Canvas() {
        return *world.Scene().Find("Boosters/Canvas")->GetComponent<PopupBoostersCanvas>();
    }
    // Relies on each booster's node being named after its enumerator: ConvertingSpeed and "Button"
    // give "Boosters/Canvas/ConvertingSpeed/Button".
    engine::Node& Part(BoostType type, const std::string& child) {
        return *world.Scene().Find("Boosters/Canvas/" + std::string(engine::EnumName(type)) + "/" +
                                   child);
    }
    float ButtonX(BoostType type) {
        return Part(type, "Button").GetComponent<engine::UiRect>()->AnchoredPosition().x;
    }
    void Tap(BoostType type) { Part(type, "Button").GetComponent<engine::Button>()->Activate(); }
    game::ConvertingConveer& Converter() {
        return *world.Scene().Find("Converter")->GetComponent<game::ConvertingConveer>();
    }

    // Declared before the world, so it exists while the constructor loads the scene and is
    // destroyed after the world.
    game_tests::EventRecorder events;
    testing_support::TestWorld world;
};

TEST(BoosterOffers, NothingBeforeTheTutorialThenAFreeConvertingOfferWithAPointer) {
    BoostersWorld w;
    // Dropped because the tutorial has not been shown yet, so the count stays at 0.
    Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, BoostType::SellReward);
    EXPECT_EQ(PopupBoostersCanvas::ActiveBoostersCount, 0);
    // The tutorial event sets the tutorial flag and makes the offer itself. No SHOW_BOOSTER has to
    // follow.
    Bus().Broadcast(MessagesKeys::SHOW_BOOSTER_TUTORIAL, BoostType::ConvertingSpeed);
    EXPECT_TRUE(DataController::WasBoosterTutorial());
    EXPECT_EQ(w.events.Count("START_POINTING"), 1);
    auto& booster = w.Booster(BoostType::ConvertingSpeed);
    EXPECT_TRUE(booster.IsFree());
    EXPECT_TRUE(w.Part(BoostType::ConvertingSpeed, "Button/Free").ActiveSelf());
    // The free turn is used up when the offer is made, not when it is tapped: nothing has been
    // tapped here yet.
    EXPECT_TRUE(DataController::WasFreeBooster(BoostType::ConvertingSpeed));
    w.world.AdvanceGame(0.6);
    EXPECT_NEAR(w.ButtonX(BoostType::ConvertingSpeed), 0, 1e-3f);
}

TEST(BoosterOffers, AtMostThreeAreOfferedOrRunningAtOnce) {
    BoostersWorld w;
    // Opens the way for plain offers without spending an offer on the tutorial.
    DataController::SetWasBoosterTutorial(true);
    // The first three kinds fill the limit and Bots, coming fourth, is turned away. The order of
    // this list therefore decides which booster the check below names.
    for (BoostType type : {BoostType::PlayerSpeed, BoostType::ConvertingSpeed,
                           BoostType::SellReward, BoostType::Bots})
        Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, type);
    EXPECT_EQ(PopupBoostersCanvas::ActiveBoostersCount, 3);
    EXPECT_FALSE(w.Booster(BoostType::Bots).IsOffered());
    Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, BoostType::SellReward);  // already offered
    EXPECT_EQ(PopupBoostersCanvas::ActiveBoostersCount, 3);
}

TEST(BoosterRun, AFreeBoostRunsItsTimeThenEndsAndTheConverterKindOffersItselfAgain) {
    BoostersWorld w;
    Bus().Broadcast(MessagesKeys::SHOW_BOOSTER_TUTORIAL, BoostType::ConvertingSpeed);
    w.Tap(BoostType::ConvertingSpeed);
    EXPECT_TRUE(w.Converter().IsBoostedHere());
    // Half the 10 s that the restart test reads from an unboosted converter.
    EXPECT_NEAR(w.Converter().ConvertingTime(), 5.0f, 1e-4f);
    const int seconds = w.Booster(BoostType::ConvertingSpeed).BoostTime();
    // Hides the panel while the boost runs, to show that its countdown does not depend on being
    // visible.
    Bus().Broadcast(MessagesKeys::HIDE_BOOSTERS);
    EXPECT_TRUE(w.Canvas().IsHidden());
    // The boost ends 0.5 s of delay, the full time and one more second at 0:00 after the tap, so
    // at seconds + 1.5. It is checked at seconds + 1.3, still on, and at seconds + 1.7, over.
    w.world.AdvanceGame(seconds + 1.3);
    EXPECT_TRUE(w.Converter().IsBoostedHere()) << "0.5 s delay and the second at 0:00";
    w.world.AdvanceGame(0.4);
    EXPECT_FALSE(w.Converter().IsBoostedHere()) << "a hidden panel counts on";
    EXPECT_EQ(PopupBoostersCanvas::ActiveBoostersCount, 0);
    Bus().Broadcast(MessagesKeys::UNHIDE_BOOSTERS);
    // The 30 s wait runs from the end of the boost at seconds + 1.5, so the offer is due at
    // seconds + 31.5. This brings the clock to seconds + 31.9.
    w.world.AdvanceGame(30.2);
    EXPECT_TRUE(w.Booster(BoostType::ConvertingSpeed).IsOffered()) << "re-offered after 30 s";
    EXPECT_FALSE(w.Booster(BoostType::ConvertingSpeed).IsFree());
}

TEST(BoosterRun, APaidOfferBoostsOnlyForAVideoWatchedToTheEnd) {
    BoostersWorld w;
    DataController::SetWasBoosterTutorial(true);
    // Marks the free turn as used, so the tap below has to go through a video.
    DataController::SetWasFreeBooster(BoostType::SellReward, true);
    Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, BoostType::SellReward);
    w.Tap(BoostType::SellReward);
    ASSERT_TRUE(game::DesktopAdOverlay::Instance().IsShowing());
    // One second is short of the video's end, so closing now must not earn the boost. The steps
    // that follow give a wrong reward time to show up.
    w.world.AdvanceReal(1);
    game::DesktopAdOverlay::Instance().Close();
    w.world.Step(3);
    EXPECT_EQ(w.events.Count("ON_BOOSTER_STATE_CHANGED"), 0) << "closed early: no boost";

    Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, BoostType::PlayerSpeed);  // free: first one
    DataController::SetWasFreeBooster(BoostType::Bots, true);
    Bus().Broadcast(MessagesKeys::SHOW_BOOSTER, BoostType::Bots);
    w.Tap(BoostType::Bots);
    // Long enough for the video to finish on its own, without a call to Close.
    w.world.AdvanceReal(20);
    // The recorder counts from the start of the test, so exactly 1 also confirms that the
    // abandoned SellReward video never changed a booster's state.
    EXPECT_EQ(w.events.Count("ON_BOOSTER_STATE_CHANGED"), 1);
    EXPECT_TRUE(w.Booster(BoostType::Bots).IsBoosting());
}

TEST(BoosterRun, ARestartEndsARunningBoostAndStartsFromNone) {
    BoostersWorld w;
    Bus().Broadcast(MessagesKeys::SHOW_BOOSTER_TUTORIAL, BoostType::ConvertingSpeed);
    w.Tap(BoostType::ConvertingSpeed);
    w.world.AdvanceGame(20);
    // Makes sure the boost is still running when the scene is torn down; otherwise the checks
    // after the restart would prove nothing.
    ASSERT_TRUE(game::ConvertingConveer::IsBoosted());
    w.Restart();
    // IsBoosted is static and would outlive the destroyed nodes if nothing reset it. IsBoostedHere
    // and the 10 s time check the newly loaded converter.
    EXPECT_FALSE(game::ConvertingConveer::IsBoosted());
    EXPECT_FALSE(w.Converter().IsBoostedHere());
    EXPECT_NEAR(w.Converter().ConvertingTime(), 10.0f, 1e-4f);
    EXPECT_EQ(PopupBoostersCanvas::ActiveBoostersCount, 0);
    EXPECT_FALSE(w.Booster(BoostType::ConvertingSpeed).IsBoosting());
}

}  // namespace
