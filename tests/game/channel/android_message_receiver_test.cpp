/*
 * Feeds raw message texts to ReceiveAndroidMessage and follows them to the game's callbacks, which
 * write what they hear into a list. The return value tells at once whether a text was accepted,
 * but its effect waits for the next world step. A refused text leaves one logged error and no
 * callback.
 */
#include "game/channel/android/android_message_receiver.h"

#include <gtest/gtest.h>

#include "engine/runtime/application.h"
#include "game/channel/sdk_callback.h"
#include "game/channel/sdk_manager.h"
#include "tests/game/channel/channel_test_support.h"
#include "tests/support/test_world.h"

namespace {

using Heard = std::vector<std::string>;

class AndroidMessageReceiverTest : public ::testing::Test {
protected:
    AndroidMessageReceiverTest() { channel_test::RecordAllCallbacks(heard); }
    // The quit request is global and outlives a test, so the exit test would otherwise leave it
    // set for the tests that expect no quit.
    ~AndroidMessageReceiverTest() override { engine::Application::ResetQuit(); }

    testing_support::TestWorld world;
    Heard heard;
};

// Code 4 is left out because it asks the application to quit; it has its own test below.
TEST_F(AndroidMessageReceiverTest, EveryAnswerReachesItsCallbackOnTheNextFrame) {
    const char* messages[] = {
        R"({"type": 0})",
        R"({"type": 1})",
        R"({"type": 2, "msg": "u-42"})",
        R"({"type": 3, "msg": ""})",
        R"({"type": 5, "msg": "{\"payResult\": 1, \"productId\": \"Coin1\", \"orderId\": \"o1\"}"})",
        R"({"type": 6, "msg": "{\"propNumber\": 3, \"propType\": \"golds\", \"msg\": \"success\"}"})",
        R"({"type": 7, "msg": "106"})",
        R"({"type": 8, "msg": "https://example.invalid/res"})",
        R"({"type": 9})",
        R"({"type": 10})",
        R"({"type": 12, "msg": "{\"gameArchive\": \"x\"}"})",
        R"({"type": 13, "msg": "{\"reqSuccess\": true, \"isContain\": false}"})",
    };
    for (const char* m : messages) EXPECT_TRUE(game::ReceiveAndroidMessage(m)) << m;
    // Nothing may be heard inside the receiving call itself; delivery belongs to the step that
    // follows.
    EXPECT_TRUE(heard.empty());
    world.Step();
    // The list is compared in order, so answers must also arrive in the order they were received.
    EXPECT_EQ(heard,
              (Heard{"init", "init fail", "login u-42", "login fail", "pay 1 Coin1 o1",
                     "redeem 3 golds success", "reward 106", "url https://example.invalid/res",
                     "out", "switch", R"(archive {"gameArchive": "x"})", "words ok clean"}));
    EXPECT_FALSE(engine::Application::QuitRequested());
}

TEST_F(AndroidMessageReceiverTest, TheExitAnswerQuitsOnTheNextFrame) {
    EXPECT_TRUE(game::ReceiveAndroidMessage(R"({"type": 4})"));
    EXPECT_FALSE(engine::Application::QuitRequested());
    world.Step();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

// Covers refusals by the codec and by value: an empty msg is refused for a login success, though
// the test above accepts it for code 3.
TEST_F(AndroidMessageReceiverTest, RefusedAnswersAreLoggedAndNeverReachACallback) {
    world.ExpectErrors();
    const std::string messages[] = {
        "not json",
        R"({"type": 99, "msg": "x"})",
        R"({"type": 2, "msg": ""})",
        R"({"type": 2, "msg": ")" + std::string(200, 'u') + R"("})",
        R"({"type": 5, "msg": "{}"})",
        R"({"type": 6, "msg": "null"})",
        "{\"type\": 8, \"msg\": \"" + std::string(300000, 'a') + "\"}",
    };
    for (const std::string& m : messages) EXPECT_FALSE(game::ReceiveAndroidMessage(m));
    // Two steps are taken so that a callback delayed by a frame would also be noticed.
    world.Step(2);
    EXPECT_TRUE(heard.empty());
    // Exactly one error per message; without this count, an empty log would pass the loop below
    // unchecked.
    ASSERT_EQ(world.Errors().size(), std::size(messages));
    for (const std::string& line : world.Errors()) {
        EXPECT_NE(line.find("Android channel message dropped"), std::string::npos)
            << line.substr(0, 100);
        // The last message is 300000 characters long, so a log line that quoted its input in full
        // would fail here.
        EXPECT_LT(line.size(), 400u) << "outside text is not copied into the log at length";
    }
}

}  // namespace
