/*
 * Runs a bought generator through its life on the test world's clock: counting down, running out,
 * being refuelled and being loaded again from saved progress. The fixture steps the world and buys
 * slot 0 before each test body, so a full 60 s run lies ahead. Tests move time with AdvanceGame,
 * then compare the timer label, the saved progress, the converter's step count and the recorded
 * events. The helpers look nodes up by path at each call, which keeps them usable after Restart
 * replaces the converter.
 */
#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/data_controller.h"
#include "game/economy/buyable_generator.h"
#include "game/economy/wallet.h"
#include "game/production/generator.h"
#include "tests/game/production/converter_fixture.h"
#include "tests/game/support/recorders.h"

namespace {

using converter_test::ConverterWorld;
using game::DataController;
using game::Wallet;

// Slot 0 of the content converter, bought; its generator runs 60 s for a refuel of 40.
class GeneratorRun : public ::testing::Test {
protected:
    GeneratorRun() {
        w.world.Step();
        Slot().Buy(true);
    }
    game::BuyableGenerator& Slot() {
        return *w.Node("Converter/Generators/Slot0")->GetComponent<game::BuyableGenerator>();
    }
    game::Generator& Fuel() { return *Slot().GetGenerator(); }
    std::string Shown() {
        return w.Node("Converter/Generators/Slot0/Generator/Canvas/Timer/Text")
            ->GetComponent<engine::Text>()
            ->GetText();
    }
    engine::Button& RefuelButton() {
        return *w.Node("Converter/Generators/Slot0/Generator/Canvas/Refuel/Button")
                    ->GetComponent<engine::Button>();
    }
    // Destroys the converter and loads it again while the saved data stays, so the new one can
    // only take its state from the save. References taken from Slot() or Fuel() before the call
    // dangle after it.
    void Restart() {
        w.world.Scene().DestroyImmediate(*w.Node("Converter"));
        w.world.LoadText(R"({"name": "t", "nodes": [)" + converter_test::ConverterNode({}) + "]}");
        w.world.Step();
    }

    ConverterWorld w;
    // Built before the constructor body runs, so broadcasts from the first step and the purchase
    // are recorded too.
    game_tests::EventRecorder events;
};

TEST_F(GeneratorRun, CountsDownSavingEachSecondThenStopsAndOffersTheRefuel) {
    ASSERT_EQ(Fuel().WorkTime(), 60);
    EXPECT_EQ(Shown(), "1:00");
    EXPECT_EQ(DataController::GetGeneratorProgress(0, 0), 60);
    // The extra 0.05 s keeps the checks just past a tick: they fall at 1.05, 51.05, 60.05 and
    // 61.05 s.
    w.world.AdvanceGame(1.05);
    EXPECT_EQ(Shown(), "0:59");
    EXPECT_EQ(DataController::GetGeneratorProgress(0, 0), 59);
    w.world.AdvanceGame(50);
    EXPECT_EQ(Shown(), "0:09");
    w.world.AdvanceGame(9);
    EXPECT_EQ(Shown(), "0:00");
    EXPECT_TRUE(Fuel().IsRunning()) << "0:00 stays a second";
    EXPECT_EQ(w.Converter().GeneratorSteps(), 1);
    w.world.AdvanceGame(1);
    EXPECT_FALSE(Fuel().IsRunning());
    EXPECT_EQ(w.Converter().GeneratorSteps(), 0);
    EXPECT_TRUE(Fuel().IsRefuelOffered());
    EXPECT_EQ(DataController::GetGeneratorProgress(0, 0), 0);
    EXPECT_TRUE(w.Node("Converter/Generators/Slot0/Generator/Warning")->ActiveSelf());
    EXPECT_EQ(events.Count("GENERATOR_RAN_OUT"), 1);
    w.world.AdvanceGame(5);
    EXPECT_EQ(events.Count("GENERATOR_RAN_OUT"), 1) << "a stopped generator runs out once";
}

TEST_F(GeneratorRun, TheRefuelButtonIsUsableWithTheMoneyAndPaysForAFullRun) {
    w.world.AdvanceGame(62);
    EXPECT_FALSE(RefuelButton().Interactable());
    RefuelButton().Activate();
    EXPECT_EQ(events.Count("GENERATOR_REFUELLED"), 0) << "no money, no refuel";
    // Earns exactly the cost, so the zero balance below shows that the refuel took all of it.
    Wallet::Earn(Fuel().RefuelCost());
    EXPECT_TRUE(RefuelButton().Interactable()) << "ON_CURRENCY_CHANGED checks again";
    RefuelButton().Activate();
    EXPECT_EQ(Wallet::Balance(), 0);
    EXPECT_TRUE(Fuel().IsRunning());
    EXPECT_FALSE(Fuel().IsRefuelOffered());
    EXPECT_EQ(Shown(), "1:00");
    EXPECT_EQ(w.Converter().GeneratorSteps(), 1);
    EXPECT_EQ(events.Count("GENERATOR_REFUELLED"), 1);
}

TEST_F(GeneratorRun, ARestartMidRunResumesWithNoMoreTimeThanWasLeft) {
    w.world.AdvanceGame(20.5);
    const double left = 61 - 20.5;  // a 60 s run lasts 61 s
    Restart();
    ASSERT_TRUE(Fuel().IsRunning());
    EXPECT_EQ(w.Converter().GeneratorSteps(), 1);
    // The timer holds 0:00 for one more second, hence the + 1. With 40.5 s left, the only whole
    // number that passes both bounds is 39.
    EXPECT_LE(Fuel().SecondsLeft() + 1, left);
    EXPECT_GE(Fuel().SecondsLeft() + 1, left - 1) << "and at most a second less";
    w.world.AdvanceGame(left);
    EXPECT_FALSE(Fuel().IsRunning());
    EXPECT_EQ(w.Converter().GeneratorSteps(), 0);
}

TEST_F(GeneratorRun, ARestartAfterTheRunEndedOffersTheRefuelAtOnce) {
    w.world.AdvanceGame(62);
    Restart();
    EXPECT_FALSE(Fuel().IsRunning());
    EXPECT_TRUE(Fuel().IsRefuelOffered());
    EXPECT_EQ(w.Converter().GeneratorSteps(), 0);
    EXPECT_TRUE(Slot().IsBought());
}

}  // namespace
