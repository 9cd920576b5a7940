/*
 * Checks when reports posted to `SDKCallBack` are delivered and what they carry. A test sets a
 * slot to a handler that writes into `heard`, posts a report, then steps the world and compares
 * what has arrived after each step. `DuringNextFrame` posts from inside a running frame and a
 * direct call posts between frames; in both cases an undelayed report needs one further `Step`.
 * All tests use the one receiver behind `Instance()`.
 */
#include "game/channel/sdk_callback.h"

#include <gtest/gtest.h>

#include "tests/game/channel/channel_test_support.h"
#include "tests/support/test_world.h"

namespace {

using game::SDKCallBack;
using Heard = std::vector<std::string>;

class SDKCallBackTest : public ::testing::Test {
protected:
    SDKCallBack& receiver() { return SDKCallBack::Instance(); }
    // Runs `action` inside the next frame, as game code would.
    void DuringNextFrame(std::function<void()> action) {
        // The step runs before this returns, so `action` may capture the caller's locals by
        // reference. An undelayed report it posts is still waiting afterwards and needs another
        // `Step`.
        probe->action = std::move(action);
        world.Step();
    }

    testing_support::TestWorld world;
    // Initialised from `world`, so it must stay declared below it.
    channel_test::FrameProbe* probe =
        world.Scene().CreateNode("Probe")->AddComponent<channel_test::FrameProbe>();
    Heard heard;
};

TEST_F(SDKCallBackTest, AReportReachesItsSlotOnALaterFrameNeverInsideTheCall) {
    receiver().OnRewardVideo = [this](const std::string& code) { heard.push_back(code); };
    DuringNextFrame([this] {
        receiver().ReportRewardVideo("1");
        EXPECT_TRUE(heard.empty()) << "inside the call";
    });
    EXPECT_TRUE(heard.empty()) << "in the frame of the call";
    world.Step();
    EXPECT_EQ(heard, Heard{"1"});
    // Three idle frames would show a report left in the queue: `heard` would grow past 1.
    world.Step(3);
    EXPECT_EQ(heard.size(), 1u) << "delivered once";
}

TEST_F(SDKCallBackTest, AReportPostedBetweenFramesArrivesInTheNextFrame) {
    receiver().OnRewardVideo = [this](const std::string& code) { heard.push_back(code); };
    receiver().ReportRewardVideo("106");
    EXPECT_TRUE(heard.empty());
    world.Step();
    EXPECT_EQ(heard, Heard{"106"});
}

TEST_F(SDKCallBackTest, AReportPostedWhileDeliveringWaitsForTheNextFrame) {
    receiver().OnLoginSuccess = [this] {
        heard.push_back("login");
        // Posted from within a delivery. If the queue were drained until empty, "logout" would be
        // heard in the same step as "login".
        receiver().ReportLoginOut();
    };
    receiver().OnLoginOut = [this] { heard.push_back("logout"); };
    DuringNextFrame([this] { receiver().ReportLoginSuccess(); });
    world.Step();
    EXPECT_EQ(heard, Heard{"login"});
    world.Step();
    EXPECT_EQ(heard, (Heard{"login", "logout"}));
}

TEST_F(SDKCallBackTest, TheSlotIsReadWhenTheReportIsDelivered) {
    receiver().OnRewardVideo = [this](const std::string&) { heard.push_back("first"); };
    DuringNextFrame([this] { receiver().ReportRewardVideo("1"); });
    // Set after the post but before the delivery. Had the slot been copied when the report was
    // posted, "first" would be heard.
    receiver().OnRewardVideo = [this](const std::string&) { heard.push_back("second"); };
    world.Step();
    EXPECT_EQ(heard, Heard{"second"}) << "the last caller to set the slot hears the result";
}

TEST_F(SDKCallBackTest, DelayedReportsWaitForRealTime) {
    receiver().OnLoginSuccess = [this] { heard.push_back("login"); };
    DuringNextFrame([this] { receiver().ReportLoginSuccess(0.5f); });
    // 0.4 s falls short of the 0.5 s delay; the further 0.15 s below brings the total to 0.55 s
    // and passes it.
    world.AdvanceReal(0.4);
    EXPECT_TRUE(heard.empty());
    world.AdvanceReal(0.15);
    EXPECT_EQ(heard, Heard{"login"});
}

TEST_F(SDKCallBackTest, AnEmptySlotDropsTheReport) {
    DuringNextFrame([this] { receiver().ReportPayResult(0, "Coin1", "order"); });
    world.Step();
    // No handler was set for the pay result, yet the report must leave the queue, so a handler set
    // later would not receive an old one.
    EXPECT_EQ(receiver().PendingCount(), 0u);
}

// Reports keep their arguments in place: long texts, numbers and flags come out as they went
// in, in posting order, also when more reports wait than the queue first had room for.
TEST_F(SDKCallBackTest, EveryReportDeliversItsArgumentsInPostingOrder) {
    receiver().OnRewardVideo = [this](const std::string& code) {
        heard.push_back("reward " + code);
    };
    receiver().OnPayResult = [this](int code, const std::string& product,
                                    const std::string& order) {
        heard.push_back("pay " + std::to_string(code) + " " + product + " " + order);
    };
    receiver().OnRedeemResult = [this](int number, const std::string& type,
                                       const std::string& msg) {
        heard.push_back("redeem " + std::to_string(number) + " " + type + " " + msg);
    };
    receiver().OnResourceResult = [this](const std::string& msg) { heard.push_back("res " + msg); };
    receiver().OnGameArchiveResult = [this](const std::string& msg) {
        heard.push_back("archive " + msg);
    };
    receiver().OnBlockedWordsResult = [this](bool ok, bool contains) {
        // Both flags are written out so that swapping them would show: (true, false) gives "words
        // ok" and (false, true) gives "words failed hit".
        heard.push_back(std::string("words ") + (ok ? "ok" : "failed") + (contains ? " hit" : ""));
    };
    const std::string longText(200, 'x');
    const std::string archive = R"({"gameArchive":")" + longText + R"("})";
    DuringNextFrame([&] {
        receiver().ReportRewardVideo("106");
        receiver().ReportPayResult(1, "com.brickhaul.coins.large_pack", "order-" + longText);
        receiver().ReportRedeemResult(-3, "CoinBundleOfTheWeek", "success");
        receiver().ReportResourceResult(longText);
        receiver().ReportGameArchiveResult(archive);
        receiver().ReportBlockedWordsResult(true, false);
        receiver().ReportBlockedWordsResult(false, true);
        // Brings the waiting reports to 7 + 6 = 13. Each product string is a temporary that is
        // gone when its statement ends, a frame before delivery, so the report must hold its own
        // copy.
        for (int i = 0; i < 6; ++i) receiver().ReportPayResult(i, "p" + std::to_string(i), "");
    });
    world.Step();
    Heard expected = {"reward 106",
                      "pay 1 com.brickhaul.coins.large_pack order-" + longText,
                      "redeem -3 CoinBundleOfTheWeek success",
                      "res " + longText,
                      "archive " + archive,
                      "words ok",
                      "words failed hit"};
    // The order text is empty, so each line ends with the separating space: i = 2 gives "pay 2 p2
    // ".
    for (int i = 0; i < 6; ++i)
        expected.push_back("pay " + std::to_string(i) + " p" + std::to_string(i) + " ");
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(receiver().PendingCount(), 0u);
}

}  // namespace
