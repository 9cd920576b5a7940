/*
 * Drives a whole converter through feeding, converting, speed changes, fire, clearing and
 * restarts, mostly with the default 10 s conversion and 3 s interval. Parts arrive from carriers
 * through the input zone or directly through AddInputParts and AddOutputParts, then time is
 * advanced to points just before and after an expected change. Results are read from the input
 * count, the parts inside, the output pile, the pools and the saved counts. Speed is tested by a
 * table of step sequences, because boosts, bots, generators and hiding can overlap in many orders.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/events/event_bus.h"
#include "engine/runtime/time.h"
#include "engine/tween/tweens.h"
#include "game/core/data_controller.h"
#include "game/core/messages_keys.h"
#include "game/economy/buyable_generator.h"
#include "game/economy/wallet.h"
#include "game/production/generator.h"
#include "tests/game/production/converter_fixture.h"
#include "tests/game/support/recorders.h"

namespace {

using converter_test::ConverterSetup;
using converter_test::ConverterWorld;
using game::MessagesKeys;
using game::PartType;

engine::EventBus& Bus() {
    return engine::EventBus::Instance();
}

// Hide and Show have the same signature as the speed steps below, so they can stand in those
// sequences too.
void Hide(ConverterWorld& w) {
    w.Node("Converter")->SetActive(false);
}
void Show(ConverterWorld& w) {
    w.Node("Converter")->SetActive(true);
}

class ConverterFeeding : public ::testing::Test {
protected:
    // The time scale is global to the process, so it is put back for the tests that follow.
    ~ConverterFeeding() override { engine::Time::SetTimeScale(1); }
    ConverterWorld w{ConverterSetup{.maxInput = 10}};
    game_tests::EventRecorder events;
};

TEST_F(ConverterFeeding, TakesOnePartPerOffloadingIntervalOfRealTimeUpToTheInputLimit) {
    w.world.Step();
    w.Converter().StartFireMechanic();  // input is still taken, nothing is converted
    w.Give(w.Player(), PartType::Plank, 15);
    engine::Time::SetTimeScale(0.25f);  // game time crawls; the interval does not

    w.Enter("Player");
    w.world.Step();  // the physics step sees it inside
    // 0.35 s holds three intervals of 0.1 s, with half an interval to spare on either side.
    w.world.AdvanceReal(0.35);
    EXPECT_EQ(w.Converter().InputCount(), 3);
    // Long enough for all 15 parts, so the stop at 10 comes from the input limit.
    w.world.AdvanceReal(2.0);
    EXPECT_EQ(w.Converter().InputCount(), 10);
    EXPECT_EQ(w.InputCounter(), "10/10");
    EXPECT_EQ(w.Player().AllParts().size(), 5u) << "a full input leaves the rest on the carrier";
    EXPECT_EQ(events.Count(MessagesKeys::ON_GIVE_TO_CONVEER), 10);
    // The routine has ended rather than idling at the full input, so a later stay has to start a
    // new one.
    EXPECT_FALSE(w.Input().IsOffloading(w.PlayerOffloader()));
    EXPECT_EQ(game::DataController::GetConveerInputParts(0), 10);

    // Room again: the carrier still standing there starts again on its next stay.
    engine::Time::SetTimeScale(1);
    // One part goes in at once, taking the input from 10 to 9. After 0.05 s the carrier has not
    // given yet, and by 0.25 s it has given one, going from 5 to 4. The next conversion is 3 s
    // away and cannot disturb the counts.
    w.Converter().EndFireMechanic();
    w.world.AdvanceReal(0.05);
    EXPECT_EQ(w.Converter().InputCount(), 9);
    w.world.AdvanceReal(0.2);
    EXPECT_EQ(w.Converter().InputCount(), 10);
    EXPECT_EQ(w.Player().AllParts().size(), 4u);
}

TEST_F(ConverterFeeding, EachCarrierHasItsOwnRoutineAndLeavingStopsIt) {
    w.world.Step();
    w.Converter().StartFireMechanic();
    w.Give(w.Player(), PartType::Plank, 8);
    w.Give(w.Bot(), PartType::Plank, 8);
    w.Enter("Player");
    w.Enter("Bot");
    w.world.Step();
    // Two intervals pass for each carrier, so both go from 8 to 6 and the input holds 4. A shared
    // routine would have moved fewer parts.
    w.world.AdvanceReal(0.25);
    EXPECT_EQ(w.Player().AllParts().size(), 6u);
    EXPECT_EQ(w.Bot().Count(), 6);

    w.Leave("Bot");
    w.world.AdvanceReal(2.0);
    EXPECT_EQ(w.Bot().Count(), 6) << "nothing after leaving";
    // The player's last 6 parts fill the input exactly: 4 + 6 = 10.
    EXPECT_EQ(w.Converter().InputCount(), 10);
    EXPECT_EQ(w.Player().AllParts().size(), 0u);
    // The bot's 2 parts reach the input without this event, so the count is 8 and not 10.
    EXPECT_EQ(events.Count(MessagesKeys::ON_GIVE_TO_CONVEER), 8) << "only the player's parts";
}

TEST_F(ConverterFeeding, PartsOfAnotherKindStayOnTheCarrier) {
    w.world.Step();
    w.Give(w.Player(), PartType::Block, 3);
    w.Enter("Player");
    w.world.AdvanceReal(0.5);
    EXPECT_EQ(w.Converter().InputCount(), 0);
    EXPECT_EQ(w.Player().AllParts().size(), 3u);
}

TEST(ConverterLayout, TheInputStackGrowsInLayersAndConvertingStepsItsSlotBack) {
    ConverterWorld w;
    w.world.Step();
    auto& converter = w.Converter();
    converter.StartFireMechanic();
    converter.AddInputParts(6);
    // A reference to the live child list, so it also shows the part added further down.
    const auto& stack = w.Node("Converter/InputParts")->Children();
    const engine::Vec3 first = w.Node("Converter/InputParts/First")->LocalPosition();
    const float width = 0.26f, height = 0.1f;
    auto slot = [&](int index) {
        // Child 0 is the First marker, so the part in slot n is child n + 1.
        return stack[static_cast<std::size_t>(index) + 1]->LocalPosition();
    };
    // Five parts make a layer and each sits half a width past its slot's start: slot 4 is at 0.26
    // * 4.5 = 1.17 from the marker. Slot 5 is back at 0.26 * 0.5 = 0.13, one height up.
    EXPECT_NEAR(slot(4).z, first.z + width * 4.5f, 1e-4f);
    EXPECT_NEAR(slot(4).y, first.y, 1e-4f);
    EXPECT_NEAR(slot(5).z, first.z + width * 0.5f, 1e-4f) << "the 6th starts a new layer";
    EXPECT_NEAR(slot(5).y, first.y + height, 1e-4f);

    converter.EndFireMechanic();  // one part goes in at once
    w.world.Step();
    ASSERT_EQ(converter.InputCount(), 5);
    // The fire is started again so that no second part goes in and moves the next free slot once
    // more.
    converter.StartFireMechanic();
    converter.InputPart(nullptr, false);
    engine::Node& added = *stack.back();
    EXPECT_NEAR(added.LocalPosition().z, first.z + width * 0.5f, 1e-4f);
    EXPECT_NEAR(added.LocalPosition().y, first.y + height, 1e-4f)
        << "back in the second layer's first slot";
}

TEST(ConverterCycle, APartReachesThePileAfterNineTenthsOfTheTimeAndOneStartsEveryInterval) {
    ConverterWorld w;
    w.world.Step();
    auto& converter = w.Converter();
    const int idlePlanks = w.Idle(PartType::Plank);
    converter.AddInputParts(3);
    // No time has passed since the parts were added, so the first one does not wait for an
    // interval.
    EXPECT_EQ(converter.ConvertingObjects(), 1) << "the first starts at once";
    EXPECT_EQ(converter.InputCount(), 2);

    w.world.AdvanceGame(4.9);
    // Giving planks to the input took three from the pool. A plank returns only when it has gone
    // inside, about halfway through its conversion.
    EXPECT_EQ(w.Idle(PartType::Plank), idlePlanks - 3);
    w.world.AdvanceGame(0.2);  // 5.1 s: the first input part has gone inside
    EXPECT_EQ(w.Idle(PartType::Plank), idlePlanks - 2);
    // Conversions started at 0 s and 3 s, and the third is due at 6 s.
    EXPECT_EQ(converter.ConvertingObjects(), 2);

    w.world.AdvanceGame(4.3);  // 9.4 s
    EXPECT_EQ(w.Output().PartsCount(), 0);
    w.world.AdvanceGame(0.2);  // 9.6 s
    // The part counts as on the pile from about 9.5 s, before its 10 s are over. The next two
    // follow at the 3 s interval, at about 12.5 s and 15.5 s.
    EXPECT_EQ(w.Output().PartsCount(), 1);
    w.world.AdvanceGame(3.0);  // 12.6 s
    EXPECT_EQ(w.Output().PartsCount(), 2);
    w.world.AdvanceGame(3.0);  // 15.6 s
    EXPECT_EQ(w.Output().PartsCount(), 3);
    EXPECT_EQ(w.Output().Peek()->partType, PartType::Block);
    // The last part started at 6 s and is done at 16 s, so 16.6 s is past its final flight onto
    // the pile.
    w.world.AdvanceGame(1.0);
    EXPECT_EQ(converter.ConvertingObjects(), 0) << "settled";
    EXPECT_FALSE(converter.IsConverting()) << "nothing left to convert";
    EXPECT_EQ(game::DataController::GetConveerOutputParts(0), 3);
    EXPECT_EQ(game::DataController::GetConveerInputParts(0), 0);
}

TEST(ConverterCycle, AFullPileStopsTheConverterAndTakingAPartResumesIt) {
    ConverterWorld w{ConverterSetup{.maxOutput = 10}};
    w.world.Step();
    auto& converter = w.Converter();
    converter.AddOutputParts(9);
    converter.AddInputParts(5);
    // Parts inside count against the room on the pile: 9 + 1 is already the limit of 10, so the
    // other 4 wait.
    EXPECT_EQ(converter.ConvertingObjects(), 1) << "9 on the pile: one more may start";
    w.world.AdvanceGame(20);
    EXPECT_EQ(w.Output().PartsCount(), 10);
    EXPECT_EQ(converter.InputCount(), 4);
    EXPECT_EQ(converter.ConvertingObjects(), 0);
    EXPECT_FALSE(converter.IsConverting());

    w.Enter("Bot", "OutputZone");
    w.world.Step();
    // One collecting interval, so the bot leaves with a single part and frees a single place.
    w.world.AdvanceReal(0.1);
    w.Leave("Bot");
    w.world.Step();
    EXPECT_EQ(w.Bot().Count(), 1);
    EXPECT_EQ(converter.ConvertingObjects(), 1) << "a part taken makes room for the next";
    EXPECT_EQ(converter.InputCount(), 3);
    w.world.AdvanceGame(11);
    EXPECT_EQ(w.Output().PartsCount(), 10);
    EXPECT_EQ(game::DataController::GetConveerOutputParts(0), 10);
}

TEST(ConverterCycle, HidingPausesTheMachineAndShowingResumesIt) {
    ConverterWorld w;
    w.world.Step();
    w.Converter().AddInputParts(3);
    // Conversions start at 0 s and 3 s, so two parts are inside and one waits when the converter
    // is hidden.
    w.world.AdvanceGame(4);
    Hide(w);
    w.world.AdvanceGame(20);
    EXPECT_EQ(w.Output().PartsCount(), 0) << "nothing moves while hidden";
    Show(w);
    // Even if the waiting part needs a full interval first, 3 + 10 = 13 s is enough for it to come
    // out.
    w.world.AdvanceGame(14);
    EXPECT_EQ(w.Output().PartsCount(), 3) << "the parts inside finish and the last one goes in";
    EXPECT_EQ(w.Converter().InputCount(), 0);
}

TEST(ConverterCycle, SavedCountsComeBackAtStartWithThePartsThatWereInside) {
    ConverterWorld w;
    w.world.Step();
    w.Converter().AddInputParts(5);
    w.world.AdvanceGame(4);  // two conversions inside, none out yet
    ASSERT_EQ(w.Converter().ConvertingObjects(), 2);
    // Three parts wait and two are inside, and all five are saved, so a restart loses none.
    EXPECT_EQ(game::DataController::GetConveerInputParts(0), 5)
        << "parts inside count as input until they come out";

    w.Restart();
    auto& restarted = w.Converter();
    // The sum is checked because a restored part may already have gone in again during the
    // restart's step.
    EXPECT_EQ(restarted.InputCount() + restarted.ConvertingObjects(), 5);
    EXPECT_EQ(w.Output().PartsCount(), 0);
    // Five parts start at 3 s intervals, the last at about 12 s, and it is on the pile before 22
    // s.
    w.world.AdvanceGame(30);
    EXPECT_EQ(w.Output().PartsCount(), 5);

    w.Restart();
    EXPECT_EQ(w.Output().PartsCount(), 5) << "the pile is back at once";
    EXPECT_EQ(w.Converter().InputCount(), 0);
}

TEST(ConverterCycle, BadSavedCountsAreClampedWithAnError) {
    ConverterWorld w{ConverterSetup{.maxOutput = 10}};
    w.world.ExpectErrors();
    // Both values are set before the first Step, since the converter takes its saved counts when
    // it starts. 500 becomes the limit of 10, -3 becomes 0, and each gives one error.
    game::DataController::SetConveerOutputParts(0, 500);
    game::DataController::SetConveerInputParts(0, -3);
    w.world.Step();
    EXPECT_EQ(w.Output().PartsCount(), 10);
    EXPECT_EQ(w.Converter().InputCount(), 0);
    EXPECT_EQ(w.world.Errors().size(), 2u);
}

// ---- Speed ------------------------------------------------------------------------------

struct SpeedCase {
    const char* name;
    // Run in order with a physics step after each, so a change has settled before the next one
    // comes.
    std::vector<std::function<void(ConverterWorld&)>> steps;
    // Speed relative to the prefab; every time is divided by it.
    float factor;
    bool shaking = false;  // the body shakes while a boost or the bots' boost runs
};

void BoostOn(ConverterWorld&) {
    // Sent over the shared bus and not to one converter, so the world argument goes unused. It is
    // there to fit the step signature.
    Bus().Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED, game::BoostType::ConvertingSpeed, true);
}
void BoostOff(ConverterWorld&) {
    Bus().Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED, game::BoostType::ConvertingSpeed,
                    false);
}
void OtherBoostOn(ConverterWorld&) {
    Bus().Broadcast(MessagesKeys::ON_BOOSTER_STATE_CHANGED, game::BoostType::SellReward, true);
}
void BotsUp(ConverterWorld&) {
    // The payload is the speed factor, and BotsDown sends the same value to take it back.
    Bus().Broadcast(MessagesKeys::SPEED_UP_CONVEER, 1.5f);
}
void BotsDown(ConverterWorld&) {
    Bus().Broadcast(MessagesKeys::SPEED_DOWN_CONVEER, 1.5f);
}
void Generator(ConverterWorld& w) {
    w.Converter().Upgrade();
}
void GeneratorEnds(ConverterWorld& w) {
    w.Converter().Downgrade();
}
void Clear(ConverterWorld&) {
    Bus().Broadcast(MessagesKeys::CLEAR_COLLECTED_PARTS);
}
// The converter prefab's generator slots, bought, run out and refuelled as a player does.
game::BuyableGenerator& Slot(ConverterWorld& w, int slot) {
    return *w.Node("Converter/Generators/Slot" + std::to_string(slot))
                ->GetComponent<game::BuyableGenerator>();
}
game::Generator& Fuel(ConverterWorld& w, int slot) {
    return *Slot(w, slot).GetGenerator();
}
void BuySlot0(ConverterWorld& w) {
    Slot(w, 0).Buy(true);
}
void BuySlot1(ConverterWorld& w) {
    Slot(w, 1).Buy(true);
}
// Past the end of every run (a run of N seconds lasts N + 1).
void RunOut(ConverterWorld& w) {
    // Slot 0's time serves for both slots, so slot 1 must not run longer. The extra 1.5 s covers
    // the added second and leaves half a second to spare.
    w.world.AdvanceGame(Fuel(w, 0).WorkTime() + 1.5);
}
void HalfRun(ConverterWorld& w) {
    w.world.AdvanceGame(Fuel(w, 0).WorkTime() * 0.5);
}
void Refuel0(ConverterWorld& w) {
    // Earns the exact price first, so that the refuelling can be paid for. RefuelUnpaid leaves
    // this out on purpose.
    game::Wallet::Earn(Fuel(w, 0).RefuelCost());
    Fuel(w, 0).Refuel();
}
void Refuel1(ConverterWorld& w) {
    game::Wallet::Earn(Fuel(w, 1).RefuelCost());
    Fuel(w, 1).Refuel();
}
void RefuelUnpaid(ConverterWorld& w) {
    Fuel(w, 0).Refuel();
}

class ConverterSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(ConverterSpeed, EndsAtTheSpeedItsGeneratorsAndBoostsCallFor) {
    ConverterWorld w;
    w.world.Step();
    for (const auto& step : GetParam().steps) {
        step(w);
        w.world.Step();
    }
    const float factor = GetParam().factor;
    auto& converter = w.Converter();
    // With a factor of 3 the converting time is 3.33 s, the interval 1 s and the belt cycle 0.67
    // s. All three have to change together.
    EXPECT_NEAR(converter.ConvertingTime(), 10.0f / factor, 1e-4f);
    EXPECT_NEAR(converter.Interval(), 3.0f / factor, 1e-4f);
    EXPECT_NEAR(w.Belt().CycleTime(), 2.0f / factor, 1e-4f);
    engine::Node& body = *w.Node("Converter/Body");
    EXPECT_EQ(engine::tween::IsTweening(body), GetParam().shaking);
    // The scale is in motion while the body shakes, so it is checked only at rest, where a stopped
    // shake must have put it back to 1.
    if (!GetParam().shaking) {
        EXPECT_NEAR(body.LocalScale().x, 1.0f, 1e-5f);
    }
}

// Speed gained from one generator. Steps multiply, so two give 1.21 and a converting time of about
// 8.26 s.
const float kGen = 1.1f;

// Several cases guard against keeping a count where a state is meant: after BoostOnTwice a single
// end is enough, and GeneratorEndsBelowNone must not go below zero, so the next generator still
// gives 1.1. In RunOutWhileHidden the generator's run pauses with the converter and its step is
// kept. In ClearThenRunOutTime the cleared run must not take a step away a second time. Different
// sources multiply, so AllTogether is 1.1 * 2 * 1.5 = 3.3.
INSTANTIATE_TEST_SUITE_P(
    Sequences, ConverterSpeed,
    ::testing::Values(
        SpeedCase{"BoostHalvesTheTimes", {BoostOn}, 2.0f, true},
        SpeedCase{"BoostOffRestoresThem", {BoostOn, BoostOff}, 1.0f},
        SpeedCase{"OtherBoostsDoNothing", {OtherBoostOn}, 1.0f},
        SpeedCase{"BoostEndsWhileHidden", {BoostOn, Hide, BoostOff, Show}, 1.0f},
        SpeedCase{"BoostStartsWhileHidden", {Hide, BoostOn, Show}, 2.0f, true},
        SpeedCase{"ClearDuringBoost", {BoostOn, Clear, BoostOff}, 1.0f},
        SpeedCase{"BoostOnTwice", {BoostOn, BoostOn, BoostOff}, 1.0f},
        SpeedCase{"BotsAndBoostMultiply", {BotsUp, BoostOn}, 3.0f, true},
        SpeedCase{"BotsDownWhileHidden", {BotsUp, Hide, BotsDown, Show}, 1.0f},
        SpeedCase{"BotsDownWithoutUp", {BotsDown}, 1.0f},
        SpeedCase{"InterleavedEnds", {BotsUp, BoostOn, BotsDown, BoostOff}, 1.0f},
        SpeedCase{"GeneratorSteps", {Generator, Generator}, kGen* kGen},
        SpeedCase{"GeneratorEndsBelowNone", {GeneratorEnds, Generator}, kGen},
        SpeedCase{"ClearEndsGenerators", {Generator, Generator, Clear}, 1.0f},
        SpeedCase{"AllTogether", {Generator, BoostOn, BotsUp}, kGen * 2.0f * 1.5f, true},
        SpeedCase{"BoughtGeneratorRuns", {BuySlot0}, kGen},
        SpeedCase{"TwoGeneratorsRun", {BuySlot0, BuySlot1}, kGen* kGen},
        SpeedCase{"RunOutLosesTheStep", {BuySlot0, RunOut}, 1.0f},
        SpeedCase{"RunOutOfBoth", {BuySlot0, BuySlot1, RunOut}, 1.0f},
        SpeedCase{"RefuelGivesItBack", {BuySlot0, RunOut, Refuel0}, kGen},
        SpeedCase{"RefuelWhileRunningDoesNothing", {BuySlot0, Refuel0}, kGen},
        SpeedCase{"RefuelWithoutMoneyDoesNothing", {BuySlot0, RunOut, RefuelUnpaid}, 1.0f},
        SpeedCase{"RefuelOneOfTwo", {BuySlot0, BuySlot1, RunOut, Refuel1}, kGen},
        SpeedCase{"RunOutDuringBoost", {BuySlot0, BoostOn, RunOut, BoostOff}, 1.0f},
        SpeedCase{"RefuelDuringBoost", {BuySlot0, RunOut, BoostOn, Refuel0}, kGen * 2.0f, true},
        SpeedCase{"RunOutWhileHidden", {BuySlot0, Hide, RunOut, Show}, kGen},
        SpeedCase{"ClearMidRun", {BuySlot0, HalfRun, Clear}, 1.0f},
        SpeedCase{"ClearThenRunOutTime", {BuySlot0, Clear, RunOut}, 1.0f},
        SpeedCase{"ClearThenBuyAgain", {BuySlot0, RunOut, Refuel0, Clear, BuySlot0}, kGen}),
    [](const ::testing::TestParamInfo<SpeedCase>& param) { return param.param.name; });

TEST(ConverterSpeedShared, AConverterBoughtDuringABoostStartsBoostedAndEndsWithIt) {
    ConverterWorld w;
    w.world.Step();
    BoostOn(w);
    BotsUp(w);
    // This converter is loaded after both broadcasts and never received them, so it has to pick up
    // the running boosts when it starts. Its own id keeps its saved counts apart from the first
    // one's.
    w.world.LoadText(R"({"name": "t", "nodes": [)" + converter_test::ConverterNode({.id = 1}) +
                     "]}");
    w.world.Step();
    auto converters = w.world.Scene().FindObjectsOfType<game::ConvertingConveer>();
    ASSERT_EQ(converters.size(), 2u);
    EXPECT_NEAR(converters[1]->ConvertingTime(), 10.0f / 3.0f, 1e-4f);
    BoostOff(w);
    BotsDown(w);
    // Both must be back at 10 s, which fails if the late converter took on a boost it cannot give
    // back.
    for (auto* converter : converters) EXPECT_NEAR(converter->ConvertingTime(), 10.0f, 1e-4f);
}

TEST(ConverterSpeedShared, ASpeedChangeMidWayRescalesTheRestOfTheWay) {
    ConverterWorld w;
    w.world.Step();
    w.Converter().AddInputParts(1);
    w.world.AdvanceGame(3.0);  // 0.5 s in, then 2.5 of the 4.5 s straight move
    BoostOn(w);                // the rest of the way in takes 1 s, the way out 2.25 s
    // The part is due at 3 + 1 + 2.25 = 6.25 s. The checks fall at 6.1 s and 6.35 s, close enough
    // to catch a part that kept its old speed for the rest of the way in.
    w.world.AdvanceGame(3.1);
    EXPECT_EQ(w.Output().PartsCount(), 0);
    w.world.AdvanceGame(0.25);
    EXPECT_EQ(w.Output().PartsCount(), 1);
}

// ---- Fire, clear, start --------------------------------------------------------------------

TEST(ConverterFire, PartsInsideFinishNothingNewStartsAndItResumesAfter) {
    ConverterWorld w;
    w.world.Step();
    auto& converter = w.Converter();
    converter.AddInputParts(2);
    w.world.AdvanceGame(1);
    // Only the first part is inside at 1 s; the second would have started at 3 s.
    converter.StartFireMechanic();
    EXPECT_FALSE(w.Belt().IsMoving());
    w.world.AdvanceGame(12);
    EXPECT_EQ(w.Output().PartsCount(), 1) << "the part inside finished";
    EXPECT_EQ(converter.InputCount(), 1) << "nothing new went in";
    converter.EndFireMechanic();
    // No time has passed since the fire ended, so the waiting part goes in at once without a new
    // interval.
    EXPECT_EQ(converter.ConvertingObjects(), 1);
    EXPECT_TRUE(w.Belt().IsMoving());
}

TEST(ConverterClear, EverythingGoesBackToThePoolsOnceAndNothingMoreComesOut) {
    ConverterWorld w;
    w.world.Step();
    auto& converter = w.Converter();
    // Read before any parts are added, so these are the counts the pools must return to.
    const int planks = w.Idle(PartType::Plank);
    const int blocks = w.Idle(PartType::Block);
    converter.AddOutputParts(2);
    converter.AddInputParts(6);
    w.world.AdvanceGame(9.52);  // one part flying onto the pile, three inside
    // The first part, out at about 9.5 s, is already counted with the 2 on the pile.
    ASSERT_EQ(w.Output().PartsCount(), 3);
    // Conversions started at 0, 3, 6 and 9 s. The first is still in flight, so it belongs to the
    // pile and to the parts inside at the same time.
    ASSERT_EQ(converter.ConvertingObjects(), 4);

    Bus().Broadcast(MessagesKeys::CLEAR_COLLECTED_PARTS);
    // Equality catches both mistakes: a lost part leaves the pool short, and the flying part
    // returned twice would leave it over.
    EXPECT_EQ(w.Idle(PartType::Plank), planks);
    EXPECT_EQ(w.Idle(PartType::Block), blocks);
    EXPECT_EQ(converter.InputCount(), 0);
    EXPECT_EQ(w.InputCounter(), "0/10");
    EXPECT_EQ(converter.ConvertingObjects(), 0);
    EXPECT_EQ(w.Output().PartsCount(), 0);
    EXPECT_EQ(game::DataController::GetConveerInputParts(0), 0);
    EXPECT_EQ(game::DataController::GetConveerOutputParts(0), 0);
    // Longer than a whole conversion, so a movement that survived the clear would have delivered
    // its part by now.
    w.world.AdvanceGame(15);
    EXPECT_EQ(w.Output().PartsCount(), 0) << "nothing more comes out";
    EXPECT_EQ(w.Idle(PartType::Block), blocks);

    converter.AddInputParts(1);  // and it works as new
    const engine::Vec3 first = w.Node("Converter/OutputParts/First")->LocalPosition();
    w.world.AdvanceGame(11);
    ASSERT_EQ(w.Output().PartsCount(), 1);
    // The new part lies at the marker's height, which shows that the pile's next slot went back to
    // the bottom as well.
    EXPECT_NEAR(w.Output().Peek()->GetNode().LocalPosition().y, first.y, 1e-4f);
}

TEST(ConverterStart, TheStartActionRunsOnceWhenTheConverterStartsWorking) {
    for (int id : {0, 1}) {
        SCOPED_TRACE(id);
        ConverterWorld w{ConverterSetup{.id = id}};
        w.world.Step();
        int runs = 0;
        // The action is set after the first step, so it is the next Show that can run it.
        w.Converter().SetOnStartAction([&] { ++runs; });
        Hide(w);
        Show(w);
        EXPECT_EQ(runs, id == 0 ? 0 : 1) << "converter 0 waits for tutorial step 2";
        game::DataController::SaveTutor(2);
        // The first Hide and Show let converter 0 run its action now that the step is saved. The
        // second pair shows that neither converter runs it again.
        Hide(w);
        Show(w);
        Hide(w);
        Show(w);
        EXPECT_EQ(runs, 1);
    }
}

}  // namespace
