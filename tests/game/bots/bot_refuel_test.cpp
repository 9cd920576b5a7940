// Refuelling a tired bot through its button: the "BotRefuel" video is asked of the channel once
// per press; a video that is not granted leaves the bot tired at home, a granted one starts it
// on a full work period, its countdown shown above it, and the bus hears BOT_REFUELLED with
// the bot's id.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "game/core/messages_keys.h"
#include "tests/game/bots/bot_fixture.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/game/support/recorders.h"

namespace {

using bots_test::BotYard;

struct RefuelCase {
    const char* bot;
    int id;
};

class BotRefuel : public ::testing::TestWithParam<RefuelCase> {
protected:
    BotRefuel() {
        game::SDKManager::Instance().SetBridge(
            std::make_unique<channel_test::RecordingBridge>(calls));
    }
    void PressRefuel() {
        yard.Energy(GetParam().bot).EnableRefuel();  // as the player walking up shows it
        yard.Node(std::string(GetParam().bot) + "/Refuel")
            .GetComponent<engine::Button>()
            ->OnClick()
            .Invoke();
    }
    bool TimerShown() {
        return yard.Node(std::string(GetParam().bot) + "/Timer").ActiveInHierarchy();
    }
    bool AtHome(const engine::Vec3& home) {
        return engine::Distance(yard.Node(GetParam().bot).Position(), home) < 0.6f;
    }

    BotYard yard{{.sourcePlanks = 30, .workTime = 3, .itemShown = true}};
    channel_test::Calls calls;
    game_tests::EventRecorder events;
};

TEST_P(BotRefuel, OnlyAGrantedVideoStartsTheTiredBotAgainOnAFullPeriod) {
    const char* name = GetParam().bot;
    game::BotController& bot = yard.Bot(name);
    game::BotEnergyController& energy = yard.Energy(name);
    const engine::Vec3 home = yard.Node(name).Position();
    bot.Activate();
    ASSERT_TRUE(yard.RunUntil([&] { return energy.IsTired() && !energy.IsCounting(); }, 6));
    ASSERT_TRUE(yard.RunUntil([&] { return AtHome(home); }, 20)) << "the tired bot went home";
    EXPECT_FALSE(TimerShown()) << "no countdown above a tired bot";

    PressRefuel();
    EXPECT_EQ(calls, channel_test::Calls{"ShowReward"});
    EXPECT_FALSE(yard.Node(std::string(name) + "/Refuel").ActiveSelf())
        << "hidden while the video plays: one press, one video";
    game::SDKCallBack::Instance().ReportRewardVideo("0");
    yard.RunUntil([] { return false; }, 2);
    EXPECT_TRUE(energy.IsTired());
    EXPECT_TRUE(AtHome(home)) << "a video not granted leaves the bot where it stood";
    EXPECT_EQ(events.Count(game::MessagesKeys::BOT_REFUELLED), 0);

    PressRefuel();
    game::SDKCallBack::Instance().ReportRewardVideo("1");
    yard.world.Step();  // the channel's answer is delivered on the next frame
    ASSERT_EQ(events.Count(game::MessagesKeys::BOT_REFUELLED), 1);
    EXPECT_EQ(events.LastArgs(game::MessagesKeys::BOT_REFUELLED),
              (engine::Value::Array{GetParam().id}));
    EXPECT_EQ(energy.Energy(), energy.WorkTime()) << "a full period";
    EXPECT_EQ(energy.TimerText(), "0:03");
    EXPECT_TRUE(energy.IsCounting());
    EXPECT_TRUE(TimerShown()) << "the countdown shows above the bot";
    EXPECT_TRUE(yard.RunUntil([&] { return !AtHome(home); }, 2)) << "it went back to work";
    EXPECT_EQ(yard.PlanksInPlay(), 30);
}

std::string KindName(const ::testing::TestParamInfo<RefuelCase>& param) {
    return param.param.bot;
}

INSTANTIATE_TEST_SUITE_P(Kinds, BotRefuel,
                         ::testing::Values(RefuelCase{"Builder", 2}, RefuelCase{"Porter", 0}),
                         KindName);

}  // namespace
