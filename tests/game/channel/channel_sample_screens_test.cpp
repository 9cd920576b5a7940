// The channel's test screen (tabs and service panels) and its sample ad surfaces, on a bridge
// that records every call.

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/channel/client_event_dispatcher.h"
#include "game/channel/ivra_ads_data.h"
#include "game/channel/ivra_manager.h"
#include "game/channel/ivra_placeholder_ads.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/support/test_world.h"

namespace {

using channel_test::Calls;

// Gives each test a world, a log capture and a bridge that writes its calls into the fixture's
// list. Tests press buttons or dispatch events, then compare the recorded calls, the log and the
// nodes.
class ChannelScreensTest : public ::testing::Test {
protected:
    // The ad data is static and survives from one test to the next, so it is reset here as well as
    // in the destructor. Leftover codes would upset the check that exactly one placement is
    // registered.
    ChannelScreensTest() {
        game::IvraAdsData::CanShowBanner = true;
        game::IvraAdsData::CanShowBigNative = true;
        game::IvraAdsData::RewardAdsCode.clear();
        game::IvraAdsData::RewardEvent.RemoveAll();
        game::SDKManager::Instance().SetBridge(
            std::make_unique<channel_test::RecordingBridge>(calls));
    }
    ~ChannelScreensTest() override {
        game::IvraAdsData::RewardAdsCode.clear();
        game::IvraAdsData::RewardEvent.RemoveAll();
    }
    bool Press(const std::string& path) { return engine::UiSystem::Current().PressButton(path); }
    // Hands over the recorded calls and leaves the list empty, so each comparison sees only the
    // calls made since the previous one.
    Calls Take() { return std::exchange(calls, {}); }
    // The result of Find is dereferenced unchecked, so the path must name an existing node.
    engine::Node& Node(const std::string& path) { return *world.Scene().Find(path); }

    testing_support::TestWorld world;
    channel_test::LogCapture log;
    Calls calls;
};

#ifndef NDEBUG

// Pressing "Pay" means PayButton, after which PayPanel alone may be active. Login comes last, when
// the earlier presses have already hidden its panel, so that press has to show it again.
TEST_F(ChannelScreensTest, TheTestScreenShowsOneTabAtATime) {
    ASSERT_EQ(world.Load("sdk_test"), "");
    world.Step();
    for (const char* tab : {"Ads", "Pay", "OtherMethods", "Login"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(Press(std::string("/SdkTest/") + tab + "Button"));
        for (const char* panel : {"LoginPanel", "AdsPanel", "PayPanel", "OtherMethodsPanel"})
            EXPECT_EQ(Node(std::string("/SdkTest/") + panel).ActiveSelf(),
                      std::string(panel) == std::string(tab) + "Panel");
    }
}

TEST_F(ChannelScreensTest, TheAdsTabCallsTheFacade) {
    ASSERT_EQ(world.Load("sdk_test"), "");
    world.Step();
    ASSERT_TRUE(Press("/SdkTest/AdsButton"));
    world.Step();  // the tab's panel starts
    for (const char* button :
         {"ShowBannerAD", "ShowBigNativeAD", "HideBannerAD", "ShowInterAD", "ShowRewardAD"})
        ASSERT_TRUE(Press(std::string("/SdkTest/AdsPanel/") + button)) << button;
    // The comparison covers the order and the arguments, and an extra call would fail it too.
    EXPECT_EQ(Take(),
              (Calls{"ShowBanner 0", "showBigNative", "HideBanner", "ShowInters", "ShowReward"}));
    // "0" reports a failed video, and the panel is expected to log that playback failed; the
    // sample test below reports "1" for a video that was watched.
    game::SDKCallBack::Instance().ReportRewardVideo("0");
    world.Step();
    EXPECT_TRUE(log.Contains("激励视频播放失败"));
}

TEST_F(ChannelScreensTest, ThePayTabCountsPaidCoinsAndConfirmsDelivery) {
    ASSERT_EQ(world.Load("sdk_test"), "");
    world.Step();
    // Set by hand, since this test sends no login answer.
    game::SDKCallBack::Instance().IsLogin = true;
    ASSERT_TRUE(Press("/SdkTest/PayButton"));
    world.Step();  // the tab's panel starts
    ASSERT_TRUE(Press("/SdkTest/PayPanel/PayCoin5"));
    EXPECT_EQ(Take(), Calls{"Pay 5 Coin5 default default"});
    auto& callbacks = game::SDKCallBack::Instance();
    // Reads the label afresh on each call, because the sum changes during the test.
    auto coins = [&] {
        return Node("/SdkTest/PayPanel/CoinSum").GetComponent<engine::Text>()->GetText();
    };
    // A pay result of 0 means paid. Coin5 adds 5, the failed Coin1 adds nothing, the successful
    // redeem adds 3 and the expired one adds nothing, which makes 8.
    callbacks.ReportPayResult(0, "Coin5", "order-1");
    callbacks.ReportPayResult(1, "Coin1", "");
    callbacks.ReportRedeemResult(3, "golds", "success");
    callbacks.ReportRedeemResult(9, "golds", "expired");
    world.Step();
    EXPECT_EQ(coins(), "8");
    // Only the paid order is confirmed; neither the failed payment nor the redeemed gifts send a
    // delivery call.
    EXPECT_EQ(Take(), Calls{"SetPropDeliveredComplete order-1"});
    EXPECT_TRUE(log.Contains("支付失败"));
    EXPECT_TRUE(log.Contains("道具下放失败"));
    // The press itself succeeds even with an empty field; it is the request that is held back.
    ASSERT_TRUE(Press("/SdkTest/PayPanel/ExchangeButton"));
    EXPECT_TRUE(Take().empty()) << "an empty gift code is not sent";
    Node("/SdkTest/PayPanel/GiftCode").GetComponent<engine::InputField>()->SetText("GIFT7");
    ASSERT_TRUE(Press("/SdkTest/PayPanel/ExchangeButton"));
    EXPECT_EQ(Take(), Calls{"Gift GIFT7"});
    ASSERT_TRUE(Press("/SdkTest/PayPanel/ResertButton"));
    // The reset shows at once, with no step in between.
    EXPECT_EQ(coins(), "0");
}

TEST_F(ChannelScreensTest, TheOtherTabLogsWhatTheChannelAnswers) {
    ASSERT_EQ(world.Load("sdk_test"), "");
    world.Step();
    ASSERT_TRUE(Press("/SdkTest/OtherMethodsButton"));
    world.Step();  // the tab's panel starts
    for (const char* button : {"getBlockedWords", "getGameArchive", "UmCustomEvents"})
        ASSERT_TRUE(Press(std::string("/SdkTest/OtherMethodsPanel/") + button)) << button;
    EXPECT_EQ(Take(), (Calls{"getBlockedWords sb", "getGameArchive 1", "UmCustomEvents Coin 100"}));
    auto& callbacks = game::SDKCallBack::Instance();
    // The answers are reported straight to the callback object, bypassing the Android decoder. The
    // archive answer is a JSON object and the log must show just its gameArchive value, "saved".
    callbacks.ReportBlockedWordsResult(true, true);
    callbacks.ReportGameArchiveResult(R"({"gameArchive": "saved"})");
    world.Step();
    EXPECT_TRUE(log.Contains("查询是否成功：True      是否包括敏感词：True"));
    EXPECT_TRUE(log.Contains("存档数据saved"));
    // A malformed archive answer is reported, not trusted.
    callbacks.ReportGameArchiveResult("{not json");
    world.Step();
    EXPECT_TRUE(log.Contains("no \"gameArchive\""));
}

#endif  // NDEBUG

// Unlike the screen tests above, this one also runs when NDEBUG is defined, as it builds its own
// small scene from text.
TEST_F(ChannelScreensTest, TheSampleSurfacesFollowTheChannel) {
    world.LoadText(R"({"name": "samples", "nodes": [
        {"name": "Ads", "components": [{"type": "ADManager", "banner": "/Banner",
                                        "bigNative": "/BigNative"}]},
        {"name": "Banner", "active": false}, {"name": "BigNative", "active": false},
        {"name": "Reward", "components": [{"type": "ShowReward"}]},
        {"name": "Cd", "components": [{"type": "RewardCd", "_delayTimer": 2}]},
        {"name": "Wait", "components": [{"type": "Text"}, {"type": "GetWaitTimer", "wait": "/Wait"}]}
    ]})");
    // Lets the components start before events are dispatched. The dispatches then act immediately,
    // so the checks after them need no step.
    world.Step();
    auto& dispatcher = game::ClientEventDispatcher::Instance();
    dispatcher.Dispatch("ShowBanner");
    dispatcher.Dispatch("ShowBigNative");
    EXPECT_TRUE(Node("/Banner").ActiveSelf());
    EXPECT_TRUE(Node("/BigNative").ActiveSelf());
    dispatcher.Dispatch("HideBanner");
    EXPECT_FALSE(Node("/Banner").ActiveSelf());

    // The sample placement "1" pays on every third view only.
    ASSERT_EQ(game::IvraAdsData::RewardAdsCode.size(), 1u);
    // Safe to index because the size was asserted just above.
    EXPECT_EQ(game::IvraAdsData::RewardAdsCode[0].OnRewardNumber, 3);

    // The gift asks for a video with a two-minute cool-down, shown by the wait label.
    Node("/Reward").GetComponent<game::ShowReward>()->SendGift();
    // "1" reports a watched video, which starts the cool-down.
    game::SDKCallBack::Instance().ReportRewardVideo("1");
    world.AdvanceGame(1.1);
    // Two minutes are 120 s, and about one second has passed. Whether the label has already ticked
    // depends on when it refreshes, so both 02:00 and 01:59 are accepted.
    const std::string shown = Node("/Wait").GetComponent<engine::Text>()->GetText();
    EXPECT_TRUE(shown == "02:00" || shown == "01:59") << shown;

    // The countdown step came 1.5 s after enabling, once.
    world.AdvanceGame(1);
    // About 2.1 s have passed since the first step, beyond the 1.5 s mark, so the timer has gone
    // from 2 to 1.
    EXPECT_FLOAT_EQ(Node("/Cd").GetComponent<game::RewardCd>()->DelayTimer(), 1.0f);
    // Five more seconds would leave room for further countdown steps; the unchanged 1 shows that
    // there are none.
    world.AdvanceGame(5);
    EXPECT_FLOAT_EQ(Node("/Cd").GetComponent<game::RewardCd>()->DelayTimer(), 1.0f);
}

}  // namespace
